#include "platform/ui/key_owner.h"

#include "platform/event_deliveries.h"
#include "platform/test_hold.h"
#include "platform/ui/key_owner_parts.h"
#include "platform/ui/modal_show.h"
#include "platform/ui/user_steps.h"
#include "platform/ui/window_leave.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface_p.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace vb::keys {

namespace {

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

void hold(const SystemKey& k, QWidget* to, QWidget* heldBy)
{
    heldKeys().push_back({to, k.keyType, k.key, k.modifiers, k.nativeScanCode, k.nativeVirtualKey, k.nativeModifiers,
                          k.unicode, k.repeat, ushort(k.repeatCount), k.timestamp, heldBy});
}

} // namespace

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

QWidget* takerNow(QWidget* to)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (to && to->isVisible() && !(to->windowState() & Qt::WindowMinimized) && !leavingScreen(to)
        && (!modal || modal == to || modal->isAncestorOf(to)))
        return to;
    return takerOfTheKeys(to, to);
}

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

bool keysAreHeld() { return !heldKeys().empty(); }

void dropTheHeldKeys() { heldKeys().clear(); }

std::optional<QPointer<QWidget>> passedIn(const SystemEvent* e)
{
    const auto p = passing().find(e);
    if (p == passing().end())
        return std::nullopt;
    QPointer<QWidget> to = p->second;
    passing().erase(p);
    return to;
}


// What a command of the user's step holds until its window shows, and what
// a print job drops.

namespace {

// The command that waits for its window: its scopes, the deliveries its own
// code runs at, the window it was started in, and what it holds meanwhile.
struct HeldInput {
    // A copy of the window system's event; none: `later` runs here.
    std::unique_ptr<SystemEvent> event;
    // Typed after an emergency off in the command: for the window on top.
    bool afterTheOff = false;
    std::function<void()> later;
};

struct CommandHold {
    int scopes = 0;
    bool holding = false;
    int depth = -1;
    QPointer<QWidget> window;
    bool offCame = false;
    std::vector<HeldInput> held;
    // Passed by as they came: the emergency key's releases, the emergency
    // button's release.
    std::set<quint32> keysBy;
    bool buttonBy = false;
    // A print job stands: the user's input goes nowhere.
    int jobs = 0;
};

CommandHold& command()
{
    static CommandHold c;
    return c;
}

// Let in once: never held again, whatever holds when it comes.
std::set<const SystemEvent*>& comingIn()
{
    static std::set<const SystemEvent*> events;
    return events;
}

// Typed after an off while the command held: to the window on top.
std::set<const SystemEvent*>& toTheTop()
{
    static std::set<const SystemEvent*> events;
    return events;
}

using MouseEvent = QWindowSystemInterfacePrivate::MouseEvent;
using WheelEvent = QWindowSystemInterfacePrivate::WheelEvent;
using CloseEvent = QWindowSystemInterfacePrivate::CloseEvent;

std::function<bool(const QWidget*)>& emergencyButton()
{
    static std::function<bool(const QWidget*)> isIt;
    return isIt;
}

QWidget* widgetOf(const QWindow* h)
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (h && w->windowHandle() == h)
            return w;
    return nullptr;
}

QWindow* windowOf(const SystemEvent* e)
{
    switch (e->type) {
    case QWindowSystemInterfacePrivate::Key:
    case QWindowSystemInterfacePrivate::Mouse:
    case QWindowSystemInterfacePrivate::Wheel: {
        const auto* i = static_cast<const QWindowSystemInterfacePrivate::InputEvent*>(e);
        return i->nullWindow() ? QGuiApplication::focusWindow() : i->window.data();
    }
    case QWindowSystemInterfacePrivate::Close:
        return static_cast<const CloseEvent*>(e)->window.data();
    default:
        return nullptr;
    }
}

// The user's input a command holds (the rest goes by): a key, a button
// pressed or let go, the wheel, the window manager's close.
SystemEvent* copyOfInput(const SystemEvent* e)
{
    switch (e->type) {
    case QWindowSystemInterfacePrivate::Key:
        return new SystemKey(*static_cast<const SystemKey*>(e));
    case QWindowSystemInterfacePrivate::Mouse: {
        const auto* m = static_cast<const MouseEvent*>(e);
        return m->buttonType == QEvent::MouseMove ? nullptr : new MouseEvent(*m);
    }
    case QWindowSystemInterfacePrivate::Wheel:
        return new WheelEvent(*static_cast<const WheelEvent*>(e));
    case QWindowSystemInterfacePrivate::Close:
        return new CloseEvent(*static_cast<const CloseEvent*>(e));
    default:
        return nullptr;
    }
}

// The emergency key or button, and their releases: never held, never
// dropped.
bool goesBy(const SystemEvent* e)
{
    CommandHold& c = command();
    if (e->type == QWindowSystemInterfacePrivate::Key) {
        const auto* k = static_cast<const SystemKey*>(e);
        if (k->keyType != QEvent::KeyPress)
            return c.keysBy.erase(k->nativeScanCode) != 0;
        const auto& isIt = emergencyKey().isIt;
        if (!isIt || !isIt(widgetOf(windowOf(e)), k->key, k->modifiers, KeyMoment::Delivery))
            return false;
        c.keysBy.insert(k->nativeScanCode);
        return true;
    }
    if (e->type != QWindowSystemInterfacePrivate::Mouse)
        return false;
    const auto* m = static_cast<const MouseEvent*>(e);
    if (m->buttonType == QEvent::MouseButtonRelease && std::exchange(c.buttonBy, false))
        return true;
    if (m->buttonType != QEvent::MouseButtonPress || !emergencyButton())
        return false;
    QWidget* w = widgetOf(m->window.data());
    QWidget* at = w ? w->childAt(m->localPos.toPoint()) : nullptr;
    c.buttonBy = at && emergencyButton()(at);
    return c.buttonBy;
}

} // namespace

namespace {

void wakeTheLoop()
{
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(qApp->thread()))
        d->wakeUp();
}

// What the command held comes in, in its order, ahead of every event the
// window system has not handed over yet: the keys typed before an off go to
// `to` (the command's window; none: where they were typed), those after it
// to the window on top as they come in, the rest where it was made; what
// ran later runs at its place.
void letIn(QWidget* to)
{
    CommandHold& c = command();
    c.holding = false;
    std::vector<HeldInput> held = std::move(c.held);
    c.held.clear();
    for (auto h = held.rbegin(); h != held.rend(); ++h) {
        SystemEvent* e = h->event ? h->event.release() : new RunLater(std::move(h->later));
        if (e->type == QWindowSystemInterfacePrivate::Key) {
            if (h->afterTheOff)
                toTheTop().insert(e);
            else if (to)
                passing().emplace(e, to);
        }
        comingIn().insert(e);
        QWindowSystemInterfacePrivate::windowSystemEventQueue.prepend(e);
    }
    if (!held.empty())
        wakeTheLoop();
}

// The command's own code shows a window of the program: its step opened it.
class ShowWatch final : public QObject {
public:
    explicit ShowWatch(QObject* parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Show || !command().holding || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        const Qt::WindowType type = w->windowType();
        if (!w->isWindow() || type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen)
            return false;
        if (openedByTheCommand())
            letIn(w);
        return false;
    }

private:
    // Shown by the command's own code (its Show one delivery deeper), not
    // by what runs in its waits.
    static bool openedByTheCommand()
    {
        const int depth = eventDeliveryDepth();
        if (depth < 0 || command().depth < 0)
            return inUserStepHere();
        return depth == command().depth + 1;
    }
};

} // namespace

bool heldForTheCommand(const SystemEvent* e)
{
    CommandHold& c = command();
    if (comingIn().erase(e) != 0 || (!c.holding && c.jobs == 0))
        return false;
    std::unique_ptr<SystemEvent> copy(copyOfInput(e));
    if (!copy || goesBy(e))
        return false;
    if (c.jobs > 0)
        return true;
    const QWindow* h = windowOf(e);
    if (!h || !c.window || h != c.window->windowHandle())
        return false;
    c.held.push_back({std::move(copy), c.offCame, {}});
    return true;
}

bool typedAfterTheOff(const SystemEvent* e) { return toTheTop().erase(e) != 0; }

void watchTheCommandsWindow() { new ShowWatch(qApp); }

} // namespace vb::keys

namespace vb {

void keysMayComeIn()
{
    if (keys::keysAreHeld())
        QMetaObject::invokeMethod(
            qApp, [] { keys::passTheKeysIn(); }, Qt::QueuedConnection);
}

void setEmergencyButton(std::function<bool(const QWidget* widget)> isIt)
{
    keys::emergencyButton() = std::move(isIt);
}

CommandWaitsForItsWindow::CommandWaitsForItsWindow()
{
    keys::CommandHold& c = keys::command();
    if (c.scopes++ > 0)
        return;
    c.window = QApplication::activeWindow();
    c.holding = inUserStep() && c.window;
    c.depth = eventDeliveryDepth();
    c.offCame = false;
    // The window tests hold here: the command's input is read in its waits.
    if (c.holding)
        testHold("command-holds");
}

CommandWaitsForItsWindow::~CommandWaitsForItsWindow()
{
    keys::CommandHold& c = keys::command();
    if (--c.scopes == 0 && c.holding)
        keys::letIn(nullptr);
}

bool afterTheCommandsWindow(std::function<void()> later)
{
    keys::CommandHold& c = keys::command();
    if (!c.holding)
        return false;
    c.offCame = true;
    c.held.push_back({nullptr, true, std::move(later)});
    return true;
}

UserInputDropped::UserInputDropped() { ++keys::command().jobs; }

UserInputDropped::~UserInputDropped() { --keys::command().jobs; }

} // namespace vb
