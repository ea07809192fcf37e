#include "platform/ui/modal_rules.h"
#include "platform/ui/user_steps.h"

#include <algorithm>
#include <cstdio>

namespace vb {

using K = ModalEvent::Kind;
using A = ModalAction::Kind;

bool ModalRules::take(const ModalEvent& e, std::vector<ModalAction>& out)
{
    if (e.kind == K::ActiveNamed && e.window.role != WindowRole::None) {
        otherProgramActive_ = e.window.role == WindowRole::OtherProgram;
        if (otherProgramActive_) {
            elsewhere_ = true;
            movedSinceElsewhere_ = false;
            ++othersNamed_;
        }
    }
    // The user's own doings carry the X server's time: a focus the window
    // manager decided before them is no answer to them.
    if (isUserStep(e) && e.time != 0) {
        lastUserTime_ = e.time;
        userTimeKnown_ = true;
    }
    if (e.kind == K::Opened) {
        opened(e, out);
        return false;
    }
    if (e.kind == K::Closed) {
        closed(e, out);
        return false;
    }
    debtEvent(e, out);
    const bool othersWindow = e.window.role == WindowRole::OtherProgram || e.window.role == WindowRole::None;
    const bool stateChanged = e.kind == K::Iconic || e.kind == K::Normal || e.kind == K::Mapped;
    // A window the dialog blocks changes its state while the user is in
    // another program: another workspace is shown (by keys pressed there),
    // and the focus the window manager gives the program's windows as it
    // shows them is its own. The dialog's own state is no such sign: a task
    // bar or a script may minimise it while the user is elsewhere. What
    // other programs' windows do (a menu, a popup, a notification, a window
    // closed or minimised) changes nothing either: the window manager's
    // focus on a blocked window after them is still where the user meets
    // the program again. The program's own windows tell their states by
    // WM_STATE (a minimise animated to its end unmaps the frame late, after
    // the user has left for another program).
    const bool blockedChanged = stateChanged && e.window.role == WindowRole::Blocked && !dialogs_.empty();
    if (blockedChanged)
        movedSinceElsewhere_ = true;
    // A window of the program minimised, shown or hidden with its
    // workspace while the window manager holds the keyboard: its key was a
    // minimise or a workspace's, and the focus it moves then is its own.
    if (stateChanged && !dialogs_.empty()) {
        if (blockedChanged)
            dialogs_.back().shownSinceFocus = true;
        Dialog::Keys& keys = dialogs_.back().keys;
        keys = keys == Dialog::Keys::Held ? Dialog::Keys::NoTurn
               : keys == Dialog::Keys::LetGo ? Dialog::Keys::Free
                                             : keys;
    }
    // The user acts, another program becomes active, the window manager
    // names no window of anybody's active or a window leaves the screen,
    // before the window manager moved the focus at its keys: it moves none
    // at them (the user cancelled them), and the focus it gives next is its
    // own. Its move at the keys goes straight to the window chosen.
    if ((e.kind == K::Key || e.kind == K::Press || e.kind == K::FramePress
         || ((e.kind == K::Unmapped || e.kind == K::ActiveNamed) && othersWindow))
        && !dialogs_.empty() && dialogs_.back().keys == Dialog::Keys::LetGo)
        dialogs_.back().keys = Dialog::Keys::Free;
    if (stateChanged)
        if (Dialog* d = dialogOf(e.window.id)) {
            // Any dialog of the stack, not only the innermost: a dialog the
            // user minimised stays so while one it opened is open.
            if (e.kind == K::Mapped) {
                // While the user is in another program a raise would take
                // the focus from there (xfwm4 takes a raise for an
                // activation): the dialog is only kept above the program's
                // windows, where the window manager shows it with them.
                if (!d->minimised && d == &dialogs_.back())
                    out.push_back({otherProgramActive_ ? A::MatchTop : A::Raise, d->id});
                // Shown with nobody asking for it back: a window manager
                // that shows a group's transients with the group (xfwm4 as
                // it shows a workspace again) may leave it iconic for
                // itself, and then minimises it no more, whoever asks. Once
                // it has answered, a dialog it still calls iconic stands on
                // the screen.
                if (d->minimised && !d->restoring) {
                    d->shownUnasked = true;
                    out.push_back({A::AwaitAnswer, d->id});
                }
            } else {
                d->minimised = e.kind == K::Iconic;
                d->restoring = false;
                d->shownUnasked = false;
                // Its own state decides: a way back waiting, or a kept
                // focus, is over.
                d->backPending = 0;
                d->awaited = 0;
            }
            return false;
        }
    if (e.kind == K::Answered)
        if (Dialog* d = dialogOf(e.window.id)) {
            if (d->shownUnasked) {
                d->shownUnasked = false;
                if (d->minimised && !d->restoring) {
                    d->minimised = false;
                    out.push_back({A::ShownUnasked, d->id});
                }
            }
            if (d == &dialogs_.back())
                answered(e, *d, out);
            return false;
        }
    if (dialogs_.empty())
        return false;
    return whileOpen(e, dialogs_.back(), out);
}

bool ModalRules::keysGoToTheDialog(uint32_t window) const
{
    if (dialogs_.empty() || window == 0)
        return false;
    const Dialog& d = dialogs_.back();
    return !d.minimised && d.givenByTheWindowManager == window;
}

bool ModalRules::raiseStillDue(uint32_t dialog) const
{
    return !dialogs_.empty() && dialogs_.back().id == dialog && !dialogs_.back().minimised;
}

std::vector<uint32_t> ModalRules::releasedDialogs() const
{
    std::vector<uint32_t> ids;
    for (const Debt& b : debts_)
        if (b.stage == Debt::Stage::Released)
            ids.push_back(b.modal);
    return ids;
}

uint32_t ModalRules::cameFrom(uint32_t dialog) const
{
    for (const Dialog& d : dialogs_)
        if (d.id == dialog)
            return d.from;
    return 0;
}

ModalRules::Dialog* ModalRules::dialogOf(uint32_t id)
{
    const auto it = std::find_if(dialogs_.begin(), dialogs_.end(), [id](const Dialog& d) { return d.id == id; });
    return it == dialogs_.end() ? nullptr : &*it;
}

bool ModalRules::whileOpen(const ModalEvent& e, Dialog& d, std::vector<ModalAction>& out)
{
    const bool blocked = e.window.role == WindowRole::Blocked;
    const auto turned = [&] {
        d.userTurned = true;
        d.givenByTheWindowManager = 0;
        d.handOver = false;
        d.backPending = 0;
        d.awaited = 0;
        elsewhere_ = false;
        d.restoring = d.minimised;
        out.push_back({d.minimised ? A::BringBack : A::Raise, d.id});
    };
    switch (e.kind) {
    case K::Press:
    case K::FramePress:
        if (blocked)
            turned();
        return false;
    case K::Key:
        // A key typed in a blocked window that holds the X focus: the user
        // is in the program, and turns to it. The dialog comes up with the
        // keys; the key itself does nothing (Qt drops it: a dialog the user
        // could not see takes nothing), the next one reaches it. One the
        // window manager gave the focus to on its own never gets here: its
        // keys go to the dialog.
        if (!blocked || e.key.modifier)
            return false;
        backAgain(d, out);
        return true;
    case K::Restored:
        if (blocked)
            turned();
        return false;
    case K::ActivationAsked:
        // The program's own requests (Qt's, the hand-back's) say they come
        // from an application; a task bar, a pager or a user's tool says
        // otherwise, or nothing.
        if (blocked && e.source != 1)
            turned();
        // The user restores the dialog itself (a task bar, a window list).
        if (e.window.id == d.id && e.source != 1)
            d.restoring = d.minimised;
        return false;
    case K::FocusOut:
    case K::FocusIn:
    case K::TakeFocus: {
        const bool keep = focusMoved(e, d, out, turned);
        // A focus on a blocked window kept from Qt, with the window
        // manager's keys free: nothing of its own decides it later (a task
        // bar's activation of a blocked window looks as a hand-over does),
        // so the window manager's answer does.
        if (e.kind == K::FocusIn) {
            if (keep && blocked && d.keys == Dialog::Keys::Free)
                await(d, e.window.id, out);
            if (e.window.id == d.id) {
                d.backPending = 0;
                d.awaited = 0;
            }
        }
        // Qt relays a blocked window's loss of the focus to the dialog (it
        // asks the window manager to activate it), which a window manager
        // minimising the dialog just then answers by showing it again. A
        // window whose focus Qt never heard of loses none for Qt.
        if (e.kind == K::FocusOut && e.window.id != 0 && e.window.id == d.focusKept)
            return true;
        if (e.kind == K::FocusIn) {
            d.focusKept = keep ? e.window.id : 0;
            if (blocked || e.window.id == d.id)
                elsewhere_ = false;
        }
        return keep;
    }
    case K::Activated:
        if (blocked && !d.minimised)
            out.push_back({A::Raise, d.id});
        if (e.window.id == d.id) {
            d.backPending = 0;
            d.awaited = 0;
        }
        return false;
    case K::ActiveNamed:
        // The focus given on the way back, confirmed (a blocked window or
        // the dialog itself named) or taken back.
        if (d.backPending && (blocked || e.window.id == d.id)) {
            backAgain(d, out);
        } else if (d.backPending && e.window.role == WindowRole::OtherProgram) {
            d.backPending = 0;
            d.awaited = 0;
        } else if (blocked && !d.focusSeen && !d.minimised && !d.userTurned && d.keys == Dialog::Keys::Free) {
            // Named active after the dialog's show while the X focus never
            // left it (the window manager handled the window's own map or
            // activation late): the keys typed there are the dialog's, and
            // the dialog takes the focus at once.
            backAgain(d, out);
            d.givenByTheWindowManager = e.window.id;
        }
        return false;
    case K::OnTopChanged:
        if (!blocked)
            return false;
        out.push_back({d.minimised || otherProgramActive_ ? A::MatchTop : A::Raise, d.id});
        return false;
    default:
        return false;
    }
}

bool ModalRules::focusMoved(const ModalEvent& e, Dialog& d, std::vector<ModalAction>& out,
                            const std::function<void()>& turned)
{
    using M = ModalEvent::FocusMode;
    using Keys = Dialog::Keys;
    const bool blocked = e.window.role == WindowRole::Blocked;
    const bool dialog = e.window.id == d.id;
    const M mode = e.kind == K::TakeFocus ? M::Normal : e.mode;
    // Where the focus goes now decides whose the keys there are anew.
    if (e.kind == K::FocusIn) {
        d.focusSeen = true;
        d.givenByTheWindowManager = 0;
    }
    // The window manager decided this focus before the user's last press or
    // key came (its message came late): no answer to them, so it changes no
    // turn. It still reaches no window Qt would pass it on from.
    if (e.kind == K::TakeFocus && e.time != 0 && userTimeKnown_ && int32_t(e.time - lastUserTime_) < 0)
        return blocked && (d.minimised || d.handOver);
    // The window manager's keyboard grab, as the X server reports it with
    // the focus: it starts as the user presses one of its keys (Alt+Tab,
    // its window menu's key, a workspace's key) and ends as they let go;
    // the window manager moves the focus at them within it, or just after
    // it (openbox). The X server reports no grab where it moves the focus
    // by itself.
    if (mode == M::Grab) {
        // No loss of the focus: the keys go to the window manager a while.
        d.keys = Keys::Held;
        d.keyTurn = false;
        return false;
    }
    // A window of the program shown or hidden since the focus last moved:
    // a grab first seen now (the focus was elsewhere as it started) may
    // have been a workspace key's.
    const bool shownBefore = e.kind != K::TakeFocus && d.shownSinceFocus;
    if (e.kind != K::TakeFocus)
        d.shownSinceFocus = false;
    if (mode == M::WhileGrabbed && (d.keys == Keys::Free || d.keys == Keys::LetGo))
        d.keys = shownBefore ? Keys::NoTurn : Keys::Held;
    if (mode == M::Ungrab) {
        // The grab ends. A blocked window the window manager focused at its
        // keys, with no minimise and no workspace change meanwhile, is the
        // user's switch to it: a turn, as a click is. With the focus still
        // where it was, the window manager's move at its keys comes next.
        const bool turn = d.keyTurn && blocked && e.kind == K::FocusIn && d.keys == Keys::Held;
        const bool moveNext = !d.keyTurn && e.kind == K::FocusIn && d.keys == Keys::Held;
        d.keys = moveNext ? Keys::LetGo : Keys::Free;
        d.keyTurn = false;
        if (turn) {
            turned();
            d.userTurned = false;
            return d.minimised;
        }
        if (e.kind == K::FocusIn && dialog) {
            d.handOver = false;
            d.userTurned = false;
        }
        // The window manager's own focus on a blocked window, as any.
        return e.kind == K::FocusIn && blocked && (d.minimised || d.handOver);
    }
    const bool held = d.keys == Keys::Held || d.keys == Keys::NoTurn;
    if (e.kind != K::TakeFocus && mode == M::Normal && held) {
        // A grab that ended where the program did not see it (the focus
        // was elsewhere then).
        d.keys = Keys::Free;
        d.keyTurn = false;
    }
    if (e.kind == K::FocusOut) {
        if (d.keys == Keys::Held || d.keys == Keys::NoTurn) {
            // The focus leaves at the window manager's keys: what it is
            // shows as they end.
            if (blocked)
                d.keyTurn = false;
            return false;
        }
        if (d.keys == Keys::LetGo)
            return false;
        // The dialog loses the focus with no turn of the user's before: the
        // window manager passes it on, as it minimises the dialog (some
        // before they report it iconic) or leaves the workspace.
        if (dialog)
            d.handOver = !d.userTurned;
        return false;
    }
    if (dialog) {
        d.handOver = false;
        d.userTurned = false;
        d.keyTurn = false;
        d.keys = d.keys == Keys::LetGo ? Keys::Free : d.keys;
        return false;
    }
    if (!blocked)
        return false;
    if (d.keys == Keys::Held || d.keys == Keys::NoTurn) {
        // Decided as the keys end; Qt hears of it then.
        if (d.keys == Keys::Held)
            d.keyTurn = true;
        return true;
    }
    if (d.keys == Keys::LetGo) {
        d.keys = Keys::Free;
        turned();
        d.userTurned = false;
        return d.minimised;
    }
    if (e.kind == K::FocusIn && elsewhere_ && !movedSinceElsewhere_) {
        // Back from another program, by whatever route (the window
        // manager's keys pressed there, where the program sees no grab, or
        // the other program's window closed or minimised, the window
        // manager passing the focus on): no window of the program changed
        // its state meanwhile, so the focus is where the user meets the
        // program again. A minimised dialog comes back once the window
        // manager names a blocked window active (at once where it named one
        // before the focus): on a busy machine its focus after the dialog's
        // minimise can come after the user's step into another program,
        // which it names active again next.
        d.userTurned = false;
        if (d.minimised && otherProgramActive_) {
            d.backPending = e.window.id;
            return true;
        }
        turned();
        d.userTurned = false;
        return d.minimised;
    }
    // The window manager's own focus, with no turn of the user's since the
    // dialog was shown: the keys typed there are the dialog's.
    if (e.kind == K::FocusIn)
        d.givenByTheWindowManager = d.userTurned ? 0 : e.window.id;
    d.userTurned = false;
    // Whatever made the window manager give it the focus, the user's turn
    // showed otherwise or was none.
    if (d.minimised || d.handOver)
        return true;
    out.push_back({A::Raise, d.id});
    return false;
}

void ModalRules::await(Dialog& d, uint32_t focus, std::vector<ModalAction>& out)
{
    d.awaited = focus;
    d.awaitedOthers = othersNamed_;
    out.push_back({A::AwaitAnswer, d.id});
}

void ModalRules::backAgain(Dialog& d, std::vector<ModalAction>& out)
{
    d.userTurned = false;
    d.handOver = false;
    d.backPending = 0;
    d.awaited = 0;
    elsewhere_ = false;
    d.restoring = d.minimised;
    out.push_back({A::BringBack, d.id});
}

void ModalRules::answered(const ModalEvent& e, Dialog& d, std::vector<ModalAction>& out)
{
    if (!d.awaited)
        return;
    const bool othersSince = othersNamed_ != d.awaitedOthers;
    const uint32_t focus = d.awaited;
    d.awaited = 0;
    if (othersSince || d.keys != Dialog::Keys::Free) {
        if (othersSince)
            d.backPending = 0;
        return;
    }
    if (d.backPending) {
        if (d.minimised)
            backAgain(d, out);
        return;
    }
    // The focus still where it was kept, on a dialog the window manager has
    // not minimised meanwhile: the dialog takes the keys.
    if (d.focusKept == focus && !d.minimised && !e.answered.iconic)
        backAgain(d, out);
}

void ModalRules::opened(const ModalEvent& e, std::vector<ModalAction>&)
{
    std::erase_if(dialogs_, [&e](const Dialog& d) { return d.id == e.window.id; });
    uint32_t from = e.opened.fromShown ? e.other.id : 0;
    // Opened while no window of the program was active (the program opened
    // it by itself while the user was elsewhere): it came from the dialog
    // open under it, which the user is to answer next.
    if (!from && !dialogs_.empty())
        from = dialogs_.back().id;
    // Every debt left is to a window still on the screen: one that hid or
    // was minimised ended its debt.
    if (!debts_.empty())
        from = debts_.front().to;
    debts_.clear();
    if (from == e.window.id)
        from = 0;
    // Where the X server has the keys as the dialog maps is where the user
    // is, whatever the window manager has named so far.
    if (e.opened.userIn != ModalEvent::UserIn::Unknown) {
        otherProgramActive_ = e.opened.userIn == ModalEvent::UserIn::OtherProgram;
        elsewhere_ = otherProgramActive_;
        movedSinceElsewhere_ = false;
    }
    // Whether the user is away is the program's, not one dialog's: a dialog
    // opened over another keeps it. Nothing told it while none was open.
    else if (dialogs_.empty()) {
        elsewhere_ = otherProgramActive_;
        movedSinceElsewhere_ = false;
    }
    dialogs_.push_back({e.window.id, from});
}

void ModalRules::closed(const ModalEvent& e, std::vector<ModalAction>& out)
{
    const auto it =
        std::find_if(dialogs_.begin(), dialogs_.end(), [&e](const Dialog& d) { return d.id == e.window.id; });
    if (it == dialogs_.end())
        return;
    // The window the program found for it as it closed (the one it came
    // from may have gone meanwhile), else the one it came from.
    const uint32_t from = e.other.id ? e.other.id : it->from;
    dialogs_.erase(it);
    const ModalEvent::ClosedAnswers& q = e.closed;
    // The user answered it in the program over a dialog minimised since:
    // that dialog is the one to answer next, and a window it blocks would
    // take keys that go nowhere.
    if (q.qtFocusWithDialog && !otherProgramActive_ && !dialogs_.empty() && dialogs_.back().minimised
        && (!from || from == dialogs_.back().id)) {
        backAgain(dialogs_.back(), out);
        return;
    }
    // The user answered it (it had the focus) in the program: the window
    // manager's next focus, whatever it is, does not end what is owed.
    if (!from || !q.qtFocusWithDialog || !q.fromShown || otherProgramActive_)
        return;
    if (!q.managed) {
        out.push_back({A::ActivateNow, from});
        return;
    }
    debts_.push_back({e.window.id, from, Debt::Stage::Released});
    if (!q.listed) {
        debts_.back().stage = Debt::Stage::Timed;
        out.push_back({A::AskTime, from});
    }
}

void ModalRules::debtEvent(const ModalEvent& e, std::vector<ModalAction>& out)
{
    if (debts_.empty())
        return;
    const uint32_t w = e.window.id;
    const auto to = [w](const Debt& b) { return b.to == w; };
    switch (e.kind) {
    case K::Activated:
    case K::Hidden:
    case K::Iconic:
        std::erase_if(debts_, to);
        break;
    case K::Press:
    case K::Key:
        // The user acts between two dialogs or after the last one: where
        // they turn is theirs.
        if (dialogs_.empty())
            debts_.clear();
        break;
    case K::FramePress:
        // In the program between dialogs, or anywhere outside it: where the
        // user turns is theirs.
        if ((dialogs_.empty() && e.window.role == WindowRole::Program) || e.window.role == WindowRole::None
            || e.window.role == WindowRole::OtherProgram)
            debts_.clear();
        break;
    case K::ActivationAsked:
        // A task bar, a pager or a user's tool activates another program.
        if (e.window.role == WindowRole::OtherProgram && e.source != 1)
            debts_.clear();
        break;
    case K::FocusIn:
    case K::FocusOut:
        // The user holds the window manager's keys (Alt+Tab) in the
        // program. Another program named active without such a turn is the
        // window manager's own choice as the dialog went, which the debt
        // overrides.
        if (e.mode == ModalEvent::FocusMode::Grab)
            debts_.clear();
        break;
    case K::Unlisted:
        for (Debt& b : debts_)
            if (b.stage == Debt::Stage::Released && b.modal == w) {
                b.stage = Debt::Stage::Timed;
                out.push_back({A::AskTime, b.to});
            }
        break;
    case K::TimeCame: {
        const auto it = std::find_if(debts_.begin(), debts_.end(),
                                     [w](const Debt& b) { return b.stage == Debt::Stage::Timed && b.to == w; });
        if (it == debts_.end())
            break;
        if (!e.timeCame.noOtherDialog || !e.timeCame.shown) {
            debts_.erase(it);
        } else if (e.timeCame.focusThere) {
            // The X server has the focus there already: the window manager
            // sends nothing more, so Qt learns it here.
            debts_.erase(it);
            out.push_back({A::SetQtActive, w});
        } else {
            it->stage = Debt::Stage::Asked;
            out.push_back({A::AskActivation, w, e.time});
            out.push_back({A::AwaitAnswer, w});
        }
        break;
    }
    case K::Answered:
        std::erase_if(debts_, [w](const Debt& b) { return b.stage == Debt::Stage::Asked && b.to == w; });
        break;
    default:
        break;
    }
}

namespace {

const char* kindName(K k)
{
    switch (k) {
    case K::Press: return "Press";
    case K::FramePress: return "FramePress";
    case K::Key: return "Key";
    case K::ActivationAsked: return "ActivationAsked";
    case K::FocusIn: return "FocusIn";
    case K::FocusOut: return "FocusOut";
    case K::TakeFocus: return "TakeFocus";
    case K::ActiveNamed: return "ActiveNamed";
    case K::Iconic: return "Iconic";
    case K::Normal: return "Normal";
    case K::Mapped: return "Mapped";
    case K::Unmapped: return "Unmapped";
    case K::Unlisted: return "Unlisted";
    case K::TimeCame: return "TimeCame";
    case K::Answered: return "Answered";
    case K::Opened: return "Opened";
    case K::Closed: return "Closed";
    case K::Activated: return "Activated";
    case K::Restored: return "Restored";
    case K::Hidden: return "Hidden";
    case K::OnTopChanged: return "OnTopChanged";
    case K::ClientListChanged: return "ClientListChanged";
    }
    return "?";
}

const char* roleName(WindowRole r)
{
    switch (r) {
    case WindowRole::None: return "None";
    case WindowRole::Dialog: return "Dialog";
    case WindowRole::Blocked: return "Blocked";
    case WindowRole::Program: return "Program";
    case WindowRole::OtherProgram: return "OtherProgram";
    }
    return "?";
}

const char* actionName(A k)
{
    switch (k) {
    case A::BringBack: return "BringBack";
    case A::Raise: return "Raise";
    case A::MatchTop: return "MatchTop";
    case A::ActivateNow: return "ActivateNow";
    case A::AskTime: return "AskTime";
    case A::SetQtActive: return "SetQtActive";
    case A::AskActivation: return "AskActivation";
    case A::AwaitAnswer: return "AwaitAnswer";
    case A::ShownUnasked: return "ShownUnasked";
    }
    return "?";
}

const char* modeName(ModalEvent::FocusMode m)
{
    switch (m) {
    case ModalEvent::FocusMode::Normal: return "Normal";
    case ModalEvent::FocusMode::Grab: return "Grab";
    case ModalEvent::FocusMode::WhileGrabbed: return "WhileGrabbed";
    case ModalEvent::FocusMode::Ungrab: return "Ungrab";
    }
    return "?";
}

} // namespace

std::string describe(const ModalEvent& e)
{
    char part[200];
    std::snprintf(part, sizeof part, "%s 0x%x %s t=%u", kindName(e.kind), e.window.id, roleName(e.window.role), e.time);
    std::string line = part;
    // What the kind carries, by name.
    switch (e.kind) {
    case K::Opened:
        std::snprintf(part, sizeof part, " other=0x%x %s fromShown=%d userIn=%s", e.other.id,
                      roleName(e.other.role), e.opened.fromShown,
                      e.opened.userIn == ModalEvent::UserIn::Program        ? "Program"
                      : e.opened.userIn == ModalEvent::UserIn::OtherProgram ? "OtherProgram"
                                                                             : "Unknown");
        break;
    case K::Key:
        std::snprintf(part, sizeof part, " modifier=%d", e.key.modifier);
        break;
    case K::Closed:
        std::snprintf(part, sizeof part,
                      " other=0x%x %s qtFocusWithDialog=%d fromShown=%d managed=%d listed=%d", e.other.id,
                      roleName(e.other.role), e.closed.qtFocusWithDialog, e.closed.fromShown, e.closed.managed,
                      e.closed.listed);
        break;
    case K::TimeCame:
        std::snprintf(part, sizeof part, " focusThere=%d noOtherDialog=%d shown=%d", e.timeCame.focusThere,
                      e.timeCame.noOtherDialog, e.timeCame.shown);
        break;
    case K::ActivationAsked:
        std::snprintf(part, sizeof part, " src=%u", e.source);
        break;
    case K::Answered:
        std::snprintf(part, sizeof part, " iconic=%d", e.answered.iconic);
        break;
    case K::FocusIn:
    case K::FocusOut:
        std::snprintf(part, sizeof part, " mode=%s", modeName(e.mode));
        break;
    default:
        part[0] = 0;
        break;
    }
    return line + part;
}

std::string describe(const ModalAction& a)
{
    char line[100];
    std::snprintf(line, sizeof line, "-> %s 0x%x t=%u", actionName(a.kind), a.window, a.time);
    return line;
}

} // namespace vb
