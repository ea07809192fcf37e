#include "platform/ui/user_steps.h"

#include "platform/ui/key_owner.h"
#include "platform/ui/modal_rules.h"
#include "platform/ui/x11_link.h"
#include "platform/ui/x11_watch.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QThread>

#include <set>
#include <vector>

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
    // The event loop level each step's delivery or scope began at, the
    // innermost last.
    std::vector<int> levels;
    bool marked = false;
    bool delivering = false;
    int scopes = 0;
    // The user pressed outside the program after their last step in it;
    // and has pressed a key since (the window manager's Alt+Tab among
    // them), the first at that time; and the X focus has been out of the
    // program since (the window manager has moved it at that press).
    bool outside = false;
    bool keySinceOutside = false;
    uint32_t keyTime = 0;
    bool awaySinceOutside = false;
    // The X focus is in one of the program's windows, by the focus events
    // in their order.
    bool focusInProgram = false;
    // Who follows the steps anywhere from a moment on.
    std::set<StepsFromNow*> following;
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
            && e->type == x11Atom("WM_PROTOCOLS") && e->data.data32[0] == x11Atom("WM_DELETE_WINDOW")) {
            steps().inProgram = e->data.data32[1];
            steps().outside = false;
        }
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
    // The window manager's close, at the user's key or click on its frame.
    case QEvent::Close:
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

// A step anywhere on the display: each that follows from a moment on
// notes its time if it is the first.
void steppedAnywhere(uint32_t time)
{
    for (StepsFromNow* f : steps().following)
        f->stepped(time);
}

// The press's window (a frame, a window no window manager frames, a popup)
// is one of the program's.
bool pressedInProgram(uint32_t window)
{
    return window && (x11TopLevelWidget(window) || x11ProgramWindowInFrame(window));
}

// The X focus moves into or out of one of the program's windows (no keyboard
// grab starting or ending on it).
bool focusMoved(const ModalEvent& e, ModalEvent::Kind kind)
{
    using M = ModalEvent::FocusMode;
    return e.kind == kind && (e.mode == M::Normal || e.mode == M::WhileGrabbed) && e.window.id
           && x11TopLevelWidget(e.window.id);
}

// After a press outside, the window manager gives one of the program's
// windows the focus by a decision of its own after that press: after a key
// of the user's (its Alt+Tab; its WM_TAKE_FOCUS, where the window takes
// none of itself, not older than that key), or once the focus was out of
// the program since (the window manager handled the press; it passes the
// focus on as another program's window goes).
bool backInProgram(const ModalEvent& e, const Steps& s)
{
    using K = ModalEvent::Kind;
    if (e.kind == K::TakeFocus)
        return s.keySinceOutside && e.time != 0 && int32_t(e.time - s.keyTime) >= 0 && e.window.id
               && x11TopLevelWidget(e.window.id);
    if (e.kind != K::FocusIn || !e.window.id || !x11TopLevelWidget(e.window.id))
        return false;
    return s.keySinceOutside || (s.awaySinceOutside && focusMoved(e, K::FocusIn));
}

// A task bar, a pager or a user's tool asks the window manager to activate
// one of the program's windows (EWMH's source 2, or 0 of an old client; the
// program's own requests say 1): the user's turn to it.
bool askedByTheUser(const ModalEvent& e)
{
    constexpr uint32_t fromAnApplication = 1;
    return e.kind == ModalEvent::Kind::ActivationAsked && e.source != fromAnApplication && e.window.id
           && x11TopLevelWidget(e.window.id);
}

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
    // The keys are heard where they arrive, as they are decided.
    ownTheKeys();
    watchX11([](const ModalEvent& e) {
        Steps& s = steps();
        if (!isUserStep(e)) {
            if (s.outside && (backInProgram(e, s) || askedByTheUser(e)))
                s.outside = false;
            if (focusMoved(e, ModalEvent::Kind::FocusIn))
                s.focusInProgram = true;
            if (focusMoved(e, ModalEvent::Kind::FocusOut)) {
                s.focusInProgram = false;
                s.awaySinceOutside = s.outside;
            }
            return false;
        }
        ++s.count;
        s.pressWindow = e.kind == ModalEvent::Kind::Key ? 0 : e.window.id;
        if (e.kind != ModalEvent::Kind::FramePress || x11TopLevelWidget(e.window.id))
            s.inProgram = e.time;
        if (e.kind != ModalEvent::Kind::FramePress) {
            s.outside = false;
            return false;
        }
        // The raw press, seen before the window manager handles it: in the
        // program or outside it.
        if (pressedInProgram(e.window.id)) {
            s.outside = false;
        } else {
            s.outside = true;
            s.keySinceOutside = false;
            s.awaySinceOutside = !s.focusInProgram;
        }
        steppedAnywhere(e.time);
        return false;
    });
    watchX11Keys([](uint32_t time) {
        Steps& s = steps();
        if (s.outside && !s.keySinceOutside) {
            s.keySinceOutside = true;
            s.keyTime = time;
        }
        steppedAnywhere(time);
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

bool pressedOutside()
{
    followUserSteps();
    // Where none runs, nobody moves the focus at a press: it stays where it
    // was until the program moves it.
    return steps().outside && x11WindowManagerRuns();
}

StepsFromNow::StepsFromNow(uint32_t since)
    : since_(since)
{
    followUserSteps();
    steps().following.insert(this);
}

StepsFromNow::~StepsFromNow() { steps().following.erase(this); }

void StepsFromNow::stepped(uint32_t time)
{
    // One the X server had before the moment, read only now, is none.
    if (!any_ && (since_ == 0 || int32_t(time - since_) >= 0)) {
        any_ = true;
        first_ = time;
    }
}

bool inUserStep()
{
    followUserSteps();
    const Steps& s = steps();
    return s.scopes > 0 || (s.marked ? s.deliveries > 0 : s.delivering);
}

bool inUserStepHere()
{
    followUserSteps();
    const Steps& s = steps();
    const QThread* t = QThread::currentThread();
    if (!s.levels.empty() && s.levels.back() == t->loopLevel())
        return true;
    return !s.marked && s.delivering;
}

UserStepScope::UserStepScope()
{
    ++steps().scopes;
    steps().levels.push_back(QThread::currentThread()->loopLevel());
}
UserStepScope::~UserStepScope()
{
    --steps().scopes;
    steps().levels.pop_back();
}

UserStepDelivery::UserStepDelivery(const QObject* receiver, const QEvent* e)
    : step_(stepEvent(receiver, e))
{
    steps().marked = true;
    if (step_) {
        ++steps().deliveries;
        steps().levels.push_back(QThread::currentThread()->loopLevel());
    }
}

UserStepDelivery::~UserStepDelivery()
{
    if (step_) {
        --steps().deliveries;
        steps().levels.pop_back();
    }
}

} // namespace vb
