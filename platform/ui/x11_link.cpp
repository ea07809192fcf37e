#include "platform/ui/x11_link.h"

#include <QGuiApplication>
#include <QPoint>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>

namespace vb {

xcb_connection_t* x11Connection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t x11Atom(const char* name)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return XCB_ATOM_NONE;
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

bool isX11WindowOf(const QWidget* w, uint32_t xWindow)
{
    const QWindow* h = w ? w->windowHandle() : nullptr;
    return h && h->handle() && h->winId() == xWindow;
}

std::optional<QPoint> x11ClientCorner(const QWindow* w)
{
    xcb_connection_t* c = x11Connection();
    if (!c || !w || !w->handle())
        return std::nullopt;
    const auto window = xcb_window_t(w->winId());
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!g)
        return std::nullopt;
    const xcb_window_t root = g->root;
    std::free(g);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
    if (!t)
        return std::nullopt;
    const qreal ratio = w->devicePixelRatio() > 0 ? w->devicePixelRatio() : 1.0;
    const QPoint p(qRound(t->dst_x / ratio), qRound(t->dst_y / ratio));
    std::free(t);
    return p;
}

bool x11Iconic(const QWidget* w)
{
    xcb_connection_t* c = x11Connection();
    const QWindow* h = w ? w->windowHandle() : nullptr;
    if (!c || !h || !h->handle())
        return false;
    const xcb_atom_t wmState = x11Atom("WM_STATE");
    if (wmState == XCB_ATOM_NONE)
        return false;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, xcb_window_t(h->winId()), wmState, wmState, 0, 1), nullptr);
    bool iconic = false;
    if (r) {
        constexpr uint32_t iconicState = 3;
        if (xcb_get_property_value_length(r) >= int(sizeof(uint32_t)))
            iconic = *static_cast<const uint32_t*>(xcb_get_property_value(r)) == iconicState;
        std::free(r);
    }
    return iconic;
}

bool x11WindowManaged(const QWindow* w)
{
    xcb_connection_t* c = x11Connection();
    if (!c || !w || !w->handle())
        return false;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_window_t(w->winId())), nullptr);
    if (!g)
        return false;
    const xcb_window_t root = g->root;
    std::free(g);
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr);
    if (!a)
        return false;
    const bool managed = a->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    std::free(a);
    return managed;
}

} // namespace vb
