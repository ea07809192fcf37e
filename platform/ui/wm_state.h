#pragma once
// What the window manager reports of a window's state, read from the X
// server as it reports it: Qt passes a state on to the window only when it
// differs from the one the program set itself, so a window manager that
// answers the program's request is not heard otherwise.

#include <functional>

class QWidget;

namespace vb {

// Calls `reported` with whether the window manager keeps the window
// maximised (either way) each time it reports the window's state, for as
// long as the window lives. True when the X server reports it; without an
// X server nothing is reported but what reportWindowManagerState says.
bool watchWindowManagerState(QWidget* window, std::function<void(bool maximised)> reported);
// Reports a window manager's state of the window to its watches, as the X
// server's report does: a window manager that stands in for one where there
// is no X server (the offscreen platform) reports through it.
void reportWindowManagerState(QWidget* window, bool maximised);

} // namespace vb
