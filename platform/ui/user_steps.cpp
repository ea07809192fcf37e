#include "platform/ui/user_steps.h"

#include "platform/ui/modal_rules.h"
#include "platform/ui/x11_link.h"
#include "platform/ui/x11_watch.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QEvent>

namespace vb {

namespace {

struct Steps {
    uint32_t inProgram = 0;
    unsigned count = 0;
    uint32_t pressWindow = 0;
    // Qt delivers a step's event now: the deliveries the application
    // object marks; without those, from its event until the event loop has
    // nothing more to do and waits.
    int deliveries = 0;
    bool marked = false;
    bool delivering = false;
    int scopes = 0;
};

Steps& steps()
{
    static Steps s;
    return s;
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
            steps().inProgram = e->data.data32[1];
        return false;
    }
};

bool stepEvent(const QObject* receiver, const QEvent* e)
{
    switch (e->type()) {
    // Qt tries a key's shortcuts before it delivers the key, with events of
    // its own making.
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        return true;
    // A button presses at Space's release.
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return e->spontaneous();
    // A button held down by the user's key or press runs its timer: the
    // click a mnemonic animates ends through it, as does the repeat of a
    // button held. The program never holds a button down itself.
    case QEvent::Timer: {
        const auto* b = qobject_cast<const QAbstractButton*>(receiver);
        return b && b->isDown();
    }
    default:
        return false;
    }
}

// Sees the step's event as Qt delivers it.
class Delivery final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (stepEvent(receiver, e))
            steps().delivering = true;
        return false;
    }
};

} // namespace

bool isUserStep(const ModalEvent& e)
{
    return e.kind == ModalEvent::Kind::Press || e.kind == ModalEvent::Kind::FramePress
           || e.kind == ModalEvent::Kind::Key;
}

void followUserSteps()
{
    static bool following = false;
    if (following || !qApp)
        return;
    following = true;
    watchX11([](const ModalEvent& e) {
        if (!isUserStep(e))
            return false;
        Steps& s = steps();
        ++s.count;
        s.pressWindow = e.kind == ModalEvent::Kind::Key ? 0 : e.window.id;
        if (e.kind != ModalEvent::Kind::FramePress || x11TopLevelWidget(e.window.id))
            s.inProgram = e.time;
        return false;
    });
    static CloseTime closes;
    qApp->installNativeEventFilter(&closes);
    qApp->installEventFilter(new Delivery(qApp));
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(qApp->thread()))
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, qApp, [] { steps().delivering = false; });
}

uint32_t userStepTime()
{
    followUserSteps();
    return steps().inProgram;
}

unsigned userActions()
{
    followUserSteps();
    return steps().count;
}

uint32_t lastPressWindow()
{
    followUserSteps();
    return steps().pressWindow;
}

bool inUserStep()
{
    followUserSteps();
    const Steps& s = steps();
    return s.scopes > 0 || (s.marked ? s.deliveries > 0 : s.delivering);
}

UserStepScope::UserStepScope() { ++steps().scopes; }
UserStepScope::~UserStepScope() { --steps().scopes; }

UserStepDelivery::UserStepDelivery(const QObject* receiver, const QEvent* e)
    : step_(stepEvent(receiver, e))
{
    steps().marked = true;
    if (step_)
        ++steps().deliveries;
}

UserStepDelivery::~UserStepDelivery()
{
    if (step_)
        --steps().deliveries;
}

} // namespace vb
