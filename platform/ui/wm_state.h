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
// long as the window lives. True when the X server reports it; nothing is
// reported without an X server.
bool watchWindowManagerState(QWidget* window, std::function<void(bool maximised)> reported);

} // namespace vb
