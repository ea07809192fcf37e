#include "platform/ui/modal_show.h"
#include "platform/ui/modal_return.h"
#include "platform/ui/x11_link.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vb {

namespace {

bool isModal(const QWidget* w) { return w && w->isWindow() && w->windowModality() != Qt::NonModal; }

bool onTheScreen(const QWidget* w)
{
    return w && w->isVisible() && !(w->windowState() & Qt::WindowMinimized) && !x11Iconic(w);
}

// The windows the window manager manages (EWMH's client list on the root
// window); none without one.
std::vector<xcb_window_t> managedWindows(xcb_connection_t* c, xcb_atom_t clientList)
{
    std::vector<xcb_window_t> windows;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, x11Root(c), clientList, XCB_ATOM_WINDOW, 0, 1 << 16), nullptr);
    if (r) {
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        windows.assign(ids, ids + xcb_get_property_value_length(r) / int(sizeof(xcb_window_t)));
        std::free(r);
    }
    return windows;
}

// A press of a key, a button or a touch, as the X server reports it (the
// input extension's generic events carry their type at byte 8).
bool userInput(const uint8_t* bytes)
{
    switch (bytes[0] & 0x7F) {
    case XCB_KEY_PRESS:
    case XCB_BUTTON_PRESS:
        return true;
    case XCB_GE_GENERIC: {
        constexpr uint16_t xiKeyPress = 2;
        constexpr uint16_t xiButtonPress = 4;
        constexpr uint16_t xiTouchBegin = 18;
        uint16_t type = 0;
        std::memcpy(&type, bytes + 8, sizeof type);
        return type == xiKeyPress || type == xiButtonPress || type == xiTouchBegin;
    }
    default:
        return false;
    }
}

class ModalShows : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ModalShows(QObject* parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
        // The client list is a property of the root window, whose changes
        // reach only a client that asked for them (Qt asks for its own
        // reasons; this does not rest on them).
        if (xcb_connection_t* c = x11Connection()) {
            clientList_ = x11Atom("_NET_CLIENT_LIST");
            activeWindow_ = x11Atom("_NET_ACTIVE_WINDOW");
            timeMark_ = x11Atom("_VB_HAND_BACK_TIME");
            const xcb_window_t root = x11Root(c);
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr);
            if (a && !(a->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
                const uint32_t mask = a->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
                xcb_flush(c);
            }
            std::free(a);
        }
    }
    ~ModalShows() override
    {
        if (qApp)
            qApp->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        const auto* bytes = static_cast<const uint8_t*>(message);
        switch (bytes[0] & 0x7F) {
        case XCB_MAP_NOTIFY:
            mapped(reinterpret_cast<const xcb_map_notify_event_t*>(bytes)->window);
            break;
        case XCB_PROPERTY_NOTIFY:
            if (const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(bytes);
                !handBacks_.empty() && e->atom == clientList_)
                clientListChanged();
            else if (!handBacks_.empty() && e->atom == timeMark_)
                timeCame(e->window, e->time);
            else if (!handBacks_.empty() && e->atom == activeWindow_ && x11FocusInAnotherProgram())
                // The user turned to another program: the focus is no
                // longer the program's to give.
                handBacks_.clear();
            break;
        case XCB_KEY_PRESS:
        case XCB_BUTTON_PRESS:
        case XCB_GE_GENERIC:
            // The user acts between two dialogs or after the last one
            // (the input extension's events are the only generic events
            // Qt's connection asks for): where they turn is theirs.
            if (!handBacks_.empty() && !QApplication::activeModalWidget() && userInput(bytes))
                handBacks_.clear();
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
        // The window the focus was owed to has it again: nothing is owed.
        if (e->type() == QEvent::WindowActivate) {
            if (w && w->isWindow())
                std::erase_if(handBacks_, [w](const HandBack& b) { return !b.to || b.to == w; });
            return false;
        }
        if (e->type() != QEvent::Show && e->type() != QEvent::Hide)
            return false;
        // The window system's own show and hide (restored, minimised) open
        // and close nothing.
        if (!isModal(w) || e->spontaneous())
            return false;
        if (e->type() == QEvent::Show)
            opened(w);
        else
            closed(w);
        return false;
    }

private:
    struct Opened {
        QPointer<QWidget> modal;
        QPointer<QWidget> from;
    };
    // The focus owed to a window once a dialog has closed, until it is
    // active again. The window manager has the dialog's window until it
    // lets it go; then the program asks the X server for a time, and then
    // the window manager for the focus.
    struct HandBack {
        enum class Stage { Released, Timed, Asked };
        xcb_window_t modal;
        QPointer<QWidget> to;
        Stage stage;
    };

    // The window the focus goes back to when the dialog closes: the window
    // active as the first dialog of a command opened. A dialog that opens
    // while the focus is still owed (the command's last dialog closed, the
    // work between them going on) takes that debt over, whatever window
    // the window manager activated meanwhile; otherwise the window active
    // as it opens, which Qt has from the window system's focus (a window
    // the dialog blocks is never active for Qt: it passes the focus on to
    // the dialog). The dialog takes the focus itself: nothing is owed
    // while it is open.
    void opened(QWidget* modal)
    {
        forget(modal);
        QPointer<QWidget> from = activeWindow();
        if (const auto it = std::find_if(handBacks_.begin(), handBacks_.end(), [](const HandBack& b) { return b.to; });
            it != handBacks_.end())
            from = it->to;
        handBacks_.clear();
        if (from && from != modal)
            opened_.push_back({modal, from});
        std::erase(unmapped_, modal);
        if (!modal->testAttribute(Qt::WA_DontShowOnScreen))
            unmapped_.push_back(modal);
    }

    // On the screen: given the state and raised once Qt has taken the map
    // (it asks the window manager for a state of a window it knows to be
    // on the screen), unless the user has minimised it meanwhile (a raise
    // is an activation to a window manager).
    void mapped(xcb_window_t window)
    {
        std::erase_if(unmapped_, [](const QPointer<QWidget>& w) { return !w; });
        const auto it = std::find_if(unmapped_.begin(), unmapped_.end(),
                                     [window](const QPointer<QWidget>& w) { return isX11WindowOf(w, window); });
        if (it == unmapped_.end())
            return;
        QPointer<QWidget> modal = *it;
        unmapped_.erase(it);
        QTimer::singleShot(0, this, [modal] {
            if (!modal || !modal->isVisible() || !isModal(modal))
                return;
            keepModalAboveTheProgram(modal);
            // Not above a dialog it opened itself meanwhile.
            if (QApplication::activeModalWidget() == modal && onTheScreen(modal))
                modal->raise();
        });
    }

    void closed(QWidget* modal)
    {
        std::erase(unmapped_, modal);
        const auto it =
            std::find_if(opened_.begin(), opened_.end(), [modal](const Opened& o) { return o.modal == modal; });
        if (it == opened_.end())
            return;
        const QPointer<QWidget> from = it->from;
        forget(modal);
        // Qt takes the dialog off its active window as it hides it; the
        // window system's focus, as Qt last heard it, is still on it, or on
        // none of the program's windows when the window manager had not
        // given it to the dialog yet or had passed it to a window the
        // dialog blocks (Qt never takes the focus to those while the dialog
        // is open). Neither another program nor another window of the
        // program had taken it meanwhile.
        const QWindow* h = modal->windowHandle();
        if (!from || !h || !h->handle() || !focusWithModal(modal) || !onTheScreen(from) || x11FocusInAnotherProgram())
            return;
        // Asked of the window manager once it has let the dialog go (it is
        // off its client list): a window manager may take a request that
        // comes before for the dialog, which still blocks the program's
        // windows for it, and it hands the focus on as the dialog leaves,
        // also to a window the user had clicked, with a time later than any
        // the program has from its own events (the X server ignores a focus
        // given with an earlier time). Without a running window manager
        // nobody hands the focus on (a client list left behind by one that
        // ended never changes).
        xcb_connection_t* c = x11Connection();
        if (!c || clientList_ == XCB_ATOM_NONE || !x11WindowManaged(from->windowHandle())) {
            from->activateWindow();
            return;
        }
        const auto window = xcb_window_t(h->winId());
        handBacks_.push_back({window, from, HandBack::Stage::Released});
        // Decided once: at once when the window manager has let it go
        // already, else when its list drops it.
        if (!isManaged(c, window))
            askTime(handBacks_.back());
    }

    // Qt's active window; or, when Qt has none (the command hid or showed
    // windows before its first dialog, and Qt has not heard the window
    // system since), the program's window the X server has the focus in.
    static QWidget* activeWindow()
    {
        if (QWidget* active = QApplication::activeWindow())
            return active;
        const std::optional<uint32_t> focus = x11InputFocus();
        QWidget* w = focus ? x11TopLevelWidget(*focus) : nullptr;
        return w && w->isVisible() ? w : nullptr;
    }

    // Qt's focus is on the dialog, on a window of its own, or on none. A
    // popup is the dialog's while it is open (only the active window opens
    // one): the list of names its file name field shows as the user types
    // has no parent.
    static bool focusWithModal(const QWidget* modal)
    {
        const QWindow* focus = QGuiApplication::focusWindow();
        if (!focus || focus == modal->windowHandle() || focus->type() == Qt::Popup)
            return true;
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        for (const QWidget* w : windows)
            if (w->windowHandle() == focus)
                return modal->isAncestorOf(w);
        return false;
    }

    bool isManaged(xcb_connection_t* c, xcb_window_t window) const
    {
        const std::vector<xcb_window_t> managed = managedWindows(c, clientList_);
        return std::find(managed.begin(), managed.end(), window) != managed.end();
    }

    // A list that no longer names the dialog: the window manager has let it
    // go.
    void clientListChanged()
    {
        xcb_connection_t* c = x11Connection();
        if (!c)
            return;
        const std::vector<xcb_window_t> managed = managedWindows(c, clientList_);
        for (HandBack& b : handBacks_)
            if (b.stage == HandBack::Stage::Released
                && std::find(managed.begin(), managed.end(), b.modal) == managed.end())
                askTime(b);
        std::erase_if(handBacks_, [](const HandBack& b) { return !b.to; });
    }

    // The time comes from the X server: an empty change of a property of
    // the window is reported with the server's time.
    void askTime(HandBack& b)
    {
        xcb_connection_t* c = x11Connection();
        if (!c || !b.to || !b.to->windowHandle() || !b.to->windowHandle()->handle()) {
            b.to = nullptr;
            return;
        }
        b.stage = HandBack::Stage::Timed;
        xcb_change_property(c, XCB_PROP_MODE_APPEND, xcb_window_t(b.to->windowHandle()->winId()), timeMark_,
                            XCB_ATOM_CARDINAL, 32, 0, nullptr);
        xcb_flush(c);
    }

    // Not to a window blocked by a dialog still open, nor to one that left
    // the screen meanwhile, nor while the user is in another program.
    void timeCame(xcb_window_t window, xcb_timestamp_t time)
    {
        const auto it = std::find_if(handBacks_.begin(), handBacks_.end(), [window](const HandBack& b) {
            return b.stage == HandBack::Stage::Timed && isX11WindowOf(b.to, window);
        });
        if (it == handBacks_.end())
            return;
        xcb_connection_t* c = x11Connection();
        if (!c)
            return;
        xcb_delete_property(c, window, timeMark_);
        xcb_flush(c);
        const QWidget* open = QApplication::activeModalWidget();
        if (!onTheScreen(it->to) || (open && open != it->to) || x11FocusInAnotherProgram()) {
            handBacks_.erase(it);
            return;
        }
        // The X server has the focus there already (the dialog closed before
        // the window manager gave it the focus, and Qt had taken it to the
        // dialog as it opened): the window manager sends nothing more, so
        // Qt learns it here, or the window would take no shortcut.
        if (x11InputFocus() == std::optional<uint32_t>(window)) {
            const QPointer<QWidget> to = it->to;
            handBacks_.erase(it);
            if (to && QApplication::activeWindow() != to)
                QApplication::setActiveWindow(to);
            return;
        }
        // Owed until the window is active: a dialog the command opens next
        // takes the debt over.
        it->stage = HandBack::Stage::Asked;
        // As Qt asks (EWMH's activation by an application), with that time.
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = window;
        m.type = activeWindow_;
        m.data.data32[0] = 1;
        m.data.data32[1] = time;
        const xcb_window_t root = x11Root(c);
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&m));
        xcb_flush(c);
    }

    void forget(const QWidget* modal)
    {
        std::erase_if(opened_, [modal](const Opened& o) { return !o.modal || o.modal == modal; });
    }

    std::vector<Opened> opened_;
    // Shown by the program, not yet on the screen.
    std::vector<QPointer<QWidget>> unmapped_;
    std::vector<HandBack> handBacks_;
    xcb_atom_t clientList_ = XCB_ATOM_NONE;
    xcb_atom_t timeMark_ = XCB_ATOM_NONE;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
};

} // namespace

void watchModalShows()
{
    static QPointer<ModalShows> watcher;
    if (!watcher && qApp)
        watcher = new ModalShows(qApp);
}

} // namespace vb
