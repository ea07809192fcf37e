#pragma once
// The owner of the keys: each key the X server delivers to the program is
// decided here once, as it arrives (the native event filter, in the X
// server's order), before Qt looks up its window, queues it or drops it.
// The rules:
//
// - The verdict of the stroke (one press per stroke, key_strokes.h) is
//   taken first, once per X event, and goes with the key Qt makes of it as
//   its repeat mark, wherever that key is delivered; a release that acts on
//   nothing goes no further.
// - The program's emergency key (KVL2001's F9 in a run) is decided for the
//   window the X server gave it to: any of the program's windows other than
//   those the program keeps for itself (the main window's own F9 rules),
//   a window leaving, hidden or closed, one whose native window is gone, a
//   popup or completer, a window a modal dialog blocks. Decided so, the key
//   is used up there (Qt never sees it, nor its release) and the off runs
//   at the key's place among the keys: the keys that arrived before it and
//   are not yet delivered are delivered first, in order, or dropped where a
//   leaving window still holds them; none typed after it acts before it.
//   The off runs after the event filter has returned, so the window it
//   opens never stands in a loop nested in the filter. Its repeats are
//   offs too.
// - A key typed for a window that has changed since (it leaves the screen,
//   has left it, or is gone: the X server gave it before the X focus moved
//   on) goes to the window that takes that window's keys (window_leave.h)
//   as they are when the key is handled, in its place among the keys. One
//   typed in a dialog after its answer waits until the dialog's wait has
//   returned (its caller handles the answer first), and the keys typed
//   after it wait behind it; then they come in, in the order typed, before
//   any key not yet handled.
// - A key the X server gives a window a modal dialog blocks, where the
//   user's own step in that window opened the dialog (a key, a click, the
//   window manager's close) while that window had the X focus, was typed on
//   for the dialog before the window manager gave it the keys: it goes to
//   the dialog, in its place among the keys, and so does its release. Once
//   the user turns to the blocked window anew (the X focus comes to it
//   after the dialog was shown) its keys do nothing there, as Qt has it.
//   A dialog the program or the station opens by itself (a timer or a
//   report in the wait of a dialog the user opened included) takes no key
//   typed before it was shown: one typed in a window it blocks is lost,
//   the emergency key is the off.
// - A key passed on as it arrived may be read together with the key (or
//   the close) that opens a dialog over its window, closes or hides it: Qt
//   would drop it at its delivery. Where its window has been blocked,
//   hidden or destroyed meanwhile, the same rules look at it once more as
//   it is delivered, at its place among the keys: the emergency key is
//   the off there (no other window keeps it for itself now), and a key
//   typed in a window the user's own step in it has since covered with a
//   dialog goes to that dialog, its release too; a key for a window gone
//   goes to the window that takes its keys. Nothing decided as a key
//   arrived is decided again.
// - The X focus at a close: a window of the program that has the X focus,
//   closed or hidden at the user's step in the program, gives it to the
//   window that takes its keys with the X server's time of that step, in
//   that step, so that the keys never fall to nothing, a frame or a window
//   under the pointer while the window manager is slow, held or absent;
//   none after a press outside the program since that step, none for a
//   window the program or the station closes by itself. Once the X server
//   has moved it, the window leaves at once; without that move it leaves
//   once the window manager has handled its own, or after a second at most
//   (window_leave.h).

#include <Qt>

#include <cstdint>
#include <functional>

class QWidget;

namespace vb {

// Starts owning the keys: called before the program's first window is
// shown (user_steps.h's start does it).
void ownTheKeys();

// The program's emergency key: `isIt` is asked at each press as it arrives
// (the window it was typed for: the open popup, else the program's window,
// none where that window is gone or a modal dialog blocks it); true uses
// the key up, and `act` runs at its place among the keys, as a delivery
// and a user step of its own. Empty functions: none.
void setEmergencyKey(std::function<bool(QWidget* window, int key, Qt::KeyboardModifiers modifiers)> isIt,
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
