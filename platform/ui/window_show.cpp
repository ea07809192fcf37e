#include "platform/ui/window_show.h"

#include "platform/control_state.h"
#include "platform/ui/focus_move.h"
#include "platform/ui/modal_show.h"
#include "platform/ui/user_steps.h"
#include "platform/ui/window_leave.h"
#include "platform/ui/wm_state.h"
#include "platform/ui/x11_link.h"
#include "platform/ui/x11_watch.h"

#include <QApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <map>
#include <optional>
#include <vector>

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

// Answers the window manager's WM_TAKE_FOCUS for a window, as ICCCM has a
// window that takes the focus itself do, where it follows a step of the
// user's made since the window was registered (not older than the first
// such step: never the message of a map or a close handled before it), and
// the user has not pressed outside the program since (user_steps.h). For as
// long as the window is shown.
class FocusAtTheStep : public QObject {
public:
    explicit FocusAtTheStep(QWidget* window)
        : QObject(window)
        , window_(window)
        , id_(uint32_t(window->winId()))
    {
        follow();
        answering()[id_] = this;
        window->installEventFilter(this);
        renew();
    }
    ~FocusAtTheStep() override
    {
        if (const auto it = answering().find(id_); it != answering().end() && it->second == this)
            answering().erase(it);
    }
    static FocusAtTheStep* of(const QWidget* window)
    {
        const QWindow* h = window->windowHandle();
        const auto it = h && h->handle() ? answering().find(uint32_t(h->winId())) : answering().end();
        return it != answering().end() ? it->second.data() : nullptr;
    }
    // Steps count from now on.
    void renew() { steps_.emplace(x11ServerTime()); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide) {
            window_->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    static std::map<uint32_t, QPointer<FocusAtTheStep>>& answering()
    {
        static std::map<uint32_t, QPointer<FocusAtTheStep>> a;
        return a;
    }
    static void follow()
    {
        static bool following = false;
        if (following)
            return;
        following = true;
        watchX11([](const ModalEvent& e) {
            if (e.kind != ModalEvent::Kind::TakeFocus)
                return false;
            if (const auto it = answering().find(e.window.id); it != answering().end() && it->second)
                it->second->answer(e.time);
            return false;
        });
    }
    void answer(uint32_t time)
    {
        if (!window_ || !window_->isVisible() || pressedOutside() || !steps_ || !steps_->any() || time == 0
            || int32_t(time - steps_->firstTime()) < 0)
            return;
        // A window a modal dialog blocks: Qt passes the focus on to the dialog.
        if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != window_)
            return;
        if (x11InputFocus() != std::optional<uint32_t>(id_))
            x11GiveFocus(id_, time);
    }

    QPointer<QWidget> window_;
    uint32_t id_;
    std::optional<StepsFromNow> steps_;
};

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
    // After a press outside the program the keys stay where the user went.
    if (!pressedOutside())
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

void takeTheKeysAtTheUsersStep(QWidget* window)
{
    if (!window || !window->isWindow() || !x11Connection())
        return;
    if (FocusAtTheStep* f = FocusAtTheStep::of(window))
        f->renew();
    else
        new FocusAtTheStep(window);
}

namespace {

// The hints withheld while a window closes, given back once the window
// manager has handled its leaving: asked as it leaves (or is gone).
class HintsBackAfterTheClose : public QObject {
public:
    HintsBackAfterTheClose(QWidget* closing, std::vector<QPointer<QWidget>> windows)
        : QObject(closing)
        , closing_(closing)
        , windows_(std::move(windows))
    {
        if (closing)
            closing->installEventFilter(this);
    }
    ~HintsBackAfterTheClose() override { giveBack(); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide) {
            giveBack();
            deleteLater();
        }
        return false;
    }

private:
    void giveBack()
    {
        if (closing_)
            closing_->removeEventFilter(this);
        for (const QPointer<QWidget>& w : windows_)
            afterWindowManager(w, [w] {
                if (w)
                    x11SetInputHint(w->windowHandle(), true);
            });
        windows_.clear();
    }

    QPointer<QWidget> closing_;
    std::vector<QPointer<QWidget>> windows_;
};

} // namespace

void keepTheKeysOutWhileClosing(const QWidget* closing)
{
    if (!closing || !x11Connection())
        return;
    std::vector<QPointer<QWidget>> withheld;
    QWidget* leaving = nullptr;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        const QWindow* h = w->windowHandle();
        if (w == closing)
            leaving = w;
        if (w == closing || !w->isVisible() || !h || !h->handle() || w->windowType() == Qt::Popup
            || w->windowType() == Qt::ToolTip)
            continue;
        x11SetInputHint(h, false);
        takeTheKeysAtTheUsersStep(w);
        withheld.emplace_back(w);
    }
    if (leaving)
        new HintsBackAfterTheClose(leaving, std::move(withheld));
    else
        HintsBackAfterTheClose(nullptr, std::move(withheld));
}

} // namespace vb
