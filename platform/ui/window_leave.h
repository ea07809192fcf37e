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
// Where the window manager has not moved the X focus on as the window
// leaves (it has not answered within a bound, or refused), the keys stay
// with the program: it gives the taking window the X focus itself.

#include <Qt>

#include <cstdint>
#include <functional>

class QWidget;

namespace vb {

// The program's key that acts wherever in its windows it is typed (the
// emergency off): asked about every key press the window system gives any
// of the program's windows, first, before a leaving window holds it, Qt
// drops it for a window a modal dialog blocks, a popup takes it or a
// shortcut does: true uses it up. `window` is the window the key goes to
// (the popup open, else the window it was typed in, shown or not; none for
// a window gone or one a modal dialog blocks, where Qt would drop it). The
// press is the user's step as it is decided.
void setKeyDecidedFirst(std::function<bool(QWidget* window, int key, Qt::KeyboardModifiers modifiers)> decide);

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
// Where it waits to leave, it leaves now, as once the window manager has
// answered (the emergency off acts on the program's windows as they are
// after the step that closed it).
void leaveNow(QWidget* window);
// Its owner lets it go: deleted now, or once it has left where it waits to.
void deleteWhenLeft(QWidget* window);
// A deleter that does so.
struct DeleteWhenLeft {
    void operator()(QWidget* window) const { deleteWhenLeft(window); }
};
// Shown again while it waits to leave: it stays, and true.
bool stayOnScreen(QWidget* window);
// The window of the program that takes the keys the leaving window had:
// `from` while it is shown, not minimised, not leaving itself and no modal
// dialog blocks it; else the open modal dialog; else the main window; none
// where none of them is on the screen.
QWidget* takerOfTheKeys(const QWidget* leaving, QWidget* from);

} // namespace vb
