#pragma once
// A window of the program that leaves the screen while the user is in it
// (its button, a key or the window manager's close unloaded or hid it)
// hands the keys it had to a window of the program, whichever window the
// window manager would focus next (another program's, the one it had active
// before): to the window it was opened from, if that is still shown and no
// modal dialog blocks it, else to the open modal dialog, else to the main
// window. The hand-back is the help's (focus_move.h: nothing once the user
// is elsewhere). A modal dialog gives its keys back its own way
// (modal_dialogs.h) and leaves at once.

#include <cstdint>

class QWidget;

namespace vb {

// The X server's time of the user's last step in the program, in the X
// server's order: a key or a press in one of its windows, a press on the
// frame of one, the window manager's close of one. Heard from the first
// window the program shows through showWindow, or from this call on.
uint32_t userStepTime();

// The window is being shown: the window it is opened from is the program's
// active window now (none while the user is in none of them).
void noteOpenedFrom(QWidget* window);
// Takes the window from the screen, its keys handed on first; where the
// window manager was asked to move them, once it has handled that.
void leaveScreen(QWidget* window);
// Shown again while it waits to leave: it stays, and true.
bool stayOnScreen(QWidget* window);
// The window of the program that takes the keys the leaving window had:
// `from` while it is shown, not minimised, not leaving itself and no modal
// dialog blocks it; else the open modal dialog; else the main window; none
// where none of them is on the screen.
QWidget* takerOfTheKeys(const QWidget* leaving, QWidget* from);

} // namespace vb
