/*
 * Carries the program's conversation with the X11 window manager: it hears maximise changes, asks
 * for the normal state or for activation by client messages to the root window, and runs callbacks
 * once the window manager has caught up. Incoming news arrives through native event filters that
 * return false, so Qt still handles the same events. For a callback, afterWindowManager either has
 * Answers make a request whose reply marks the point reached, or falls back to a queued call.
 * Without an X connection, reports and requests travel instead through helper objects that are
 * children of the widget.
 */
#include "platform/ui/wm_state.h"
#include "platform/ui/focus_trace.h"
#include "platform/ui/user_steps.h"
#include "platform/ui/x11_link.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <map>

namespace vb {

namespace {

// Owned by the watched widget, so it ends with it. It is made without a connection too: it then
// installs no filter and passes on what reportWindowManagerState hands it.
class StateWatch : public QObject, public QAbstractNativeEventFilter {
public:
    StateWatch(QWidget* w, std::function<void(Maximised)> reported, xcb_connection_t* c)
        : QObject(w)
        , w_(w)
        , reported_(std::move(reported))
        , c_(c)
        , state_(x11Atom("_NET_WM_STATE"))
        , horz_(x11Atom("_NET_WM_STATE_MAXIMIZED_HORZ"))
        , vert_(x11Atom("_NET_WM_STATE_MAXIMIZED_VERT"))
    {
        if (c_)
            qApp->installNativeEventFilter(this);
    }
    ~StateWatch() override
    {
        if (c_ && qApp)
            qApp->removeNativeEventFilter(this);
    }

    void report(Maximised maximised) { reported_(maximised); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (!c_ || eventType != "xcb_generic_event_t" || !message || !w_)
            return false;
        const auto* e = static_cast<const xcb_property_notify_event_t*>(message);
        // The mask drops the top bit, which marks events sent by another client, so those count as
        // well. Reading the type before it is known to be a property event works because every xcb
        // event begins with response_type.
        if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY || e->atom != state_ || state_ == XCB_ATOM_NONE)
            return false;
        if (!isX11WindowOf(w_, e->window))
            return false;
        // The event says that the property changed, not what it holds, so the value is fetched
        // anew. A deleted property reads as empty and is reported as maximised in neither axis.
        reported_(maximised(e->window));
        return false;
    }

private:
    Maximised maximised(xcb_window_t window) const
    {
        // Waits for the server's reply. The length of 64 is in 32-bit units, so up to 64 atoms are
        // read; three atoms come back as 12 bytes, and 12 / 4 gives n = 3. With no reply both axes
        // stay false.
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, state_, XCB_ATOM_ATOM, 0, 64), nullptr);
        Maximised max;
        if (r) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
            const int n = xcb_get_property_value_length(r) / int(sizeof(xcb_atom_t));
            for (int i = 0; i < n; ++i) {
                max.horizontally = max.horizontally || atoms[i] == horz_;
                max.vertically = max.vertically || atoms[i] == vert_;
            }
            std::free(r);
        }
        return max;
    }

    QPointer<QWidget> w_;
    std::function<void(Maximised)> reported_;
    xcb_connection_t* c_;
    xcb_atom_t state_;
    xcb_atom_t horz_;
    xcb_atom_t vert_;
};

// Where the stand-in window manager hears the program's requests.
class NormalRequests : public QObject {
public:
    NormalRequests(QWidget* w, QObject* standIn, std::function<void()> asked)
        : QObject(w)
        , standIn_(standIn)
        , asked_(std::move(asked))
    {
        connect(standIn, &QObject::destroyed, this, &QObject::deleteLater);
    }
    void ask()
    {
        if (standIn_)
            asked_();
    }

private:
    QPointer<QObject> standIn_;
    std::function<void()> asked_;
};

// A window manager that runs and answers a request for frame extents (it
// sets _NET_FRAME_EXTENTS on the window that asks, also on one it does not
// manage).
bool answersFrameExtents(xcb_connection_t* c, const QWidget* window)
{
    if (!x11WindowManaged(window->windowHandle()))
        return false;
    const xcb_atom_t supported = x11Atom("_NET_SUPPORTED");
    const xcb_atom_t request = x11Atom("_NET_REQUEST_FRAME_EXTENTS");
    if (supported == XCB_ATOM_NONE || request == XCB_ATOM_NONE)
        return false;
    // The root window lists the hints the window manager supports. It is read at each call and not
    // kept, so a window manager started or replaced meanwhile is judged by its own list. Up to
    // 1024 atoms are read; no reply counts as no support.
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, x11Root(c), supported, XCB_ATOM_ATOM, 0, 1024), nullptr);
    bool answers = false;
    if (r) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        const int n = xcb_get_property_value_length(r) / int(sizeof(xcb_atom_t));
        for (int i = 0; i < n && !answers; ++i)
            answers = atoms[i] == request;
        std::free(r);
    }
    return answers;
}

// The requests for frame extents the window manager has yet to answer, each
// asked for a window of its own that is never shown. The window manager
// handles what it is sent in order: its answer comes after everything it
// was sent before the request.
class Answers : public QObject, public QAbstractNativeEventFilter {
public:
    static Answers& of(xcb_connection_t* c)
    {
        // One object serves all requests on a connection. It is a child of the application, and
        // the QPointer turns null when it is deleted, so a later call makes a new one.
        static QPointer<Answers> answers;
        if (!answers || answers->c_ != c)
            answers = new Answers(c);
        return *answers;
    }

    void ask(QWidget* window, std::function<void()> done)
    {
        // A window manager that has ended answers nothing more.
        if (!watchTheWindowManager()) {
            QMetaObject::invokeMethod(window, std::move(done), Qt::QueuedConnection);
            return;
        }
        const xcb_window_t root = x11Root(c_);
        // A fresh window for each request serves as its key in pending_, so several requests can
        // be open at once without their answers being confused.
        const xcb_window_t asking = xcb_generate_id(c_);
        // Selected as the window is created: without it the server would not tell this client that
        // the extents were set on it, and the callback would wait on.
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, asking, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        pending_[asking] = {QPointer<QWidget>(window), std::move(done)};
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = asking;
        m.type = request_;
        xcb_send_event(c_, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&m));
        xcb_flush(c_);
    }

    ~Answers() override
    {
        // As a child of the application this can be destroyed during the application's own
        // destruction, when qApp is already null.
        if (qApp)
            qApp->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        const auto* ende = static_cast<const xcb_destroy_notify_event_t*>(message);
        if ((ende->response_type & 0x7F) == XCB_DESTROY_NOTIFY && watched_ != XCB_NONE
            && ende->window == watched_) {
            // The window manager has ended: what it was asked stays
            // unanswered, and everything it did is in.
            watched_ = XCB_NONE;
            answerAll();
            return false;
        }
        const auto* e = static_cast<const xcb_property_notify_event_t*>(message);
        // A deletion of the property is no answer; a newly written value is.
        if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY || e->atom != extents_
            || e->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        // The filter sees the extents of the program's real windows change too; those are not keys
        // here and are passed over.
        const auto it = pending_.find(e->window);
        if (it == pending_.end())
            return false;
        // Moved out before the erase, which destroys the map's entry and the callback in it.
        auto [window, done] = std::move(it->second);
        pending_.erase(it);
        xcb_destroy_window(c_, e->window);
        xcb_flush(c_);
        // After the event that brought the answer, as the window system's
        // other events are handled.
        if (window)
            QMetaObject::invokeMethod(window, std::move(done), Qt::QueuedConnection);
        return false;
    }

private:
    // The window manager's check window is watched: it goes when the window
    // manager ends. False when there is none (it has ended already).
    bool watchTheWindowManager()
    {
        const xcb_window_t wm = x11WindowManagersWindow();
        if (wm == XCB_NONE)
            return false;
        if (wm == watched_)
            return true;
        const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        // The checked request waits for the server's verdict. If the check window vanished after
        // its id was read, this yields an error, and the caller then queues its callback instead
        // of waiting for an answer.
        xcb_generic_error_t* error =
            xcb_request_check(c_, xcb_change_window_attributes_checked(c_, wm, XCB_CW_EVENT_MASK, &events));
        if (error) {
            std::free(error);
            return false;
        }
        watched_ = wm;
        return true;
    }

    void answerAll()
    {
        // The map is emptied first and the callbacks are queued, so none runs inside this loop,
        // and a request made by one of them starts with a clean map.
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& [asking, answer] : pending) {
            xcb_destroy_window(c_, asking);
            if (answer.first)
                QMetaObject::invokeMethod(answer.first, std::move(answer.second), Qt::QueuedConnection);
        }
        xcb_flush(c_);
    }

    explicit Answers(xcb_connection_t* c)
        : QObject(qApp)
        , c_(c)
        , request_(x11Atom("_NET_REQUEST_FRAME_EXTENTS"))
        , extents_(x11Atom("_NET_FRAME_EXTENTS"))
    {
        qApp->installNativeEventFilter(this);
    }

    xcb_connection_t* c_;
    xcb_atom_t request_;
    xcb_atom_t extents_;
    xcb_window_t watched_ = XCB_NONE;
    // By asking window: the widget the callback is for, and the callback. A widget that has died
    // leaves a null pointer, and its callback is dropped when the answer comes.
    std::map<xcb_window_t, std::pair<QPointer<QWidget>, std::function<void()>>> pending_;
};

} // namespace

bool watchWindowManagerState(QWidget* window, std::function<void(Maximised)> reported)
{
    if (!window)
        return false;
    xcb_connection_t* c = x11Connection();
    new StateWatch(window, std::move(reported), c);
    return c != nullptr;
}

void reportWindowManagerState(QWidget* window, Maximised maximised)
{
    if (!window)
        return;
    // Reaches every watch set on this widget, as each is its direct child. The class has no
    // Q_OBJECT macro, so dynamic_cast tells it from other children.
    for (QObject* child : window->children())
        if (auto* watch = dynamic_cast<StateWatch*>(child))
            watch->report(maximised);
}

void askForNormalState(QWidget* window)
{
    const QWindow* h = window ? window->windowHandle() : nullptr;
    if (!h)
        return;
    xcb_connection_t* c = x11Connection();
    if (!c) {
        for (QObject* child : window->children())
            if (auto* requests = dynamic_cast<NormalRequests*>(child))
                requests->ask();
        return;
    }
    // winId() would create the native window if there were none yet, so one that does not exist is
    // left alone.
    if (!h->handle())
        return;
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = xcb_window_t(h->winId());
    m.type = x11Atom("_NET_WM_STATE");
    constexpr uint32_t remove = 0;
    constexpr uint32_t fromAnApplication = 1;
    // One message names both axes, so a window maximised in one alone is covered without first
    // finding out which.
    m.data.data32[0] = remove;
    m.data.data32[1] = x11Atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    m.data.data32[2] = x11Atom("_NET_WM_STATE_MAXIMIZED_VERT");
    m.data.data32[3] = fromAnApplication;
    xcb_send_event(c, 0, x11Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}

void watchRequestsForNormalState(QWidget* window, QObject* standIn, std::function<void()> asked)
{
    if (window && standIn)
        new NormalRequests(window, standIn, std::move(asked));
}

namespace {

uint32_t& lastAsked()
{
    static uint32_t t = 0;
    return t;
}

} // namespace

uint32_t lastActivationAsked() { return lastAsked(); }

void askActivation(uint32_t xWindow, uint32_t time)
{
    xcb_connection_t* c = x11Connection();
    if (!c || !xWindow || pressedOutside())
        return;
    // Server time is a 32-bit millisecond count that wraps, hence the signed difference: after
    // 0xFFFFFFF0, a time of 0x10 gives +32 and counts as newer, while the reverse gives -32 and
    // leaves the record. A zero time is still sent below but not recorded.
    if (time != 0 && (lastAsked() == 0 || int32_t(time - lastAsked()) > 0))
        lastAsked() = time;
    traceFocusMove("AskActivation", xWindow, time);
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = xWindow;
    m.type = x11Atom("_NET_ACTIVE_WINDOW");
    constexpr uint32_t fromAnApplication = 1;
    m.data.data32[0] = fromAnApplication;
    m.data.data32[1] = time;
    xcb_send_event(c, 0, x11Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}

// The callback never runs inside this call: both ways queue it on the window, so it is dropped if
// the window is destroyed first. A null window drops it at once.
void afterWindowManager(QWidget* window, std::function<void()> done)
{
    if (!window)
        return;
    xcb_connection_t* c = x11Connection();
    if (c && answersFrameExtents(c, window)) {
        Answers::of(c).ask(window, std::move(done));
        return;
    }
    QMetaObject::invokeMethod(window, std::move(done), Qt::QueuedConnection);
}

} // namespace vb
