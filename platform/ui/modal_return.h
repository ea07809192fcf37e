#pragma once
// A modal dialog blocks the program's other windows, so it must never stand
// where the user cannot reach it:
// - it is transient for the program's group, not for the window that was
//   active, so the window manager stacks it above all of them;
// - minimised by the window manager (openbox gives every dialog a minimise
//   button), it comes back to the front, restored, when the user clicks a
//   window it blocks, activates one (its title bar, a task list) or
//   restores another of the program's windows;
// - it stands above every window of the program, those kept on top of the
//   others included, when it opens, when it comes back, and for as long as
//   it is open: a window kept on top that appears meanwhile, or a blocked
//   window the user clicks or the window manager activates, puts it on top
//   again;
// - it is kept on top of other programs' windows only while the program
//   shows a window kept on top (one minimised is not shown).

class QWidget;

namespace vb {

// Starts watching; once is enough (later calls do nothing). Needs the
// application object.
void watchModals();
// A dialog about to open modal: kept on top while the program shows a window
// kept on top (call before it is shown).
void keepModalAboveTheProgram(QWidget* dialog);
// Brings the open modal dialog back when it is minimised; true when it did.
bool returnMinimisedModal();

} // namespace vb
