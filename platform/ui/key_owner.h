#pragma once
// The owner of the keys. Every key and click reaches it as it arrives; no
// wait of the program holds input in Qt's queue, only the owner holds
// input. Its rules:
//
// - Arrival (with an X connection): each X key event is read by the native
//   event filter in the X server's order, before Qt looks up its window.
//   The stroke's verdict (one press per stroke, key_strokes.h) is taken
//   once and goes with the key as its repeat mark; a release that acts on
//   nothing goes no further.
// - The emergency key is decided by one function (setEmergencyKey's
//   `isIt`): as the key arrives, for the window the X server gave it to
//   (a popup open, a window leaving, hidden, closed, gone or blocked by a
//   modal dialog included; the main window keeps it for its own rules),
//   and again as it is delivered where its window has changed since, or a
//   command holds input. Decided as the off, the key and its release are
//   used up and the off runs at the key's place in Qt's queue, as a user
//   step: the keys read before it are delivered first, none after it acts
//   before it. Without an X connection (Wayland) Qt delivers the key and
//   the program's own filter asks the same function there.
// - A command the user's step starts holds the keys, clicks and closes
//   made in its window, in their order, until a window its own code opens
//   shows (the keys go to that window) or until it ends (everything where
//   it was made). The emergency key and the emergency button are never
//   held: the off is sent as it is read, in whatever wait; the window the
//   off opens comes after the keys typed before it, over the command's
//   window or at its end, and the keys typed after it go to that window
//   (CommandWaitsForItsWindow, afterTheCommandsWindow). A print job's
//   passes drop the user's input, the off excepted (UserInputDropped).
//   These rules stand in Qt's queue, with or without an X connection.
// - A key typed for a window that has changed since (it leaves the screen,
//   has left it, or is gone) goes to the window that takes its keys
//   (window_leave.h) as it is when the key is handled, in its place. One
//   typed in a dialog after its answer waits until the dialog's wait has
//   returned (its caller handles the answer first), and those after it
//   wait behind it; then they come in, in their order, before any key not
//   yet handled. An emergency off drops the keys held so.
// - A key the X server gives a window a modal dialog blocks, where the
//   user's own step in that window opened the dialog while it had the X
//   focus, was typed on for the dialog: it goes there, its release too,
//   until the user turns to the blocked window anew (the X focus comes to
//   it after the dialog's show); then its keys do nothing there, as Qt has
//   it. A dialog the program or the station opens by itself takes no key
//   typed before its show: such a key is lost, the emergency key is the
//   off.
// - A key passed on as it arrived may be read together with the key or
//   close that blocks, hides or destroys its window before Qt delivers it:
//   it is looked at once more as it is delivered, by the same rules (the
//   off; the dialog the user's step opened from that window; the window
//   that takes the keys of one gone). Nothing decided as it arrived is
//   decided again.
// - The X focus at a close: a window of the program that has the X focus,
//   closed or hidden at the user's step in the program, gives it to the
//   window that takes its keys with that step's time, so the keys never
//   fall to nothing while the window manager is slow, held or absent;
//   none after a press outside the program since that step, none for a
//   window closed by the program or the station by itself. The window
//   leaves once the X server has moved the focus, or once the window
//   manager has handled it, a second at most (window_leave.h).
//
// The parts: key_owner.cpp (arrival, the queue), key_held_input.cpp (held
// input), key_reaim.cpp (keys for another window), key_close_focus.cpp.

#include <Qt>

#include <cstdint>
#include <functional>

class QWidget;

namespace vb {

// Starts owning the keys: called before the program's first window is
// shown (user_steps.h's start does it).
void ownTheKeys();

// When the emergency key is decided: as the key arrives, for the window the
// X server gave it to; or as it is delivered, where that window no longer
// takes it (blocked, hidden, gone since), or where a command holds input.
enum class KeyMoment { Arrival, Delivery };

// The program's emergency key: `isIt` is its one decision, asked at each
// press as it arrives (the window it was typed for: the open popup, else
// the program's window, none where that window is gone or a modal dialog
// blocks it) and where its window has changed, as it is delivered; true
// uses the key up, and `act` runs at its place among the keys, as a
// delivery and a user step of its own. Empty functions: none.
void setEmergencyKey(
    std::function<bool(const QWidget* window, int key, Qt::KeyboardModifiers modifiers, KeyMoment when)> isIt,
    std::function<void(QWidget* window, int key, Qt::KeyboardModifiers modifiers)> act);

// A key of the window system (a QWindowSystemInterfacePrivate::KeyEvent)
// typed for a window that has changed goes to `to`, which Qt then treats as
// the active window for its shortcuts: true where it goes nowhere (`to` is
// gone or not on the screen).
bool aimKeyAt(void* systemKey, QWidget* to);

// An X key press or release (an xcb_key_press_event_t) as it arrives from
// the X server: true where it is used up here and Qt must not see it.
// The event may be changed: a key for a window that is gone is made out to
// the window that takes its keys.
bool keyArrived(void* xcbKeyEvent);

// A modal dialog is being shown: where the user's own step opens it, the
// keys typed in the window that has the X focus now go to it (see above).
void modalOpening(QWidget* dialog);

// The window that has the X focus leaves the screen now: at the user's
// step in the program, `to` takes it with that step's time (see above).
// True where the X server has moved it.
bool giveTheXFocusAtClose(const QWidget* closing, const QWidget* to);

// A dialog's wait has returned to its caller (or a window has left): the
// keys typed in it after its answer, held back until then, come in from the
// next pass of the event loop (the caller handles the answer first).
void keysMayComeIn();

// The program's emergency button: a press on a widget `isIt` names is never
// held or dropped (its release neither). Empty: none.
void setEmergencyButton(std::function<bool(const QWidget* widget)> isIt);

// A command the user's step starts (a key, a click, the window manager's
// close) and that may let events run before its window is on the screen.
// While the outermost stands and no window of its step has shown, the keys,
// clicks and closes made in the window it was started in are held here, in
// their order (the emergency key and button excepted); they come in at the
// show of the first window the command's own code opens (modal or not: the
// keys go to that window, clicks and closes where they were made), or at
// the command's end, where they were made. A command no user's step
// started holds nothing.
class CommandWaitsForItsWindow {
public:
    CommandWaitsForItsWindow();
    ~CommandWaitsForItsWindow();
    CommandWaitsForItsWindow(const CommandWaitsForItsWindow&) = delete;
    CommandWaitsForItsWindow& operator=(const CommandWaitsForItsWindow&) = delete;
};

// An emergency off inside such a command, before its window: `later` (the
// stop's window) runs, as the off's step, at the place the off had among
// the held input: after the keys typed before it have come into the
// command's window, or at the command's end; the keys typed after it go to
// the window on top as they come in (the stop's). False, and nothing
// kept: no command holds, the caller runs it now.
bool afterTheCommandsWindow(std::function<void()> later);

// While one stands (a print job's pass between its sheets), the user's
// input for the program's windows goes nowhere, the emergency key and
// button excepted: keys held for a whole job would act long after they were
// typed.
class UserInputDropped {
public:
    UserInputDropped();
    ~UserInputDropped();
    UserInputDropped(const UserInputDropped&) = delete;
    UserInputDropped& operator=(const UserInputDropped&) = delete;
};

} // namespace vb
