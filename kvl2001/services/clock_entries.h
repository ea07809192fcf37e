#pragma once
// The next clock-controlled entry, for the model clock's tool tip and the
// jump to the next entry.

#include <cstdint>

namespace kvl {

// Index := the armed entry whose time lies after Modellzeit and comes first:
// 0..5 a fixed-time row, 6..11 interval row Index - 6 (ties: the lower row,
// and in one row the fixed-time entry). None ahead and Wiederh above 1
// (daily repeat): the earliest fired entry before Modellzeit, due the next
// model day. -1 when there is none.
void UhrSt_naechste(int16_t& Index, float Modellzeit, int16_t Wiederh);

} // namespace kvl
