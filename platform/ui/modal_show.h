#pragma once
// How the program shows a modal dialog and waits for it. While the user is
// in another program (the window manager named its window active last), the
// program opens the dialog by itself: a station's report, a timer, a command
// the user started before leaving. Such a dialog takes no keys from the
// program the user is in: it is mapped without activation (Qt would ask the
// window manager to activate every modal window it maps) and refusing the
// input focus until the window manager has handled the map, stands above the
// program's windows, and asks for the user's attention through the window
// manager, on itself and on the program's windows a task bar lists. The
// user's way back (Alt+Tab, a click on one of the program's windows, a task
// bar) brings it up with the keys, as the modal rules have it; the attention
// ends then, or as it closes. Any other dialog is shown and activated as any
// window.

class QWidget;

namespace vb {

// Shows the modal dialog and returns once it is hidden (closed, or hidden by
// its own code, as the original's Unload and Hide). The window system's own
// hide (minimised, another desktop) ends nothing: the dialog is still open,
// and comes back when the user asks for the program again. A dialog of the
// port's own making (a box, Qt's input, file, font and colour dialogs) ends
// its wait as it is answered, while it waits to leave the screen
// (modal_dialogs.h): its caller goes on before the keys typed after the
// answer are passed on, and lets it go through deleteWhenLeft
// (window_leave.h), never by deleting it at once.
enum class ModalWait { UntilHidden, UntilAnswered };
void showModalAndWait(QWidget* dialog, ModalWait wait = ModalWait::UntilHidden);
// The dialog's wait (above) has not returned to its caller yet.
bool inItsWait(const QWidget* dialog);

// A window that is not modal, opened at the user's step (Qt delivers its
// key or click now) while a window manager runs, is shown as the dialog
// that step would open: it takes the keys only where the user is still in
// the program once the window manager has handled its map, so a click into
// another program meanwhile keeps them there (and the keys typed there do
// nothing in the program). False, and nothing shown, where no such step is
// handled or a modal dialog blocks the window: the caller shows it.
bool showAtTheUsersStep(QWidget* window);

} // namespace vb
