#pragma once
// The owner of the keys: each key the X server delivers to the program is
// decided here once, as it arrives (the native event filter, in the X
// server's order), before Qt looks up its window, queues it or drops it.
// The rules:
//
// - The verdict of the stroke (one press per stroke, key_strokes.h) is
//   taken first, once per X event.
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
// - A key the X server gives a window a modal dialog blocks, where the
//   user's own step in that window opened the dialog (a key, a click, the
//   window manager's close) while that window had the X focus, was typed on
//   for the dialog before the window manager gave it the keys: it goes to
//   the dialog, in its place among the keys, and so does its release. Once
//   the user turns to the blocked window anew (the X focus comes to it
//   after the dialog was shown) its keys do nothing there, as Qt has it.
//   A dialog the program or the station opens by itself takes no key typed
//   before it was shown.
// - The X focus at a close: a window of the program that has the X focus,
//   closed or hidden at the user's step in the program, gives it to the
//   window that takes its keys with the X server's time of that step, in
//   that step, so that the keys never fall to nothing, a frame or a window
//   under the pointer while the window manager is slow, held or absent;
//   none after a press outside the program since that step, none for a
//   window the program or the station closes by itself.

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

// The leave's hand-on of the keys a leaving window held (window_leave.h):
// asked for each key of the window system (a
// QWindowSystemInterfacePrivate::KeyEvent) as Qt takes it from its queue;
// true: it is used up there.
void setHeldKeys(std::function<bool(void* systemKey)> first);

// A key of the window system (a QWindowSystemInterfacePrivate::KeyEvent)
// typed for a window that has changed goes to `to`, which Qt then treats as
// the active window for its shortcuts: true where it goes nowhere (`to` is
// gone or not on the screen).
bool aimKeyAt(void* systemKey, QWidget* to);

// An X key press or release (an xcb_key_press_event_t) as it arrives from
// the X server: true where it is used up here and Qt must not see it.
bool keyArrived(const void* xcbKeyEvent);

// A modal dialog is being shown: where the user's own step opens it, the
// keys typed in the window that has the X focus now go to it (see above).
void modalOpening(QWidget* dialog);

// The window that has the X focus leaves the screen now: at the user's
// step in the program, `to` takes it with that step's time (see above).
void giveTheXFocusAtClose(const QWidget* closing, const QWidget* to);

} // namespace vb
