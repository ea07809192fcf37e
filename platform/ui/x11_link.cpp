#include "platform/ui/x11_link.h"
#include "platform/ui/focus_trace.h"

#include "platform/test_hold.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPoint>
#include <QScreen>
#include <QSizeF>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace vb {

xcb_connection_t* x11Connection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

void x11TestHold(const char* point)
{
    if (testHoldArmed(point))
        if (xcb_connection_t* c = x11Connection())
            xcb_flush(c);
    testHold(point);
}

std::string x11DisplayName()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    const char* name = x11 && x11->display() ? XDisplayString(x11->display()) : nullptr;
    return name ? std::string(name) : std::string();
}

// The screen Qt connected to, which DISPLAY names (":0.1" the second of the
// X server's): the default screen of Qt's Xlib display, or, where Qt has
// none, of the display name as xcb reads it. Its root is taken from the
// setup the X server sent when the connection was made, at each call: no
// round trip, and nothing kept that another connection or screen could
// find stale. (A window on another screen of several is told apart by the
// translation in x11ClientCorner.)
xcb_window_t x11Root(xcb_connection_t* c)
{
    if (!c)
        return XCB_WINDOW_NONE;
    int screen = 0;
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection() == c && x11->display()) {
        screen = XDefaultScreen(x11->display());
    } else {
        char* host = nullptr;
        int display = 0;
        if (!xcb_parse_display(nullptr, &host, &display, &screen))
            screen = 0;
        std::free(host);
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int n = 0; n < screen && it.rem > 1; ++n)
        xcb_screen_next(&it);
    return it.rem > 0 ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

xcb_atom_t x11Atom(const char* name)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return XCB_ATOM_NONE;
    // An atom stays what it is for the X server's life: each name is asked
    // for once (per connection, should the program make a new one).
    static xcb_connection_t* atomsOf = nullptr;
    static std::map<std::string, xcb_atom_t> atoms;
    if (atomsOf != c) {
        atoms.clear();
        atomsOf = c;
    }
    if (const auto it = atoms.find(name); it != atoms.end())
        return it->second;
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    if (a != XCB_ATOM_NONE)
        atoms.emplace(name, a);
    return a;
}

bool isX11WindowOf(const QWidget* w, uint32_t xWindow)
{
    const QWindow* h = w ? w->windowHandle() : nullptr;
    return h && h->handle() && h->winId() == xWindow;
}

QWidget* x11TopLevelWidget(uint32_t xWindow)
{
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow* w : windows) {
        if (!w->handle() || w->winId() != xWindow)
            continue;
        while (w->parent())
            w = w->parent();
        const QList<QWidget*> tops = QApplication::topLevelWidgets();
        for (QWidget* t : tops)
            if (t->windowHandle() == w)
                return t;
    }
    return nullptr;
}

std::optional<QSize> x11ClientSize(const QWindow* w)
{
    xcb_connection_t* c = x11Connection();
    if (!c || !w || !w->handle())
        return std::nullopt;
    xcb_get_geometry_reply_t* g =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_drawable_t(w->winId())), nullptr);
    if (!g)
        return std::nullopt;
    const QSize native(g->width, g->height);
    std::free(g);
    const qreal ratio = w->devicePixelRatio() > 0 ? w->devicePixelRatio() : 1.0;
    return ratio == 1.0 ? native : (QSizeF(native) / ratio).toSize();
}

std::optional<QPoint> x11ClientCorner(const QWindow* w)
{
    xcb_connection_t* c = x11Connection();
    if (!c || !w || !w->handle())
        return std::nullopt;
    const xcb_window_t root = x11Root(c);
    if (root == XCB_WINDOW_NONE)
        return std::nullopt;
    xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, xcb_window_t(w->winId()), root, 0, 0), nullptr);
    if (!t)
        return std::nullopt;
    const QPoint native(t->dst_x, t->dst_y);
    const bool sameScreen = t->same_screen;
    std::free(t);
    if (!sameScreen)
        return std::nullopt;
    // Into the window's own pixels as Qt converts them: a scaled screen
    // keeps its corner where the X server has it, and what lies right of
    // and below that corner is scaled (so a screen not at 0,0 is scaled
    // from its own corner, not from the root's).
    const QScreen* screen = w->screen();
    if (screen)
        for (const QScreen* s : screen->virtualSiblings())
            if (QRect(s->geometry().topLeft(), s->geometry().size() * s->devicePixelRatio()).contains(native)) {
                screen = s;
                break;
            }
    const qreal ratio = screen && screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 1.0;
    if (ratio == 1.0)
        return native;
    const QPoint corner = screen->geometry().topLeft();
    return (native - corner) * (1.0 / ratio) + corner;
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

namespace {

bool redirects(xcb_connection_t* c, xcb_window_t root)
{
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr);
    if (!a)
        return false;
    const bool managed = a->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    std::free(a);
    return managed;
}

} // namespace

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
    return redirects(c, root);
}

namespace {

// The window a window's _NET_SUPPORTING_WM_CHECK names; none where it has
// none, or the window is gone (the error is dropped with the reply).
xcb_window_t checkWindowNamed(xcb_connection_t* c, xcb_window_t w, xcb_atom_t check)
{
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t named = XCB_WINDOW_NONE;
    if (r && r->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(r) >= int(sizeof(xcb_window_t)))
        named = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
    std::free(r);
    return named;
}

} // namespace

// A window manager announces itself (EWMH) by a window of its own that the
// root and the window itself name. The announcement outlives it on the
// root: its window went with it, and the id may since be another client's
// window, which names nothing.
uint32_t x11WindowManagersWindow()
{
    xcb_connection_t* c = x11Connection();
    const xcb_atom_t check = c ? x11Atom("_NET_SUPPORTING_WM_CHECK") : xcb_atom_t(XCB_ATOM_NONE);
    if (check == XCB_ATOM_NONE)
        return XCB_WINDOW_NONE;
    const xcb_window_t wm = checkWindowNamed(c, x11Root(c), check);
    return wm != XCB_WINDOW_NONE && checkWindowNamed(c, wm, check) == wm ? wm : xcb_window_t(XCB_WINDOW_NONE);
}

bool x11WindowManagerRuns()
{
    xcb_connection_t* c = x11Connection();
    return c && (x11WindowManagersWindow() != XCB_WINDOW_NONE || redirects(c, x11Root(c)));
}

void x11GiveFocus(uint32_t xWindow, uint32_t time)
{
    xcb_connection_t* c = x11Connection();
    if (!c || !xWindow)
        return;
    traceFocusMove("GiveFocus", xWindow, time);
    // A window unmapped meanwhile takes no focus: that error is nobody's.
    std::free(xcb_request_check(c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_PARENT, xWindow, time)));
}

std::optional<uint32_t> x11InputFocus()
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return std::nullopt;
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!r)
        return std::nullopt;
    const uint32_t focus = r->focus;
    std::free(r);
    return focus;
}

bool x11InClientWindow(uint32_t xWindow)
{
    xcb_connection_t* c = x11Connection();
    const xcb_atom_t wmState = c ? x11Atom("WM_STATE") : xcb_atom_t(XCB_ATOM_NONE);
    if (wmState == XCB_ATOM_NONE)
        return false;
    // A client window lies a few levels below the root at most (the frame,
    // a window manager's inner parent); the bound only guards a broken tree.
    for (int depth = 0; depth < 16 && xWindow != XCB_WINDOW_NONE; ++depth) {
        xcb_get_property_reply_t* p =
            xcb_get_property_reply(c, xcb_get_property(c, 0, xWindow, wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr);
        const bool client = p && p->type != XCB_ATOM_NONE;
        std::free(p);
        if (client)
            return true;
        xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, xWindow), nullptr);
        if (!t)
            return false;
        const xcb_window_t parent = t->parent;
        const bool top = parent == t->root;
        std::free(t);
        if (top)
            return false;
        xWindow = parent;
    }
    return false;
}

bool x11ProgramsWindow(uint32_t xWindow)
{
    const QWindowList windows = QGuiApplication::allWindows();
    for (const QWindow* w : windows)
        if (w->handle() && w->winId() == xWindow)
            return true;
    return false;
}

bool x11AnotherProgramsWindow(uint32_t xWindow)
{
    if (xWindow == XCB_WINDOW_NONE || xWindow == XCB_INPUT_FOCUS_POINTER_ROOT || x11ProgramsWindow(xWindow))
        return false;
    return x11InClientWindow(xWindow);
}

uint32_t x11ProgramWindowInFrame(uint32_t frame)
{
    xcb_connection_t* c = x11Connection();
    if (!c || frame == XCB_WINDOW_NONE)
        return 0;
    const xcb_window_t root = x11Root(c);
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (const QWidget* w : windows) {
        const QWindow* h = w->windowHandle();
        xcb_window_t x = h && h->handle() ? xcb_window_t(h->winId()) : xcb_window_t(XCB_WINDOW_NONE);
        if (!x || !w->isVisible())
            continue;
        // A frame lies a few levels above its client at most; the bound
        // only guards a broken tree.
        for (int depth = 0; depth < 16 && x != XCB_WINDOW_NONE && x != root; ++depth) {
            if (x == frame)
                return uint32_t(h->winId());
            xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, x), nullptr);
            x = t ? t->parent : xcb_window_t(XCB_WINDOW_NONE);
            std::free(t);
        }
    }
    return 0;
}

bool x11PressedOn(const QWidget* w, uint32_t pressWindow)
{
    const QWindow* h = w ? w->windowHandle() : nullptr;
    return pressWindow && h && h->handle() && x11ProgramWindowInFrame(pressWindow) == uint32_t(h->winId());
}

std::optional<uint32_t> x11ActiveWindow()
{
    xcb_connection_t* c = x11Connection();
    const xcb_atom_t active = c ? x11Atom("_NET_ACTIVE_WINDOW") : xcb_atom_t(XCB_ATOM_NONE);
    // One that has ended leaves the last window it named on the root.
    if (active == XCB_ATOM_NONE || !x11WindowManagerRuns())
        return std::nullopt;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, x11Root(c), active, XCB_ATOM_WINDOW, 0, 1), nullptr);
    std::optional<uint32_t> window;
    if (r && r->type != XCB_ATOM_NONE)
        window = xcb_get_property_value_length(r) >= int(sizeof(uint32_t))
                     ? *static_cast<const uint32_t*>(xcb_get_property_value(r))
                     : uint32_t(XCB_WINDOW_NONE);
    std::free(r);
    return window;
}

namespace {

// A number Qt's connection keeps for the screen, by its resource name.
uint32_t screenResource(const char* name)
{
    if (!x11Connection())
        return 0;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!native || !screen)
        return 0;
    return uint32_t(reinterpret_cast<quintptr>(native->nativeResourceForScreen(name, screen)));
}

} // namespace

// Qt's connection asks it and keeps every other event it reads meanwhile.
uint32_t x11ServerTime() { return screenResource("gettimestamp"); }

uint32_t x11ProgramsUserTime() { return screenResource("appusertime"); }

void x11SetInputHint(const QWindow* w, bool input)
{
    xcb_connection_t* c = x11Connection();
    if (!c || !w || !w->handle())
        return;
    // ICCCM's WM_HINTS: flags, input, initial state, icon pixmap, icon
    // window, icon x and y, icon mask, window group.
    constexpr int fields = 9;
    constexpr uint32_t inputHint = 1;
    uint32_t hints[fields] = {};
    const xcb_window_t x = xcb_window_t(w->winId());
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, x, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, fields), nullptr);
    if (r && r->format == 32)
        std::memcpy(hints, xcb_get_property_value(r),
                    std::min<size_t>(sizeof hints, size_t(xcb_get_property_value_length(r))));
    std::free(r);
    hints[0] |= inputHint;
    hints[1] = input ? 1 : 0;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, x, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, fields, hints);
    xcb_flush(c);
}

} // namespace vb
