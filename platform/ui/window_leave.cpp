#include "platform/ui/window_leave.h"

#include "platform/ui/focus_move.h"
#include "platform/ui/modal_dialogs.h"
#include "platform/ui/user_steps.h"
#include "platform/ui/wm_state.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>

namespace vb {

namespace {

// Keys typed in a window waiting to leave go to the window that takes its
// keys (the window manager may not have moved the focus yet); a press on it
// does nothing more.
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
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            if (!to_)
                return true;
            auto* k = static_cast<QKeyEvent*>(e);
            QKeyEvent copy(k->type(), k->key(), k->modifiers(), k->nativeScanCode(), k->nativeVirtualKey(),
                           k->nativeModifiers(), k->text(), k->isAutoRepeat(), ushort(k->count()));
            QWidget* target = to_->focusWidget() ? to_->focusWidget() : to_.data();
            QCoreApplication::sendEvent(target, &copy);
            return true;
        }
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
        }
    }

private:
    const QWidget* leaving_;
    QPointer<QWidget> to_;
};

struct Leaver {
    // The window it was opened from.
    QPointer<QWidget> from;
    // The number of its wait for the window manager; 0 while it waits for
    // none.
    unsigned leaving = 0;
    QPointer<KeysOn> keysOn;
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
    if (!window || !to || !handTheKeysOn(window, to, userStepTime()))
        return false;
    static unsigned waits = 0;
    const unsigned wait = ++waits;
    Leaver& l = leaver(window);
    l.leaving = wait;
    delete l.keysOn.data();
    l.keysOn = new KeysOn(window, to);
    afterWindowManager(window, [window, wait, leave = std::move(leave)] {
        const auto it = leavers().find(window);
        if (it == leavers().end() || it->second.leaving != wait)
            return;
        it->second.leaving = 0;
        delete it->second.keysOn.data();
        leave();
    });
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
