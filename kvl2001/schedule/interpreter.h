#pragma once
// The schedule interpreter: one call applies the start, end and unload
// requests, opens the trace and runs every running slot one line per visit,
// round robin, until no slot runs or Fpl_Aktiv is cleared. It lets window
// events run every third pass and waits in the event loop, never spinning,
// while every running slot only waits.

#include <cstdint>

namespace kvl {

// The interpreter call (mode 1).
void Fahrplan_Ablauf(int16_t& Modus);

// Writes the run-message line with the active slots.
void Fpl_Anzeige();

// The call in its parts, for stepping it pass by pass: the start (false
// when the call ends at once; the end section has then run), one pass of
// the main loop, and the end section.
bool Fpl_Ablauf_Start();
void Fpl_Durchlauf();
void Fpl_Ablauf_Ende(bool abgebrochen);

} // namespace kvl
