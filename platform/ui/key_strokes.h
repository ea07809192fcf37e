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
// the key again). The X server repeats a held key as presses alone where
// the program asks it to (XKB's detectable repeats, asked for as the
// program starts to read its keys), else as a release and a press with one
// time:
// - a press is a repeat when it follows, as the next event, a release of
//   the same key with the same time, or when its key is held down (pressed
//   and not really released since);
// - a release is a repeat's when the next event read is such a press; one
//   followed by anything else, or by nothing more queued, is the key's own.
// The keys held down are forgotten when the X focus leaves the program: a
// key released in another program's window never makes the next real press
// a repeat. Two strokes are two presses wherever the server gives them
// distinct times.
// That verdict is the repeat mark of the key event every reader sees (the
// Ctrl watch, a key passed on to the window that takes the keys, Qt's
// buttons): the application delivers a key event with the mark its X event
// was given (application.h). A key no X event brought (one a test posts by
// hand) keeps its own mark.

#include <QKeyEvent>

#include <optional>

namespace vb {

// The X event, as the program reads it from the X server, before Qt
// handles it: every event of the program's connection (an
// xcb_generic_event_t), in the order read, goes through here, so that a
// release is judged by the event that follows it.
void keyStrokeFromX(const void* xcbEvent);

// Reads the program's X events into keyStrokeFromX from here on (through
// the key owner's filter on Qt's connection, key_owner.h); nothing without
// an X server.
void readKeyStrokesFromX();

// The key event as its X event was judged: repeat or not. Kept in
// `marked` where the verdict differs from Qt's own mark; the event itself
// otherwise, and for any other event.
class MarkedKey : public QKeyEvent {
public:
    MarkedKey(const QKeyEvent& k, bool repeat);
};
QEvent* strokeMarked(QEvent* event, std::optional<MarkedKey>& marked);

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
// each delivery of a key event, marked (strokeMarked), in the order Qt
// delivers them.
bool strokeDropsEvent(const QObject* receiver, const QEvent* event);

} // namespace vb
