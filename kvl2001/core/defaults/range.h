#pragma once
// The range routines that clear contact, accessory and route records take
// (first, last) by reference, clamp them to the table and hand the clamped
// values back to the caller.

#include <algorithm>
#include <cstdint>

namespace kvl {

// Clamps first to at least 0 and last to at most capacity, writing both back.
// Returns false when the clamped range is empty.
inline bool clampRange(int16_t& first, int16_t& last, int capacity)
{
    if (first < 0)
        first = 0;
    if (last > capacity)
        last = static_cast<int16_t>(std::max(capacity, -1));
    return first <= last;
}

// Upper end of a loop over a table counted by a limit: the limit, but never
// past the table's upper bound.
inline int boundedLast(int limit, int upperBound) { return std::min(limit, upperBound); }

} // namespace kvl
