#pragma once
// The contact numbers a loaded schedule's lines name themselves. A line
// keeps the number it was compiled with; lowering the highest contact asks
// about the schedules whose numbers then have no contact.

#include <cstdint>

namespace kvl {

// The highest contact number that the lines of the schedule in the slot
// name (B, K and H, and F on a contact; a number from the SET variable is
// known only when the line runs); 0 when the slot holds no schedule.
int16_t Fpl_Hoechster_Kontakt(int slot);

} // namespace kvl
