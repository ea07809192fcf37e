#pragma once
// The user's steps, as the X server reports them in its order: a key or a
// press in one of the program's windows, a press anywhere on the display
// (a window manager's frame, another program's window). One rule for every
// part that asks what the user did last: the modal dialogs' rules, the
// activations the program asks for, the windows that hand their keys on.

#include <cstdint>

class QEvent;
class QObject;

namespace vb {

struct ModalEvent;

// The event is one of the user's steps.
bool isUserStep(const ModalEvent& e);

// Starts hearing the steps: called before the program's first window is
// shown, so that every step after is heard.
void followUserSteps();
// The X server's time of the user's last step in the program: a key or a
// press in one of its windows, a press on the frame of one, the window
// manager's close of one (ICCCM's WM_DELETE_WINDOW carries it). 0 before
// the first.
uint32_t userStepTime();
// How many steps the user has taken anywhere on the display.
unsigned userActions();
// The window of the user's last press anywhere (a frame, another program's
// window, one of the program's), 0 when the last step was a key.
uint32_t lastPressWindow();

// The program handles one of the user's steps in the program now: Qt
// delivers its key or press (or a shortcut of a key, or the click a key
// started on a button: Space's release, a mnemonic), or the program takes
// a key typed where Qt drops it (a window a modal dialog blocks). What it
// opens meanwhile, the user opened.
bool inUserStep();
// Marks the program's own handling of such a key.
class UserStepScope {
public:
    UserStepScope();
    ~UserStepScope();
    UserStepScope(const UserStepScope&) = delete;
    UserStepScope& operator=(const UserStepScope&) = delete;
};
// Marks Qt's delivery of the event, where it is such a step's: the
// application object wraps every delivery in one. Without it (a plain
// QApplication) a step counts from its event to the next time the event
// loop waits.
class UserStepDelivery {
public:
    UserStepDelivery(const QObject* receiver, const QEvent* e);
    ~UserStepDelivery();
    UserStepDelivery(const UserStepDelivery&) = delete;
    UserStepDelivery& operator=(const UserStepDelivery&) = delete;

private:
    bool step_;
};

} // namespace vb
