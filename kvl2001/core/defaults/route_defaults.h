#pragma once
// Defaults of the route records.

#include <cstdint>

namespace kvl {

// Clears route headers first .. last (every field 0, Bemerkung empty). first is
// raised to 0, last lowered to MaxFst and to the table; both are written back.
// The header MaxFst + 1 is never touched.
void FSt_Init(int16_t& first, int16_t& last);

// Clears every element 0 .. MaxFstEl of routes first .. last, with the same
// clamping; an empty range does nothing.
void FStEl_Init(int16_t& first, int16_t& last);

} // namespace kvl
