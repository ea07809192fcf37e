#pragma once
// Defaults of the loco records.

namespace kvl {

// Every loco 0 .. MaxLok back to its defaults, Lok_Wert 999 (element 0:
// Lok0_Nr), icons of keys 1 .. 16 to 1; element 0 gets the light on. Names,
// standard speeds, bar and serial flags, Zielstufe, FahrtrichtungAlt,
// Reglerstufe and DimaxFlag are kept. With MaxLok 0 nothing changes.
void Lok_Init();

} // namespace kvl
