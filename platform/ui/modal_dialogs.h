#pragma once
// What every modal dialog or window the program shows gets, whoever made it
// (Qt's own dialogs make boxes of their own, without the UI port, as the
// file dialog asks before it deletes a file). A modal dialog blocks the
// program's other windows, so it must never stand where the user cannot
// reach it, and the focus goes back where it came from:
// - it is transient for the program's group, not for the window that was
//   active, so the window manager stacks it above all of them;
// - it stands above every window of the program, those kept on top of the
//   others included, once it is on the screen, and for as long as it is
//   open: a window kept on top that appears meanwhile, or a blocked window
//   the user turns to or the window manager activates, puts it on top
//   again; it is kept on top of other programs' windows only while the
//   program shows a window kept on top (one minimised is not shown);
// - minimised, it stays so, whatever the desktop does meanwhile (another
//   workspace shown and left, another program used, the window manager's
//   own steps), until the user turns to a window it blocks: a click into
//   it or on its frame, an activation from a task bar or another program.
//   Then it comes back, restored and on top;
// - a window the program makes transient for it (the help opened from it)
//   is its own, as its menus are: the user works in it while the dialog
//   waits, and the dialog is not raised over it;
// - when it closes, the window that was active as the command's first
//   dialog opened is active again, as a dialog hands the focus back to its
//   owner, if nobody took the focus from the dialog and the window is
//   still on the screen. A window manager cannot do that itself (the
//   dialogs belong to the program's group, not to a window): the program
//   asks it once it has let the dialog go, with a time the X server gives
//   after that, and never while the user is in another program.
// The rules are ModalRules'; the X server's events come from the window
// watch. Setting KVL_MODAL_TRACE to a file's name writes every event they
// decide on, and what they decided, to that file.

#include <Qt>

#include <cstdint>
#include <functional>

class QWidget;

namespace vb {

// Starts watching; once is enough (later calls do nothing). Needs the
// application object.
void watchModals();
// A dialog about to open modal: kept on top while the program shows a window
// kept on top (call before it is shown).
void keepModalAboveTheProgram(QWidget* dialog);
// The user is in another program as a dialog about to open maps: the X
// server has the keyboard focus in another program's window, or, where it
// has it in no window of either, the window manager last named another
// program's window active. What the program opens now, it opens by itself
// (a station's report, a timer, a command the user started before
// leaving). Asked once for each dialog, right before it is shown: its
// opening carries the same answer.
bool userInAnotherProgram();
// The modal dialog leaves the screen (`hide` takes it off): it stops
// blocking at once, its close is taken, and where the user is in it the
// window that takes its keys gets them first, `hide` running once the
// window manager has handled that; else `hide` runs now. A second call
// while it waits does nothing.
void leaveModal(QWidget* modal, std::function<void()> hide);
// The modal dialog has stopped blocking and waits to leave the screen: it
// is answered, and its wait is over.
bool modalLeaving(const QWidget* modal);
// The open modal dialog where a key the X server gives the window (one it
// blocks) is that dialog's: the window manager, not the user, gave that
// window the focus while the dialog stood on the screen (modal_rules.h);
// the dialog then takes the focus too. None otherwise.
QWidget* dialogTakingTheKeysOf(uint32_t xWindow);

} // namespace vb
