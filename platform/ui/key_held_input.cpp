#include "platform/ui/key_owner.h"

#include "platform/ui/key_owner_parts.h"
#include "platform/ui/modal_show.h"
#include "platform/ui/window_leave.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <qpa/qwindowsysteminterface_p.h>

#include <map>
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

} // namespace vb::keys

namespace vb {

void keysMayComeIn()
{
    if (keys::keysAreHeld())
        QMetaObject::invokeMethod(
            qApp, [] { keys::passTheKeysIn(); }, Qt::QueuedConnection);
}

} // namespace vb
