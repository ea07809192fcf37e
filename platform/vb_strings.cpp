#include "platform/vb_strings.h"

#include "platform/vb_error.h"

#include <cmath>

namespace vb {

namespace {

qsizetype firstNonBlank(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return i;
}

qsizetype endNonBlank(const QString& text, qsizetype from)
{
    qsizetype e = text.size();
    while (e > from && text[e - 1] == u' ')
        --e;
    return e;
}

bool skippedByVal(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

QString Trim(const QString& text)
{
    const qsizetype a = firstNonBlank(text);
    return text.mid(a, endNonBlank(text, a) - a);
}

QString LTrim(const QString& text) { return text.mid(firstNonBlank(text)); }

QString RTrim(const QString& text) { return text.left(endNonBlank(text, 0)); }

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

QString Left(const QString& text, long long n)
{
    if (n <= 0)
        return {};
    return text.left(static_cast<qsizetype>(std::min<long long>(n, text.size())));
}

QString Right(const QString& text, long long n)
{
    if (n <= 0)
        return {};
    return text.right(static_cast<qsizetype>(std::min<long long>(n, text.size())));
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
    const long long rest = text.size() - (start - 1);
    return text.mid(static_cast<qsizetype>(start - 1), static_cast<qsizetype>(std::min(length, rest)));
}

long long InStr(const QString& text, const QString& find) { return InStr(1, text, find); }

long long InStr(long long start, const QString& text, const QString& find)
{
    if (start < 1)
        raise(errIllegalCall);
    if (start > text.size())
        return 0;
    if (find.isEmpty())
        return start;
    const qsizetype at = text.indexOf(find, static_cast<qsizetype>(start - 1));
    return at < 0 ? 0 : at + 1;
}

double Val(const QString& text)
{
    // Collect the characters that count, without the skipped ones.
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (!skippedByVal(c))
            s += c;

    qsizetype i = 0;
    if (s.size() >= 2 && s[0] == u'&') {
        const QChar kind = s[1].toUpper();
        int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
        if (base != 0) {
            double v = 0;
            for (i = 2; i < s.size(); ++i) {
                const int d = QString(s[i]).toInt(nullptr, base);
                const bool isDigit = base == 16 ? (isAsciiDigit(s[i]) || (s[i].toUpper() >= u'A' && s[i].toUpper() <= u'F'))
                                                : (s[i] >= u'0' && s[i] <= u'7');
                if (!isDigit)
                    break;
                v = v * base + d;
            }
            return v;
        }
    }

    QString number;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        number += s[i++];
    bool digits = false;
    while (i < s.size() && isAsciiDigit(s[i])) {
        number += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == u'.') {
        number += s[i++];
        while (i < s.size() && isAsciiDigit(s[i])) {
            number += s[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (i < s.size() && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+'))
            exponent += s[j++];
        bool expDigits = false;
        while (j < s.size() && isAsciiDigit(s[j])) {
            exponent += s[j++];
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

} // namespace vb
