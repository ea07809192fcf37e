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

// The user has pressed outside the program (another program's window, the
// desktop: the raw press, seen before the window manager handles it) since
// their last step in it. Until their next one the program asks for the keys
// for no window, whatever time it would ask with: the window manager may
// still hand them over, having not yet handled that press. Their next step
// is a key or a press in the program, a press on one of its frames, the
// window manager's close of one of its windows, the window manager's focus
// on one after a key of theirs (its Alt+Tab; a WM_TAKE_FOCUS it decided
// before that key is none) or after it moved the focus out of the program
// at that press (as the other program's window goes, it passes the focus
// on), or a task bar's request to activate one. False where no window
// manager runs.
bool pressedOutside();

// The user's steps anywhere on the display from its making on (presses,
// keys: another program's, the window manager's keys too), not older than
// the X server's time `since` (0: any).
class StepsFromNow {
public:
    explicit StepsFromNow(uint32_t since);
    ~StepsFromNow();
    StepsFromNow(const StepsFromNow&) = delete;
    StepsFromNow& operator=(const StepsFromNow&) = delete;
    // One came; the X server's time of the first.
    bool any() const { return any_; }
    uint32_t firstTime() const { return first_; }
    void stepped(uint32_t time);

private:
    uint32_t since_;
    bool any_ = false;
    uint32_t first_ = 0;
};

// The program handles one of the user's steps in the program now: Qt
// delivers its key or press (or a shortcut of a key, or the click a key
// started on a button: Space's release, a mnemonic), or the window
// manager's close of one of its windows, or the program takes
// a key typed where Qt drops it (a window a modal dialog blocks). What it
// opens meanwhile, the user opened.
bool inUserStep();
// The same, handled in the event loop that runs now: not a timer or a
// station's report that comes in the wait of a dialog such a step opened
// (the step is still being delivered around that wait). What opens now,
// the user opened.
bool inUserStepHere();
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
