#include "platform/ui/modal_dialogs.h"

#include "platform/test_hold.h"
#include "platform/ui/focus_move.h"
#include "platform/ui/focus_place.h"
#include "platform/ui/key_owner.h"
#include "platform/ui/modal_rules.h"
#include "platform/ui/user_steps.h"
#include "platform/ui/window_leave.h"
#include "platform/ui/window_show.h"
#include "platform/ui/wm_state.h"
#include "platform/ui/x11_keys.h"
#include "platform/ui/x11_link.h"
#include "platform/ui/x11_watch.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vb {

namespace {

using K = ModalEvent::Kind;
using A = ModalAction::Kind;

// Marks a dialog kept on top because the program shows a window kept on
// top, not for a reason of its own (a system-modal box): only such a state
// is taken away again.
const char* const onTopWithTheProgram = "vbOnTopWithTheProgram";
// Marks a modal dialog that has stopped blocking and waits to leave.
const char* const leavesNow = "vbModalLeavesNow";

bool isModal(const QWidget* w) { return w && w->isWindow() && w->windowModality() != Qt::NonModal; }

QWidget* openModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

// The id of the widget's window, where the window system has made it
// (asking a widget without one would make it).
uint32_t idOf(const QWidget* w)
{
    const QWindow* h = w ? w->windowHandle() : nullptr;
    return h && h->handle() ? uint32_t(h->winId()) : 0;
}

QWidget* widgetOf(uint32_t id) { return id ? x11TopLevelWidget(id) : nullptr; }

bool onTheScreen(const QWidget* w)
{
    return w && w->isVisible() && !(w->windowState() & Qt::WindowMinimized) && !x11Iconic(w);
}

// Once a window exists, its flags are those of its window: a dialog on the
// screen gets and loses the state there only.
bool keptOnTop(const QWidget* w)
{
    if (const QWindow* h = w->windowHandle())
        return h->flags() & Qt::WindowStaysOnTopHint;
    return w->windowFlags() & Qt::WindowStaysOnTopHint;
}

// A window of the dialog's own: one inside it (its menus, its own dialogs),
// or a top-level window the program made transient for it (the help opened
// from it), which Qt's modality lets the user use while the dialog waits.
bool ownWindow(const QWidget* w, const QWidget* modal)
{
    if (modal->isAncestorOf(w))
        return true;
    const QWindow* dialog = modal->windowHandle();
    // The bound only guards a broken chain.
    const QWindow* h = w->windowHandle();
    for (int depth = 0; dialog && h && depth < 16; ++depth) {
        h = h->transientParent();
        if (h == dialog)
            return true;
    }
    return false;
}

// A window that stands beside the modal dialog and can cover it: not the
// dialog, nor a window of its own.
bool besideModal(const QWidget* w, const QWidget* modal)
{
    return w && w->isWindow() && w != modal && !ownWindow(w, modal) && w->windowType() != Qt::Popup
           && w->windowType() != Qt::ToolTip;
}

bool programKeepsAWindowOnTop(const QWidget* modal)
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (const QWidget* w : windows)
        if (besideModal(w, modal) && w->isVisible() && !(w->windowState() & Qt::WindowMinimized) && keptOnTop(w))
            return true;
    return false;
}

void setOnTop(QWidget* modal, bool on)
{
    if (QWindow* h = modal->windowHandle())
        h->setFlags(on ? h->flags() | Qt::WindowStaysOnTopHint : h->flags() & ~Qt::WindowStaysOnTopHint);
    else
        modal->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    modal->setProperty(onTopWithTheProgram, on);
}

// Kept on top while, and only while, the program shows a window kept on
// top: a window manager stacks such a window above every other, whenever
// that was raised, and a dialog without the state would stand under it. A
// dialog about to open gets the flag on the widget (its window is made with
// it); a dialog on the screen gets it from the window system only, so that
// it is neither made anew nor hidden (a hidden modal dialog would end).
void matchTheProgramsTop(QWidget* modal)
{
    const bool wanted = programKeepsAWindowOnTop(modal);
    if (wanted && !keptOnTop(modal))
        setOnTop(modal, true);
    else if (!wanted && modal->property(onTopWithTheProgram).toBool())
        setOnTop(modal, false);
}

// The window active as a dialog opens: Qt's; or, when Qt has none (the
// command hid or showed windows before its first dialog, and Qt has not
// heard the window system since), the program's window the X server has
// the focus in.
QWidget* activeWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const std::optional<uint32_t> focus = x11InputFocus();
    QWidget* w = focus ? x11TopLevelWidget(*focus) : nullptr;
    return w && w->isVisible() ? w : nullptr;
}

// Qt's focus is on the dialog, on a window of its own, or on none. A popup
// is the dialog's while it is open (only the active window opens one): the
// list of names its file name field shows as the user types has no parent.
bool focusWithModal(const QWidget* modal)
{
    const QWindow* focus = QGuiApplication::focusWindow();
    if (!focus || focus == modal->windowHandle() || focus->type() == Qt::Popup)
        return true;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (const QWidget* w : windows)
        if (w->windowHandle() == focus)
            return ownWindow(w, modal);
    return false;
}

// Where the user is, by the X keyboard focus now; Unknown where it is on
// no window of either.
ModalEvent::UserIn userInByTheFocus()
{
    switch (xFocusPlace().kind) {
    case FocusPlace::Kind::Program: return ModalEvent::UserIn::Program;
    case FocusPlace::Kind::OtherProgram: return ModalEvent::UserIn::OtherProgram;
    case FocusPlace::Kind::Neither: break;
    }
    return ModalEvent::UserIn::Unknown;
}

class ModalDialogs : public QObject {
public:
    explicit ModalDialogs(QObject* parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
        if (const QByteArray trace = qgetenv("KVL_MODAL_TRACE"); !trace.isEmpty()) {
            trace_ = std::make_unique<QFile>(QString::fromLocal8Bit(trace));
            if (!trace_->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
                trace_.reset();
        }
        timeMark_ = x11Atom("_VB_HAND_BACK_TIME");
        // Where the user is and their last step are followed from the
        // start: the first dialog asks for both.
        followActivation();
        followUserSteps();
        lastActive_ = QApplication::activeWindow();
        watchX11([this](const ModalEvent& e) { return seen(e); });
        // What the window manager names active before its first report,
        // read once as the watch starts: the first dialog may come while the
        // user is in another program.
        if (const std::optional<uint32_t> named = x11ActiveWindow(); named && *named)
            take({K::ActiveNamed, {*named, roleOf(*named)}});
    }

    QWidget* takingTheKeysOf(uint32_t xWindow) const
    {
        QWidget* modal = openModal();
        return modal && modal->isVisible() && roleOf(xWindow) == WindowRole::Blocked
                       && rules_.keysGoToTheDialog(xWindow)
                   ? modal
                   : nullptr;
    }

    // As the rules bring a dialog back, once the key's event is handled.
    void focusToTheDialog(QWidget* modal)
    {
        const ModalAction a{A::BringBack, idOf(modal)};
        QTimer::singleShot(0, this, [this, a] { toFront(a); });
    }

    // Decided as the dialog about to open maps, where the user is (the X
    // focus first). The dialog's Opened carries the X focus's answer.
    bool userAway()
    {
        decided_ = userInByTheFocus();
        return userPlace().kind == FocusPlace::Kind::OtherProgram;
    }

    // A modal dialog closed by the program or the user leaves: it stops
    // blocking first, the rules take its close, and the window that takes
    // its keys gets them before it leaves the screen (the window manager
    // would hand them to another program as it goes).
    void leave(QWidget* modal, std::function<void()> answered)
    {
        QWindow* h = modal->windowHandle();
        if (modal->property(leavesNow).toBool())
            return;
        // The window tests hold here: its answer handled, and once it has
        // left the screen (as the X server has it).
        testHold("dialog-answered");
        const auto hide = [answered = std::move(answered)] {
            answered();
            x11TestHold("dialog-left");
        };
        if (!h || !h->handle() || !modal->isVisible() || !x11Connection()) {
            hide();
            return;
        }
        QGuiApplicationPrivate::hideModalWindow(h);
        // Over another modal dialog it is that dialog's own window until it
        // has left: neither Qt nor the rules treat it as a window the dialog
        // under it blocks, so a key typed meanwhile is passed on to that
        // dialog, not dropped.
        if (QWidget* under = openModal(); under && under != modal) {
            h->setTransientParent(under->windowHandle());
            QGuiApplicationPrivate::updateBlockedStatus(h);
        }
        modal->setProperty(leavesNow, true);
        QWidget* to = closed(modal);
        if (!leaveHandingOn(modal, to, hide))
            hide();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow())
            return false;
        // Where no X server tells the user's turn and the window manager's
        // states, the window system's events are all there is.
        const bool qtAlone = !x11Connection();
        switch (e->type()) {
        case QEvent::Show:
            if (isModal(w) && !e->spontaneous())
                opened(w);
            else if (qtAlone && e->spontaneous())
                qtSaw(K::Restored, w);
            if (keptOnTop(w))
                qtSaw(K::OnTopChanged, w);
            break;
        case QEvent::Hide:
            // The window tests hold here: a popup (a menu, a completer's
            // list) has let the keyboard go and left the screen.
            if (w->windowType() == Qt::Popup && !e->spontaneous())
                x11TestHold("popup-hidden");
            if (isModal(w) && !e->spontaneous()) {
                // Its close was taken as it began to leave.
                if (w->property(leavesNow).toBool())
                    w->setProperty(leavesNow, QVariant());
                else
                    closed(w);
                break;
            }
            if (!e->spontaneous())
                qtSaw(K::Hidden, w);
            if (keptOnTop(w))
                qtSaw(K::OnTopChanged, w);
            break;
        case QEvent::WindowStateChange: {
            const bool minimised = w->windowState() & Qt::WindowMinimized;
            if (minimised)
                qtSaw(K::Hidden, w);
            if (qtAlone && isModal(w))
                qtSaw(minimised ? K::Iconic : K::Normal, w);
            else if (qtAlone && e->spontaneous() && !minimised)
                qtSaw(K::Restored, w);
            if (keptOnTop(w))
                qtSaw(K::OnTopChanged, w);
            break;
        }
        case QEvent::WindowActivate:
            lastActive_ = w;
            qtSaw(K::Activated, w);
            if (qtAlone && e->spontaneous())
                qtSaw(K::Restored, w);
            break;
        default:
            break;
        }
        return false;
    }

private:
    WindowRole roleOf(const QWidget* w) const
    {
        const QWidget* modal = openModal();
        if (!modal)
            return WindowRole::Program;
        return besideModal(w, modal) ? WindowRole::Blocked : WindowRole::Dialog;
    }

    WindowRef refOf(const QWidget* w) const { return {idOf(w), w ? roleOf(w) : WindowRole::None}; }

    WindowRole roleOf(uint32_t id) const
    {
        if (const QWidget* w = widgetOf(id))
            return roleOf(w);
        return x11AnotherProgramsWindow(id) ? WindowRole::OtherProgram : WindowRole::None;
    }

    // From the window watch, in the X server's order.
    bool seen(ModalEvent e)
    {
        if (e.kind == K::TimeCame && e.window.id && timeMark_ != XCB_ATOM_NONE) {
            xcb_connection_t* c = x11Connection();
            xcb_delete_property(c, e.window.id, timeMark_);
            xcb_flush(c);
        }
        // Which program the window manager names active is followed always:
        // a dialog that opens or closes decides by it.
        if (!rules_.dialogOpen() && !rules_.owesFocus() && e.kind != K::ActiveNamed)
            return false;
        switch (e.kind) {
        case K::ClientListChanged:
            for (const uint32_t dialog : rules_.releasedDialogs())
                if (!x11Listed(dialog))
                    take({K::Unlisted, {dialog}, e.time});
            return false;
        case K::FramePress:
            e.window.id = x11ProgramWindowInFrame(e.window.id);
            e.window.role = e.window.id ? roleOf(e.window.id) : WindowRole::None;
            break;
        case K::Unmapped:
            // The frame of one of the program's windows (minimised by an
            // animation that ends late, or the window hidden) is that window.
            if (const uint32_t framed = x11ProgramWindowInFrame(e.window.id))
                e.window.id = framed;
            e.window.role = roleOf(e.window.id);
            break;
        case K::Key:
            // The program's own key, used up where it arrived.
            if (e.key.taken)
                return true;
            e.window.role = roleOf(e.window.id);
            if (e.window.role == WindowRole::Blocked)
                e.key.modifier = x11ModifierKey(e.key.code);
            break;
        case K::FocusOut:
            e.window.role = roleOf(e.window.id);
            if (e.window.role == WindowRole::Blocked) {
                take(e);
                focusLeftBlocked(e.window.id);
                return true;
            }
            return take(e);
        case K::TimeCame: {
            QWidget* to = widgetOf(e.window.id);
            const QWidget* open = openModal();
            e.window.role = to ? roleOf(to) : WindowRole::None;
            e.timeCame.focusThere = x11InputFocus() == std::optional<uint32_t>(e.window.id);
            e.timeCame.noOtherDialog = !open || open == to;
            e.timeCame.shown = onTheScreen(to);
            break;
        }
        default:
            e.window.role = roleOf(e.window.id);
            break;
        }
        return take(e);
    }

    // The focus left a window the dialog blocks (for another program, or for
    // the dialog). Qt would ask the window manager to activate the dialog
    // then, with the latest time it has heard, later than a click into
    // another program the focus left for: the dialog would take the keys
    // from there. The rules decide instead (a turn to a blocked window
    // brings the dialog back); Qt only learns that the window has lost the
    // focus.
    void focusLeftBlocked(uint32_t id)
    {
        const QWidget* w = widgetOf(id);
        QWindow* h = w ? w->windowHandle() : nullptr;
        if (h && QGuiApplication::focusWindow() == h)
            QWindowSystemInterface::handleWindowActivated(nullptr, Qt::ActiveWindowFocusReason);
    }

    void qtSaw(K kind, const QWidget* w)
    {
        if (rules_.dialogOpen() || rules_.owesFocus())
            take({kind, refOf(w)});
    }

    void opened(QWidget* modal)
    {
        // A modal dialog blocks the whole program, so it is transient for
        // the program's group, not for one window: a window manager raises
        // a dialog transient for one window only together with that window,
        // never within the windows kept on top. Only on X: on Wayland its
        // parent is all that keeps it above the program.
        if (x11Connection())
            if (QWindow* h = modal->windowHandle(); h && h->transientParent())
                h->setTransientParent(nullptr);
        modalOpening(modal);
        QWidget* from = activeWindow();
        // None active: the user is in another program, and the program
        // opens the dialog by itself. The window the user left is where
        // they come back to after it, while it is on the screen and no
        // dialog blocks it; else the dialog open under this one, else the
        // main window.
        if (!from)
            from = takerOfTheKeys(modal, lastActive_);
        ModalEvent e{K::Opened, {idOf(modal), WindowRole::Dialog}};
        if (from && from != modal) {
            e.other = {idOf(from), WindowRole::Program};
            e.opened.fromShown = e.other.id != 0;
        }
        // The answer the show decided by, else the X focus now (a dialog
        // Qt shows by itself).
        e.opened.userIn = decided_ ? *decided_ : userInByTheFocus();
        decided_.reset();
        take(e);
    }

    QWidget* closed(QWidget* modal)
    {
        const uint32_t id = idOf(modal);
        QWidget* from = widgetOf(rules_.cameFrom(id));
        // Gone meanwhile (the window the user left closed while a dialog the
        // program opened by itself stood): the keys go to the dialog open
        // under it, else to the main window, never to another program.
        // A dialog under it the user minimised stays the rules' to bring
        // back.
        if (QWidget* taker = takerOfTheKeys(modal, from && onTheScreen(from) ? from : nullptr))
            from = taker;
        // A dialog that had the keys is no window to come back to.
        if (lastActive_ == modal)
            lastActive_ = from;
        ModalEvent e{K::Closed, {id, WindowRole::Dialog}};
        if (from) {
            e.other = {idOf(from), WindowRole::Program};
            // Qt takes the dialog off its active window as it hides it; the
            // window system's focus, as Qt last heard it, is still on it,
            // or on none of the program's windows when the window manager
            // had not given it to the dialog yet or had passed it to a
            // window the dialog blocks (Qt never takes the focus to those
            // while the dialog is open).
            e.closed.qtFocusWithDialog = id != 0 && focusWithModal(modal);
            e.closed.fromShown = onTheScreen(from);
            // Without a running window manager nobody hands the focus on (a
            // client list left behind by one that ended never changes).
            e.closed.managed = x11Connection() && x11WindowManaged(from->windowHandle());
            e.closed.listed = e.closed.managed && x11Listed(id);
        }
        take(e);
        return from;
    }

    bool take(const ModalEvent& e)
    {
        std::vector<ModalAction> out;
        const bool keep = rules_.take(e, out);
        if (trace_) {
            trace_->write(describe(e).c_str());
            trace_->write(keep ? " kept\n" : "\n");
            for (const ModalAction& a : out)
                trace_->write(("   " + describe(a) + "\n").c_str());
            trace_->flush();
        }
        for (const ModalAction& a : out)
            perform(a);
        return keep;
    }

    void perform(const ModalAction& a)
    {
        switch (a.kind) {
        case A::BringBack:
        case A::Raise:
        case A::MatchTop:
            // Once the event that asked for it is handled, and only if it
            // still holds then: the user may have minimised the dialog
            // meanwhile (a raise is an activation to a window manager).
            QTimer::singleShot(0, this, [this, a] { toFront(a); });
            return;
        case A::ShownUnasked:
            // Qt may still call it minimised, and would not raise it.
            if (QWidget* modal = openModal(); modal && idOf(modal) == a.window
                                             && (modal->windowState() & Qt::WindowMinimized))
                modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
            return;
        case A::ActivateNow:
            if (QWidget* w = widgetOf(a.window))
                w->activateWindow();
            return;
        case A::AskTime:
            askTime(a.window);
            return;
        case A::SetQtActive:
            if (QWidget* w = widgetOf(a.window); w && QApplication::activeWindow() != w)
                QApplication::setActiveWindow(w);
            return;
        case A::AskActivation:
            // As Qt asks, with that time.
            askActivation(a.window, a.time);
            return;
        case A::AwaitAnswer:
            if (QWidget* w = widgetOf(a.window)) {
                const uint32_t id = a.window;
                afterWindowManager(w, [this, id] {
                    ModalEvent answer{K::Answered, {id}};
                    answer.answered.iconic = x11Iconic(widgetOf(id));
                    take(answer);
                });
            }
            return;

        }
    }

    void toFront(const ModalAction& a)
    {
        QWidget* modal = openModal();
        if (!modal || idOf(modal) != a.window)
            return;
        matchTheProgramsTop(modal);
        if (a.kind == A::MatchTop)
            return;
        const bool minimised = rules_.dialogMinimised() || (modal->windowState() & Qt::WindowMinimized);
        if (a.kind == A::Raise) {
            if (!minimised && rules_.raiseStillDue(a.window))
                modal->raise();
            return;
        }
        // Qt may not know the window manager keeps it iconic: the client
        // asks for it back as ICCCM has it, by mapping it.
        if (minimised && !(modal->windowState() & Qt::WindowMinimized))
            if (xcb_connection_t* c = x11Connection()) {
                xcb_map_window(c, a.window);
                xcb_flush(c);
            }
        bringToFront(modal);
    }

    // The time comes from the X server: an empty change of a property of
    // the window is reported with the server's time.
    void askTime(uint32_t window)
    {
        xcb_connection_t* c = x11Connection();
        if (!c || timeMark_ == XCB_ATOM_NONE || !widgetOf(window))
            return;
        xcb_change_property(c, XCB_PROP_MODE_APPEND, window, timeMark_, XCB_ATOM_CARDINAL, 32, 0, nullptr);
        xcb_flush(c);
    }

    ModalRules rules_;
    // Where the user is, as decided for the dialog about to open.
    std::optional<ModalEvent::UserIn> decided_;
    // The window Qt last made active: the one the user left for another
    // program.
    QPointer<QWidget> lastActive_;
    std::unique_ptr<QFile> trace_;
    xcb_atom_t timeMark_ = XCB_ATOM_NONE;
};

} // namespace

void keepModalAboveTheProgram(QWidget* dialog)
{
    if (dialog)
        matchTheProgramsTop(dialog);
}

namespace {

QPointer<ModalDialogs>& watcher()
{
    static QPointer<ModalDialogs> w;
    return w;
}

} // namespace

void watchModals()
{
    if (!watcher() && qApp)
        watcher() = new ModalDialogs(qApp);
}

bool userInAnotherProgram()
{
    watchModals();
    return watcher() && watcher()->userAway();
}

void leaveModal(QWidget* modal, std::function<void()> hide)
{
    if (!modal)
        return;
    watchModals();
    if (watcher() && isModal(modal))
        watcher()->leave(modal, std::move(hide));
    else
        hide();
}

bool modalLeaving(const QWidget* modal) { return modal && modal->property(leavesNow).toBool(); }

QWidget* dialogTakingTheKeysOf(uint32_t xWindow)
{
    QWidget* modal = watcher() ? watcher()->takingTheKeysOf(xWindow) : nullptr;
    // The keys typed there are the dialog's, and so is the focus the window
    // manager left on the blocked window: handed on at once, also where no
    // window manager would ever answer a raise.
    if (modal)
        watcher()->focusToTheDialog(modal);
    return modal;
}

} // namespace vb
