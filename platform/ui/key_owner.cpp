#include "platform/ui/key_owner.h"

#include "platform/event_deliveries.h"
#include "platform/test_hold.h"
#include "platform/ui/key_strokes.h"
#include "platform/ui/modal_show.h"
#include "platform/ui/modal_rules.h"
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

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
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
    // `window` is the taker of a window that is gone: the key goes on as
    // one typed for a window that has changed (it may be held, below).
    bool changed = false;
    uint32_t time = 0;
    uint8_t code = 0;
};

std::map<const SystemEvent*, Decided>& decided()
{
    static std::map<const SystemEvent*, Decided> m;
    return m;
}

// Keys typed for a window that has changed since (it leaves, has left or
// is gone) go to the window that takes its keys now, as the window system's
// key for that window: its shortcuts, the program's keys and its modality
// decide on it there. Those typed in a dialog after its answer, while its
// wait has not returned yet, are held back until it has (the caller handles
// the answer first, as before the user's next key), and every key typed
// after them is held behind them, so that none overtakes another. Held
// keys come in, in the order typed, ahead of every key the window system
// has not handed over yet: once the wait has returned, or the event loop
// is about to wait.
struct HeldKey {
    QPointer<QWidget> to;
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 scan;
    quint32 virtualKey;
    quint32 nativeModifiers;
    QString text;
    bool repeat;
    ushort count;
    ulong time;
    // The dialog it was typed in while that dialog's wait still stood.
    QPointer<QWidget> heldBy;
};

std::vector<HeldKey>& heldKeys()
{
    static std::vector<HeldKey> keys;
    return keys;
}

// The held keys passed in and not yet handed over, with their taker.
std::map<const SystemEvent*, QPointer<QWidget>>& passing()
{
    static std::map<const SystemEvent*, QPointer<QWidget>> keys;
    return keys;
}

// The first key is held back: the dialog it was typed in is answered but its
// wait has not returned to the caller yet, and no other dialog has opened.
bool keysHeldBack()
{
    if (heldKeys().empty())
        return false;
    const QWidget* dialog = heldKeys().front().heldBy.data();
    if (!dialog || !inItsWait(dialog))
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == dialog;
}

void passTheKeysIn()
{
    if (keysHeldBack())
        return;
    std::vector<HeldKey> keys = std::move(heldKeys());
    heldKeys().clear();
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
        auto* e = new SystemKey(nullptr, k->time, k->type, k->key, k->modifiers, k->scan, k->virtualKey,
                                k->nativeModifiers, k->text, k->repeat, k->count);
        passing().emplace(e, k->to);
        QWindowSystemInterfacePrivate::windowSystemEventQueue.prepend(e);
    }
    if (!keys.empty())
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(qApp->thread()))
            d->wakeUp();
}

void hold(const SystemKey& k, QWidget* to, QWidget* heldBy)
{
    heldKeys().push_back({to, k.keyType, k.key, k.modifiers, k.nativeScanCode, k.nativeVirtualKey, k.nativeModifiers,
                          k.unicode, k.repeat, ushort(k.repeatCount), k.timestamp, heldBy});
}

// The window that takes a key typed for `to` now: `to` while it is shown,
// not minimised, not leaving and no modal dialog blocks it; else the one
// that takes its keys. None where none is on the screen.
QWidget* takerNow(QWidget* to)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (to && to->isVisible() && !(to->windowState() & Qt::WindowMinimized) && !leavingScreen(to)
        && (!modal || modal == to || modal->isAncestorOf(to)))
        return to;
    return takerOfTheKeys(to, to);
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

// A key typed for `typedFor`, a window that leaves or has left (`taker`:
// where its keys go): to the taker now, or held. True where it is used up
// here (held, or it goes nowhere); false: Qt delivers it as it is aimed.
bool deliverChanged(SystemKey* k, QWidget* typedFor, QWidget* taker)
{
    if (typedFor && inItsWait(typedFor)) {
        hold(*k, taker, typedFor);
        return true;
    }
    if (keysHeldBack()) {
        // Behind them, held back with them.
        const HeldKey& last = heldKeys().back();
        hold(*k, taker ? taker : last.to.data(), last.heldBy);
        return true;
    }
    if (!heldKeys().empty()) {
        QWindowSystemInterfacePrivate::windowSystemEventQueue.prepend(new SystemKey(*k));
        passTheKeysIn();
        return true;
    }
    return aimKeyAt(k, takerNow(taker));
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

// The emergency off at the key's place among the keys.
void offAtItsPlace(QWidget* window, int key, Qt::KeyboardModifiers modifiers)
{
    // Keys held for a window that has changed were typed before this one:
    // they could only act after it, so they go (the one loss allowed).
    heldKeys().clear();
    leaveAllNow();
    if (const auto& act = emergencyKey().act) {
        const EventDelivery delivery;
        const UserStepScope step;
        act(window, key, modifiers);
    }
}

// A key passed on to Qt as it arrived, for a window of the program that was
// there and not blocked then: the program may read it together with the key
// that opens a dialog over that window, closes it or hides it, and Qt would
// drop it at its delivery.
struct Arrived {
    uint32_t time;
    uint8_t code;
    bool press;
    uint32_t xWindow;
    QPointer<QWidget> window;
};

std::deque<Arrived>& arrived()
{
    static std::deque<Arrived> keys;
    return keys;
}

// Its arrival, taken from the list: Qt makes one key of each X event, in
// the X server's order, so those before it had no key of their own.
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

std::optional<bool> secondLook(SystemKey* k, const Arrived& a);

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
        const std::optional<Decided> aim = std::exchange(reaimNext_, std::nullopt);
        if (e->type != QWindowSystemInterfacePrivate::Key)
            return QWindowSystemEventHandler::sendEvent(e);
        auto* k = static_cast<SystemKey*>(e);
        // The window tests hold here: a press read from the X server, about
        // to reach its window.
        if (k->keyType == QEvent::KeyPress)
            testHold("key-delivering");
        // A held key passed in: to its taker as things are now.
        if (const auto p = passing().find(k); p != passing().end()) {
            QWidget* to = p->second.data();
            passing().erase(p);
            return aimKeyAt(k, takerNow(to)) || QWindowSystemEventHandler::sendEvent(e);
        }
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
        if (!heldKeys().empty())
            return deliverChanged(k, nullptr, window) || QWindowSystemEventHandler::sendEvent(e);
        return QWindowSystemEventHandler::sendEvent(e);
    }

private:
    std::optional<Decided> reaimNext_;
    std::shared_ptr<KeyStroke> strokeNext_;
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

// Heard from the window watch, which may keep the event from Qt (a focus on
// a blocked window).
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
        if (o.from == xWindow && o.dialog == modal && modal->isVisible() && !o.turnedBack)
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

void reaimInOrder(QWidget* to, const xcb_key_press_event_t* e, bool changed = false)
{
    Decided d{to, 0, {}};
    d.reaim = true;
    d.changed = changed;
    d.time = e->time;
    d.code = e->detail;
    runInOrder(d);
}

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

// A key the X server gave a window of the program that is gone, which Qt
// would drop: Qt makes it for the window that takes that window's keys, and
// it goes on as a key typed for a window that has changed. True where none
// takes them: it goes nowhere.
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

// The keycodes whose press was made the emergency off as it was delivered:
// their releases, read with it, are used up too.
std::set<uint8_t>& offsAtDelivery()
{
    static std::set<uint8_t> codes;
    return codes;
}

// A press about to be delivered that is the emergency key (no window asked:
// the one it was typed in no longer takes it) is the off at its place; its
// releases are used up. False: it is no emergency key.
bool offAtDelivery(const SystemKey* k, QWidget* window)
{
    const auto& isIt = emergencyKey().isIt;
    if (k->keyType != QEvent::KeyPress || !isIt || !isIt(nullptr, k->key, k->modifiers))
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

// Notes a key passed on to Qt for a window of the program that is there and
// not blocked: looked at once more as it is delivered.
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

void ownTheKeys()
{
    static KeyFilter* filter = nullptr;
    if (filter || !qApp || !x11Connection())
        return;
    filter = new KeyFilter;
    qApp->installNativeEventFilter(filter);
    watchX11(focusCame);
    handleTheQueue();
    new GoneWatch(qApp);
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(qApp->thread()))
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, qApp, [] {
            if (!heldKeys().empty())
                passTheKeysIn();
        });
}

void keysMayComeIn()
{
    if (!heldKeys().empty())
        QMetaObject::invokeMethod(
            qApp, [] { passTheKeysIn(); }, Qt::QueuedConnection);
}

void setEmergencyKey(std::function<bool(QWidget* window, int key, Qt::KeyboardModifiers modifiers)> isIt,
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
    if (kept)
        return true;
    noteArrived(e);
    return forAGoneWindow(e);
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

bool giveTheXFocusAtClose(const QWidget* closing, const QWidget* to)
{
    if (!inUserStep() || pressedOutside() || !closing || !to || !to->isVisible())
        return false;
    const QWindow* h = to->windowHandle();
    const std::optional<uint32_t> focus = x11InputFocus();
    if (!h || !h->handle() || !focus || x11TopLevelWidget(*focus) != closing)
        return false;
    const auto xWindow = uint32_t(h->winId());
    x11GiveFocus(xWindow, userStepTime());
    // The server ignores a move with a time older than the focus's last: it
    // has moved where it now names the taking window.
    return x11InputFocus() == xWindow;
}

} // namespace vb
