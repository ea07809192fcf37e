#pragma once
// The day change of the clock-controlled contacts.

#include <cstdint>

namespace kvl {

// At model midnight: with repeating on (uhrStWiederh above 0) every entry done
// for the day (Zustand -1) of UhrSt_Zeit and UhrSt_Takt is armed again (1);
// a repeat value of 1 (one more day only) is cleared afterwards.
void rearmClockEntriesAtMidnight(int16_t& uhrStWiederh);

} // namespace kvl
