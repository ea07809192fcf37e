#pragma once
// A general accessory drawn as two separate parts keeps each part in a
// record of Mag_Teil_Tab (2n-1 the first, 2n the second); drawing, hit tests
// and switching load the part they deal with into the accessory's record.

#include <cstdint>

namespace kvl {

// Part code 3 loads the first part (Mag_Teil_Tab record 2n-1), code 2 the second
// (record 2n) into Mag_Tab(n) when that record is in use (its prefix begins
// with "ME"): then `part` receives the accessory's new basic position and
// `found` -1; otherwise `found` is 0 and nothing else changes.
void Magn_Teil_Laden(int16_t& accessory, int16_t& part, int16_t& found);

} // namespace kvl
