#pragma once
// What the window manager reports of a window's state, read from the X
// server as it reports it: Qt passes a state on to the window only when it
// differs from the one the program set itself, so a window manager that
// answers the program's request is not heard otherwise; and Qt knows a
// maximise only of both axes, where a window manager maximises one alone
// (openbox by the middle or right button of its maximise button).

#include <cstdint>
#include <functional>

class QObject;
class QWidget;

namespace vb {

// The axes the window manager keeps the window maximised in.
struct Maximised {
    bool horizontally = false;
    bool vertically = false;
    bool any() const { return horizontally || vertically; }
    bool operator==(const Maximised&) const = default;
};

// Calls `reported` with the axes the window manager keeps the window
// maximised in each time it reports the window's state, for as long as the
// window lives. True when the X server reports it; without an X server
// nothing is reported but what reportWindowManagerState says.
bool watchWindowManagerState(QWidget* window, std::function<void(Maximised)> reported);
// Reports a window manager's state of the window to its watches, as the X
// server's report does: a window manager that stands in for one where there
// is no X server (the offscreen platform) reports through it.
void reportWindowManagerState(QWidget* window, Maximised maximised);

// Asks the window manager to take back its maximise of the window, of
// either axis or both. Without an X server the stand-in window manager
// hears it through watchRequestsForNormalState, for as long as it lives.
void askForNormalState(QWidget* window);
void watchRequestsForNormalState(QWidget* window, QObject* standIn, std::function<void()> asked);

// Asks the window manager to activate the X window, as an application asks
// (EWMH), with the X server's time of what the request answers: a window
// manager that prevents stealing the focus refuses one older than the
// user's last step into another window. Nothing without an X server, nor
// while the user has pressed outside the program since their last step in
// it (user_steps.h).
void askActivation(uint32_t xWindow, uint32_t time);
// The time of the program's last such request (0 before the first).
uint32_t lastActivationAsked();

// Calls `done` once the window manager has handled everything it was sent
// before now (its own changes of the window among them: a state it reports
// after the geometry it gave has been reported by then), for as long as the
// window lives. Where no window manager answers (no X server, none running,
// or one that answers no request for frame extents), once the events the
// window system has sent up to now are handled; a window manager that ends
// before it has answered answers then.
void afterWindowManager(QWidget* window, std::function<void()> done);

} // namespace vb
