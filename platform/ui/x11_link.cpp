#include "platform/ui/x11_link.h"

#include <QGuiApplication>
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
    const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    std::free(r);
    return a;
}

bool isX11WindowOf(const QWidget* w, uint32_t xWindow)
{
    const QWindow* h = w ? w->windowHandle() : nullptr;
    return h && h->handle() && h->winId() == xWindow;
}

} // namespace vb
