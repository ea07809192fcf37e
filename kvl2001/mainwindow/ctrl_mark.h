#pragma once
// The Ctrl mark of the keyboard commands (Strg_Taste): Ctrl pressed and
// released alone at the windows whose keys become run commands makes the next
// F4 or F6 to F12 count as pressed with Ctrl. Alone means nothing else of the
// user's came between the press and the release: no other key, and no button
// press or wheel step anywhere on the display. The Ctrl of a shortcut (Ctrl+N,
// Ctrl+D, Ctrl+arrow) leaves no mark and ends one left before, wherever the
// key went, so the emergency stop's key is never taken for a route after a
// shortcut. The two Ctrl keys make one hold: it begins with the first one's
// press and ends with the last one's release, so the other Ctrl key pressed
// and released meanwhile neither begins a mark afresh nor decides it.
//
// The mark is used up by the next F4 or F6 to F12, in whichever window of
// the program it is typed, also while a key's command runs. On purpose it
// also ends where no such key was typed: every emergency off and every GO
// end it, whoever made them (F9 in any window or popup, the NOTAUS and GO
// buttons clicked, the emergency-stop window's GO, the command station's
// own report), so that after a stop the emergency stop's key in the main
// window is the emergency off again, never a route marked before the stop.
//
// What the user did comes in through these calls, in the order it happened:
// the key handler reports Ctrl's press (it reaches the handler only at those
// windows), the key watch (Strg_Wache) everything else.

#include <cstdint>

namespace kvl {

// The Ctrl keys held now, as the key watch counts them at each press and
// release, before the key handler hears of the press. A state of the
// keyboard, not of the run: a re-initialisation leaves it.
void Strg_Tasten_Gehalten(int Anzahl);
// Ctrl's press reached the key handler: a mark if it is released alone. The
// press of a second Ctrl key while one is held begins nothing.
void Strg_Gedrueckt();
// The last Ctrl key held released, wherever the release went (a box may have
// opened meanwhile).
void Strg_Losgelassen();
// Another key pressed; mitStrg: Ctrl held at it. Keys with Ctrl held end the
// mark; any other key only means Ctrl was not alone.
void Strg_Andere_Taste(bool mitStrg);
// A button pressed or a wheel step made anywhere on the display, or the
// program's windows left for another program: Ctrl was not alone.
void Strg_Nicht_Allein();
// F4 and F6 to F12 (virtual-key codes) use the mark and end it: true when
// the key counts as pressed with Ctrl. The key handler asks at these keys,
// the key watch when a menu shortcut takes one of them (F6, F7) instead or
// when one is typed where it never reaches the key handler.
bool Strg_Marke_Nehmen(int16_t KeyCode);
// An emergency off or a GO, however it came: the mark ends, and a Ctrl key
// held across it leaves none at its release (the stop came between).
void Strg_Marke_Loeschen();

} // namespace kvl
