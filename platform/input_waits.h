#pragma once
// A command the user's key (or the window manager's close) starts may let
// events run before its dialog is on the screen: the menu closes and the
// window repaints, a wait for the station's answers. Keys typed on after
// that key were typed for the dialog (or, F9, as the emergency off over it):
// handled meanwhile by the window the command was started in, they would
// act there before the dialog is up, or be dropped once it blocks that
// window. While a command stands in this scope, the program's waits let
// every event run but the user's input, which waits in its order until the
// first modal dialog opens (then that dialog's own loop reads it, and the
// key rules decide it there) or the scope ends.

#include <QEventLoop>

namespace vb {

class InputWaitsForTheDialog {
public:
    InputWaitsForTheDialog();
    ~InputWaitsForTheDialog();
    InputWaitsForTheDialog(const InputWaitsForTheDialog&) = delete;
    InputWaitsForTheDialog& operator=(const InputWaitsForTheDialog&) = delete;
};

// What every wait of the program lets run now.
QEventLoop::ProcessEventsFlags eventsToRun();

// Lets the pending events run, as eventsToRun says (the program's DoEvents).
void letEventsRun();

// A modal dialog opens: the input waiting for it comes in.
void aDialogOpens();

} // namespace vb
