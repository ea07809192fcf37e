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
// Which key event is a repeat is decided once per X event, from the X
// events themselves as the program reads them, in the server's order, never
// from the keyboard's state asked later (by then the user may have pressed
// the key again). The X server repeats a held key as presses alone where it
// grants the program's request (XKB's detectable repeats, asked for as the
// program starts to read its keys), else as a release and a press with one
// time:
// - a key is down from its press until its own release; a release of a key
//   that is not down (one a typing tool sends before its press, a key
//   pressed in another program) acts on nothing: no window gets it;
// - with repeats as presses alone, a press is a repeat while its key is
//   down, and every release of a key down is its stroke's own;
// - with repeats as pairs, a release of a key down is a repeat's where the
//   next event read is a press of that key with the same time, and that
//   press is the repeat; a release followed by anything else, or by nothing
//   more queued, is the key's own. A press is a repeat also while its key is
//   down.
// So two strokes are two presses even where the server gives them one time.
// The X focus that leaves the program ends the keys' holds: a key released
// in another program's window never makes the next real press a repeat
// (its release, should it come here, is still its own).
// The verdict goes with the key event from its X event on: the key owner
// hands it to the key Qt makes of that X event, so that every delivery of it
// (the shortcut's question, the press, a key passed on to the window that
// takes the keys, one held back and let in later) carries it as its repeat
// mark, and it is never looked up again. A key no X event brought (one a
// test posts by hand) keeps its own mark.

#include <QKeyEvent>

#include <cstdint>
#include <memory>
#include <optional>

namespace vb {

// The verdict of one X key event.
class KeyStroke {
public:
    KeyStroke(bool press, uint8_t keycode, uint32_t time)
        : press_(press), keycode_(keycode), time_(time)
    {
    }
    bool press() const { return press_; }
    uint8_t keycode() const { return keycode_; }
    uint32_t time() const { return time_; }
    // A release of a key that is not down: it goes to no window.
    bool actsOnNothing() const { return nothing_; }
    // A repeat's press or release. A release still waiting for the event
    // after it when its key is delivered had none queued behind it: it is
    // the key's own.
    bool repeat();

private:
    friend struct StrokeReader;
    bool press_;
    uint8_t keycode_;
    uint32_t time_;
    std::optional<bool> repeat_;
    bool nothing_ = false;
};

// The X event, as the program reads it from the X server, before Qt
// handles it: every event of the program's connection (an
// xcb_generic_event_t), in the order read, goes through here, so that a
// release is judged by the event that follows it. For a key's press or
// release its verdict; none for any other event.
std::shared_ptr<KeyStroke> keyStrokeFromX(const void* xcbEvent);

// Whether the X server repeats held keys as presses alone: what it answered
// to the program's request (readKeyStrokesFromX); as pairs until then.
void xRepeatsAsPresses(bool granted);

// Reads the program's X events into keyStrokeFromX from here on (through
// the key owner's filter on Qt's connection, key_owner.h), and asks the X
// server for detectable repeats; nothing without an X server.
void readKeyStrokesFromX();

// Whether the event, on its way to the receiver, goes nowhere: a repeat's
// release; a repeat (press or a shortcut's question for it) of a key whose
// stroke began in a window that has closed since (the Space that answered a
// box halts nothing in the main window), F9's excepted, whose repeats are
// the emergency off wherever its stroke began; a repeat that would press a
// button or answer a dialog: Return, Enter or Space on a button; Return,
// Enter or Escape in a dialog (a box, a file dialog, a dialog window of the
// programs); a key that presses a button of the window by its own key (its
// mnemonic, a box's letter). The application drops such an event before any
// filter or widget sees it, and answers a shortcut's question for it, so
// that no shortcut presses the button instead (application.h). Called for
// each delivery of a key event, in the order Qt delivers them.
bool strokeDropsEvent(const QObject* receiver, const QEvent* event);

} // namespace vb
