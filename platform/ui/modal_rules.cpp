#include "platform/ui/modal_rules.h"

#include <algorithm>
#include <cstdio>

namespace vb {

using K = ModalEvent::Kind;
using A = ModalAction::Kind;

bool ModalRules::take(const ModalEvent& e, std::vector<ModalAction>& out)
{
    if (e.kind == K::Opened) {
        opened(e, out);
        return false;
    }
    if (e.kind == K::Closed) {
        closed(e, out);
        return false;
    }
    debtEvent(e, out);
    if (e.kind == K::Iconic || e.kind == K::Normal || e.kind == K::Mapped)
        if (Dialog* d = dialogOf(e.window.id)) {
            // Any dialog of the stack, not only the innermost: a dialog the
            // user minimised stays so while one it opened is open.
            if (e.kind == K::Mapped) {
                if (!d->minimised && d == &dialogs_.back())
                    out.push_back({A::Raise, d->id});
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
            }
            return false;
        }
    if (e.kind == K::Answered)
        if (Dialog* d = dialogOf(e.window.id); d && d->shownUnasked) {
            d->shownUnasked = false;
            if (d->minimised && !d->restoring) {
                d->minimised = false;
                out.push_back({A::ShownUnasked, d->id});
            }
            return false;
        }
    if (dialogs_.empty())
        return false;
    return whileOpen(e, dialogs_.back(), out);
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
        d.handOver = false;
        d.restoring = d.minimised;
        out.push_back({d.minimised ? A::BringBack : A::Raise, d.id});
    };
    switch (e.kind) {
    case K::Press:
    case K::FramePress:
        if (blocked)
            turned();
        return false;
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
        // The dialog loses the focus with no turn of the user's before: the
        // window manager passes it on, as it minimises the dialog (some
        // before they report it iconic) or leaves the workspace.
        if (e.window.id == d.id)
            d.handOver = !d.userTurned;
        return false;
    case K::FocusIn:
    case K::TakeFocus:
        if (e.window.id == d.id) {
            d.handOver = false;
            d.userTurned = false;
            return false;
        }
        if (!blocked)
            return false;
        d.userTurned = false;
        // Whatever made the window manager give it the focus, the user's
        // turn showed otherwise or was none.
        if (d.minimised || d.handOver)
            return true;
        out.push_back({A::Raise, d.id});
        return false;
    case K::Activated:
        if (blocked && !d.minimised)
            out.push_back({A::Raise, d.id});
        return false;
    case K::OnTopChanged:
        if (!blocked)
            return false;
        out.push_back({d.minimised ? A::MatchTop : A::Raise, d.id});
        return false;
    default:
        return false;
    }
}

void ModalRules::opened(const ModalEvent& e, std::vector<ModalAction>&)
{
    std::erase_if(dialogs_, [&e](const Dialog& d) { return d.id == e.window.id; });
    uint32_t from = e.a ? e.other.id : 0;
    // Every debt left is to a window still on the screen: one that hid or
    // was minimised ended its debt.
    if (!debts_.empty())
        from = debts_.front().to;
    debts_.clear();
    if (from == e.window.id)
        from = 0;
    dialogs_.push_back({e.window.id, from});
}

void ModalRules::closed(const ModalEvent& e, std::vector<ModalAction>& out)
{
    const auto it =
        std::find_if(dialogs_.begin(), dialogs_.end(), [&e](const Dialog& d) { return d.id == e.window.id; });
    if (it == dialogs_.end())
        return;
    const uint32_t from = it->from;
    dialogs_.erase(it);
    if (!from || !e.a || !e.b || !e.c)
        return;
    if (!e.d) {
        out.push_back({A::ActivateNow, from});
        return;
    }
    debts_.push_back({e.window.id, from, Debt::Stage::Released});
    if (!e.e) {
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
        if (dialogs_.empty() && e.window.role == WindowRole::Program)
            debts_.clear();
        break;
    case K::ActiveNamed:
        if (e.window.role == WindowRole::OtherProgram)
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
        if (!e.b || !e.c || !e.d) {
            debts_.erase(it);
        } else if (e.a) {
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

} // namespace

std::string describe(const ModalEvent& e)
{
    char line[200];
    std::snprintf(line, sizeof line, "%s 0x%x %s t=%u other=0x%x %s src=%u answers=%d%d%d%d%d", kindName(e.kind),
                  e.window.id, roleName(e.window.role), e.time, e.other.id, roleName(e.other.role), e.source, e.a,
                  e.b, e.c, e.d, e.e);
    return line;
}

std::string describe(const ModalAction& a)
{
    char line[100];
    std::snprintf(line, sizeof line, "-> %s 0x%x t=%u", actionName(a.kind), a.window, a.time);
    return line;
}

} // namespace vb
