#pragma once
// Erasing and moving the element found by the last hit test (Such_X, Such_Y
// and PZ()'s Such_Nr, Such_Art): its picture on the diagram and its record
// in the tables that hold it.

#include <cstdint>

namespace kvl {

// Erases the found element and its definitions, unless a route still uses
// it (refused in red with a beep, nothing changed). A number beyond its
// table ends the erase silently. A found distant-signal companion is erased
// alone; its accessory stays.
void GrErase();

// Moves the found element (y, x, number, kind as found) to the grid point of
// (X, Y): erased at the old place, drawn and stored at the new one. Hides the
// move handle and ends a drag of the find tool.
void Sym_Setzen(float& X, float& Y, int32_t& suchY, int32_t& suchX, int16_t& nummer, int16_t& art);

// The part record of two-part accessory n that its record holds: 2n - 1 for
// the first part (basic position 3), 2n for the second. A basic position
// other than 2 or 3 (a damaged record) counts as the second part, so the
// part of another accessory is never touched.
int Teil_In_Hand(int n, int16_t grundstellung);

// Whether the found kind-13 element is the distant signal drawn apart from
// accessory n (its companion record), not the accessory itself.
bool Begleiter_Gefunden(int16_t n, int32_t x, int32_t y);

} // namespace kvl
