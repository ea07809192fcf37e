#include "platform/ui/focus_move.h"
#include "platform/ui/focus_place.h"
#include "platform/ui/user_steps.h"
#include "platform/ui/window_show.h"
#include "platform/ui/wm_state.h"
#include "platform/ui/x11_link.h"
#include "platform/ui/x11_watch.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <map>
#include <optional>
#include <set>
#include <utility>

namespace vb {

namespace {

bool blockedByAModal(const QWidget* window)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != window;
}

// Another of the program's windows is active, and the window may become
// active in its place.
bool mayActivate(const QWidget* window)
{
    const QWidget* active = QApplication::activeWindow();
    return active && active != window && !blockedByAModal(window) && window->isVisible()
           && !(window->windowState() & Qt::WindowMinimized);
}

// What the window manager last reported, in the X server's order: the
// window it names active (none: nobody, or nothing heard yet), the windows
// whose WM_STATE it last set iconic, and the windows it brought back from
// iconic, with the count of the user's actions as it did.
struct Reported {
    // Without a window manager that names one: none.
    std::optional<uint32_t> named;
    uint32_t active = 0;
    // The last window it named that was the program's or another
    // program's (not none, not its own) was another program's.
    bool otherProgram = false;
    std::set<uint32_t> iconic;
    std::map<uint32_t, unsigned> restored;
};

Reported& reported()
{
    static Reported r;
    return r;
}

// What the window manager named last, as long as one runs: one that has
// ended names nothing (its last word stays on the root), and one that
// starts later names anew.
std::optional<uint32_t> namedNow()
{
    const std::optional<uint32_t> named = reported().named;
    return named && x11WindowManagerRuns() ? named : std::nullopt;
}

// The user is in the program: the window the window manager last named
// active is one of its windows, still on the screen (a program's window
// closed since names nobody).
bool userInProgram()
{
    // Where no window manager names one, the X focus tells.
    if (!namedNow())
        return xFocusPlace().kind == FocusPlace::Kind::Program;
    const uint32_t active = reported().active;
    const QWidget* w = active ? x11TopLevelWidget(active) : nullptr;
    return w && w->isVisible();
}

uint32_t xWindow(const QWidget* window)
{
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle && handle->handle() ? uint32_t(handle->winId()) : 0;
}

bool keptIconic(const QWidget* window)
{
    const uint32_t id = xWindow(window);
    return id && reported().iconic.count(id) != 0;
}

// The window manager names no window active (the X focus is nobody's).
bool nobodyActive()
{
    return namedNow() == uint32_t(0);
}

// The window manager has brought the window back from iconic, and the user
// has done nothing in the program since: what the program shows now comes
// with that restore.
bool justRestored(const QWidget* window)
{
    const uint32_t id = xWindow(window);
    const auto it = id ? reported().restored.find(id) : reported().restored.end();
    return it != reported().restored.end() && it->second == userActions();
}

// Where no window manager runs, nobody gives the focus to a window the
// user clicks: the program gives it to its window, with the click's time,
// as a window manager would (a window a modal dialog blocks too: Qt passes
// it on to the dialog). A popup or a tool tip takes no focus.
void clickedWithoutWindowManager(uint32_t pressWindow, uint32_t time)
{
    const QWidget* w = x11TopLevelWidget(pressWindow);
    if (!w || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip
        || w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
        return;
    const uint32_t id = xWindow(w);
    if (id && x11InputFocus() != id && !x11WindowManagerRuns())
        x11GiveFocus(id, time);
}

} // namespace

void followActivation()
{
    static bool following = false;
    if (following || !qApp)
        return;
    following = true;
    // What it names before the first report is read once, as the watch starts.
    reported().named = x11ActiveWindow();
    reported().active = reported().named.value_or(0);
    reported().otherProgram = reported().active && x11AnotherProgramsWindow(reported().active);
    followUserSteps();
    watchX11([](const ModalEvent& e) {
        Reported& r = reported();
        switch (e.kind) {
        case ModalEvent::Kind::ActiveNamed:
            r.named = e.window.id;
            r.active = e.window.id;
            if (x11TopLevelWidget(e.window.id))
                r.otherProgram = false;
            else if (x11AnotherProgramsWindow(e.window.id))
                r.otherProgram = true;
            break;
        case ModalEvent::Kind::Iconic:
            r.iconic.insert(e.window.id);
            r.restored.erase(e.window.id);
            break;
        case ModalEvent::Kind::Normal:
            if (r.iconic.erase(e.window.id) != 0)
                r.restored[e.window.id] = userActions();
            break;
        case ModalEvent::Kind::Press:
            clickedWithoutWindowManager(e.window.id, e.time);
            break;
        case ModalEvent::Kind::ActivationAsked:
            // Nobody answers a request for the program's window where no
            // window manager runs, and Qt asks one all the same where an
            // ended one left its list of features on the root: the program
            // gives the window the focus itself, as Qt does where none ever
            // ran.
            if (x11ProgramsWindow(e.window.id) && !x11WindowManagerRuns())
                x11GiveFocus(e.window.id, e.time);
            break;
        default: break;
        }
        return false;
    });
}

bool takesNoFocusWhenShown(const QWidget* window)
{
    if (!window)
        return false;
    // A window of the program's own (a tool window, a dialog) shown while
    // the user is in none of its windows: the user has not turned to it (at
    // the start the window manager activates the main window shown before
    // it). Shown again as its owner is restored (the window manager
    // minimised it with the owner, or the owner is back and the user has
    // done nothing since), it comes back as it went, and the owner the
    // window manager activates stays active. Nor does one shown after the
    // user pressed outside the program: the window manager may not have
    // handled that press yet.
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return (owner && (!userInProgram() || justRestored(owner))) || keptIconic(window) || pressedOutside();
}

void activateShown(QWidget* window)
{
    if (!window || !window->isWindow())
        return;
    followActivation();
    const auto mayTakeIt = [](const QWidget* w) {
        return !blockedByAModal(w) && w->isVisible() && !(w->windowState() & Qt::WindowMinimized);
    };
    static bool started = false;
    const bool first = !window->parentWidget() && !std::exchange(started, true);
    if (!userInProgram()) {
        // A main window shown while the user is in no window (the program's
        // start): the window manager may leave the focus with nobody (xfwm4
        // on a busy machine). Once it has handled the show, a window still
        // nobody's active is activated, unless the user has acted since.
        if (window->parentWidget())
            return;
        // Where none runs, nobody gives the program's first window the keys
        // (the X focus stays with the program started before): it takes
        // them, as a window manager gives them to a program as it starts.
        if (first && x11Connection() && !x11WindowManagerRuns()) {
            window->activateWindow();
            return;
        }
        QPointer<QWidget> guard(window);
        afterWindowManager(window, [guard, mayTakeIt, actions = userActions()] {
            if (guard && nobodyActive() && userActions() == actions && mayTakeIt(guard) && !pressedOutside())
                guard->activateWindow();
        });
        return;
    }
    if (!mayTakeIt(window) || takesNoFocusWhenShown(window))
        return;
    // Qt asks the window manager once the window is mapped.
    window->activateWindow();
}

bool handTheKeysOn(const QWidget* closing, QWidget* to, uint32_t time)
{
    if (!closing || !to || !to->isWindow() || to == closing || !to->isVisible()
        || (to->windowState() & Qt::WindowMinimized))
        return false;
    const FocusPlace user = userPlace();
    const bool userThere = user.kind == FocusPlace::Kind::Program && user.window == closing;
    if (!userThere)
        return false;
    const QWindow* handle = to->windowHandle();
    if (pressedOutside()) {
        // Nothing is asked; the window leaves once the window manager has
        // handled that press (and moved the focus at it), not before: one
        // that handles the window leaving first would pass its focus on to
        // another of the program's windows (xfwm4).
        keepTheKeysOutWhileClosing(closing);
        return handle && handle->handle() && x11WindowManaged(handle);
    }
    if (handle && handle->handle() && x11WindowManaged(handle)) {
        askActivation(xWindow(to), time);
        return true;
    }
    // Nobody hands the focus on where no window manager runs: as the closing
    // window unmaps, the X server would give it to whatever the pointer is
    // over. The program gives it to the taking window first, with the time
    // of the step that closed the other.
    if (handle && handle->handle() && x11Connection())
        x11GiveFocus(xWindow(to), time);
    to->activateWindow();
    return false;
}

void giveFocus(QWidget* w)
{
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    QWidget* window = w->window();
    if (!mayActivate(window) || pressedOutside())
        return;
    followUserSteps();
    window->activateWindow();
    // Qt gives a window that owns the focused one (its tool window) the X
    // focus itself, past the window manager, which may still have to handle
    // an activation asked for before: Qt asks for one of the window the user
    // has just clicked in. Handled after the focus moved, it takes the focus
    // back; the window is activated again then, unless the user has acted
    // since.
    const QWindow* handle = window->windowHandle();
    const QWindow* focus = QGuiApplication::focusWindow();
    if (!handle || !focus || focus == handle || !handle->isAncestorOf(focus))
        return;
    QPointer<QWidget> guard(window);
    QPointer<QWidget> before(QApplication::activeWindow());
    afterWindowManager(window, [guard, before, actions = userActions()] {
        if (guard && before && QApplication::activeWindow() == before && userActions() == actions
            && mayActivate(guard) && !pressedOutside())
            guard->activateWindow();
    });
}

WindowManagersWord windowManagersWord()
{
    followActivation();
    const std::optional<uint32_t> named = namedNow();
    return {named, named && reported().otherProgram};
}

} // namespace vb
