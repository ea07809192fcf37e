#include "platform/ui/window_leave.h"

#include "platform/ui/focus_move.h"
#include "platform/ui/wm_state.h"
#include "platform/ui/x11_link.h"
#include "platform/ui/x11_watch.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <map>

namespace vb {

namespace {

struct Leaver {
    // The window it was opened from.
    QPointer<QWidget> from;
    // The number of its wait for the window manager; 0 while it waits for
    // none.
    unsigned leaving = 0;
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

// The X server's time of the user's last step in the program, in its order:
// a key or a press in one of its windows, a press on the frame of one, the
// window manager's close of one (ICCCM's WM_DELETE_WINDOW carries it).
uint32_t& userStep()
{
    static uint32_t time = 0;
    return time;
}

class CloseTime final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || !message)
            return false;
        const auto* e = static_cast<const xcb_client_message_event_t*>(message);
        if ((e->response_type & 0x7F) == XCB_CLIENT_MESSAGE && e->format == 32
            && e->type == x11Atom("WM_PROTOCOLS") && e->data.data32[0] == x11Atom("WM_DELETE_WINDOW"))
            userStep() = e->data.data32[1];
        return false;
    }
};

void followUserSteps()
{
    static bool following = false;
    if (following || !qApp)
        return;
    following = true;
    watchX11([](const ModalEvent& e) {
        if (e.kind == ModalEvent::Kind::Press || e.kind == ModalEvent::Kind::Key
            || (e.kind == ModalEvent::Kind::FramePress && x11TopLevelWidget(e.window.id)))
            userStep() = e.time;
        return false;
    });
    static CloseTime closes;
    qApp->installNativeEventFilter(&closes);
}

} // namespace

uint32_t userStepTime()
{
    followUserSteps();
    return userStep();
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

void leaveScreen(QWidget* window)
{
    if (!window || waitsToLeave(window))
        return;
    const auto it = leavers().find(window);
    QWidget* from = it != leavers().end() ? it->second.from.data() : nullptr;
    QWidget* to = window->isVisible() && !window->isModal() ? takerOfTheKeys(window, from) : nullptr;
    if (!to || !handTheKeysOn(window, to, userStepTime())) {
        window->setVisible(false);
        return;
    }
    static unsigned waits = 0;
    const unsigned wait = ++waits;
    leaver(window).leaving = wait;
    afterWindowManager(window, [window, wait] {
        const auto it = leavers().find(window);
        if (it == leavers().end() || it->second.leaving != wait)
            return;
        it->second.leaving = 0;
        window->setVisible(false);
    });
}

bool stayOnScreen(QWidget* window)
{
    const auto it = leavers().find(window);
    if (it == leavers().end() || it->second.leaving == 0)
        return false;
    it->second.leaving = 0;
    return true;
}

} // namespace vb
