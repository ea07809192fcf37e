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

// Neither without an X server. Where no window manager runs, a window that
// holds the focus and is neither the root nor one of the program's is
// another program's (nobody marks clients then).
FocusPlace xFocusPlace();

// Where the user is, the one answer for every part that asks: the X focus;
// where that is in no window of either, the window the window manager last
// named active (its own window or none: the last it named of either); where
// it has named none (none runs), the program, in Qt's active window.
FocusPlace userPlace();

} // namespace vb
