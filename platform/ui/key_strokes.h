#pragma once
// One press per key stroke. A key held down repeats, and its repeats still
// type, move and act where a key's meaning is to go on (a text's
// characters, the arrows, F9's emergency off, the speed keys); but a
// repeat never presses a command button or answers a dialog: a held Return
// would otherwise press the focused button once per repeat and answer, with
// the next repeats, the windows its first press opened. Return, the
// keypad's Enter, Escape, Space and a button's own key (its mnemonic, a
// box's letter) press once.
//
// Which event is a repeat is decided from the events themselves, not from
// Qt's mark alone. The X server repeats a held key as a release and a press
// with one time (or, for a client that asks for detectable repeats, as
// presses alone); Qt marks a pair as a repeat only where it finds the press
// already read as it handles the release, so many reach it unmarked, and
// Space, which presses a button at its release, would press at each. Here a
// press of a key that is down (its last release was a repeat's) or that
// carries its release's time is a repeat; a release while the X server
// still has the key down is a repeat's, and goes nowhere, as no key-up
// comes between a held key's repeats on the desktop the programs were made
// for. A key a test posts by hand carries no keycode and is judged by its
// mark alone.

class QEvent;
class QObject;

namespace vb {

// Whether the event, on its way to the receiver, goes nowhere: a repeat's
// release; a repeat (press or a shortcut's question for it) of a key whose
// stroke began in a window that has closed since (the Space that answered a
// box halts nothing in the main window); a repeat that would press a button
// or answer a dialog: Return, Enter or Space on a button; Return, Enter or
// Escape in a dialog (a box, a file dialog, a dialog window of the
// programs); a key that presses a button of the window by its own key (its
// mnemonic, a box's letter). The application drops such an event before any
// filter or widget sees it, and answers a shortcut's question for it, so
// that no shortcut presses the button instead (application.h). Called for
// each delivery of a key event, in the order Qt delivers them.
bool strokeDropsEvent(const QObject* receiver, const QEvent* event);

} // namespace vb
