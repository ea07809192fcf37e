#pragma once
// The language's string functions, with its rules: positions count from 1,
// Trim removes blanks only (tabs and line ends stay), UCase and LCase work
// character by character (so "ß" keeps its one character), Val reads the
// number at the start of a text and skips blanks anywhere in it.

#include <QString>

namespace vb {

QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

QString UCase(const QString& text);
QString LCase(const QString& text);

// Left(text, n), Right(text, n): at most n characters (n < 0 counts as 0).
QString Left(const QString& text, long long n);
QString Right(const QString& text, long long n);
// Mid(text, start[, length]): from position start (1 = first character);
// a start beyond the text gives "". A start below 1 is run-time error 5.
QString Mid(const QString& text, long long start);
QString Mid(const QString& text, long long start, long long length);

// InStr([start,] text, find): the position (from 1) of find in text at or
// after start, 0 when it is not there; an empty find gives start (or 0 when
// start lies beyond the text). A start below 1 is run-time error 5.
long long InStr(const QString& text, const QString& find);
long long InStr(long long start, const QString& text, const QString& find);

// Val: the number at the start of a text. Blanks, tabs and line feeds are
// skipped wherever they stand ("1 2" is 12); a sign, digits, one decimal
// point and an exponent (E or D) are read; "&H" and "&O" start a hex or octal
// number. A text that does not begin with a number gives 0.
double Val(const QString& text);

} // namespace vb
