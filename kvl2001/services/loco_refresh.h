#pragma once
// The loco refresh timer runs while an accessory follows the direction of a
// loco whose state is polled from an XpressNet or DIMAX station.

#include <cstdint>

namespace kvl {

// Lok: a loco number (turns the timer on when an accessory follows that
// polled loco, else checks all), or -1 to check all accessories. Only with
// DigSysNr 7 or more, a port set and run mode active.
void PrLok_Timer(int16_t& Lok);

} // namespace kvl
