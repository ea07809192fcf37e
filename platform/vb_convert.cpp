/*
 * Narrows doubles and 64-bit integers to smaller types and raises error 6 instead of letting a
 * value wrap or become infinite.
 */
#include "platform/vb_convert.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace vb {

double roundHalfEven(double value)
{
    return std::nearbyint(value); // default rounding mode is to-nearest-even
}

int16_t CInt(double value)
{
    // A whole number in range needs no rounding (most values read from files).
    const auto whole = static_cast<int16_t>(value >= -32768.0 && value <= 32767.0 ? value : 0);
    // NaN and out-of-range input was replaced by 0 before the cast, which would otherwise be
    // undefined; 0 equals neither, so both go on to the checks below.
    if (whole == value)
        return whole;
    if (std::isnan(value))
        raise(errOverflow);
    double r = roundHalfEven(value);
    // The range is tested after rounding: 32767.4 becomes 32767 and passes, while 32767.5 rounds
    // to the even 32768 and raises.
    if (r < -32768.0 || r > 32767.0)
        raise(errOverflow);
    return static_cast<int16_t>(r);
}

int32_t CLng(double value)
{
    const auto whole = static_cast<int32_t>(value >= -2147483648.0 && value <= 2147483647.0 ? value : 0);
    if (whole == value)
        return whole;
    if (std::isnan(value))
        raise(errOverflow);
    double r = roundHalfEven(value);
    if (r < -2147483648.0 || r > 2147483647.0)
        raise(errOverflow);
    return static_cast<int32_t>(r);
}

float CSng(double value)
{
    // NaN needs its own test because it compares false with FLT_MAX; an infinity is caught by the
    // second test.
    if (std::isnan(value) || std::fabs(value) > FLT_MAX)
        raise(errOverflow);
    return static_cast<float>(value);
}

int16_t toInt16(long long value)
{
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        raise(errOverflow);
    return static_cast<int16_t>(value);
}

int32_t toInt32(long long value)
{
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        raise(errOverflow);
    return static_cast<int32_t>(value);
}

double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

} // namespace vb
