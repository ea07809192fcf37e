/*
 * Turns bytes into command texts and back through one pair of Windows-1252 conversions.
 */
#include "kvl2001/link/byte_text.h"

#include "platform/vb_error.h"
#include "platform/win1252.h"

namespace kvl {

QString Chr(int byte)
{
    if (byte < 0 || byte > 255)
        vb::raise(vb::errIllegalCall);
    // The view has an explicit length of 1, so byte 0 becomes a character too.
    const char c = static_cast<char>(byte);
    return vb::fromWin1252(QByteArrayView(&c, 1));
}

int Asc(const QString& text)
{
    return AscAt(text, 0);
}

int AscAt(const QString& text, int i)
{
    // An index outside the text gives 0, just as a real zero byte does.
    if (i < 0 || i >= text.size())
        return 0;
    const QByteArray b = vb::toWin1252(QStringView(text).mid(i, 1));
    return b.isEmpty() ? 0 : static_cast<uint8_t>(b[0]);
}

QString ByteText(std::initializer_list<int> bytes)
{
    QString s;
    for (int b : bytes)
        s += Chr(b);
    return s;
}

QByteArray Bytes_Von(const QString& text)
{
    return vb::toWin1252(text);
}

QString Text_Von(const QByteArray& bytes)
{
    return vb::fromWin1252(bytes);
}

} // namespace kvl
