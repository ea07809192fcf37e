/*
 * Cuts and searches texts, changes their case and reads numbers from them. Positions count from 1
 * for the caller and are turned into Qt's positions from 0 just before each Qt call. Positions and
 * lengths are checked first, raising error 5, and a length past the end is cut to what is there.
 * Val takes the longest path: it drops blanks, then either hands the digits after "&H" or "&O" to
 * radixValue or collects a plain ASCII number for std::from_chars.
 */
#include "platform/vb_strings.h"

#include "platform/vb_error.h"

#include <charconv>
#include <string>
#include <system_error>

namespace vb {

QString LTrim(const QString& text)
{
    qsizetype start = 0;
    // Compares with the blank alone, because QString::trimmed would also strip tabs and line
    // feeds.
    while (start < text.size() && text[start] == u' ')
        ++start;
    return text.mid(start);
}

QString RTrim(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

QString Trim(const QString& text) { return LTrim(RTrim(text)); }

QString UCase(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = c.toUpper();
    return out;
}

QString LCase(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = c.toLower();
    return out;
}

QString Left(const QString& text, long long length)
{
    if (length < 0)
        raise(errIllegalCall);
    // The minimum is taken in 64 bits before the cast, so a huge length cannot be cut to a wrong
    // value where qsizetype is narrower.
    return text.left(static_cast<qsizetype>(std::min<long long>(length, text.size())));
}

QString Right(const QString& text, long long length)
{
    if (length < 0)
        raise(errIllegalCall);
    return text.right(static_cast<qsizetype>(std::min<long long>(length, text.size())));
}

QString Mid(const QString& text, long long start)
{
    if (start < 1)
        raise(errIllegalCall);
    if (start > text.size())
        return {};
    return text.mid(static_cast<qsizetype>(start - 1));
}

QString Mid(const QString& text, long long start, long long length)
{
    if (start < 1 || length < 0)
        raise(errIllegalCall);
    if (start > text.size())
        return {};
    // At least 1 here, since start lies within the text. For "abcdef" with start 5 and length 10
    // it is 6 - 4 = 2, and the result is "ef".
    const long long available = text.size() - (start - 1);
    return text.mid(static_cast<qsizetype>(start - 1), static_cast<qsizetype>(std::min(length, available)));
}

long long InStr(long long start, const QString& text, const QString& find)
{
    if (start < 1)
        raise(errIllegalCall);
    // One past the end is still allowed: in "abc" an empty find from 4 returns 4, while from 5 it
    // returns 0.
    if (start > text.size() + 1)
        return 0;
    if (find.isEmpty())
        return start;
    const qsizetype at = text.indexOf(find, static_cast<qsizetype>(start - 1));
    return at < 0 ? 0 : at + 1;
}

long long InStrRev(const QString& text, const QString& find)
{
    // The last position stands for an empty find, which makes it 0 for an empty text.
    if (find.isEmpty())
        return text.size();
    const qsizetype at = text.lastIndexOf(find);
    return at < 0 ? 0 : at + 1;
}

namespace {

bool skipped(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// "&H" / "&O" numbers: whole numbers, 16-bit two's complement while they fit
// 16 bits unsigned, 32-bit while they fit 32 bits, error 6 beyond.
double radixValue(const QString& digits, int radix)
{
    unsigned long long v = 0;
    for (const QChar c : digits) {
        // Val passes on digits valid for the radix only, so the second branch sees just A to F:
        // "A" gives 65 - 65 + 10 = 10.
        v = v * static_cast<unsigned>(radix) + static_cast<unsigned>(c.digitValue() >= 0 ? c.digitValue()
                                                                                         : c.toUpper().unicode() - 'A' + 10);
        // Tested after each digit, so v is at most 0xFFFFFFFF before the next multiplication and
        // cannot overflow 64 bits, however long the text.
        if (v > 0xFFFFFFFFull)
            raise(errOverflow);
    }
    // The value decides, not the number of digits: "&H8000" and "&H08000" are both -32768, while
    // "&H10000" is 65536.
    if (v <= 0xFFFF)
        return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(v)));
    return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
}

} // namespace

double Val(const QString& text)
{
    // The characters that count, blanks, tabs and line feeds left out.
    QString s;
    s.reserve(text.size());
    for (const QChar c : text)
        if (!skipped(c))
            s += c;

    if (s.size() >= 2 && s[0] == u'&') {
        const QChar kind = s[1].toUpper();
        const int radix = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
        if (radix == 0)
            return 0;
        QString digits;
        for (qsizetype i = 2; i < s.size(); ++i) {
            const QChar c = s[i].toUpper();
            const bool ok = radix == 16 ? ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))
                                        : (c >= u'0' && c <= u'7');
            if (!ok)
                break;
            digits += c;
        }
        return digits.isEmpty() ? 0.0 : radixValue(digits, radix);
    }

    std::string number;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        number += static_cast<char>(s[i++].unicode());
    bool digits = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            number += static_cast<char>(c.unicode());
            digits = true;
        } else if (c == u'.' && !point) {
            number += '.';
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point ends here, and so does a text that starts with a letter.
    if (!digits)
        return 0;
    // An exponent counts only with at least one digit after its sign.
    if (i < s.size() && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
        // Reads ahead with its own index and buffer, so an incomplete exponent leaves the number
        // untouched: "2E+" is 2. A "D" is written as "e", which from_chars understands, so "1D3"
        // is 1000.
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+'))
            exponent += static_cast<char>(s[j++].unicode());
        bool expDigits = false;
        while (j < s.size() && s[j] >= u'0' && s[j] <= u'9') {
            exponent += static_cast<char>(s[j++].unicode());
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    // from_chars, not strtod: the system's decimal separator must not count.
    const char* first = number.c_str();
    // from_chars accepts a leading minus but not a plus.
    if (*first == '+')
        ++first;
    double v = 0;
    const auto res = std::from_chars(first, number.c_str() + number.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        if (number.find("e-") != std::string::npos)
            return 0; // too small is simply 0
        raise(errOverflow);
    }
    return v;
}

} // namespace vb
