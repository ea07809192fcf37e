#pragma once
// One press per key stroke. A key held down repeats, and its repeats still
// type, move and act where a key's meaning is to go on (a text's
// characters, the arrows, F9's emergency off, the speed keys); but a
// repeat never presses a command button or answers a dialog: a held Return
// would otherwise press the focused button once per repeat and answer, with
// the next repeats, the windows its first press opened. Space on a button
// has always pressed once; Return, the keypad's Enter, Escape and a
// button's own key (its mnemonic, a box's letter) now do the same.

class QEvent;
class QObject;

namespace vb {

// Whether the event, on its way to the receiver, is a key's repeat that
// would press a button or answer a dialog: Return or Enter on a button;
// Return, Enter or Escape in a dialog (a box, a file dialog, a dialog
// window of the programs); a key that presses a button of the window by
// its own key (its mnemonic, a box's letter). The application drops such an event before any
// filter or widget sees it, and answers a shortcut's question for it, so
// that no shortcut presses the button instead (application.h).
bool repeatWouldPress(const QObject* receiver, const QEvent* event);

} // namespace vb
