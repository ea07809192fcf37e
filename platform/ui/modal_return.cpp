#include "platform/ui/modal_return.h"
#include "platform/ui/modal_show.h"
#include "platform/ui/window_show.h"
#include "platform/ui/x11_link.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstring>

namespace vb {

namespace {

// Marks a dialog kept on top because the program shows a window kept on
// top, not for a reason of its own (a system-modal box): only such a state
// is taken away again.
const char* const onTopWithTheProgram = "vbOnTopWithTheProgram";

QWidget* openModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

QWidget* minimisedModal()
{
    QWidget* modal = openModal();
    return modal && (modal->windowState() & Qt::WindowMinimized) ? modal : nullptr;
}

// Once a window exists, its flags are those of its window: a dialog on the
// screen gets and loses the state there only.
bool keptOnTop(const QWidget* w)
{
    if (const QWindow* h = w->windowHandle())
        return h->flags() & Qt::WindowStaysOnTopHint;
    return w->windowFlags() & Qt::WindowStaysOnTopHint;
}

// A window that stands beside the modal dialog and can cover it: not the
// dialog, nor a window of its own (its menus, its own dialogs).
bool besideModal(const QWidget* w, const QWidget* modal)
{
    return w && w->isWindow() && w != modal && !modal->isAncestorOf(w) && w->windowType() != Qt::Popup
           && w->windowType() != Qt::ToolTip;
}

// A window kept on top that the user sees: shown and not minimised.
bool onTopOnTheScreen(const QWidget* w)
{
    return w->isVisible() && !(w->windowState() & Qt::WindowMinimized) && keptOnTop(w);
}

bool programKeepsAWindowOnTop(const QWidget* modal)
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (const QWidget* w : windows)
        if (besideModal(w, modal) && onTopOnTheScreen(w))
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

// The open modal dialog on top of the program's windows; restored when it
// was minimised as the request came (a request from before the user
// minimised it does not undo that).
void modalToFront(bool restore)
{
    QWidget* modal = openModal();
    if (!modal)
        return;
    matchTheProgramsTop(modal);
    // A raise is an activation to a window manager (openbox restores a
    // minimised window it is asked to raise): a dialog the user has just
    // minimised, before Qt has heard of it, is not raised by a request from
    // before.
    if (!(modal->windowState() & Qt::WindowMinimized)) {
        if (!x11Iconic(modal))
            modal->raise();
    } else if (restore) {
        bringToFront(modal);
    }
}

// Later, once the window system's event that asked for it is handled: the
// window manager may still be raising or restoring the window concerned.
void modalToFrontLater(bool mayRestore = true)
{
    QWidget* modal = openModal();
    if (!modal)
        return;
    const bool restore = mayRestore && (modal->windowState() & Qt::WindowMinimized);
    QTimer::singleShot(0, qApp, [restore] { modalToFront(restore); });
}

void matchLater()
{
    if (!openModal())
        return;
    QTimer::singleShot(0, qApp, [] {
        if (QWidget* modal = openModal())
            matchTheProgramsTop(modal);
    });
}

class ModalWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ModalWatch(QObject* parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }
    ~ModalWatch() override
    {
        if (qApp)
            qApp->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        QWidget* modal = openModal();
        if (!modal) {
            fallback_ = nullptr;
            focusLeftModal_ = false;
            return false;
        }
        const auto* bytes = static_cast<const uint8_t*>(message);
        switch (bytes[0] & 0x7F) {
        case XCB_BUTTON_PRESS:
        case XCB_GE_GENERIC:
            pressed(bytes, modal);
            break;
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT:
            return focusMoved(reinterpret_cast<const xcb_focus_in_event_t*>(bytes), modal);
        case XCB_KEY_PRESS:
            // The user acts: what the window manager sends next is theirs.
            fallback_ = nullptr;
            break;
        case XCB_CLIENT_MESSAGE:
            return takeFocus(reinterpret_cast<const xcb_client_message_event_t*>(bytes), modal);
        case XCB_PROPERTY_NOTIFY:
            activeWindowChanged(reinterpret_cast<const xcb_property_notify_event_t*>(bytes), modal);
            break;
        default:
            break;
        }
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow())
            return false;
        switch (e->type()) {
        case QEvent::Show:
            // A modal dialog blocks the whole program, so it is transient
            // for the program's group, not for one window: a window manager
            // raises a dialog transient for one window only together with
            // that window, never within the windows kept on top. Only on X:
            // on Wayland its parent is all that keeps it above the program.
            if (w->windowModality() != Qt::NonModal && x11Connection())
                if (QWindow* h = w->windowHandle(); h && h->transientParent())
                    h->setTransientParent(nullptr);
            // A window kept on top that appears while a dialog is open goes
            // under it.
            if (QWidget* modal = openModal(); modal && besideModal(w, modal) && keptOnTop(w))
                modalToFrontLater();
            [[fallthrough]];
        case QEvent::WindowStateChange:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::WindowActivate: {
            QWidget* modal = openModal();
            if (!modal || !besideModal(w, modal))
                break;
            // A window kept on top that left the screen no longer keeps the
            // dialog on top.
            if (w->windowState() & Qt::WindowMinimized) {
                if (keptOnTop(w))
                    matchLater();
                break;
            }
            // Another of the program's windows was restored, shown by the
            // window system, clicked or activated. Qt activates a blocked
            // window only when the dialog is off the screen, also when the
            // window manager passes the focus on from the dialog the user
            // minimised: that brings nothing back (the X events tell a
            // user's activation apart, see focusMoved).
            if (e->spontaneous())
                modalToFrontLater(e->type() != QEvent::WindowActivate);
            break;
        }
        case QEvent::Hide:
            if (QWidget* modal = openModal(); modal && besideModal(w, modal) && keptOnTop(w))
                matchLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Qt never delivers a press on a window a modal dialog blocks, so the
    // press is taken where it arrives from the X server: a core button
    // press, or, as Qt reads the mouse, an input extension event (a generic
    // event whose type at byte 8 is 4 for a button press and 18 for a touch
    // begin, the window at byte 24; the input extension's are the only
    // generic events Qt's connection asks for).
    void pressed(const uint8_t* bytes, QWidget* modal)
    {
        uint32_t window = 0;
        if ((bytes[0] & 0x7F) == XCB_BUTTON_PRESS) {
            window = reinterpret_cast<const xcb_button_press_event_t*>(bytes)->event;
        } else {
            constexpr uint16_t xiButtonPress = 4;
            constexpr uint16_t xiTouchBegin = 18;
            uint16_t type = 0;
            std::memcpy(&type, bytes + 8, sizeof type);
            if (type != xiButtonPress && type != xiTouchBegin)
                return;
            std::memcpy(&window, bytes + 24, sizeof window);
        }
        fallback_ = nullptr;
        if (besideModal(x11TopLevelWidget(window), modal))
            modalToFrontLater();
    }

    // The window manager gives the focus to a window the dialog blocks when
    // the user activates it (its title bar or frame clicked, a task list,
    // a request of another program). Qt passes the focus on to a dialog on
    // the screen, but not to a minimised one, and delivers no activation to
    // the blocked window. The focus a window manager passes on when the
    // dialog itself is minimised is no request of the user's: the window
    // that gets the focus after the dialog lost it to none of the other
    // programs' windows, while the X server has the dialog off the screen,
    // is left alone, once. Whether the window manager unmaps the dialog
    // before or after it moves the focus (openbox does either, as it
    // animates the minimise or not), and how the events come in batches,
    // decides nothing. A focus that went to another program is no
    // hand-over: the focus that comes back from there is the user's. Qt
    // does not see the hand-over's focus either: it would pass it on to the
    // dialog, which, on a busy machine, it may not know to be minimised
    // yet, and the window manager would bring the dialog back. True when
    // the event is taken here.
    bool focusMoved(const xcb_focus_in_event_t* e, QWidget* modal)
    {
        if (e->mode != XCB_NOTIFY_MODE_NORMAL && e->mode != XCB_NOTIFY_MODE_WHILE_GRABBED)
            return false;
        if (e->detail == XCB_NOTIFY_DETAIL_INFERIOR || e->detail == XCB_NOTIFY_DETAIL_POINTER
            || e->detail == XCB_NOTIFY_DETAIL_POINTER_ROOT || e->detail == XCB_NOTIFY_DETAIL_NONE)
            return false;
        QWidget* w = x11TopLevelWidget(e->event);
        if ((e->response_type & 0x7F) == XCB_FOCUS_OUT) {
            // Where the focus is as the dialog loses it: the X server has
            // moved it already.
            focusLeftModal_ = w == modal && !x11FocusInAnotherProgram();
            // The focus moves on: a window that had it from the hand-over
            // gets a later activation from the user.
            fallback_ = nullptr;
            // A window the minimised dialog blocks, itself on the screen,
            // loses the focus to none of the windows: the window manager
            // refused it the focus the user asked for, as the dialog blocks
            // it (xfwm4 does so at a click on the title bar of the window it
            // had passed the focus to at the minimise, and sends nothing
            // else).
            if (besideModal(w, modal) && x11OffTheScreen(modal) && !x11OffTheScreen(w) && x11FocusOnNoWindow())
                modalToFrontLater();
            return false;
        }
        const bool fromModal = focusLeftModal_;
        focusLeftModal_ = false;
        fallback_ = nullptr;
        if (!besideModal(w, modal))
            return false;
        if (fromModal && x11OffTheScreen(modal)) {
            fallback_ = w;
            return true;
        }
        modalToFrontLater();
        return false;
    }

    // The window manager names the active window on the root window; the
    // program hears its changes (the modal shows watch the root's
    // properties):
    // - another program's window named there: the focus went there from
    //   the dialog, so what comes back from there is the user's, however
    //   the window manager passed the focus on at the minimise (openbox
    //   first to none of the windows, then to the other program, which the
    //   program hears nothing else of);
    // - none named, and the focus on none of the windows, while the dialog
    //   is minimised and did not just lose the focus itself: the window
    //   manager refused the focus to a window the user activated, as the
    //   dialog blocks it (xfwm4 does so for a blocked window the user
    //   turns to from another program, and the program hears nothing else
    //   of it).
    void activeWindowChanged(const xcb_property_notify_event_t* e, QWidget* modal)
    {
        if (activeWindow_ == XCB_ATOM_NONE)
            activeWindow_ = x11Atom("_NET_ACTIVE_WINDOW");
        if (e->atom != activeWindow_ || activeWindow_ == XCB_ATOM_NONE)
            return;
        const std::optional<uint32_t> active = x11ActiveWindow();
        if (!active)
            return;
        if (x11AnotherProgramsWindow(*active)) {
            focusLeftModal_ = false;
            fallback_ = nullptr;
        } else if (*active == XCB_WINDOW_NONE && !focusLeftModal_ && x11OffTheScreen(modal) && x11FocusOnNoWindow()) {
            modalToFrontLater();
        }
    }

    // A window manager that gives the focus tells the window so (ICCCM's
    // WM_TAKE_FOCUS), also when it has the focus already: the user
    // activated it again. True when the event is taken here.
    bool takeFocus(const xcb_client_message_event_t* e, QWidget* modal)
    {
        if (e->format != 32)
            return false;
        if (protocols_ == XCB_ATOM_NONE) {
            protocols_ = x11Atom("WM_PROTOCOLS");
            takeFocus_ = x11Atom("WM_TAKE_FOCUS");
        }
        if (e->type != protocols_ || e->data.data32[0] != takeFocus_ || takeFocus_ == XCB_ATOM_NONE)
            return false;
        QWidget* w = x11TopLevelWidget(e->window);
        if (!besideModal(w, modal))
            return false;
        if (w == fallback_) {
            fallback_ = nullptr;
            return true;
        }
        modalToFrontLater();
        return false;
    }

    QPointer<QWidget> fallback_;
    bool focusLeftModal_ = false;
    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t takeFocus_ = XCB_ATOM_NONE;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
};

} // namespace

void keepModalAboveTheProgram(QWidget* dialog)
{
    if (dialog)
        matchTheProgramsTop(dialog);
}

void watchModals()
{
    static QPointer<ModalWatch> watcher;
    if (!watcher && qApp)
        watcher = new ModalWatch(qApp);
    watchModalShows();
}

bool returnMinimisedModal()
{
    QWidget* modal = minimisedModal();
    if (!modal)
        return false;
    modalToFront(true);
    return true;
}

} // namespace vb
