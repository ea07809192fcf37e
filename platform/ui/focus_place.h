#pragma once
// Where the user is, as the X server has the keyboard focus now (one round
// trip): the keys go where the focus is, whatever the window manager has
// reported so far (xfwm4 moves the focus at the release of its keys and
// names the window active later). Where the focus is on no window of
// either (none, the root, the pointer's window, a window manager's own
// window), the window manager's reports decide: the caller's.

#include <cstdint>

class QWidget;

namespace vb {

struct FocusPlace {
    enum class Kind : uint8_t { Program, OtherProgram, Neither };
    Kind kind = Kind::Neither;
    // Program: the program's top-level window the focus is in.
    QWidget* window = nullptr;
};

// Neither without an X server.
FocusPlace xFocusPlace();

} // namespace vb
