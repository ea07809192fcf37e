#include "platform/ui/focus_move.h"
#include "platform/ui/wm_state.h"
#include "platform/ui/x11_watch.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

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

} // namespace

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
