#pragma once
// Operation of the layout from the keyboard: every key pressed on the main
// window's panels and run buttons and on the diagram window comes here and
// becomes a run command.

#include <cstdint>

namespace kvl {

// KeyCode: the virtual-key code; Shift: 1 Shift, 2 Ctrl, 4 Alt. May set
// KeyCode to 0 (Space used up) and Shift to 2 (the Ctrl mark).
void Tasten_Befehl(int16_t& KeyCode, int16_t& Shift);

// F9 typed in a window of the program other than the main window and the
// diagram: the emergency off as F9 is there, the key's command included,
// but it takes no Ctrl mark (the mark is the main window's keys' own).
void Notaus_Taste();

// The KeyDown of the panels' and run buttons' controls: the key becomes a run
// command, and the control does nothing else with it (KeyCode := 0), so a
// slider does not step a second time.
void Bedien_Taste(int16_t& KeyCode, int16_t& Shift);

} // namespace kvl
