#include "platform/ui/window_leave.h"

#include "platform/ui/focus_move.h"
#include "platform/ui/key_owner.h"
#include "platform/ui/modal_dialogs.h"
#include "platform/ui/user_steps.h"
#include "platform/ui/wm_state.h"
#include "platform/ui/x11_link.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace vb {

namespace {

// The leaving window takes no command: no press, wheel or context menu acts
// on it. Its keys are the key owner's (key_owner.h): they never reach it.
class NoCommands final : public QObject {
public:
    explicit NoCommands(QWidget* leaving)
        : QObject(leaving)
        , leaving_(leaving)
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
    QPointer<NoCommands> noCommands;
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

bool waitsToLeave(const QWidget* window)
{
    const auto it = leavers().find(window);
    return it != leavers().end() && it->second.leaving != 0;
}

} // namespace

void leaveAllNow()
{
    // Copies: each call ends its wait, and the wait's own copy with it.
    std::vector<std::function<void()>> left;
    for (const auto& [window, l] : leavers())
        if (l.leaving != 0 && l.left)
            left.push_back(l.left);
    for (const auto& leave : left)
        leave();
}

bool hasLeft(const QWidget* window) { return window && !window->isVisible() && !waitsToLeave(window); }

QWidget* openedFromWindow(const QWidget* window)
{
    const auto it = leavers().find(window);
    return it != leavers().end() ? it->second.from.data() : nullptr;
}

QWidget* takerInsteadOf(const QWidget* window) { return takerOfTheKeys(window, openedFromWindow(window)); }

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
    // The X focus goes on in this step, with its time (asked once the
    // window manager was: the user is still in the leaving window for it).
    // The window manager hears of that move before the window leaves, so it
    // leaves now: keys typed from now on reach the taking window whatever
    // the window manager does meanwhile, held, slow or not at all.
    if (giveTheXFocusAtClose(window, to))
        return false;
    // Else the window manager moves the keys: the window leaves once it has
    // handled that (one that ends answers all it was asked), or once it has
    // kept the program waiting too long.
    static unsigned waits = 0;
    const unsigned wait = ++waits;
    Leaver& l = leaver(window);
    l.leaving = wait;
    delete l.noCommands.data();
    l.noCommands = new NoCommands(window);
    const auto done = [window, wait, leave = std::move(leave)] {
        const auto it = leavers().find(window);
        if (it == leavers().end() || it->second.leaving != wait)
            return;
        it->second.leaving = 0;
        it->second.left = nullptr;
        delete it->second.noCommands.data();
        const bool deleteAfter = it->second.deleteAfter;
        leave();
        // The keys typed for it come in after its caller has gone on (a
        // dialog's answer is handled first, as before the user's next key):
        // from a later pass of the event loop, never the one that saw the
        // window manager's answer inside the dialog's own wait.
        keysMayComeIn();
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
    QWidget* to = window->isVisible() ? takerInsteadOf(window) : nullptr;
    if (!leaveHandingOn(window, to, [window] { window->setVisible(false); }))
        window->setVisible(false);
}

bool leavingScreen(const QWidget* window) { return waitsToLeave(window); }

void deleteWhenLeft(QWidget* window)
{
    if (!window)
        return;
    // The window tests hold here: the window gone, its X window too.
    QObject::connect(window, &QObject::destroyed, [] { x11TestHold("window-gone"); });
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
    delete it->second.noCommands.data();
    return true;
}

} // namespace vb
