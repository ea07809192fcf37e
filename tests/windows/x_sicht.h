#pragma once
// The X server's view of the programs' top-level windows, from a
// connection of the test's own: every window made on the root is watched
// from its making, so each map of it is counted, with its process and its
// title at the map. For the tests that start the built programs as
// processes and read what they did from the X server.

#include <QByteArray>
#include <QSocketNotifier>
#include <QString>

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kvl::forms_test {

class XSicht {
public:
    XSicht();
    ~XSicht();
    XSicht(const XSicht&) = delete;
    XSicht& operator=(const XSicht&) = delete;
    bool da() const { return c_ && !xcb_connection_has_error(c_); }

    struct Abbildung {
        xcb_window_t fenster;
        uint32_t pid;
        QString titel;
    };

    void lesen();

    // The maps of windows of the process, in order.
    std::vector<Abbildung> abbildungen(uint32_t pid);
    // The process's windows on the screen now.
    std::vector<xcb_window_t> sichtbar(uint32_t pid);
    // Every map seen, for a failure's message.
    std::string liste();
    // The window's title now (a program may set it after the map).
    QString titel(xcb_window_t w);
    uint32_t pidVon(xcb_window_t w) { return fenster_.count(w) ? fenster_[w].pid : 0; }

    // The text the program put on the clipboard (Ctrl+C), as another client
    // reads it; empty where none came.
    QString zwischenablage();

    // The window has the X focus, or one inside it.
    xcb_window_t fokus();
    // The top-level window on the root that holds the window (itself for one).
    xcb_window_t oben(xcb_window_t w);
    // The window of a process that holds the X focus (XCB_NONE for none).
    xcb_window_t fokusFenster();

    // The client that made the window has handled every event sent before
    // now: it answered a ping sent after them, and a second one sent after
    // that answer (the first may come while the keys read with it are still
    // to be delivered). It waits no longer once vorbei() holds (the
    // program has ended).
    bool gehandelt(xcb_window_t w, const std::function<bool()>& vorbei = [] { return false; });

private:
    struct Fenster {
        uint32_t pid = 0;
        QString titel;
        bool sichtbar = false;
    };

    xcb_atom_t atom(const char* name);
    QByteArray eigenschaft(xcb_window_t w, xcb_atom_t name, xcb_atom_t typ);
    void abgebildet(xcb_window_t w);
    void behandeln(xcb_generic_event_t* e);

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t pid_ = XCB_ATOM_NONE;
    xcb_atom_t name_ = XCB_ATOM_NONE;
    xcb_atom_t utf8_ = XCB_ATOM_NONE;
    xcb_atom_t protokolle_ = XCB_ATOM_NONE;
    xcb_atom_t ping_ = XCB_ATOM_NONE;
    uint32_t marke_ = 0;
    uint32_t antwort_ = 0;
    xcb_window_t ablageFenster_ = XCB_NONE;
    bool abgelegt_ = false;
    std::map<xcb_window_t, Fenster> fenster_;
    std::vector<Abbildung> abbildungen_;
    std::unique_ptr<QSocketNotifier> melder_;
};

} // namespace kvl::forms_test
