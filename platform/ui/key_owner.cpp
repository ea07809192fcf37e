#include "platform/ui/key_owner.h"

#include "platform/event_deliveries.h"
#include "platform/ui/key_strokes.h"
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

#include <map>
#include <optional>
#include <set>

namespace vb {

namespace {

using SystemEvent = QWindowSystemInterfacePrivate::WindowSystemEvent;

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
            if (e->type == QWindowSystemInterfacePrivate::Key && heldKeys() && heldKeys()(e))
                return true;
            return QWindowSystemEventHandler::sendEvent(e);
        }
        const Decided d = it->second;
        decided().erase(it);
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

void ownTheKeys()
{
    static KeyFilter* filter = nullptr;
    if (filter || !qApp || !x11Connection())
        return;
    filter = new KeyFilter;
    qApp->installNativeEventFilter(filter);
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
    if (!press)
        return usedUp().count(e->detail) != 0;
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
    // Reported as it came, a user's step like any key in the program.
    const bool kept = reportX11Key(e->event, e->time, e->detail, e->state, taken);
    if (taken) {
        runInOrder({window, key, modifiers});
        return true;
    }
    return kept;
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
