#pragma once
// A window of the program that leaves the screen while the user is in it
// (its button, a key or the window manager's close unloaded or hid it)
// hands the keys it had to a window of the program, whichever window the
// window manager would focus next (another program's, the one it had active
// before): to the window it was opened from, if that is still shown and no
// modal dialog blocks it, else to the open modal dialog, else to the main
// window. The hand-back is the help's (focus_move.h: nothing once the user
// is elsewhere). A modal dialog first stops blocking (modal_dialogs.h), the
// window taking its keys from it as from any other. Keys typed while the
// window waits to leave go to the window that takes them, in the order
// typed, before the keys typed after them; to the window that takes its
// keys in turn where it has left or a modal dialog opened since blocks it.
// At the user's step the program gives the taking window the X focus
// itself, in that step (key_owner.h), whatever the window manager does.

#include <Qt>

#include <cstdint>
#include <functional>

class QWidget;

namespace vb {

// The window is being shown: the window it is opened from is the program's
// active window now (none while the user is in none of them).
void noteOpenedFrom(QWidget* window);
// Takes the window from the screen, its keys handed on first; where the
// window manager was asked to move them, once it has handled that.
void leaveScreen(QWidget* window);
// The window leaves at the user's step: `to` takes its keys with the time
// of that step, and `leave` runs once the window manager has handled that.
// False where nothing was asked (the user is not in the window, no window
// manager runs, nothing to take them): the caller leaves at once, `leave`
// is not called.
bool leaveHandingOn(QWidget* window, QWidget* to, std::function<void()> leave);
// It waits to leave (the window manager is moving its keys on).
bool leavingScreen(const QWidget* window);
// The program's emergency off has come after the keys the leaving windows
// hold: those keys go, and every window waiting to leave leaves now, as
// once the window manager has answered (the off acts on the program's
// windows as they are after the step that closed them).
void dropHeldKeys();
// Its owner lets it go: deleted now, or once it has left where it waits to.
void deleteWhenLeft(QWidget* window);
// A deleter that does so.
struct DeleteWhenLeft {
    void operator()(QWidget* window) const { deleteWhenLeft(window); }
};
// A dialog's wait has returned to its caller: the keys typed in it after
// its answer, held back until then, come in from the next pass of the event
// loop (the caller handles the answer first).
void keysMayComeIn();

// Shown again while it waits to leave: it stays, and true.
bool stayOnScreen(QWidget* window);
// The window of the program that takes the keys the leaving window had:
// `from` while it is shown, not minimised, not leaving itself and no modal
// dialog blocks it; else the open modal dialog; else the main window; none
// where none of them is on the screen.
QWidget* takerOfTheKeys(const QWidget* leaving, QWidget* from);

} // namespace vb
