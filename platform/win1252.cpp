/*
 * Converts text between UTF-16 and Windows-1252 through one table object that is built at the
 * first conversion. Its constructor decodes the 256 byte values in one call and fills both
 * directions from the result: an array indexed by byte for decoding, and for encoding an array for
 * characters below 0x100 plus a sorted list for the rest. The functions below share that constant
 * table, and a character without a byte becomes a question mark.
 */
#include "platform/win1252.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

namespace vb {

namespace {

class CodePage {
public:
    CodePage()
    {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
        const QString text = decoder.decode(all);
        if (!decoder.isValid() || decoder.hasError() || text.size() != 256)
            std::abort(); // no Windows-1252 in this Qt: no file could be read right
        // Entries that stay -1 are characters no byte decodes to: byte 0x80 gives U+20AC, so the
        // entry for U+0080 is never filled.
        latin1_.fill(-1);
        for (int b = 0; b < 256; ++b) {
            const char16_t c = text[b].unicode();
            chars_[b] = c;
            space_[b] = text[b].isSpace();
            if (c < 0x100)
                latin1_[c] = static_cast<int16_t>(b);
            else
                others_.push_back({c, static_cast<unsigned char>(b)});
        }
        // byte() searches this list by halving, which needs it in order of character.
        std::sort(others_.begin(), others_.end());
    }

    char16_t character(unsigned char b) const { return chars_[b]; }
    bool isSpace(unsigned char b) const { return space_[b]; }

    // -1 when the character has no byte.
    int byte(char16_t c) const
    {
        if (c < 0x100)
            return latin1_[c];
        // Byte 0 is the lowest second value, so the search cannot land behind the pair for c.
        const auto it = std::lower_bound(others_.begin(), others_.end(), std::pair<char16_t, unsigned char>{c, 0});
        return it != others_.end() && it->first == c ? it->second : -1;
    }

private:
    std::array<char16_t, 256> chars_{};
    std::array<bool, 256> space_{};
    std::array<int16_t, 256> latin1_{};
    std::vector<std::pair<char16_t, unsigned char>> others_;
};

const CodePage& codePage()
{
    static const CodePage page;
    return page;
}

} // namespace

QString fromWin1252(QByteArrayView bytes)
{
    const CodePage& page = codePage();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    // Plain char may be signed; byte 0x80 would then index the table at -128.
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(page.character(in[i]));
    return text;
}

QByteArray toWin1252(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    // A surrogate pair fills one of its two reserved bytes, so the result can be shorter than the
    // text.
    out.truncate(encodeWin1252(text, out.data()) - out.data());
    return out;
}

// A character of two code units is one character and one "?".
char* encodeWin1252(QStringView text, char* out)
{
    const CodePage& page = codePage();
    const qsizetype n = text.size();
    const QChar* s = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
            continue;
        }
        const int b = page.byte(c);
        *out++ = b < 0 ? '?' : static_cast<char>(b);
        // A high surrogate without its partner skips nothing; the unit after it is encoded for
        // itself.
        if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate())
            ++i;
    }
    return out;
}

char win1252Byte(char16_t c)
{
    const int b = codePage().byte(c);
    return b < 0 ? '?' : static_cast<char>(b);
}

bool win1252IsSpace(unsigned char byte) { return codePage().isSpace(byte); }

} // namespace vb
