#pragma once
// The contact numbers a loaded schedule's lines name themselves. A line
// keeps the number it was compiled with; lowering the highest contact asks
// about the schedules whose numbers then have no contact, and clears the
// run state that names such a contact.

#include <cstdint>

namespace kvl {

// The highest contact number that the lines of the schedule in the slot
// name (B, K and H, and F on a contact; a number from the SET variable is
// known only when the line runs); 0 when the slot holds no schedule.
int16_t Fpl_Hoechster_Kontakt(int slot);

// The run state that names a contact above hoechste forgets it: the contact
// each slot's last K or F left for "H, ?" becomes 0, as after a chain that
// left none. The SET variables are the schedule's own numbers and stay.
void Fpl_Kontakte_Kuerzen(int16_t hoechste);

} // namespace kvl
