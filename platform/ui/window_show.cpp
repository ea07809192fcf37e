#include "platform/ui/window_show.h"

#include "platform/control_state.h"
#include "platform/ui/focus_move.h"
#include "platform/ui/modal_show.h"
#include "platform/ui/window_leave.h"
#include "platform/ui/x11_link.h"
#include "platform/ui/x11_watch.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace vb {

namespace {

// A window the program hides stays hidden: a window manager that maps it
// anyway (openbox brings a withdrawn window of a group back at an
// activation) gets it withdrawn again, as the program hid it. Qt takes a
// window it hid for unmapped, and would show it later as one, on a window
// the X server has mapped.
void keepHiddenWindowsHidden()
{
    static bool watching = false;
    if (watching || !qApp || !x11Connection())
        return;
    watching = true;
    watchX11([](const ModalEvent& e) {
        if (e.kind != ModalEvent::Kind::Mapped)
            return false;
        QWidget* w = x11TopLevelWidget(e.window.id);
        xcb_connection_t* c = x11Connection();
        if (!w || w->isVisible() || !w->testAttribute(Qt::WA_WState_Hidden) || !c)
            return false;
        // Withdrawn as ICCCM has a client withdraw a window: unmapped, and a
        // synthetic unmap notify sent to the root.
        xcb_unmap_window(c, e.window.id);
        xcb_unmap_notify_event_t unmap{};
        unmap.response_type = XCB_UNMAP_NOTIFY;
        unmap.event = x11Root(c);
        unmap.window = e.window.id;
        unmap.from_configure = 0;
        xcb_send_event(c, 0, x11Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&unmap));
        xcb_flush(c);
        return false;
    });
}

// Mapped with a user time of zero (EWMH): a window manager that focuses the
// windows it maps (xfwm4) leaves this one as it is. For this show only: Qt
// takes the attribute's request from a property of the window it keeps.
void showWithoutFocus(QWidget* w)
{
    constexpr const char* withoutFocus = "_q_showWithoutActivating";
    const bool had = w->testAttribute(Qt::WA_ShowWithoutActivating);
    // The attribute reaches a window Qt makes as it shows it, the property
    // one it has made already.
    w->setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (QWindow* h = w->windowHandle())
        h->setProperty(withoutFocus, true);
    w->setVisible(true);
    w->setAttribute(Qt::WA_ShowWithoutActivating, had);
    if (QWindow* h = w->windowHandle())
        h->setProperty(withoutFocus, had ? QVariant(true) : QVariant());
}

void clearMinimised(QWidget* w)
{
    if (w->windowState() & Qt::WindowMinimized)
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
}

} // namespace

void showWindow(QWidget* window)
{
    if (!window)
        return;
    followActivation();
    // A window that is on the screen already keeps the active window as it
    // is; one that waited to leave it is shown afresh, from where it was.
    const bool back = stayOnScreen(window);
    if (window->isVisible() && !back) {
        window->setVisible(true);
        return;
    }
    if (!back)
        noteOpenedFrom(window);
    clearMinimised(window);
    if (takesNoFocusWhenShown(window))
        showWithoutFocus(window);
    else if (showAtTheUsersStep(window))
        return;
    else
        window->setVisible(true);
    activateShown(window);
}

void setWindowVisible(QWidget* window, bool visible)
{
    if (!window)
        return;
    keepHiddenWindowsHidden();
    if (visible)
        showWindow(window);
    else
        leaveScreen(window);
}

void bringToFront(QWidget* window)
{
    if (!window)
        return;
    clearMinimised(window);
    window->setVisible(true);
    window->raise();
    window->activateWindow();
}

void frontWhenAsked(const Control& state, QWidget* window)
{
    if (window && window->isWindow() && state.visible())
        bringToFront(window);
}

namespace {

class FrontFollower : public QObject {
public:
    FrontFollower(Control& state, QWidget* window)
        : QObject(window)
        , state_(state)
    {
        id_ = state.listen([this, window](Control&, Prop p) {
            if (p == Prop::Front)
                frontWhenAsked(state_, window);
        });
    }
    ~FrontFollower() override { state_.unlisten(id_); }

private:
    Control& state_;
    int id_ = 0;
};

} // namespace

void followFront(Control& state, QWidget* window)
{
    if (window)
        new FrontFollower(state, window);
}

} // namespace vb
