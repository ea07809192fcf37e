#pragma once
// The original's SetFocus on a control of a window that is not the active
// one: the window becomes active with it, as the user's next keys belong to
// the control the program chose (a command picked in one window, its
// parameters typed in another). The activation goes through the window
// manager, as any client asks for one (Qt focuses a window that owns the
// active one itself; should the window manager then give the focus back on
// an activation asked for before, the window is activated again). Nothing
// is activated while a modal
// dialog blocks the window, nor while none of the program's windows is
// active (the user is in another program, or the program is starting), nor
// for a window the user minimised: then only the window's focus widget is
// set, and it takes the keys once its window becomes active.

class QWidget;

namespace vb {

// The widget takes the keyboard focus, whatever its focus policy, as above.
void giveFocus(QWidget* w);

} // namespace vb
