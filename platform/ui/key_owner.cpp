#include "platform/ui/key_owner.h"

#include "platform/event_deliveries.h"
#include "platform/ui/key_strokes.h"
#include "platform/ui/modal_rules.h"
#include "platform/ui/user_steps.h"
#include "platform/ui/window_leave.h"
#include "platform/ui/x11_keys.h"
#include "platform/ui/x11_link.h"
#include "platform/ui/x11_watch.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vb {

namespace {

using SystemEvent = QWindowSystemInterfacePrivate::WindowSystemEvent;
using SystemKey = QWindowSystemInterfacePrivate::KeyEvent;

struct EmergencyKey {
    std::function<bool(QWidget*, int, Qt::KeyboardModifiers)> isIt;
    std::function<void(QWidget*, int, Qt::KeyboardModifiers)> act;
};

EmergencyKey& emergencyKey()
{
    static EmergencyKey k;
    return k;
}

// What the owner decided runs at the key's place in Qt's queue of the
// window system's events: a marker put there as the key arrives, in the
// same queue as the keys Qt makes of the X events before and after it, so
// that every key before it is delivered first and none after it. The
// marker is a user input event: a loop that holds back user input holds
// it back too, in its place.
struct Decided {
    QPointer<QWidget> window;
    int key;
    Qt::KeyboardModifiers modifiers;
    // A key Qt queues right after the marker (the X event's own, its time
    // and keycode) goes to `window` instead of the window Qt made it for;
    // false: the emergency key's off.
    bool reaim = false;
    uint32_t time = 0;
    uint8_t code = 0;
};

std::map<const SystemEvent*, Decided>& decided()
{
    static std::map<const SystemEvent*, Decided> m;
    return m;
}

std::function<bool(void*)>& heldKeys()
{
    static std::function<bool(void*)> first;
    return first;
}

// Qt keeps one handler of its queue: the leave's held keys are asked here.
class InOrder final : public QWindowSystemEventHandler {
public:
    bool sendEvent(SystemEvent* e) override
    {
        const auto it = decided().find(e);
        if (it == decided().end()) {
            const std::optional<Decided> aim = std::exchange(reaimNext_, std::nullopt);
            if (e->type != QWindowSystemInterfacePrivate::Key)
                return QWindowSystemEventHandler::sendEvent(e);
            auto* k = static_cast<SystemKey*>(e);
            if (aim && k->timestamp == aim->time && k->nativeScanCode == aim->code)
                return aimKeyAt(k, aim->window.data()) || QWindowSystemEventHandler::sendEvent(e);
            if (heldKeys() && heldKeys()(e))
                return true;
            return QWindowSystemEventHandler::sendEvent(e);
        }
        const Decided d = it->second;
        decided().erase(it);
        if (d.reaim) {
            reaimNext_ = d;
            return true;
        }
        // Keys a leaving window still holds were typed before this one:
        // they could only act after it, so they go (the one loss allowed).
        dropHeldKeys();
        if (const auto& act = emergencyKey().act) {
            const EventDelivery delivery;
            const UserStepScope step;
            act(d.window.data(), d.key, d.modifiers);
        }
        return true;
    }

private:
    std::optional<Decided> reaimNext_;
};

void handleTheQueue()
{
    static InOrder* inOrder = nullptr;
    if (!inOrder) {
        inOrder = new InOrder;
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(inOrder);
    }
}

void runInOrder(const Decided& d)
{
    handleTheQueue();
    auto* marker = new SystemEvent(
        QWindowSystemInterfacePrivate::EventType(QWindowSystemInterfacePrivate::UserInputEvent | 0xF0));
    decided().emplace(marker, d);
    QWindowSystemInterfacePrivate::windowSystemEventQueue.append(marker);
}

// The window the X server gave the key to, as the emergency key is asked
// about it: the popup open (Qt hands it every key), else the program's
// window; none where it is gone or a modal dialog blocks it.
QWidget* windowOfTheKey(uint32_t xWindow)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    QWidget* w = x11TopLevelWidget(xWindow);
    const QWindow* h = w ? w->windowHandle() : nullptr;
    if (!h || QGuiApplicationPrivate::instance()->isWindowBlocked(const_cast<QWindow*>(h)))
        return nullptr;
    return w;
}

// The keycodes whose last press was used up here: their releases (and the
// releases of their repeats) are used up too.
std::set<uint8_t>& usedUp()
{
    static std::set<uint8_t> codes;
    return codes;
}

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
};

std::vector<OpenedAtStep>& openedAtSteps()
{
    static std::vector<OpenedAtStep> opened;
    return opened;
}

// Heard from the window watch, which may keep the event from Qt (a focus on
// a blocked window).
bool focusCame(const ModalEvent& e)
{
    using M = ModalEvent::FocusMode;
    // A keyboard grab that starts or ends (the window manager's key) moves
    // no focus.
    if (e.kind != ModalEvent::Kind::FocusIn || (e.mode != M::Normal && e.mode != M::WhileGrabbed))
        return false;
    std::erase_if(openedAtSteps(), [&](const OpenedAtStep& o) {
        return !o.dialog || (o.from == e.window.id && int32_t(e.sequence - o.asked) >= 0);
    });
    return false;
}

// The dialog the key typed in the X window goes to: the one the user's step
// opened from it that blocks it now; none where it is another's.
QWidget* openedFrom(uint32_t xWindow)
{
    const QWidget* w = x11TopLevelWidget(xWindow);
    const QWindow* h = w ? w->windowHandle() : nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    if (!h || !modal || !QGuiApplicationPrivate::instance()->isWindowBlocked(const_cast<QWindow*>(h)))
        return nullptr;
    for (const OpenedAtStep& o : openedAtSteps())
        if (o.from == xWindow && o.dialog == modal && modal->isVisible())
            return modal;
    return nullptr;
}

// The keycodes whose last press went to another window than Qt's: their
// releases go there too.
std::map<uint8_t, QPointer<QWidget>>& reaimed()
{
    static std::map<uint8_t, QPointer<QWidget>> codes;
    return codes;
}

void reaimInOrder(QWidget* to, const xcb_key_press_event_t* e)
{
    handleTheQueue();
    auto* marker = new SystemEvent(
        QWindowSystemInterfacePrivate::EventType(QWindowSystemInterfacePrivate::UserInputEvent | 0xF0));
    Decided d{to, 0, {}};
    d.reaim = true;
    d.time = e->time;
    d.code = e->detail;
    decided().emplace(marker, d);
    QWindowSystemInterfacePrivate::windowSystemEventQueue.append(marker);
}

class KeyFilter final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        // The verdict of the stroke comes first, from every X event in the
        // server's order (a release is judged by what follows it).
        keyStrokeFromX(message);
        const uint8_t type = *static_cast<const uint8_t*>(message) & 0x7F;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        return keyArrived(message);
    }
};

} // namespace

bool aimKeyAt(void* systemKey, QWidget* to)
{
    auto* k = static_cast<SystemKey*>(systemKey);
    QWindow* h = to && to->isVisible() ? to->windowHandle() : nullptr;
    if (!h)
        return true;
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

void ownTheKeys()
{
    static KeyFilter* filter = nullptr;
    if (filter || !qApp || !x11Connection())
        return;
    filter = new KeyFilter;
    qApp->installNativeEventFilter(filter);
    watchX11(focusCame);
}

void setHeldKeys(std::function<bool(void* systemKey)> first)
{
    heldKeys() = std::move(first);
    if (qApp)
        handleTheQueue();
}

void setEmergencyKey(std::function<bool(QWidget* window, int key, Qt::KeyboardModifiers modifiers)> isIt,
                     std::function<void(QWidget* window, int key, Qt::KeyboardModifiers modifiers)> act)
{
    emergencyKey() = {std::move(isIt), std::move(act)};
    ownTheKeys();
}

bool keyArrived(const void* xcbKeyEvent)
{
    const auto* e = static_cast<const xcb_key_press_event_t*>(xcbKeyEvent);
    const bool press = (e->response_type & 0x7F) == XCB_KEY_PRESS;
    // The verdict of the stroke (whether this X event is a press or a
    // repeat's, key_strokes.h) was taken as the filter read it, once.
    if (!press) {
        if (const auto it = reaimed().find(e->detail); it != reaimed().end()) {
            QPointer<QWidget> to = it->second;
            reaimed().erase(it);
            if (to) {
                reaimInOrder(to, e);
                return false;
            }
        }
        return usedUp().count(e->detail) != 0;
    }
    reaimed().erase(e->detail);
    bool taken = false;
    QWidget* window = nullptr;
    const int key = x11QtKey(e->detail);
    const Qt::KeyboardModifiers modifiers = x11Modifiers(e->state);
    if (const auto& isIt = emergencyKey().isIt; isIt && key != 0) {
        window = windowOfTheKey(e->event);
        taken = isIt(window, key, modifiers);
    }
    if (taken)
        usedUp().insert(e->detail);
    else
        usedUp().erase(e->detail);
    QWidget* dialog = taken ? nullptr : openedFrom(e->event);
    // Reported as it came, a user's step like any key in the program; one
    // decided here is no key for the window it was typed in.
    const bool kept = reportX11Key(e->event, e->time, e->detail, e->state, taken || dialog);
    if (taken) {
        runInOrder({window, key, modifiers});
        return true;
    }
    if (dialog) {
        reaimed()[e->detail] = dialog;
        reaimInOrder(dialog, e);
        return false;
    }
    return kept;
}

void modalOpening(QWidget* dialog)
{
    if (!dialog || !inUserStep())
        return;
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

void giveTheXFocusAtClose(const QWidget* closing, const QWidget* to)
{
    if (!inUserStep() || pressedOutside() || !closing || !to || !to->isVisible())
        return;
    const QWindow* h = to->windowHandle();
    const std::optional<uint32_t> focus = x11InputFocus();
    if (!h || !h->handle() || !focus || x11TopLevelWidget(*focus) != closing)
        return;
    x11GiveFocus(uint32_t(h->winId()), userStepTime());
}

} // namespace vb
