#pragma once
// Switching one output of a solenoid accessory on and off again.

#include <cstdint>

namespace kvl {

// Sends the set frame of the family for accessory MagAdr and output code
// Ausgang (33/34 for 6050 and P50X, 0/1 for XpressNet and DIMAX), holds it
// for the switching time and sends the switch-off.
void Magn_Stellen(int16_t& MagAdr, int16_t& Ausgang);

// Outside P50X: holds the output of the switching Magn_Stellen just set for
// its switching time (longer while a single magnet's button is held), sends
// the switch-off and moves Befehl_Zeit past the pause.
void Magn_Abschalten(int16_t& MagAdr);

} // namespace kvl
