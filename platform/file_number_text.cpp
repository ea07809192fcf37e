#include "platform/file_number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vb {

namespace {

int copyText(const char* text, char* out)
{
    const int n = int(std::strlen(text));
    std::memcpy(out, text, size_t(n));
    return n;
}

} // namespace

int numberChars(double value, int digits, bool leadingZero, char* out, int* pointAt)
{
    *pointAt = -1;
    if (std::isnan(value))
        return copyText("-1.#IND", out);
    if (std::isinf(value))
        return copyText(value < 0 ? "-1.#INF" : "1.#INF", out);
    if (value == 0.0)
        return copyText("0", out); // also -0

    // A whole number of at most `digits` digits is its own rounding.
    double limit = 1;
    for (int i = 0; i < digits; ++i)
        limit *= 10;
    if (std::fabs(value) < limit && value == std::trunc(value))
        return int(std::to_chars(out, out + NumberCharsMax, static_cast<long long>(value)).ptr - out);

    // Round to the significant digits first; to_chars is locale-free and
    // carries a rounding into the exponent (9.9999996 -> 1.000000e+01).
    char sci[NumberCharsMax];
    const auto res = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific, digits - 1);
    const char* e = sci;
    while (e < res.ptr && *e != 'e')
        ++e;
    const char* expText = e + 1;
    const bool expNegative = *expText == '-';
    int exponent = 0;
    std::from_chars(expText + 1, res.ptr, exponent); // after the exponent's sign
    if (expNegative)
        exponent = -exponent;

    char sig[NumberCharsMax]; // the significant digits without the point
    int nsig = 0;
    for (const char* p = sci; p < e; ++p)
        if (*p != '.')
            sig[nsig++] = *p;
    while (nsig > 1 && sig[nsig - 1] == '0')
        --nsig;

    int n = 0;
    if (value < 0)
        out[n++] = '-';

    // The fixed form as long as it shows every significant digit without
    // padding beyond the precision; below 1E-4 and from 10^digits on the
    // exponent form, as the language's Str does.
    if (exponent < -4 || exponent >= digits) {
        out[n++] = sig[0];
        if (nsig > 1) {
            *pointAt = n;
            out[n++] = '.';
            std::memcpy(out + n, sig + 1, size_t(nsig - 1));
            n += nsig - 1;
        }
        out[n++] = 'E';
        out[n++] = exponent < 0 ? '-' : '+';
        const int absExp = std::abs(exponent);
        if (absExp < 10)
            out[n++] = '0';
        n = int(std::to_chars(out + n, out + NumberCharsMax, absExp).ptr - out);
        return n;
    }

    if (exponent >= 0) {
        const int intDigits = exponent + 1;
        for (int i = 0; i < intDigits; ++i)
            out[n++] = i < nsig ? sig[i] : '0';
        if (nsig > intDigits) {
            *pointAt = n;
            out[n++] = '.';
            std::memcpy(out + n, sig + intDigits, size_t(nsig - intDigits));
            n += nsig - intDigits;
        }
        return n;
    }

    if (leadingZero)
        out[n++] = '0';
    *pointAt = n;
    out[n++] = '.';
    for (int i = 0; i < -exponent - 1; ++i)
        out[n++] = '0';
    std::memcpy(out + n, sig, size_t(nsig));
    return n + nsig;
}

QString numberText(double value, int digits, QChar decimalPoint, bool leadingZero)
{
    char text[NumberCharsMax];
    int pointAt = -1;
    const int n = numberChars(value, digits, leadingZero, text, &pointAt);
    QString out = QString::fromLatin1(text, n);
    if (pointAt >= 0)
        out[pointAt] = decimalPoint;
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
