#include "platform/ui/key_owner.h"

#include "platform/ui/key_owner_parts.h"
#include "platform/ui/modal_rules.h"
#include "platform/ui/user_steps.h"
#include "platform/ui/window_leave.h"
#include "platform/ui/x11_link.h"
#include "platform/ui/x11_watch.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

// Keys that go to another window than the one the X server gave them to:
// the dialog the user's step opened over it, the window that takes the keys
// of one gone, and the second look at a key as it is delivered.

namespace vb::keys {

namespace {

std::deque<Arrived>& arrived()
{
    static std::deque<Arrived> keys;
    return keys;
}

} // namespace

std::optional<Arrived> arrivedAs(const SystemKey& k)
{
    const bool press = k.keyType == QEvent::KeyPress;
    const auto it = std::find_if(arrived().begin(), arrived().end(), [&](const Arrived& a) {
        return a.time == uint32_t(k.timestamp) && a.code == k.nativeScanCode && a.press == press;
    });
    if (it == arrived().end())
        return std::nullopt;
    const Arrived a = *it;
    arrived().erase(arrived().begin(), std::next(it));
    return a;
}

namespace {

// A modal dialog the user's own step opened, and the X window that had the
// X focus as it was shown: keys the X server gives that window while the
// dialog blocks it were typed on for the dialog (the window manager has not
// given it the focus yet), until the user turns to that window anew (the X
// focus comes to it after the dialog was shown).
struct OpenedAtStep {
    QPointer<QWidget> dialog;
    uint32_t from = 0;
    // The sequence of the request that asked for the X focus: the focus
    // events the server made before it came before the dialog.
    uint32_t asked = 0;
    // The user has turned to that window anew: the keys typed there since
    // do nothing (those read before the show were still typed on for it).
    bool turnedBack = false;
};

std::vector<OpenedAtStep>& openedAtSteps()
{
    static std::vector<OpenedAtStep> opened;
    return opened;
}

// A modal dialog the program or the station opened by itself, and the X
// server's time as it was shown: the keys typed before then were typed for
// other windows, never for it.
struct OpenedByItself {
    QPointer<QWidget> dialog;
    uint32_t shown = 0;
};

std::vector<OpenedByItself>& openedByItself()
{
    static std::vector<OpenedByItself> opened;
    return opened;
}

// The key was typed before `to`, a dialog the program opened by itself, was
// shown: it never goes there.
bool typedBeforeItsShow(const QWidget* to, ulong time)
{
    for (const OpenedByItself& o : openedByItself())
        if (o.dialog == to)
            return int32_t(uint32_t(time) - o.shown) < 0;
    return false;
}

} // namespace

// Heard from the window watch, which may keep the event from Qt (a focus on
// a blocked window): never kept here.
bool focusCame(const ModalEvent& e)
{
    using M = ModalEvent::FocusMode;
    // A keyboard grab that starts or ends (the window manager's key) moves
    // no focus.
    if (e.kind != ModalEvent::Kind::FocusIn || (e.mode != M::Normal && e.mode != M::WhileGrabbed))
        return false;
    std::erase_if(openedAtSteps(), [](const OpenedAtStep& o) { return !o.dialog; });
    for (OpenedAtStep& o : openedAtSteps())
        if (o.from == e.window.id && int32_t(e.sequence - o.asked) >= 0)
            o.turnedBack = true;
    return false;
}

QWidget* openedFrom(uint32_t xWindow)
{
    const QWidget* w = x11TopLevelWidget(xWindow);
    const QWindow* h = w ? w->windowHandle() : nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    if (!h || !modal || !QGuiApplicationPrivate::instance()->isWindowBlocked(const_cast<QWindow*>(h)))
        return nullptr;
    for (const OpenedAtStep& o : openedAtSteps())
        if (o.from == xWindow && o.dialog == modal && modal->isVisible() && !o.turnedBack)
            return modal;
    return nullptr;
}

std::map<uint8_t, QPointer<QWidget>>& reaimed()
{
    static std::map<uint8_t, QPointer<QWidget>> codes;
    return codes;
}

void reaimInOrder(QWidget* to, const xcb_key_press_event_t* e, bool changed)
{
    Decided d{to, 0, {}};
    d.reaim = true;
    d.changed = changed;
    d.time = e->time;
    d.code = e->detail;
    runInOrder(d);
}

namespace {

// The program's windows that have left the screen, by their X window: a key
// the X server gives one after it is gone (typed before the X focus moved
// on) goes where its keys go. Only the last few are kept: the X server gives
// no key to a window once it is gone, only those it had already sent.
struct Gone {
    uint32_t xWindow;
    QPointer<QWidget> from;
};

std::deque<Gone>& gone()
{
    static std::deque<Gone> windows;
    return windows;
}

class GoneWatch final : public QObject {
public:
    explicit GoneWatch(QObject* parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Hide || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow() || !w->internalWinId())
            return false;
        const auto xWindow = uint32_t(w->internalWinId());
        std::erase_if(gone(), [&](const Gone& g) { return g.xWindow == xWindow; });
        gone().push_back({xWindow, openedFromWindow(w)});
        constexpr std::size_t kept = 16;
        while (gone().size() > kept)
            gone().pop_front();
        return false;
    }
};

} // namespace

void watchGoneWindows() { new GoneWatch(qApp); }

// Qt makes it for the window that takes the gone window's keys, and it goes
// on as a key typed for a window that has changed.
bool forAGoneWindow(xcb_key_press_event_t* e)
{
    if (x11TopLevelWidget(e->event))
        return false;
    const auto it = std::find_if(gone().begin(), gone().end(), [&](const Gone& g) { return g.xWindow == e->event; });
    if (it == gone().end())
        return false;
    QWidget* taker = takerOfTheKeys(nullptr, it->from.data());
    const QWindow* h = taker ? taker->windowHandle() : nullptr;
    if (!h || !h->handle())
        return true;
    e->event = uint32_t(h->winId());
    reaimInOrder(taker, e, true);
    return false;
}

std::set<uint8_t>& offsAtDelivery()
{
    static std::set<uint8_t> codes;
    return codes;
}

namespace {

// A press about to be delivered that is the emergency key (no window asked:
// the one it was typed in no longer takes it) is the off at its place; its
// releases are used up. False: it is no emergency key.
bool offAtDelivery(const SystemKey* k, QWidget* window)
{
    const auto& isIt = emergencyKey().isIt;
    if (k->keyType != QEvent::KeyPress || !isIt || !isIt(window, k->key, k->modifiers, KeyMoment::Delivery))
        return false;
    const auto code = uint8_t(k->nativeScanCode);
    usedUp().insert(code);
    offsAtDelivery().insert(code);
    offAtItsPlace(window, k->key, k->modifiers);
    return true;
}

// The dialog the user's step in the X window opened that blocks it now,
// whether the user has turned to that window since or not.
QWidget* openedAtTheStepIn(uint32_t xWindow)
{
    QWidget* modal = QApplication::activeModalWidget();
    for (const OpenedAtStep& o : openedAtSteps())
        if (o.from == xWindow && o.dialog == modal && modal->isVisible())
            return modal;
    return nullptr;
}

} // namespace

// A key passed on as it arrived (noteArrived) whose window has since been
// blocked, hidden or destroyed, as it is about to be delivered: the same
// rules once more. They can only make it the emergency off (which the
// window it was typed in kept for itself), or send it to the dialog the
// user's step in that window opened (it was typed on for that dialog);
// nothing decided as it arrived is looked at again. None: Qt delivers it as
// it is aimed (its window still takes it, or it has left and goes to the
// window that takes its keys); true: used up here.
std::optional<bool> secondLook(SystemKey* k, const Arrived& a)
{
    const uint8_t code = uint8_t(k->nativeScanCode);
    if (k->keyType != QEvent::KeyPress && offsAtDelivery().erase(code) != 0)
        return true;
    QWindow* h = k->nullWindow() ? QGuiApplication::focusWindow() : k->window.data();
    const bool destroyed = !h || !a.window;
    const bool blocked = !destroyed && QGuiApplicationPrivate::instance()->isWindowBlocked(h);
    const bool hidden = !destroyed && (!a.window->isVisible() || leavingScreen(a.window));
    if (!destroyed && !blocked && !hidden)
        return std::nullopt;
    if (offAtDelivery(k, a.window.data()))
        return true;
    if (destroyed) {
        const auto g =
            std::find_if(gone().begin(), gone().end(), [&](const Gone& w) { return w.xWindow == a.xWindow; });
        QWidget* taker = takerOfTheKeys(nullptr, g != gone().end() ? g->from.data() : nullptr);
        return deliverChanged(k, nullptr, taker);
    }
    if (!blocked)
        return std::nullopt;
    if (k->keyType == QEvent::KeyPress) {
        if (QWidget* dialog = openedAtTheStepIn(a.xWindow)) {
            reaimed()[code] = dialog;
            return aimKeyAt(k, dialog);
        }
    } else if (const auto it = reaimed().find(code); it != reaimed().end()) {
        QPointer<QWidget> to = it->second;
        reaimed().erase(it);
        if (to)
            return aimKeyAt(k, to);
    }
    // Typed in a window a dialog the user did not open from there blocks:
    // it does nothing there, as Qt has it.
    return true;
}

void noteArrived(const xcb_key_press_event_t* e)
{
    QWidget* w = x11TopLevelWidget(e->event);
    QWindow* h = w ? w->windowHandle() : nullptr;
    if (!h || QGuiApplicationPrivate::instance()->isWindowBlocked(h))
        return;
    arrived().push_back({e->time, e->detail, (e->response_type & 0x7F) == XCB_KEY_PRESS, e->event, w});
    // Qt makes a key of each at once: only a few wait at any time.
    constexpr std::size_t kept = 64;
    while (arrived().size() > kept)
        arrived().pop_front();
}

} // namespace vb::keys

namespace vb {

using namespace keys;

bool aimKeyAt(void* systemKey, QWidget* to)
{
    auto* k = static_cast<SystemKey*>(systemKey);
    QWindow* h = to && to->isVisible() ? to->windowHandle() : nullptr;
    if (!h)
        return true;
    // A box the program or the station opened by itself takes only the keys
    // the X server gave its own window: one typed before it was shown is
    // lost (the second allowed loss), F9 in a run is the off, and the box
    // stands for the user to read.
    if (typedBeforeItsShow(to, k->timestamp)) {
        offAtDelivery(k, to);
        return true;
    }
    k->window = h;
    k->flags &= ~SystemEvent::NullWindow;
    // Its shortcuts are tried where Qt's active window is: the taker is
    // that window, though the window manager may not have said so yet.
    const QWidget* modal = QApplication::activeModalWidget();
    if (QApplication::activeWindow() != to && (!modal || modal == to))
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
            h, Qt::ActiveWindowFocusReason);
    return false;
}

void modalOpening(QWidget* dialog)
{
    if (!dialog)
        return;
    // Opened in the wait of a dialog the user's step opened (the station's
    // report, a timer), it is no dialog of that step's: the keys typed in
    // the window that has the X focus are not for it.
    if (!inUserStepHere()) {
        std::erase_if(openedByItself(), [](const OpenedByItself& o) { return !o.dialog || !o.dialog->isVisible(); });
        if (const uint32_t now = x11ServerTime())
            openedByItself().push_back({dialog, now});
        return;
    }
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    const xcb_get_input_focus_cookie_t asked = xcb_get_input_focus(c);
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, asked, nullptr);
    if (!r)
        return;
    const uint32_t focus = r->focus;
    std::free(r);
    const QWidget* from = x11TopLevelWidget(focus);
    if (!from || from == dialog)
        return;
    std::erase_if(openedAtSteps(), [](const OpenedAtStep& o) { return !o.dialog || !o.dialog->isVisible(); });
    openedAtSteps().push_back({dialog, focus, asked.sequence});
}

} // namespace vb
