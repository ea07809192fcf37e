/*
 * Watches the root window over an xcb connection of its own and builds from the events a table of
 * top-level windows and a list of their maps. Events reach behandeln() through lesen(), which a
 * socket notifier calls while the Qt event loop runs; the queries for maps and visible windows
 * also call it first, so they do not depend on that loop. The waits for the clipboard and for
 * pings poll lesen() and watch a flag or a counter that behandeln() sets. Check da() after
 * construction: the other methods use the connection without testing it.
 */
#include "x_sicht.h"

#include "tests/sim/wait.h"

#include <QObject>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kvl::forms_test {

namespace {

// How long the program may take to answer, on a busy machine (the programs
// are built with the sanitizers).
constexpr int Frist = 60000;

} // namespace

XSicht::XSicht()
{
    // xcb_connect returns an object even when it fails, so only the error check tells. After the
    // early return the atoms stay XCB_ATOM_NONE and there is no notifier, but the destructor still
    // has to release the object.
    c_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c_))
        return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    // The windows made on the root; Qt answers a ping to the root with
    // the structure mask.
    const uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &maske);
    pid_ = atom("_NET_WM_PID");
    name_ = atom("_NET_WM_NAME");
    utf8_ = atom("UTF8_STRING");
    protokolle_ = atom("WM_PROTOCOLS");
    ping_ = atom("_NET_WM_PING");
    xcb_flush(c_);
    // Waiting for a reply can move events from the socket into xcb's queue, where the notifier no
    // longer notices them; the next lesen() picks them up.
    melder_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c_), QSocketNotifier::Read);
    QObject::connect(melder_.get(), &QSocketNotifier::activated, [this] { lesen(); });
}

XSicht::~XSicht()
{
    // The notifier goes first because disconnecting closes the descriptor it watches.
    melder_.reset();
    if (c_)
        xcb_disconnect(c_);
}

void XSicht::lesen()
{
    while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
        behandeln(e);
        free(e);
    }
}

std::vector<XSicht::Abbildung> XSicht::abbildungen(uint32_t pid)
{
    lesen();
    std::vector<Abbildung> a;
    for (const Abbildung& x : abbildungen_)
        if (x.pid == pid)
            a.push_back(x);
    return a;
}

std::vector<xcb_window_t> XSicht::sichtbar(uint32_t pid)
{
    lesen();
    std::vector<xcb_window_t> s;
    // The order is that of the window ids, not of the maps.
    for (const auto& [w, f] : fenster_)
        if (f.pid == pid && f.sichtbar)
            s.push_back(w);
    return s;
}

std::string XSicht::liste()
{
    lesen();
    std::string t;
    for (const Abbildung& a : abbildungen_)
        t += " [" + std::to_string(a.pid) + " " + a.titel.toStdString() + "]";
    return t;
}

QString XSicht::titel(xcb_window_t w)
{
    QByteArray name = eigenschaft(w, name_, utf8_);
    if (name.isEmpty())
        name = eigenschaft(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
    return QString::fromUtf8(name);
}

QString XSicht::zwischenablage()
{
    // The selection's owner delivers the text as a property of a requesting window. This one is
    // made once, kept for later calls and never mapped.
    if (!ablageFenster_) {
        ablageFenster_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, ablageFenster_, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    const xcb_atom_t ablage = atom("CLIPBOARD");
    const xcb_atom_t ziel = atom("_VB_TEST_ABLAGE");
    // Cleared before the request, so that the answer to an earlier call cannot end the wait.
    abgelegt_ = false;
    xcb_convert_selection(c_, ablageFenster_, ablage, utf8_, ziel, XCB_CURRENT_TIME);
    xcb_flush(c_);
    if (!sim::waitUntil([&] { return lesen(), abgelegt_; }, Frist))
        return QString();
    return QString::fromUtf8(eigenschaft(ablageFenster_, ziel, utf8_));
}

xcb_window_t XSicht::fokus()
{
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
    const xcb_window_t f = r ? r->focus : xcb_window_t(XCB_NONE);
    free(r);
    return f;
}

// Climbs the parents until a window in fenster_ is met. A client window that a window manager has
// put into a frame was made on the root, so it is found before the frame. A failed query counts as
// no parent and ends the climb, as do 32 levels.
xcb_window_t XSicht::oben(xcb_window_t w)
{
    for (int i = 0; i < 32 && w != XCB_NONE && w != root_; ++i) {
        if (fenster_.count(w))
            return w;
        xcb_query_tree_reply_t* r = xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr);
        const xcb_window_t eltern = r ? r->parent : XCB_NONE;
        free(r);
        w = eltern;
    }
    return XCB_NONE;
}

xcb_window_t XSicht::fokusFenster()
{
    const xcb_window_t w = oben(fokus());
    return pidVon(w) ? w : xcb_window_t(XCB_NONE);
}

// Marks keep rising across calls, so a late answer to an earlier ping is too low to count: with
// marke_ at 4 the two rounds wait for 5 and 6, and a late 4 ends neither. A timeout or vorbei()
// gives false, even if the answer came as well.
bool XSicht::gehandelt(xcb_window_t w, const std::function<bool()>& vorbei)
{
    for (int runde = 0; runde < 2; ++runde) {
        const uint32_t marke = ++marke_;
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = w;
        m.type = protokolle_;
        m.data.data32[0] = ping_;
        m.data.data32[1] = marke;
        m.data.data32[2] = w;
        // With an empty event mask the server delivers the message to the client that created the
        // window.
        xcb_send_event(c_, false, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
        xcb_flush(c_);
        if (!sim::waitUntil([&] { return lesen(), antwort_ >= marke || vorbei(); }, Frist) || vorbei())
            return false;
    }
    return true;
}

xcb_atom_t XSicht::atom(const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

QByteArray XSicht::eigenschaft(xcb_window_t w, xcb_atom_t name, xcb_atom_t typ)
{
    // The length counts units of four bytes, so at most 4096 bytes are read. A missing property or
    // one of another type gives an empty array.
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, name, typ, 0, 1024), nullptr);
    QByteArray wert;
    if (r && r->type == typ)
        wert = QByteArray(static_cast<const char*>(xcb_get_property_value(r)),
                          xcb_get_property_value_length(r));
    free(r);
    return wert;
}

void XSicht::abgebildet(xcb_window_t w)
{
    Fenster& f = fenster_[w];
    // A window found viewable at its making may still have its map event queued; this keeps that
    // map from being counted twice. An unmap clears the flag, so showing the window again adds a
    // new entry.
    if (f.sichtbar)
        return;
    f.sichtbar = true;
    const QByteArray pid = eigenschaft(w, pid_, XCB_ATOM_CARDINAL);
    f.pid = pid.size() >= 4 ? *reinterpret_cast<const uint32_t*>(pid.constData()) : 0;
    QByteArray name = eigenschaft(w, name_, utf8_);
    if (name.isEmpty())
        name = eigenschaft(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
    f.titel = QString::fromUtf8(name);
    abbildungen_.push_back({w, f.pid, f.titel});
}

void XSicht::behandeln(xcb_generic_event_t* e)
{
    // The top bit marks events sent by a client, as ping answers are; without the mask they would
    // match no case.
    switch (e->response_type & 0x7F) {
    case XCB_CREATE_NOTIFY: {
        const auto* c = reinterpret_cast<xcb_create_notify_event_t*>(e);
        // Menus, pop-ups and tool tips are no windows a key opens here.
        if (c->parent != root_ || c->override_redirect)
            break;
        fenster_[c->window];
        const uint32_t maske = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, c->window, XCB_CW_EVENT_MASK, &maske);
        // The window may have been mapped before its own events were selected. Asking for its
        // state after the selection closes that gap.
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, c->window), nullptr);
        if (a && a->map_state == XCB_MAP_STATE_VIEWABLE)
            abgebildet(c->window);
        free(a);
        break;
    }
    case XCB_MAP_NOTIFY: {
        const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
        // The root's selection reports the same map with the root as event window; only the
        // window's own report is taken. That one still comes when a window manager has moved the
        // window into a frame.
        if (m->event == m->window && fenster_.count(m->window))
            abgebildet(m->window);
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        const auto* u = reinterpret_cast<xcb_unmap_notify_event_t*>(e);
        if (u->event == u->window && fenster_.count(u->window))
            fenster_[u->window].sichtbar = false;
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* d = reinterpret_cast<xcb_destroy_notify_event_t*>(e);
        // The entry stays with its process id and title; only the visibility ends.
        if (d->event == d->window && fenster_.count(d->window))
            fenster_[d->window].sichtbar = false;
        break;
    }
    case XCB_SELECTION_NOTIFY:
        abgelegt_ = true;
        break;
    case XCB_CLIENT_MESSAGE: {
        const auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
        // A client answers a ping by sending the same message on to the root, with the mark
        // unchanged.
        if (m->type == protokolle_ && m->data.data32[0] == ping_ && m->window == root_)
            antwort_ = std::max(antwort_, m->data.data32[1]);
        break;
    }
    default: break;
    }
}

} // namespace kvl::forms_test
