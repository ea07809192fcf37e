#pragma once
// Numbers as the original's language turns them into text: the Str function,
// the items of Write # and the numbers of Print #. A single keeps at most 7
// significant digits, a double 15; whole values carry no decimal point; values
// too large (or too small) for the fixed form are written as "1E+07".

#include <QChar>
#include <QString>
#include <concepts>

namespace vb {

constexpr int SingleDigits = 7;
constexpr int DoubleDigits = 15;

// Room numberChars needs: a sign, 15 digits, the point, four leading zeros
// and a three-digit exponent fit with margin.
constexpr int NumberCharsMax = 40;

// The form of numberText in ASCII with "." as the decimal point, written to
// out (NumberCharsMax characters of room) without allocating; returns the
// length. *pointAt is the index of the decimal point, -1 when there is none
// (the texts of NaN and infinity have a "." that is not one).
int numberChars(double value, int digits, bool leadingZero, char* out, int* pointAt);

// The unsigned text of a number's form: rounded to `digits` significant
// digits, trailing zeros dropped, "-" before a negative value, no blanks.
// leadingZero decides between "0.5" and ".5" for values below 1.
QString numberText(double value, int digits, QChar decimalPoint = u'.', bool leadingZero = true);

// Item form of Write # and of the layout file: "2400", "1000.25", "0.5", "-3".
inline QString itemText(float value) { return numberText(value, SingleDigits); }
inline QString itemText(double value) { return numberText(value, DoubleDigits); }

// Str: a blank in place of the plus sign, no leading zero (" .5", "-3", " 88888").
QString Str(float value);
QString Str(double value);
template <std::integral T>
    requires(!std::same_as<T, bool>)
QString Str(T value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

} // namespace vb
