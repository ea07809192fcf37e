#pragma once
// The X connection Qt has, for what the modal dialogs, the window manager's
// state reports and the placement need to read from the X server
// themselves, where Qt learns it late. All of it answers "none" without an X
// server (offscreen).

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>

class QPoint;
class QSize;
class QWidget;
class QWindow;

namespace vb {

xcb_connection_t* x11Connection();
// A window test's hold at the point (platform/test_hold.h), after the X
// requests made so far have gone to the server, so that the test sees
// their effect during the hold; where no hold is armed, nothing is sent
// early.
void x11TestHold(const char* point);
// The display Qt connected to, by the name another connection opens it
// with; empty where Qt has no Xlib display (DISPLAY then names it).
std::string x11DisplayName();
// The root window of the X screen Qt connected to (DISPLAY=:0.1 names the
// second); from the connection's setup, without a round trip.
xcb_window_t x11Root(xcb_connection_t* c);
// The atom of that name, XCB_ATOM_NONE without an X server; the X server is
// asked once for each name.
xcb_atom_t x11Atom(const char* name);
// The X window is the widget's own window (one the window system has made).
bool isX11WindowOf(const QWidget* w, uint32_t xWindow);
// The program's top-level widget of an X window (its own or one inside it);
// none for another program's. Only windows the window system has made can
// be named by its events: asking a window without one for its id would make
// it.
QWidget* x11TopLevelWidget(uint32_t xWindow);
// Where the window's client stands on the screen as the X server has it
// now, in the window's own pixels; none without an X server or before the
// window system has made the window.
std::optional<QPoint> x11ClientCorner(const QWindow* w);
// The size of the window's client as the X server has it now, in the
// window's own pixels; none as for x11ClientCorner.
std::optional<QSize> x11ClientSize(const QWindow* w);
// The window manager keeps the widget's window iconic (ICCCM's WM_STATE) as
// the X server has it now, which Qt learns only once it has handled the
// change; false without an X server.
bool x11Iconic(const QWidget* w);
// A window manager manages the X screen of the window: a client of the X
// server redirects the root window's structure requests (ICCCM), so the
// window's size and place are the window manager's to give; false without
// an X server or before the window system has made the window.
bool x11WindowManaged(const QWindow* w);
// The window a running window manager announces itself by (EWMH), 0 for
// none (none announced, or the announcement of one that has ended).
uint32_t x11WindowManagersWindow();
// A window manager runs on the program's X screen now: one announces
// itself by a window still there (EWMH's _NET_SUPPORTING_WM_CHECK on the
// root naming a window that names itself), or one redirects the root's
// structure requests, as above. What an ended one left on the root (its
// announcement, the window it last named active, the features it listed)
// counts for nothing. Asked anew at each call: a window manager may start
// or end while the program runs. False without an X server.
bool x11WindowManagerRuns();
// The X window takes the keyboard focus, as Qt gives it where no window
// manager runs, with the X server's time of what asked for it (an older
// one than the focus's last change is refused); nothing for a window not
// on the screen, or without an X server.
void x11GiveFocus(uint32_t xWindow, uint32_t time);

// The window that has the input focus as the X server has it now
// (XCB_NONE or XCB_INPUT_FOCUS_POINTER_ROOT when no window has it); none
// without an X server.
std::optional<uint32_t> x11InputFocus();
// The X window is a window manager's client, or lies inside one: it or an
// ancestor below the root carries WM_STATE. A window manager's own windows
// (frames, the window it parks the focus on) and the root do not.
bool x11InClientWindow(uint32_t xWindow);
// The window the window manager names active (EWMH's _NET_ACTIVE_WINDOW on
// the root window, as the X server has it now); XCB_NONE when it names
// none, no value without an X server or a window manager that names one
// (none running: what one that ended named is no word).
std::optional<uint32_t> x11ActiveWindow();
// The X window is another program's: a client window, or one inside it,
// that is none of this program's.
bool x11AnotherProgramsWindow(uint32_t xWindow);
// The X window is one of this program's (a top-level window, a popup, a
// window inside one).
bool x11ProgramsWindow(uint32_t xWindow);
// The program's top-level window a top-level window of the screen frames
// (or is, where no window manager frames it); 0 for none.
uint32_t x11ProgramWindowInFrame(uint32_t frame);
// A press on that window (the window the press was reported on, a frame or
// a client) was on the widget's window or its frame.
bool x11PressedOn(const QWidget* w, uint32_t pressWindow);

// The X server's time now (a round trip: a property change reported back);
// 0 without an X server.
uint32_t x11ServerTime();
// The latest user time the program gave one of its windows (EWMH's
// _NET_WM_USER_TIME: Qt sets it at a key or press in a window and as it asks
// the window manager to activate one, with the time it asks with); 0 for
// none, or without an X server. Known at once, before the request comes
// back to the program.
uint32_t x11ProgramsUserTime();

// Sets ICCCM's input hint of the window (WM_HINTS), the other hints kept as
// they are: false, a window manager gives the window no input focus of its
// own (it may send WM_TAKE_FOCUS, which Qt answers for a window no modal
// dialog blocks by nothing). Nothing without an X server or before the
// window system has made the window.
void x11SetInputHint(const QWindow* w, bool input);

} // namespace vb
