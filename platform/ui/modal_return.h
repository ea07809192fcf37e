#pragma once
// A modal dialog the window manager minimised (openbox gives every dialog a
// minimise button) still blocks the program's other windows. So that the
// program is never blocked with nothing on the screen, the dialog comes back
// to the front, restored, when the user clicks a window it blocks or
// restores another of the program's windows.

namespace vb {

// Starts watching; once is enough (later calls do nothing). Needs the
// application object.
void watchMinimisedModals();
// Brings the open modal dialog back when it is minimised; true when it did.
bool returnMinimisedModal();

} // namespace vb
