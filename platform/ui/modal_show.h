#pragma once
// What every modal dialog or window the program shows gets at its show and
// at its close, whoever made it (Qt's own dialogs make boxes of their own,
// without the UI port, as the file dialog asks before it deletes a file):
// - once the window manager has it on the screen, it is kept on top while
//   the program shows a window kept on top, and raised: it stands above the
//   dialog it came from. The UI port gives its own boxes and dialogs the
//   state before they are shown; a window made without it would open under
//   those windows, and it cannot be given the state before it is on the
//   screen: Qt would make its window anew;
// - when it closes, the window that was active when it opened is active
//   again, as a dialog hands the focus back to its owner: if that window is
//   still shown and not minimised, and nobody took the focus from the
//   dialog before it closed (no other window of the program, nor another
//   program). A window manager cannot do that itself: the dialogs
//   belong to the program's group, not to a window (see modal_return.h),
//   and it hands the focus to the window it gave it to last or to the one
//   on top, often a blocked window the user had clicked. The program asks
//   for it once the window manager has let the dialog go, with a time the
//   X server gives after that, and never while the user is in another
//   program;
// - one command may show several dialogs one after another, with work
//   between them (opening a layout: the file dialog, a question, the start
//   dialog, the load, a box): the focus stays owed to the window active as
//   the first opened until it is active again, so the window to give back
//   to is that one, not whatever the window manager activated between two
//   of them. The user's own press or key between them, or a turn to another
//   program, ends the debt.

namespace vb {

// Starts watching; once is enough (later calls do nothing). Needs the
// application object.
void watchModalShows();

} // namespace vb
