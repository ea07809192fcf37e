/*
 * Small stateless helpers; the bit reader and the bit writer both locate their bit through
 * bitPlace, so they share one numbering and one range check.
 */
#include "platform/rare32.h"

#include "platform/file_case.h"

#include <QFileInfo>

namespace vb {

int32_t Exist(const QString& path)
{
    if (path.isEmpty())
        return 0;
    return QFileInfo(inAnyCase(path)).isFile() ? 1 : 0;
}

int32_t WinVer()
{
    return 501;
}

namespace {

// The byte and mask of bit n, error 9 when the string has no such bit.
std::pair<qsizetype, unsigned char> bitPlace(const QByteArray& bytes, long long n)
{
    // Negative n needs its own test: -1 / 8 truncates to 0, which the size test alone would accept
    // for a non-empty string.
    if (n < 0 || n / 8 >= bytes.size())
        raise(errSubscript);
    // Bit 10 gives byte 1 and mask 0x80 >> 2 = 0x20.
    return {static_cast<qsizetype>(n / 8), static_cast<unsigned char>(0x80u >> (n % 8))};
}

} // namespace

int16_t GetBit(const QByteArray& bytes, long long n)
{
    const auto [byte, mask] = bitPlace(bytes, n);
    return (static_cast<unsigned char>(bytes[byte]) & mask) ? 1 : 0;
}

void SetBit(QByteArray& bytes, long long n, long long value)
{
    const auto [byte, mask] = bitPlace(bytes, n);
    auto b = static_cast<unsigned char>(bytes[byte]);
    b = value != 0 ? static_cast<unsigned char>(b | mask) : static_cast<unsigned char>(b & ~mask);
    bytes[byte] = static_cast<char>(b);
}

QString Num2Bin(long long value)
{
    const auto bits = static_cast<uint16_t>(static_cast<unsigned long long>(value) & 0xFFFFu);
    QString out(16, QLatin1Char('0'));
    // Digit i tests mask 0x8000 >> i, so 5 sets digits 13 and 15 only.
    for (int i = 0; i < 16; ++i)
        if (bits & (0x8000u >> i))
            out[i] = QLatin1Char('1');
    return out;
}

} // namespace vb
