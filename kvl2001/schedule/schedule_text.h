#pragma once
// Small text and number helpers shared by the compiler and run-time blocks.

#include "platform/file_number_text.h"
#include "platform/vb_convert.h"
#include "platform/vb_strings.h"

#include <QString>

namespace kvl {

// A number without the blank Str puts before a non-negative one.
inline QString CStr(long long n) { return QString::number(n); }
inline QString CStr(float n) { return vb::Trim(vb::Str(n)); }
inline QString CStr(double n) { return vb::Trim(vb::Str(n)); }
inline QString CStr(int n) { return QString::number(n); }
inline QString CStr(int16_t n) { return QString::number(n); }

// Upper-cased and trimmed (the state words of the displays).
inline QString UT(const QString& t) { return vb::UCase(vb::Trim(t)); }

// Two digits, "0" in front of values below 10.
inline QString zweistellig(long long n) { return n < 10 && n >= 0 ? QStringLiteral("0") + CStr(n) : CStr(n); }

// The first character of a field ("" when empty).
inline QString erstes(const QString& t) { return vb::Left(t, 1); }

template <class T>
T begrenzt(T v, T lo, T hi) { return v < lo ? lo : (v > hi ? hi : v); }

} // namespace kvl
