#pragma once
// A command for one loco (new speed, stop, change of direction, function)
// turned into timed jobs of Lok_Auftrag_Tab; the cycle sends them when they
// fall due. A speed change becomes a ramp appended behind the loco's pending
// ramp; a change of direction brakes to 0, turns, waits the turnaround time
// and accelerates again; function jobs follow the speed part by at least
// Lok_Abstand1 (Lok_Abstand2 after serial pulses).

#include <cstdint>

namespace kvl {

// Geschw: target step, -1 stop at once, 0 brake to a stop. Wert: 99 the
// loco's emergency stop after the speed part, +-1..16 function n on/off (the
// number of pulses with serial triggering), anything else no function.
// Richtungswechsel -1 changes the direction. Anzeige -1: every ramp and
// direction job refreshes the panel, else only the step reaching the target.
// Startzeit: due time of the first job, 0 or less now. The arguments are the
// caller's variables: a state request of the station (window events run)
// may change them, and they are set back to the values passed.
void Lok_Befehl(int16_t& Lok, int16_t& Geschw, int16_t& Licht, int16_t& Wert, int16_t Richtungswechsel,
                int16_t& Anzeige, float& Startzeit);

} // namespace kvl
