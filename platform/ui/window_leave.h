#pragma once
// A window of the program that leaves the screen while the user is in it
// (its button, a key or the window manager's close unloaded or hid it)
// hands the keys it had to a window of the program, whichever window the
// window manager would focus next (another program's, the one it had active
// before): to the window it was opened from, if that is still shown and no
// modal dialog blocks it, else to the open modal dialog, else to the main
// window. The hand-back is the help's (focus_move.h: nothing once the user
// is elsewhere). A modal dialog first stops blocking (modal_dialogs.h), the
// window taking its keys from it as from any other. At the user's step the
// program gives the taking window the X focus itself, in that step
// (key_owner.h), and the window leaves at once; where the window manager
// moves the keys, it leaves once the window manager has handled that (after
// a second at most: one held or hung keeps nobody waiting). Keys
// typed for it meanwhile, or after it has left, are the key owner's: they
// go to the window that takes them, in the order typed.

#include <Qt>

#include <cstdint>
#include <functional>

class QWidget;

namespace vb {

// The window is being shown: the window it is opened from is the program's
// active window now (none while the user is in none of them).
void noteOpenedFrom(QWidget* window);
// Takes the window from the screen, its keys handed on first.
void leaveScreen(QWidget* window);
// The window leaves at the user's step: `to` takes its keys with the time
// of that step, and `leave` runs once the window manager has handled that.
// False where it leaves at once (the program gave `to` the X focus itself,
// the user is not in the window, no window manager runs, nothing to take
// them): the caller hides it now, `leave` is not called.
bool leaveHandingOn(QWidget* window, QWidget* to, std::function<void()> leave);
// It waits to leave (the window manager is moving its keys on).
bool leavingScreen(const QWidget* window);
// The program's emergency off: every window waiting to leave leaves now, as
// once the window manager has answered (the off acts on the program's
// windows as they are after the step that closed them).
void leaveAllNow();
// Its owner lets it go: deleted now, or once it has left where it waits to.
void deleteWhenLeft(QWidget* window);
// A deleter that does so.
struct DeleteWhenLeft {
    void operator()(QWidget* window) const { deleteWhenLeft(window); }
};
// It has left the screen and is not back (hidden, its wait over).
bool hasLeft(const QWidget* window);
// The window it was opened from, while that is there.
QWidget* openedFromWindow(const QWidget* window);
// The window that takes the keys typed for it now that it leaves or has
// left: takerOfTheKeys(window, the window it was opened from).
QWidget* takerInsteadOf(const QWidget* window);

// Shown again while it waits to leave: it stays, and true.
bool stayOnScreen(QWidget* window);
// The window of the program that takes the keys the leaving window had:
// `from` while it is shown, not minimised, not leaving itself and no modal
// dialog blocks it; else the open modal dialog; else the main window; none
// where none of them is on the screen.
QWidget* takerOfTheKeys(const QWidget* leaving, QWidget* from);

} // namespace vb
