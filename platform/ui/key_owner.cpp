#include "platform/ui/key_owner.h"

#include "platform/event_deliveries.h"
#include "platform/test_hold.h"
#include "platform/ui/key_owner_parts.h"
#include "platform/ui/key_strokes.h"
#include "platform/ui/modal_dialogs.h"
#include "platform/ui/modal_show.h"
#include "platform/ui/user_steps.h"
#include "platform/ui/window_leave.h"
#include "platform/ui/x11_keys.h"
#include "platform/ui/x11_link.h"
#include "platform/ui/x11_watch.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <xcb/xcb.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

// The key owner's arrival side: the filter that reads each X key as it
// arrives, the emergency key's verdict there, and the handler of Qt's
// queue that carries out what was decided at the key's place. Held input
// is in key_held_input.cpp, the re-aim of keys to other windows in
// key_reaim.cpp, the X focus at a close in key_close_focus.cpp.

namespace vb::keys {

EmergencyKey& emergencyKey()
{
    static EmergencyKey k;
    return k;
}

namespace {

std::map<const SystemEvent*, Decided>& decided()
{
    static std::map<const SystemEvent*, Decided> m;
    return m;
}

// The program's window Qt made a key of the window system for: the popup
// open (Qt hands it every key), else the window it was typed in, shown or
// not; none for a window gone or one a modal dialog blocks.
QWidget* windowQtAims(const SystemKey& k)
{
    QWindow* h = k.nullWindow() ? QGuiApplication::focusWindow() : k.window.data();
    // Qt drops a key for a window a modal dialog blocks.
    if (!h || QGuiApplicationPrivate::instance()->isWindowBlocked(h))
        return nullptr;
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w->windowHandle() == h)
            return w;
    return nullptr;
}

// The verdict of an X key event, put into the queue right before the key Qt
// makes of it: it becomes that key's repeat mark, which every key event Qt
// makes of the key carries, wherever it goes.
struct StrokeOfTheKey final : SystemEvent {
    explicit StrokeOfTheKey(std::shared_ptr<KeyStroke> s)
        : SystemEvent(QWindowSystemInterfacePrivate::EventType(QWindowSystemInterfacePrivate::UserInputEvent | 0xF1))
        , stroke(std::move(s))
    {
    }
    std::shared_ptr<KeyStroke> stroke;
};

} // namespace

void offAtItsPlace(QWidget* window, int key, Qt::KeyboardModifiers modifiers)
{
    // Keys held for a window that has changed were typed before this one:
    // they could only act after it, so they go (the one loss allowed).
    dropTheHeldKeys();
    leaveAllNow();
    if (const auto& act = emergencyKey().act) {
        const EventDelivery delivery;
        const UserStepScope step;
        act(window, key, modifiers);
    }
}

namespace {

// Qt keeps one handler of its queue: what the owner decided is carried out
// here, at the key's place.
class InOrder final : public QWindowSystemEventHandler {
public:
    bool sendEvent(SystemEvent* e) override
    {
        if (auto* s = dynamic_cast<StrokeOfTheKey*>(e)) {
            strokeNext_ = std::move(s->stroke);
            return true;
        }
        if (const std::shared_ptr<KeyStroke> stroke = std::exchange(strokeNext_, nullptr);
            stroke && e->type == QWindowSystemInterfacePrivate::Key) {
            auto* k = static_cast<SystemKey*>(e);
            if (stroke->press() == (k->keyType == QEvent::KeyPress) && stroke->keycode() == k->nativeScanCode
                && stroke->time() == uint32_t(k->timestamp))
                k->repeat = stroke->repeat();
        }
        const auto it = decided().find(e);
        if (it != decided().end()) {
            const Decided d = it->second;
            decided().erase(it);
            if (d.reaim) {
                reaimNext_ = d;
                return true;
            }
            offAtItsPlace(d.window.data(), d.key, d.modifiers);
            return true;
        }
        if (auto* r = dynamic_cast<RunLater*>(e)) {
            const EventDelivery delivery;
            const UserStepScope step;
            r->run();
            return true;
        }
        const std::optional<Decided> aim = std::exchange(reaimNext_, std::nullopt);
        // A key re-aimed as it arrived goes where it was aimed, held by no
        // command.
        if (!aim && heldForTheCommand(e))
            return true;
        if (e->type != QWindowSystemInterfacePrivate::Key)
            return QWindowSystemEventHandler::sendEvent(e);
        auto* k = static_cast<SystemKey*>(e);
        if (typedAfterTheOff(k)) {
            QWidget* top = QApplication::activeModalWidget();
            return (top && aimKeyAt(k, top)) || QWindowSystemEventHandler::sendEvent(e);
        }
        // The window tests hold here: a press read from the X server, about
        // to reach its window.
        if (k->keyType == QEvent::KeyPress)
            testHold("key-delivering");
        // A held key passed in: to its taker as things are now.
        if (const std::optional<QPointer<QWidget>> to = passedIn(k))
            return aimKeyAt(k, takerNow(to->data())) || QWindowSystemEventHandler::sendEvent(e);
        if (aim && k->timestamp == aim->time && k->nativeScanCode == aim->code) {
            if (aim->changed)
                return deliverChanged(k, nullptr, aim->window.data()) || QWindowSystemEventHandler::sendEvent(e);
            return aimKeyAt(k, aim->window.data()) || QWindowSystemEventHandler::sendEvent(e);
        }
        // Passed on as it arrived, for a window that has been blocked,
        // hidden or destroyed since: looked at once more.
        if (const std::optional<Arrived> a = arrivedAs(*k))
            if (const std::optional<bool> used = secondLook(k, *a))
                return *used || QWindowSystemEventHandler::sendEvent(e);
        QWidget* window = windowQtAims(*k);
        if (window && (leavingScreen(window) || hasLeft(window)))
            return deliverChanged(k, window, takerInsteadOf(window)) || QWindowSystemEventHandler::sendEvent(e);
        // A key typed after those held, in another window: they go first,
        // this one after them.
        if (keysAreHeld())
            return deliverChanged(k, nullptr, window) || QWindowSystemEventHandler::sendEvent(e);
        return QWindowSystemEventHandler::sendEvent(e);
    }

private:
    std::optional<Decided> reaimNext_;
    std::shared_ptr<KeyStroke> strokeNext_;
};

} // namespace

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

namespace {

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

} // namespace

std::set<uint8_t>& usedUp()
{
    static std::set<uint8_t> codes;
    return codes;
}

namespace {

class KeyFilter final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        // The verdict of the stroke comes first, from every X event in the
        // server's order (a release is judged by what follows it).
        std::shared_ptr<KeyStroke> stroke = keyStrokeFromX(message);
        if (!stroke)
            return false;
        if (stroke->actsOnNothing() || keyArrived(message))
            return true;
        // Qt queues the key it makes of the X event right after the stroke's
        // verdict, which goes with it from there.
        QWindowSystemInterfacePrivate::windowSystemEventQueue.append(new StrokeOfTheKey(std::move(stroke)));
        return false;
    }
};

} // namespace

} // namespace vb::keys

namespace vb {

using namespace keys;

void ownTheKeys()
{
    static bool owned = false;
    if (owned || !qApp)
        return;
    owned = true;
    // What a command holds and a print job drops is decided in Qt's queue,
    // with or without an X connection.
    handleTheQueue();
    watchTheCommandsWindow();
    if (!x11Connection())
        return;
    auto* filter = new KeyFilter;
    qApp->installNativeEventFilter(filter);
    watchX11(focusCame);
    watchGoneWindows();
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(qApp->thread()))
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, qApp, [] {
            if (keysAreHeld())
                passTheKeysIn();
        });
}

void setEmergencyKey(
    std::function<bool(const QWidget* window, int key, Qt::KeyboardModifiers modifiers, KeyMoment when)> isIt,
    std::function<void(QWidget* window, int key, Qt::KeyboardModifiers modifiers)> act)
{
    emergencyKey() = {std::move(isIt), std::move(act)};
    ownTheKeys();
}

bool keyArrived(void* xcbKeyEvent)
{
    auto* e = static_cast<xcb_key_press_event_t*>(xcbKeyEvent);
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
        if (usedUp().count(e->detail) != 0)
            return true;
        noteArrived(e);
        return forAGoneWindow(e);
    }
    reaimed().erase(e->detail);
    offsAtDelivery().erase(e->detail);
    bool taken = false;
    QWidget* window = nullptr;
    const int key = x11QtKey(e->detail);
    const Qt::KeyboardModifiers modifiers = x11Modifiers(e->state);
    if (const auto& isIt = emergencyKey().isIt; isIt && key != 0) {
        window = windowOfTheKey(e->event);
        taken = isIt(window, key, modifiers, KeyMoment::Arrival);
    }
    if (taken)
        usedUp().insert(e->detail);
    else
        usedUp().erase(e->detail);
    QWidget* dialog = taken ? nullptr : openedFrom(e->event);
    if (!dialog && !taken)
        dialog = dialogTakingTheKeysOf(e->event);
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
    if (kept)
        return true;
    noteArrived(e);
    return forAGoneWindow(e);
}

} // namespace vb
