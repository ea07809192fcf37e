#pragma once
// What the parts of the key owner (key_owner.cpp: arrival and Qt's queue;
// key_held_input.cpp: the held keys; key_reaim.cpp: keys for another window
// than the X server's) share. No file outside them includes it.

#include "platform/ui/key_owner.h"

#include <QPointer>
#include <QWidget>
#include <qpa/qwindowsysteminterface_p.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace vb {
struct ModalEvent;
}

namespace vb::keys {

using SystemEvent = QWindowSystemInterfacePrivate::WindowSystemEvent;
using SystemKey = QWindowSystemInterfacePrivate::KeyEvent;

// Arrival (key_owner.cpp).

struct EmergencyKey {
    std::function<bool(const QWidget*, int, Qt::KeyboardModifiers, KeyMoment)> isIt;
    std::function<void(QWidget*, int, Qt::KeyboardModifiers)> act;
};

EmergencyKey& emergencyKey();

// What the owner decided runs at the key's place in Qt's queue of the
// window system's events: a marker put there as the key arrives, in the
// same queue as the keys Qt makes of the X events before and after it, so
// that every key before it is delivered first and none after it. The
// marker is a user input event: a loop that holds back user input holds
// it back too, in its place.
struct Decided {
    QPointer<QWidget> window;
    int key;
    Qt::KeyboardModifiers modifiers;
    // A key Qt queues right after the marker (the X event's own, its time
    // and keycode) goes to `window` instead of the window Qt made it for;
    // false: the emergency key's off.
    bool reaim = false;
    // `window` is the taker of a window that is gone: the key goes on as
    // one typed for a window that has changed (it may be held, below).
    bool changed = false;
    uint32_t time = 0;
    uint8_t code = 0;
};

void runInOrder(const Decided& d);

// The emergency off at the key's place among the keys.
void offAtItsPlace(QWidget* window, int key, Qt::KeyboardModifiers modifiers);

// The keycodes whose last press was used up here: their releases (and the
// releases of their repeats) are used up too.
std::set<uint8_t>& usedUp();

// Held input (key_held_input.cpp).

bool keysAreHeld();
// Keys held for a window that has changed were typed before an emergency
// off: they could only act after it, so they go.
void dropTheHeldKeys();
// The held keys come in, in the order typed, ahead of every key the window
// system has not handed over yet, unless the first is held back.
void passTheKeysIn();
// A held key passed in: its taker, taken from the list; none for any other.
std::optional<QPointer<QWidget>> passedIn(const SystemEvent* e);
// The window that takes a key typed for `to` now: `to` while it is shown,
// not minimised, not leaving and no modal dialog blocks it; else the one
// that takes its keys. None where none is on the screen.
QWidget* takerNow(QWidget* to);
// A key typed for `typedFor`, a window that leaves or has left (`taker`:
// where its keys go): to the taker now, or held. True where it is used up
// here (held, or it goes nowhere); false: Qt delivers it as it is aimed.
bool deliverChanged(SystemKey* k, QWidget* typedFor, QWidget* taker);

// Work a user's step left to run at a place among the window system's
// events: it runs there as a delivery and a step of that user's.
struct RunLater final : SystemEvent {
    explicit RunLater(std::function<void()> f)
        : SystemEvent(QWindowSystemInterfacePrivate::EventType(QWindowSystemInterfacePrivate::UserInputEvent | 0xF2))
        , run(std::move(f))
    {
    }
    std::function<void()> run;
};

// An input event as Qt is about to deliver it: true where the command that
// waits for its window holds it, or a print job drops it (Qt must not
// deliver it).
bool heldForTheCommand(const SystemEvent* e);
// A key the command held that was typed after an emergency off in it, as
// it comes in: taken from the list.
bool typedAfterTheOff(const SystemEvent* e);
// Starts watching the windows shown (a command's window lets its input in).
void watchTheCommandsWindow();

// Re-aim (key_reaim.cpp).

// A key passed on to Qt as it arrived, for a window of the program that was
// there and not blocked then: the program may read it together with the key
// that opens a dialog over that window, closes it or hides it, and Qt would
// drop it at its delivery.
struct Arrived {
    uint32_t time;
    uint8_t code;
    bool press;
    uint32_t xWindow;
    QPointer<QWidget> window;
};

// Its arrival, taken from the list: Qt makes one key of each X event, in
// the X server's order, so those before it had no key of their own.
std::optional<Arrived> arrivedAs(const SystemKey& k);
// Notes a key passed on to Qt for a window of the program that is there and
// not blocked: looked at once more as it is delivered.
void noteArrived(const xcb_key_press_event_t* e);
// That key as it is about to be delivered, its window blocked, hidden or
// destroyed since: none, Qt delivers it as it is aimed; true: used up here.
std::optional<bool> secondLook(SystemKey* k, const Arrived& a);

// The keycodes whose press was made the emergency off as it was delivered:
// their releases, read with it, are used up too.
std::set<uint8_t>& offsAtDelivery();
// The keycodes whose last press went to another window than Qt's: their
// releases go there too.
std::map<uint8_t, QPointer<QWidget>>& reaimed();
void reaimInOrder(QWidget* to, const xcb_key_press_event_t* e, bool changed = false);
// The dialog the key typed in the X window goes to: the one the user's step
// opened from it that blocks it now; none where it is another's.
QWidget* openedFrom(uint32_t xWindow);
// Heard from the window watch: the user turns to a window anew.
bool focusCame(const ModalEvent& e);
// A key the X server gave a window of the program that is gone, which Qt
// would drop: made out to the window that takes its keys. True where none
// takes them: it goes nowhere.
bool forAGoneWindow(xcb_key_press_event_t* e);
// Starts noting the windows that leave the screen, by their X window.
void watchGoneWindows();

} // namespace vb::keys
