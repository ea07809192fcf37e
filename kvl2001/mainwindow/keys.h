#pragma once
// Operation of the layout from the keyboard: every key pressed on the main
// window's panels and run buttons and on the diagram window comes here and
// becomes a run command.

#include <cstdint>

namespace kvl {

// KeyCode: the virtual-key code; Shift: 1 Shift, 2 Ctrl, 4 Alt. May set
// KeyCode to 0 (Space used up) and Shift to 2 (the Ctrl mark).
void Tasten_Befehl(int16_t& KeyCode, int16_t& Shift);

// Whether the key (virtual-key code and shift mask as Tasten_Befehl gets
// them, the Ctrl mark already applied) is the emergency off now: F9 without
// Shift, Ctrl or Alt, the operating panel shown and the run on. Every way
// F9 reaches the program asks here.
bool Ist_Notaus_Taste(int16_t KeyCode, int16_t Shift);

// F9 typed in a window of the program other than the main window and the
// diagram, or in a popup, once Ist_Notaus_Taste said yes: the emergency off
// as F9 is in the main window, the key's command included, but never a
// route by a Ctrl mark (the off ends the mark instead).
void Notaus_Taste();

// How many keys Tasten_Befehl has been given so far: a key on its way
// through the main window's widgets tells so whether one of their KeyDowns
// passed it on.
unsigned Tasten_Befehl_Gegeben();

// The KeyDown of the panels' and run buttons' controls: the key becomes a run
// command, and the control does nothing else with it (KeyCode := 0), so a
// slider does not step a second time.
void Bedien_Taste(int16_t& KeyCode, int16_t& Shift);

} // namespace kvl
