#pragma once
// What every modal dialog or window the program shows gets, whoever made
// it: when it closes, the window that was active when it opened is active
// again, as a dialog hands the focus back to its owner: if that window is
// still shown and not minimised, and the dialog still had the focus as it
// closed (no other window of the program, nor another program, had taken it
// meanwhile). A window manager cannot do that itself: the dialogs belong to
// the program's group, not to a window (see modal_return.h), and it hands
// the focus to the window it gave it to last or to the one on top, often a
// blocked window the user had clicked.

namespace vb {

// Starts watching; once is enough (later calls do nothing). Needs the
// application object.
void watchModalShows();

} // namespace vb
