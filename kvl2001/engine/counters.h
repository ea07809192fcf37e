#pragma once
// After a switching: a universal counter compares its value with its limits
// and triggers the contact of the range it is in; any other accessory
// triggers the contacts bound to its switching.

#include <cstdint>

namespace kvl {

// Accessory n has just taken state s. Numbers outside 1..MaxMag do nothing.
void Zaehler_Pruefen(int16_t n, int16_t s);

} // namespace kvl
