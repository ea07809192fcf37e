#include "platform/ui/focus_move.h"
#include "platform/ui/wm_state.h"
#include "platform/ui/x11_link.h"
#include "platform/ui/x11_watch.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <set>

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

// The user's presses and keys, as the X watch reports them in the X
// server's order.
unsigned& userActions()
{
    static unsigned n = 0;
    return n;
}

void countUserActions()
{
    static bool counting = false;
    if (counting)
        return;
    counting = true;
    watchX11([](const ModalEvent& e) {
        if (e.kind == ModalEvent::Kind::Press || e.kind == ModalEvent::Kind::FramePress
            || e.kind == ModalEvent::Kind::Key)
            ++userActions();
        return false;
    });
}

// What the window manager last reported, in the X server's order: the
// window it names active (none: nobody, or nothing heard yet), and the
// windows whose WM_STATE it last set iconic.
struct Reported {
    uint32_t active = 0;
    std::set<uint32_t> iconic;
};

Reported& reported()
{
    static Reported r;
    return r;
}

// The user is in the program: the window the window manager last named
// active is one of its windows, still on the screen (a program's window
// closed since names nobody).
bool userInProgram()
{
    const uint32_t active = reported().active;
    const QWidget* w = active ? x11TopLevelWidget(active) : nullptr;
    return w && w->isVisible();
}

bool keptIconic(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle && handle->handle() && reported().iconic.count(uint32_t(handle->winId())) != 0;
}

} // namespace

void followActivation()
{
    static bool following = false;
    if (following || !qApp)
        return;
    following = true;
    watchX11([](const ModalEvent& e) {
        Reported& r = reported();
        switch (e.kind) {
        case ModalEvent::Kind::ActiveNamed: r.active = e.window.id; break;
        case ModalEvent::Kind::Iconic: r.iconic.insert(e.window.id); break;
        case ModalEvent::Kind::Normal: r.iconic.erase(e.window.id); break;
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
    // it). Shown again as its owner is restored, it comes back as it went,
    // and the owner the window manager activates stays active.
    const bool owned = window->parentWidget() != nullptr;
    return (owned && !userInProgram()) || keptIconic(window);
}

void activateShown(QWidget* window)
{
    if (!window || !window->isWindow())
        return;
    followActivation();
    if (!userInProgram() || blockedByAModal(window) || !window->isVisible()
        || (window->windowState() & Qt::WindowMinimized) || takesNoFocusWhenShown(window))
        return;
    // Qt asks the window manager once the window is mapped.
    window->activateWindow();
}

void giveFocus(QWidget* w)
{
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    QWidget* window = w->window();
    if (!mayActivate(window))
        return;
    countUserActions();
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
            && mayActivate(guard))
            guard->activateWindow();
    });
}

} // namespace vb
