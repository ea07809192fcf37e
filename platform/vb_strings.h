#pragma once
// The string functions of the original's language with its exact rules:
// positions count from 1, Trim removes blanks only, UCase and LCase change
// one character at a time (so "ß" stays "ß"), Val reads the number at the
// start of a text ignoring blanks, tabs and line feeds wherever they stand.
// A negative length or a start below 1 is run-time error 5, as in the
// original.

#include <QString>

namespace vb {

QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

QString UCase(const QString& text);
QString LCase(const QString& text);

QString Left(const QString& text, long long length);
QString Right(const QString& text, long long length);
// Mid(text, start) and Mid(text, start, length): a start beyond the end gives "".
QString Mid(const QString& text, long long start);
QString Mid(const QString& text, long long start, long long length);

// The position (from 1) of the first find at or after start; 0 when there is
// none. An empty find is found at start when start lies within the text + 1.
long long InStr(long long start, const QString& text, const QString& find);
inline long long InStr(const QString& text, const QString& find) { return InStr(1, text, find); }
// The position of the last find, searching backwards from the end; 0 when none.
long long InStrRev(const QString& text, const QString& find);

// The number at the start of a text: blanks, tabs and line feeds are skipped
// wherever they stand ("1 20" is 120); a sign, digits with one ".", and an
// exponent E or D with its sign; "&H" and "&O" read hexadecimal and octal
// whole numbers (up to four hex digits as a 16-bit value, so "&HFFFF" is -1).
// A text without a number gives 0; a value too large is error 6.
double Val(const QString& text);

} // namespace vb
