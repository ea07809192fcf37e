#include "platform/ui/window_leave.h"

#include "platform/ui/focus_move.h"
#include "platform/ui/modal_dialogs.h"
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
#include <qpa/qwindowsysteminterface.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace vb {

namespace {

// Keys typed in a window waiting to leave go to the window that takes its
// keys (the window manager may not have moved the focus yet), each as the
// window system's key for that window: its shortcuts, the program's keys
// and its modality decide on it there. They come in once the program has
// handled all it had to do (the event loop is about to wait), or the window
// has left: the caller the leaving dialog answered goes on first, and what
// it set off, as it would have before the user's next key.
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
};

std::vector<PassedKey>& passedKeys()
{
    static std::vector<PassedKey> keys;
    return keys;
}

void passTheKeysIn()
{
    std::vector<PassedKey> keys = std::move(passedKeys());
    passedKeys().clear();
    for (const PassedKey& k : keys) {
        QWindow* h = k.to && k.to->isVisible() ? k.to->windowHandle() : nullptr;
        if (!h)
            continue;
        // Its shortcuts are tried where Qt's active window is: the window
        // the keys were typed for is that window, though the window manager
        // may not have said so yet.
        const QWidget* modal = QApplication::activeModalWidget();
        if (QApplication::activeWindow() != k.to && (!modal || modal == k.to))
            QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
                h, Qt::ActiveWindowFocusReason);
        QWindowSystemInterface::handleExtendedKeyEvent(h, k.time, k.type, k.key, k.modifiers, k.scan, k.virtualKey,
                                                       k.nativeModifiers, k.text, k.repeat, k.count);
    }
}

void passOn(QWidget* to, const QKeyEvent& k)
{
    if (!to)
        return;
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
    passedKeys().push_back({to, k.type(), k.key(), k.modifiers(), k.nativeScanCode(), k.nativeVirtualKey(),
                            k.nativeModifiers(), k.text(), k.isAutoRepeat(), ushort(k.count()), k.timestamp()});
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
            passOn(to_, *static_cast<QKeyEvent*>(e));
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

bool waitsToLeave(const QWidget* window)
{
    const auto it = leavers().find(window);
    return it != leavers().end() && it->second.leaving != 0;
}

} // namespace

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
    static unsigned waits = 0;
    const unsigned wait = ++waits;
    Leaver& l = leaver(window);
    l.leaving = wait;
    delete l.keysOn.data();
    l.keysOn = new KeysOn(window, to);
    const auto done = [window, wait, leave = std::move(leave)] {
        const auto it = leavers().find(window);
        if (it == leavers().end() || it->second.leaving != wait)
            return;
        it->second.leaving = 0;
        delete it->second.keysOn.data();
        const bool deleteAfter = it->second.deleteAfter;
        leave();
        passTheKeysIn();
        if (deleteAfter)
            window->deleteLater();
    };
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
    delete it->second.keysOn.data();
    return true;
}

} // namespace vb
