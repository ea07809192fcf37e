#pragma once
// F9, the emergency off, from every window of KVL2001 during a run, not
// only from the main window's panels and the diagram: a window kept on top,
// the data view, the printout, a dialog or message box, the help, a popup
// of any of them (a menu, a context menu; it closes first), and a window a
// modal dialog blocks while it holds the X focus. The main window's keys F9
// and Ctrl go their own way (Tasten_Befehl, with the Ctrl mark) whichever
// of its widgets has the keys, the menu bar included. While the
// emergency-stop window stands, outside its GO, F9 sends the power-off
// again and changes nothing else. Build mode and a run stopped leave F9 to
// the window.

#include "platform/ui/key_owner.h"

#include <Qt>

#include <memory>

class QObject;
class QWidget;

namespace kvl {

// The one decision of the emergency key: F9 without Shift, Ctrl or Alt in
// a run (the panel on the screen) is the off, typed for any window (none:
// gone, blocked) and as it is delivered to a window it was not typed for;
// as it arrives in the main window it goes that window's own way (its
// Ctrl mark, Tasten_Befehl), which makes it the off there.
bool Notaus_Entscheiden(const QWidget* fenster, int qtKey, Qt::KeyboardModifiers modifiers, vb::KeyMoment wann);

// F9 typed in a window other than the main window, or in a popup: true
// when it was the emergency off and is used up.
bool Notaus_Taste_Nehmen(int qtKey, Qt::KeyboardModifiers modifiers);

// Watches every key of the program for F9 while it lives (the program's
// run, from its start).
class NotausUeberall {
public:
    NotausUeberall();
    ~NotausUeberall();
    NotausUeberall(const NotausUeberall&) = delete;
    NotausUeberall& operator=(const NotausUeberall&) = delete;

private:
    std::unique_ptr<QObject> filter_;
};

} // namespace kvl
