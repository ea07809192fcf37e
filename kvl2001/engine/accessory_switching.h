#pragma once
// Switching one solenoid accessory: its drawing in the new position and the
// output commands by drive type and command-station family, the pause
// between the commands of one switching, and the timed switching of the
// accessory coupled to it.

#include <cstdint>
#include <functional>

namespace kvl {

// Draws accessory n in position p and sends its commands through the link's
// Magn_Stellen. False when n or p is out of range (message 26025; nothing is
// drawn or sent); true otherwise, also when no port is open or track power
// is off (then only the drawing changes).
bool Magn_Schalten(int16_t n, int16_t p);

// The pause after a command of a switching: Magn_Pause/18 s, without events;
// none for an accessory in the virtual range.
void Schaltpause(int16_t& n);

// Files the switching of the accessory coupled to n for position p; Zaehlen
// -1 lets the cycle check it as a counter after it has switched it.
void Magn_Kopplung(int16_t& n, int16_t& p, int16_t& Zaehlen);

// Drive type 1..4 of an accessory with the given symbol number.
int16_t Antriebsart(int16_t symbolNr);

// The output of the commands; empty sends through the link's Magn_Stellen.
// Tests put a recorder here.
std::function<void(int16_t MagNr, int16_t Code)>& magnStellenAusgang();

// Connects the switching, the lock contacts and the counter check to the
// hooks of the cycle and of the receivers.
void Schalten_Verbinden();

} // namespace kvl
