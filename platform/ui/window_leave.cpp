#include "platform/ui/window_leave.h"

#include "platform/test_hold.h"

#include "platform/ui/focus_move.h"
#include "platform/ui/key_owner.h"
#include "platform/ui/modal_dialogs.h"
#include "platform/ui/modal_show.h"
#include "platform/ui/user_steps.h"
#include "platform/ui/wm_state.h"
#include "platform/ui/x11_link.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace vb {

namespace {

// Keys typed in a window waiting to leave go to the window that takes its
// keys (the window manager may not have moved the focus yet), each as the
// window system's key for that window: its shortcuts, the program's keys
// and its modality decide on it there. They come in once the program has
// handled all it had to do (the event loop is about to wait), or the window
// has left, or a key typed after them reaches another of the program's
// windows: the caller the leaving dialog answered goes on first, and what
// it set off, as it would have before the user's next key. They come in
// ahead of every key the window system has not handed over yet, in the
// order typed, so that none typed later overtakes them.
struct PassedKey {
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
    // The dialog it was typed in while that dialog's wait still stood (its
    // caller has not gone on yet): held back until it has.
    QPointer<QWidget> heldBy;
};

std::vector<PassedKey>& passedKeys()
{
    static std::vector<PassedKey> keys;
    return keys;
}

using SystemEvent = QWindowSystemInterfacePrivate::WindowSystemEvent;
using SystemKey = QWindowSystemInterfacePrivate::KeyEvent;

// The keys passed in and not yet handed over, with the window each was
// typed for.
std::map<const SystemEvent*, QPointer<QWidget>>& passing()
{
    static std::map<const SystemEvent*, QPointer<QWidget>> keys;
    return keys;
}

bool waitsToLeave(const QWidget* window);
bool hasLeft(const QWidget* window);
QWidget* takerAfterLeaving(QWidget* window);

// The window that takes a passed key now: the window it was typed for while
// it is shown, not minimised, not leaving and no modal dialog blocks it;
// else the one that takes that window's keys (a modal dialog opened since,
// the main window). None where none is on the screen: the key goes nowhere.
QWidget* takerNow(QWidget* to)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (to && to->isVisible() && !(to->windowState() & Qt::WindowMinimized) && !waitsToLeave(to)
        && (!modal || modal == to || modal->isAncestorOf(to)))
        return to;
    return takerOfTheKeys(to, to);
}

// The first key held back: the dialog it was typed in is answered but its
// wait has not returned to the caller yet (the caller handles the answer
// first, as before the user's next key), and no other dialog has opened.
bool keysHeldBack()
{
    if (passedKeys().empty())
        return false;
    const QWidget* dialog = passedKeys().front().heldBy.data();
    if (!dialog || !inItsWait(dialog))
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == dialog;
}

void passTheKeysIn()
{
    if (keysHeldBack())
        return;
    std::vector<PassedKey> keys = std::move(passedKeys());
    passedKeys().clear();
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

// The program's window a key of the window system goes to: the popup open
// (Qt hands it every key), else the window it was typed in, shown or not;
// none for a window gone or one a modal dialog blocks.
QWidget* windowOfTheKey(const SystemKey& k)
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

// Hands the keys a leaving window held to the window that takes them as Qt
// takes them from its queue, and keeps every key typed after them behind
// them; asked by the owner of the keys for each key of the window system
// (key_owner.h), which decided the keys as they arrived.
bool heldKeyFirst(SystemKey* k)
{
    const auto it = passing().find(k);
    const bool passed = it != passing().end();
    QWidget* typedFor = passed ? it->second.data() : nullptr;
    if (passed)
        passing().erase(it);
    // A key the X server gave a window that has left the screen since (it
    // was typed before the X focus moved on): it goes where that window's
    // keys go, as a held one does.
    QWidget* window = windowOfTheKey(*k);
    const bool leftSince = !passed && window && hasLeft(window);
    if (leftSince)
        typedFor = takerAfterLeaving(window);
    if (passed || leftSince) {
        return aimKeyAt(k, takerNow(typedFor));
    }
    // A key typed after those a leaving window holds, in another window:
    // they go first, this one after them.
    if (!passedKeys().empty() && !(window && waitsToLeave(window))) {
        if (keysHeldBack()) {
            // Behind them, held back with them.
            PassedKey after = passedKeys().back();
            after.type = k->keyType;
            after.key = k->key;
            after.modifiers = k->modifiers;
            after.scan = k->nativeScanCode;
            after.virtualKey = k->nativeVirtualKey;
            after.nativeModifiers = k->nativeModifiers;
            after.text = k->unicode;
            after.repeat = k->repeat;
            after.count = k->repeatCount;
            after.time = k->timestamp;
            passedKeys().push_back(after);
            return true;
        }
        QWindowSystemInterfacePrivate::windowSystemEventQueue.prepend(new SystemKey(*k));
        passTheKeysIn();
        return true;
    }
    return false;
}

void lookFirst()
{
    static bool set = false;
    if (!set) {
        setHeldKeys([](void* k) { return heldKeyFirst(static_cast<SystemKey*>(k)); });
        set = true;
    }
}

void passOn(QWidget* to, const QWidget* leaving, const QKeyEvent& k)
{
    if (!to)
        return;
    lookFirst();
    static bool following = false;
    if (!following) {
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(qApp->thread())) {
            QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, qApp, [] {
                if (!passedKeys().empty())
                    passTheKeysIn();
            });
            following = true;
        }
    }
    QWidget* heldBy = inItsWait(leaving) ? const_cast<QWidget*>(leaving) : nullptr;
    passedKeys().push_back({to, k.type(), k.key(), k.modifiers(), k.nativeScanCode(), k.nativeVirtualKey(),
                            k.nativeModifiers(), k.text(), k.isAutoRepeat(), ushort(k.count()), k.timestamp(),
                            heldBy});
    if (!following)
        passTheKeysIn();
}

// The leaving window takes no command: no key, press, wheel or context menu
// acts on it, nor its mnemonics.
class KeysOn final : public QObject {
public:
    KeysOn(QWidget* leaving, QWidget* to)
        : QObject(leaving)
        , leaving_(leaving)
        , to_(to)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->window() != leaving_)
            return false;
        switch (e->type()) {
        case QEvent::ShortcutOverride:
            // No shortcut is tried here: the key is passed on whole.
            e->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            passOn(to_, leaving_, *static_cast<QKeyEvent*>(e));
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }

private:
    const QWidget* leaving_;
    QPointer<QWidget> to_;
};

// How long a window waits for the window manager's answer before it leaves
// anyway (one that has stopped answering, or is held up): the keys are
// asked for already, and a wait without end would keep its caller waiting.
constexpr int answerBoundMs = 1000;

struct Leaver {
    // The window it was opened from.
    QPointer<QWidget> from;
    // The number of its wait for the window manager; 0 while it waits for
    // none.
    unsigned leaving = 0;
    QPointer<KeysOn> keysOn;
    // What it does once the window manager has answered.
    std::function<void()> left;
    // Its owner let it go: deleted once it has left.
    bool deleteAfter = false;
};

std::map<const QWidget*, Leaver>& leavers()
{
    static std::map<const QWidget*, Leaver> m;
    return m;
}

Leaver& leaver(QWidget* window)
{
    const auto [it, made] = leavers().try_emplace(window);
    if (made)
        QObject::connect(window, &QObject::destroyed, [window] { leavers().erase(window); });
    return it->second;
}

// The window has left the screen the leave's way, and is not back.
bool hasLeft(const QWidget* window)
{
    const auto it = leavers().find(window);
    return it != leavers().end() && it->second.leaving == 0 && !window->isVisible();
}

QWidget* takerAfterLeaving(QWidget* window)
{
    const auto it = leavers().find(window);
    return takerOfTheKeys(window, it != leavers().end() ? it->second.from.data() : nullptr);
}

bool waitsToLeave(const QWidget* window)
{
    const auto it = leavers().find(window);
    return it != leavers().end() && it->second.leaving != 0;
}

} // namespace

void keysMayComeIn()
{
    if (!passedKeys().empty())
        QMetaObject::invokeMethod(
            qApp, [] { passTheKeysIn(); }, Qt::QueuedConnection);
}

void dropHeldKeys()
{
    passedKeys().clear();
    // Copies: each call ends its wait, and the wait's own copy with it.
    std::vector<std::function<void()>> left;
    for (const auto& [window, l] : leavers())
        if (l.leaving != 0 && l.left)
            left.push_back(l.left);
    for (const auto& leave : left)
        leave();
}

QWidget* takerOfTheKeys(const QWidget* leaving, QWidget* from)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && (!modal->isVisible() || modal == leaving))
        modal = nullptr;
    // A window the open dialog blocks takes no keys, nor does one leaving.
    const auto free = [&](const QWidget* w) {
        return w && w != leaving && w->isVisible() && !(w->windowState() & Qt::WindowMinimized) && !waitsToLeave(w)
               && (!modal || w == modal || modal->isAncestorOf(w));
    };
    if (free(from))
        return from;
    if (free(modal))
        return modal;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (qobject_cast<QMainWindow*>(w) && free(w))
            return w;
    return nullptr;
}

void noteOpenedFrom(QWidget* window)
{
    if (!window)
        return;
    followUserSteps();
    QWidget* active = QApplication::activeWindow();
    leaver(window).from = active != window ? active : nullptr;
}

bool leaveHandingOn(QWidget* window, QWidget* to, std::function<void()> leave)
{
    // At the user's step, its time; a window the program closes by itself
    // asks with the server's time now (the user's last step may be older
    // than their turn to the window since, and be refused).
    const uint32_t time = inUserStep() ? userStepTime() : x11ServerTime();
    if (!window || !to || !handTheKeysOn(window, to, time))
        return false;
    lookFirst();
    // The X focus goes on in this step, with its time (asked once the
    // window manager was: the user is still in the leaving window for it):
    // keys typed from now on reach the taking window whatever the window
    // manager does meanwhile.
    giveTheXFocusAtClose(window, to);
    static unsigned waits = 0;
    const unsigned wait = ++waits;
    Leaver& l = leaver(window);
    l.leaving = wait;
    delete l.keysOn.data();
    l.keysOn = new KeysOn(window, to);
    const auto done = [window, to = QPointer<QWidget>(to), wait, leave = std::move(leave)] {
        const auto it = leavers().find(window);
        if (it == leavers().end() || it->second.leaving != wait)
            return;
        it->second.leaving = 0;
        it->second.left = nullptr;
        delete it->second.keysOn.data();
        const bool deleteAfter = it->second.deleteAfter;
        leave();
        // The keys it held come in after its caller has gone on (a dialog's
        // answer is handled first, as before the user's next key): from a
        // later pass of the event loop, never the one that saw the window
        // manager's answer inside the dialog's own wait.
        QMetaObject::invokeMethod(
            qApp, [] { passTheKeysIn(); }, Qt::QueuedConnection);
        if (deleteAfter)
            window->deleteLater();
    };
    l.left = done;
    afterWindowManager(window, done);
    QTimer::singleShot(answerBoundMs, window, done);
    return true;
}

void leaveScreen(QWidget* window)
{
    if (!window || waitsToLeave(window))
        return;
    if (window->isModal()) {
        leaveModal(window, [window] { window->setVisible(false); });
        return;
    }
    const auto it = leavers().find(window);
    QWidget* from = it != leavers().end() ? it->second.from.data() : nullptr;
    QWidget* to = window->isVisible() ? takerOfTheKeys(window, from) : nullptr;
    if (!leaveHandingOn(window, to, [window] { window->setVisible(false); }))
        window->setVisible(false);
}

bool leavingScreen(const QWidget* window) { return waitsToLeave(window); }


void deleteWhenLeft(QWidget* window)
{
    if (!window)
        return;
    // The window tests hold here: the window gone, its X window too.
    QObject::connect(window, &QObject::destroyed, [] {
        if (xcb_connection_t* c = x11Connection())
            xcb_flush(c);
        testHold("window-gone");
    });
    if (waitsToLeave(window))
        leaver(window).deleteAfter = true;
    else
        delete window;
}

bool stayOnScreen(QWidget* window)
{
    const auto it = leavers().find(window);
    if (it == leavers().end() || it->second.leaving == 0)
        return false;
    it->second.leaving = 0;
    it->second.left = nullptr;
    delete it->second.keysOn.data();
    return true;
}

} // namespace vb
