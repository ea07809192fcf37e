#include "platform/ui/wm_state.h"
#include "platform/ui/x11_link.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>

namespace vb {

namespace {

class StateWatch : public QObject, public QAbstractNativeEventFilter {
public:
    StateWatch(QWidget* w, std::function<void(bool)> reported, xcb_connection_t* c)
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

    void report(bool maximised) { reported_(maximised); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (!c_ || eventType != "xcb_generic_event_t" || !message || !w_)
            return false;
        const auto* e = static_cast<const xcb_property_notify_event_t*>(message);
        if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY || e->atom != state_ || state_ == XCB_ATOM_NONE)
            return false;
        if (!isX11WindowOf(w_, e->window))
            return false;
        reported_(maximised(e->window));
        return false;
    }

private:
    bool maximised(xcb_window_t window) const
    {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, state_, XCB_ATOM_ATOM, 0, 64), nullptr);
        bool max = false;
        if (r) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
            const int n = xcb_get_property_value_length(r) / int(sizeof(xcb_atom_t));
            for (int i = 0; i < n; ++i)
                max = max || atoms[i] == horz_ || atoms[i] == vert_;
            std::free(r);
        }
        return max;
    }

    QPointer<QWidget> w_;
    std::function<void(bool)> reported_;
    xcb_connection_t* c_;
    xcb_atom_t state_;
    xcb_atom_t horz_;
    xcb_atom_t vert_;
};

} // namespace

bool watchWindowManagerState(QWidget* window, std::function<void(bool maximised)> reported)
{
    if (!window)
        return false;
    xcb_connection_t* c = x11Connection();
    new StateWatch(window, std::move(reported), c);
    return c != nullptr;
}

void reportWindowManagerState(QWidget* window, bool maximised)
{
    if (!window)
        return;
    for (QObject* child : window->children())
        if (auto* watch = dynamic_cast<StateWatch*>(child))
            watch->report(maximised);
}

} // namespace vb
