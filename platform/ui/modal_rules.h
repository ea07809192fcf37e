#pragma once
// The rules of the program's modal dialogs, apart from the window system:
// what the window watch saw (the user's doings and the window manager's)
// and what Qt did (a dialog shown or closed, a window activated, hidden or
// minimised) come in, in the order they came; what the program is to do
// goes out. Each window is named by its id and by what it is to the open
// dialog, as the watch found it when the event came.
//
// The open dialog (one at a time: the innermost):
//   Shown      on the screen.
//   Minimised  the window manager keeps it iconic (its WM_STATE said so).
//   Shown -> Minimised       its WM_STATE reports it iconic.
//   Minimised -> Shown       its WM_STATE reports it normal.
//   Minimised, the user turns to a window it blocks: a press in it, a
//     press with the pointer over its frame, an activation a task bar or
//     another program asks for (not the program's own), the window
//     manager's keys (below), the return from another program (below)
//                            -> BringBack.
//   Minimised, the window manager gives or refuses a blocked window the
//     focus, or names the active window, with no turn of the user's:
//     nothing. It does so at the minimise and back from another workspace.
//     That focus is kept from Qt, which would pass it on to the dialog and
//     so restore it.
//   Shown, the window manager takes the focus from the dialog with no turn
//     of the user's before (a hand-over: some window managers pass the
//     focus on before they report the minimise, and all do as they leave
//     the workspace): the focus it gives a blocked window until the dialog
//     has it again is kept from Qt too, unless it is the user's turn.
//   Shown, the user turns to a blocked window, the window manager gives
//     one the focus (no hand-over) or Qt activates one, a window kept on
//     top shows or leaves    -> Raise.
//   Opened, mapped           -> Raise, unless minimised meanwhile.
//   A key other than a modifier typed in a blocked window (it holds the X
//     focus) is the user's turn to the program:
//     Minimised              -> BringBack; the key is kept from Qt (the
//                               dialog the user could not see takes nothing).
//     Shown, the window manager (not the user: no press on it, no keys of
//     its own, no activation by a task bar, no way back from another
//     program) gave that window the focus since the dialog was shown, or
//     named it active while the X focus never left it: the key is the
//     dialog's (the owner of the keys sends it there, keysGoToTheDialog);
//     the program hands the focus on to the dialog at once, as below.
//     Shown, otherwise       -> BringBack; the key is kept from Qt.
//   Shown, the window manager names a blocked window active while no window
//     has had the focus since the dialog was shown, with no turn of the
//     user's              -> BringBack.
//   Mapped, or a window kept on top shows or leaves, while the window
//     manager names another program's window active: no raise, which a
//     window manager may take for an activation and so take the focus
//     from the program the user is in -> MatchTop.
//   A focus kept from Qt (the hand-over's, or the window manager's own on a
//     blocked window) is decided once the window manager has answered: by
//     then it has handled whatever it was doing (a minimise included, whose
//     iconic state may reach the program after the answer). A dialog still
//     on the screen then takes the keys -> BringBack, unless the window
//     manager's keys are held (decided at their end), another program was
//     named active since, or the focus moved on. A minimised dialog never
//     comes back by this.
//   Minimised, the way back waiting (below): it comes back when the window
//     manager names a blocked window or the dialog itself active, or once
//     it has answered with no other program named active since
//                            -> BringBack; the wait ends at the dialog's
//     own state change, a focus on it or its own activation.
//   Minimised, mapped with nobody asking for it back, and still iconic once
//     the window manager has answered (xfwm4 shows a group's transients as
//     it shows a workspace again, iconic or not, and ignores any request to
//     minimise or restore it after)
//                            -> Shown, ShownUnasked.
//
// The window manager's keys (Keys), as the X server reports its keyboard
// grab with the focus (mode Grab as it starts, WhileGrabbed while it lasts,
// Ungrab as it ends), on a window of the program:
//   Free -> Held     the grab starts (a Grab, or the first WhileGrabbed
//                    seen): the focus leaving the dialog is no loss; the
//                    focus it moves meanwhile is kept from Qt and decided
//                    as the grab ends.
//   Free -> NoTurn   as Held, first seen after a window the dialog blocks was
//                    minimised, shown or hidden (a workspace key).
//   Held -> NoTurn   a window of the program is minimised, shown or hidden
//                    meanwhile (its minimise key, the window menu's
//                    minimise, a workspace key).
//   Held -> Free     the grab ends on a blocked window the window manager
//                    focused within it: the user's switch (Alt+Tab), a turn
//                    as a click is.
//   Held -> LetGo    the grab ends with the focus where it was: the window
//                    manager's move at the keys comes next (openbox moves
//                    it after it lets go).
//   LetGo -> Free    a blocked window given the focus: a turn; the dialog
//                    given it; the user's key or press, another program or
//                    nobody's window named active, a window of the
//                    program's minimised, shown or hidden, another's leaving
//                    the screen: no move of the keys' comes (they were
//                    cancelled).
//   NoTurn -> Free   the grab ends: no turn.
//   A focus in mode Normal while Held or NoTurn: the grab ended where the
//   program did not see it -> Free.
//
// Back from another program (elsewhere): the window manager named another
// program's window active after the program last had the focus (or as the
// dialog opened). The user's keys there reach the window manager with no
// grab the program sees, so their Alt+Tab back shows only as the focus on a
// blocked window: that focus is a turn (Raise or BringBack), whatever
// other programs did meanwhile (a popup, a menu, a notification, a third
// program's window, the other program's window closed or minimised: the
// window manager passing the focus on to a blocked window is where the user
// meets the program again). Only a window the dialog blocks changing its
// state since another program was named active (another workspace shown)
// makes the focus the window manager's own; the dialog's own state does
// not (a task bar or a script may minimise it while the user is away).
// Whether the user is away is the program's, not one dialog's: a dialog the
// program opens and closes meanwhile leaves it as it was. Any focus in the
// program, or a turn, ends it.
//
// A late focus message: WM_TAKE_FOCUS carries the time the window manager
// decided it at. One older than the user's last press or key in the
// program answers nothing the user did since, so it changes no turn; it is
// kept from Qt where any focus would be.
//
// The focus owed after a dialog closes (the debt), to the window that was
// active as the first dialog of a command opened, decided by the events in
// their order, never by where the focus is at the close (the window
// manager may have given it on already):
//   none -> Released  a dialog closes with Qt's focus with it, the window
//                     manager naming no other program's window active
//                     last, the window it came from on the screen and
//                     managed by a window manager (none running:
//                     ActivateNow, nothing owed).
//   Released -> Timed the window manager no longer lists the dialog (at
//                     once where it did not list it at the close): AskTime.
//   Timed -> Asked    the X server's time came: SetQtActive where the X
//                     server has the focus there already (paid), else
//                     AskActivation with that time and AwaitAnswer.
//   Asked -> none     the window manager answered the request, whatever it
//                     did with it.
//   any -> none       the owed window is active, hides or is minimised;
//                     the user presses or types in the program while no
//                     dialog is open; the user turns elsewhere: a press
//                     outside the program, the window manager's keys held
//                     (a grab), another program's activation asked by a
//                     task bar or a tool. Another program named active is
//                     no end by itself: the window manager names the next
//                     window of its own order as the dialog goes.
//   A dialog that opens takes over a debt whose window is on the screen:
//   the window to give back to at its close is that one. One that opens
//   while no window of the program is active (the program opened it by
//   itself while the user was in another program) gives back to the dialog
//   open under it, else to the window the watch names (the program's active
//   window before the user left).
//   A dialog the user answered in the program, closing over a dialog the
//   user or a task bar minimised: that dialog is where the keys belong
//                     -> BringBack.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vb {

// What a window is to the open modal dialog.
enum class WindowRole : uint8_t {
    None,         // no window, the root, a window manager's own
    Dialog,       // the open modal dialog, or a window of its own
    Blocked,      // another window of the program: the dialog blocks it
    Program,      // a window of the program while no dialog is open
    OtherProgram, // another program's
};

struct WindowRef {
    WindowRef(uint32_t i = 0, WindowRole r = WindowRole::None)
        : id(i)
        , role(r)
    {
    }
    uint32_t id;
    WindowRole role;
    bool operator==(const WindowRef&) const = default;
};

// One thing the watch or Qt reported.
struct ModalEvent {
    enum class Kind : uint8_t {
        // The user.
        Press,          // a press (button, touch) in one of the program's windows
        FramePress,     // a press anywhere, the pointer over this window's frame
        Key,            // a key pressed in one of the program's windows
        ActivationAsked,// another client asked the window manager to activate it
        // The window manager.
        FocusIn,
        FocusOut,
        TakeFocus,      // ICCCM's WM_TAKE_FOCUS: it gives the window the focus
        ActiveNamed,    // it names this window active (none: nobody)
        Iconic,         // the window's WM_STATE: iconic
        Normal,         // the window's WM_STATE: normal
        Mapped,
        Unmapped,       // a top-level window (a frame; no popup) left the screen:
                        // the program's window in it where it frames one
        Unlisted,       // its client list no longer names the window
        TimeCame,       // the X server's time, asked for the window
        Answered,       // the window manager handled what it was sent before
        // Qt.
        Opened,         // a modal dialog shown by the program (window: the dialog)
        Closed,         // a modal dialog hidden by the program
        Activated,      // Qt made the window active
        Restored,       // the window system showed, restored or activated it
                        // (reported only where no X server tells more)
        Hidden,         // the program hid the window, or it was minimised
        OnTopChanged,   // a window kept on top came or went
        // The watch alone: the window manager's client list changed (the
        // program asks it which windows it lists).
        ClientListChanged,
    };
    ModalEvent(Kind k, WindowRef w = {}, uint32_t t = 0)
        : kind(k)
        , window(w)
        , time(t)
    {
    }
    Kind kind;
    WindowRef window;
    uint32_t time = 0;
    // Opened: the window active as it opened (Qt's, else the X focus's);
    // Closed: the window the focus goes back to.
    WindowRef other;
    // FocusIn, FocusOut: how the focus moved, as the X server reports it
    // (X's focus event modes): Normal, or as a client's keyboard grab
    // starts (Grab), while it lasts (WhileGrabbed) and as it ends
    // (Ungrab). A window manager grabs the keyboard while the user holds
    // one of its keys (Alt+Tab, its window menu, a workspace key).
    enum class FocusMode : uint8_t { Normal, Grab, WhileGrabbed, Ungrab };
    FocusMode mode = FocusMode::Normal;
    // FocusIn, FocusOut: the sequence number of the program's last request
    // the X server had handled as it made the event (0: none given).
    uint32_t sequence = 0;
    // The answers to the questions asked as the event came, by its kind.
    // Where the user is as a dialog maps, by the X keyboard focus then.
    enum class UserIn : uint8_t { Unknown, Program, OtherProgram };
    struct OpenedAnswers {
        bool fromShown = false; // `other` is on the screen
        // Unknown where the focus is on no window of either: the window
        // manager's reports decide then.
        UserIn userIn = UserIn::Unknown;
    };
    struct ClosedAnswers {
        bool qtFocusWithDialog = false; // on it, a popup of its, or on none
        bool fromShown = false;         // `other` is on the screen
        bool managed = false;           // a window manager manages `other`
        bool listed = false;            // it still lists the dialog
    };
    struct TimeCameAnswers {
        bool focusThere = false;    // the X server has the focus on the window
        bool noOtherDialog = false; // no other dialog is open
        bool shown = false;         // the window is on the screen
    };
    struct AnsweredAnswers {
        // The window's WM_STATE, as the X server has it now: iconic. A
        // minimise the window manager handled before it answered may still
        // be on its way to the program.
        bool iconic = false;
    };
    OpenedAnswers opened;
    ClosedAnswers closed;
    TimeCameAnswers timeCame;
    AnsweredAnswers answered;
    // Key: the key's code and the modifiers' state, as the X server reports
    // them.
    struct KeyAnswers {
        uint8_t code = 0;
        uint16_t state = 0;
        // A modifier alone (Shift, Control, Alt, the logo key): the start
        // of a shortcut, the window manager's (Alt+Tab) among them.
        bool modifier = false;
        // The program's own key (its emergency off) used it up as it
        // arrived: no rule takes it.
        bool taken = false;
    };
    KeyAnswers key;
    // ActivationAsked: the request's source (EWMH: 1 an application, 2 a
    // pager or task bar, 0 an old client).
    uint32_t source = 0;
};

struct ModalAction {
    enum class Kind : uint8_t {
        BringBack,     // restore the minimised dialog, raise and activate it
        Raise,         // raise the dialog on the screen (and match the top)
        MatchTop,      // kept on top while the program keeps a window on top
        ActivateNow,   // activate the window (no window manager hands it on)
        AskTime,       // ask the X server for a time, for the window
        SetQtActive,   // tell Qt the window is active
        AskActivation, // ask the window manager to activate it, with the time
        AwaitAnswer,   // report Answered once the window manager has answered
        ShownUnasked,  // the window manager shows the dialog: Qt is told
    };
    Kind kind;
    uint32_t window = 0;
    uint32_t time = 0;
    bool operator==(const ModalAction&) const = default;
};

class ModalRules {
public:
    // The event in; the actions out (appended to `out`). True when the
    // event is to be kept from Qt.
    bool take(const ModalEvent& e, std::vector<ModalAction>& out);

    bool dialogOpen() const { return !dialogs_.empty(); }
    // The window manager last named another program's window active: the
    // user is there.
    bool otherProgramActive() const { return otherProgramActive_; }
    bool dialogMinimised() const { return !dialogs_.empty() && dialogs_.back().minimised; }
    // Before a Raise decided earlier is done: not when the dialog was
    // minimised since.
    bool raiseStillDue(uint32_t dialog) const;
    bool owesFocus() const { return !debts_.empty(); }
    // A key typed in the window now is the open dialog's (see above).
    bool keysGoToTheDialog(uint32_t window) const;
    // The closed dialogs whose window the window manager is still to let go.
    std::vector<uint32_t> releasedDialogs() const;
    // The window the focus goes back to when the dialog closes; 0 for none.
    uint32_t cameFrom(uint32_t dialog) const;

private:
    struct Dialog {
        uint32_t id;
        uint32_t from;
        bool minimised = false;
        // The user turned to a blocked window, and no window has had the
        // focus since.
        bool userTurned = false;
        // The window manager took the focus from the dialog without a turn
        // of the user's, and has not given it back.
        bool handOver = false;
        // Asked back since it was minimised: by the program at the user's
        // turn, or by the user through a task bar.
        bool restoring = false;
        // Mapped while minimised, with nobody asking: shown once the window
        // manager has answered, whatever it calls it.
        bool shownUnasked = false;
        // Minimised, the window manager gave this blocked window the focus
        // while the user was away: the user's return once it names a
        // blocked window active; its own passing of the focus (at the
        // minimise, late) where it names another program's next.
        uint32_t backPending = 0;
        // The window manager's keyboard grab (the user holds one of its
        // keys): none; held; held while it minimised or showed or hid one of
        // the program's windows (its minimise key, a workspace key); let go
        // with the focus where it was, the window manager's move at them
        // still to come.
        enum class Keys : uint8_t { Free, Held, NoTurn, LetGo };
        Keys keys = Keys::Free;
        // Within the grab, it gave a blocked window the focus.
        bool keyTurn = false;
        // A window the dialog blocks was minimised, shown or hidden since the
        // focus last moved.
        bool shownSinceFocus = false;
        // The window the focus last came to, its arrival kept from Qt.
        uint32_t focusKept = 0;
        // Some window has had the focus since the dialog was shown.
        bool focusSeen = false;
        // The blocked window the window manager, not the user, gave the
        // focus last since the dialog was shown: its keys are the dialog's.
        uint32_t givenByTheWindowManager = 0;
        // A focus kept from Qt, or a way back that waits, to be decided once
        // the window manager has answered: the window the focus came to, and
        // how many times another program had been named active then.
        uint32_t awaited = 0;
        unsigned awaitedOthers = 0;
    };
    struct Debt {
        enum class Stage : uint8_t { Released, Timed, Asked };
        uint32_t modal;
        uint32_t to;
        Stage stage;
    };

    bool whileOpen(const ModalEvent& e, Dialog& d, std::vector<ModalAction>& out);
    bool focusMoved(const ModalEvent& e, Dialog& d, std::vector<ModalAction>& out, const std::function<void()>& turned);
    void opened(const ModalEvent& e, std::vector<ModalAction>& out);
    void closed(const ModalEvent& e, std::vector<ModalAction>& out);
    void debtEvent(const ModalEvent& e, std::vector<ModalAction>& out);
    void await(Dialog& d, uint32_t focus, std::vector<ModalAction>& out);
    void answered(const ModalEvent& e, Dialog& d, std::vector<ModalAction>& out);
    void backAgain(Dialog& d, std::vector<ModalAction>& out);
    Dialog* dialogOf(uint32_t id);

    std::vector<Dialog> dialogs_;
    std::vector<Debt> debts_;
    // The window manager last named another program's window active: a
    // window of the program named since ends it; naming nobody active (as
    // it shows another workspace, or a window goes) leaves it as it was.
    bool otherProgramActive_ = false;
    // The window manager named another program's window active after the
    // program last had the focus (or as the first dialog opened); and since
    // then a window a dialog blocks changed its state (another workspace
    // shown), so that the focus the window manager gives next is its own.
    // The program's, not one dialog's: a dialog the program opens and
    // closes while the user is away leaves it as it was.
    bool elsewhere_ = false;
    bool movedSinceElsewhere_ = false;
    // How many times the window manager has named another program's window
    // active.
    unsigned othersNamed_ = 0;
    // The X server's time of the user's last press or key in the program.
    uint32_t lastUserTime_ = 0;
    bool userTimeKnown_ = false;
};

// The event and the action in a line of their own, as the tests' recorded
// sequences spell them.
std::string describe(const ModalEvent& e);
std::string describe(const ModalAction& a);

} // namespace vb
