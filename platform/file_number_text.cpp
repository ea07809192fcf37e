#include "platform/file_number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace vb {

QString numberText(double value, int digits, QChar decimalPoint, bool leadingZero)
{
    if (std::isnan(value))
        return QStringLiteral("-1.#IND");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-1.#INF") : QStringLiteral("1.#INF");
    if (value == 0.0)
        return QStringLiteral("0"); // also -0

    // Round to the significant digits first; to_chars is locale-free and
    // carries a rounding into the exponent (9.9999996 -> 1.000000e+01).
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, digits - 1);
    std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string mantissa = sci.substr(0, ePos);
    const int exponent = std::atoi(sci.c_str() + ePos + 1);

    std::string sig; // the significant digits without the point
    for (char c : mantissa)
        if (c != '.')
            sig += c;
    while (sig.size() > 1 && sig.back() == '0')
        sig.pop_back();

    QString out;
    if (value < 0)
        out += QLatin1Char('-');

    // The fixed form as long as it shows every significant digit without
    // padding beyond the precision; below 1E-4 and from 10^digits on the
    // exponent form, as the language's Str does.
    if (exponent < -4 || exponent >= digits) {
        out += QLatin1Char(sig[0]);
        if (sig.size() > 1) {
            out += decimalPoint;
            out += QString::fromLatin1(sig.data() + 1, qsizetype(sig.size() - 1));
        }
        out += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        const int absExp = std::abs(exponent);
        if (absExp < 10)
            out += QLatin1Char('0');
        out += QString::number(absExp);
        return out;
    }

    if (exponent >= 0) {
        const size_t intDigits = size_t(exponent) + 1;
        std::string whole = sig.substr(0, std::min(intDigits, sig.size()));
        while (whole.size() < intDigits)
            whole += '0';
        out += QString::fromLatin1(whole);
        if (sig.size() > intDigits) {
            out += decimalPoint;
            out += QString::fromLatin1(sig.data() + intDigits, qsizetype(sig.size() - intDigits));
        }
        return out;
    }

    if (leadingZero)
        out += QLatin1Char('0');
    out += decimalPoint;
    out += QString(-exponent - 1, QLatin1Char('0'));
    out += QString::fromLatin1(sig);
    return out;
}

QString Str(float value)
{
    const QString text = numberText(value, SingleDigits, u'.', false);
    return value < 0 ? text : QLatin1Char(' ') + text;
}

QString Str(double value)
{
    const QString text = numberText(value, DoubleDigits, u'.', false);
    return value < 0 ? text : QLatin1Char(' ') + text;
}

} // namespace vb
