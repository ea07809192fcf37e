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
            else if (!timed_.empty() && e->atom == timeMark_)
                timeCame(e->window, e->time);
            break;
        default:
            break;
        }
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Show && e->type() != QEvent::Hide)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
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
    struct HandBack {
        xcb_window_t modal;
        QPointer<QWidget> to;
    };
    struct Timed {
        xcb_window_t to;
        QPointer<QWidget> widget;
    };

    // The window active as the dialog opens; Qt has it from the window
    // system's focus (a window the dialog blocks is never active for Qt: it
    // passes the focus on to the dialog). A dialog that opens ends every
    // hand-back still waiting: it takes the focus itself.
    void opened(QWidget* modal)
    {
        forget(modal);
        handBacks_.clear();
        timed_.clear();
        if (QWidget* active = QApplication::activeWindow(); active && active != modal)
            opened_.push_back({modal, active});
        std::erase(unmapped_, modal);
        if (!modal->testAttribute(Qt::WA_DontShowOnScreen))
            unmapped_.push_back(modal);
    }

    // On the screen: given the state and raised once Qt has taken the map
    // (it asks the window manager for a state of a window it knows to be
    // on the screen).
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
            if (QApplication::activeModalWidget() == modal)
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
        // window system's focus, as Qt last heard it, is still on it.
        const QWindow* h = modal->windowHandle();
        if (!from || !h || !h->handle() || QGuiApplication::focusWindow() != h || !onTheScreen(from))
            return;
        // Asked of the window manager once it has let the dialog go (it is
        // off its client list): a window manager may take a request that
        // comes before for the dialog, which still blocks the program's
        // windows for it, and it hands the focus on as the dialog leaves,
        // also to a window the user had clicked, with a time later than any
        // the program has from its own events (the X server ignores a focus
        // given with an earlier time). Without a window manager's client
        // list nobody hands the focus on.
        xcb_connection_t* c = x11Connection();
        if (!c || clientList_ == XCB_ATOM_NONE || !hasClientList(c)) {
            from->activateWindow();
            return;
        }
        handBacks_.push_back({xcb_window_t(h->winId()), from});
    }

    bool hasClientList(xcb_connection_t* c) const
    {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, x11Root(c), clientList_, XCB_ATOM_ANY, 0, 0), nullptr);
        const bool has = r && r->type != XCB_ATOM_NONE;
        std::free(r);
        return has;
    }

    // A list that no longer names the dialog: the window manager has let it
    // go. The time comes from the X server: an empty change of a property
    // of the window is reported with the server's time.
    void clientListChanged()
    {
        xcb_connection_t* c = x11Connection();
        if (!c)
            return;
        const std::vector<xcb_window_t> managed = managedWindows(c, clientList_);
        std::erase_if(handBacks_, [&](const HandBack& b) {
            if (std::find(managed.begin(), managed.end(), b.modal) != managed.end())
                return false;
            if (b.to && b.to->windowHandle() && b.to->windowHandle()->handle()) {
                const auto to = xcb_window_t(b.to->windowHandle()->winId());
                timed_.push_back({to, b.to});
                xcb_change_property(c, XCB_PROP_MODE_APPEND, to, timeMark_, XCB_ATOM_CARDINAL, 32, 0, nullptr);
                xcb_flush(c);
            }
            return true;
        });
    }

    // Not to a window blocked by a dialog still open, nor to one that left
    // the screen meanwhile.
    void timeCame(xcb_window_t window, xcb_timestamp_t time)
    {
        const auto it =
            std::find_if(timed_.begin(), timed_.end(), [window](const Timed& t) { return t.to == window; });
        if (it == timed_.end())
            return;
        const QPointer<QWidget> to = it->widget;
        timed_.erase(it);
        xcb_connection_t* c = x11Connection();
        if (!c)
            return;
        xcb_delete_property(c, window, timeMark_);
        xcb_flush(c);
        const QWidget* open = QApplication::activeModalWidget();
        if (!onTheScreen(to) || (open && open != to))
            return;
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
    // Closed dialogs whose window the window manager may still have.
    std::vector<HandBack> handBacks_;
    // Windows due to get the focus, waiting for a time from the X server.
    std::vector<Timed> timed_;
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
