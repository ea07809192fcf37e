#pragma once
// Number conversions with the original's rules: conversion to an integer type
// rounds half to even and raises error 6 when the value does not fit;
// 16-bit arithmetic that leaves -32768..32767 raises error 6 too.

#include "platform/vb_error.h"

#include <cstdint>

namespace vb {

// Round half to even (banker's rounding), as the language's CInt/CLng/Round.
double roundHalfEven(double value);

int16_t CInt(double value);          // error 6 outside -32768..32767, error 6 for NaN
int32_t CLng(double value);          // error 6 outside the 32-bit range
float CSng(double value);            // error 6 beyond the single-precision range
int16_t toInt16(long long value);    // exact narrowing, error 6 when it does not fit
int32_t toInt32(long long value);

// Whole-number part towards minus infinity (Int) and towards zero (Fix).
double Int(double value);
double Fix(double value);

// 16-bit arithmetic that overflows like the original.
inline int16_t add16(long long a, long long b) { return toInt16(a + b); }
inline int16_t sub16(long long a, long long b) { return toInt16(a - b); }
inline int16_t mul16(long long a, long long b) { return toInt16(a * b); }

// Flags are 16-bit: -1 set, 0 clear.
constexpr int16_t True = -1;
constexpr int16_t False = 0;
inline int16_t flag(bool b) { return b ? True : False; }

} // namespace vb
