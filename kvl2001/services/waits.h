#pragma once
// Waits and the power-off report of the run. Times are Single seconds since
// midnight of the PC clock (vb::Timer); every wait reads the installed clock,
// so a manual clock in tests runs them through at once.

#include <cstdint>

namespace kvl {

// Seconds passed since Start (a Timer reading), counted round midnight:
// always in 0 .. 86400; at the clock as it reads now, or at Jetzt.
float Zeit_Vergangen(float Start);
float Zeit_Vergangen(float Start, float Jetzt);

// Whether the due time Faellig has come at the time Jetzt (a Timer
// reading): Jetzt passed it, round midnight, by less than half a day. A due
// time beyond 86400 (a pause added to a time just before midnight) is
// therefore reached shortly after midnight, not a day later. The run-time
// cycle passes the time it read at its start, so every due time of a pass is
// compared with that one value.
bool Zeit_Erreicht(float Faellig, float Jetzt);
// The same against the clock as it reads now.
bool Zeit_Erreicht(float Faellig);

// Waits without letting any window event run until the due time Faellig is
// reached (Zeit_Erreicht). A due time more than Hoechstens seconds ahead is
// taken as stale (a time of long ago seen round midnight) and not waited for.
void Warten_Bis(float Faellig, float Hoechstens);

// Waits Sekunden without letting any window event run; the thread sleeps.
// Lasts its full time across midnight.
void Warten(float Sekunden);

// Waits Sekunden while window events run (the serial receive event among
// them), blocking in the event loop between events. Returns at once while
// track power is flagged off. Each wait measures from its own start, so a
// nested wait never shortens the one it interrupted; across midnight it lasts
// its full time.
void Warten_Ereignisse(float Sekunden);

// One pass of the event loop: blocks until a window event has been handled
// or Sekunden are up (a manual clock runs what is pending and moves on).
// For waits of their own that end on a condition rather than a time.
void Ereignisse_Abwarten(float Sekunden);

// Track power went off (Flag -1: counted, run buttons disabled, power-off
// flag set) or is back (any other value: count and flag cleared, run buttons
// enabled again).
void Kurzschluss_Melden(int16_t Flag);

} // namespace kvl
