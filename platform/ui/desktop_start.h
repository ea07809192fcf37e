#pragma once
// What every program decides before it makes its application object, in one
// place, so that the three programs (and the tests that run them) start
// alike on every desktop:
// - Qt's own dialogs (file, font, colour, input), never the platform's: a
//   native dialog (GTK's under Qt's GTK theme, which Qt takes on GNOME,
//   Cinnamon, MATE, Xfce and LXDE sessions) is a window of another toolkit
//   that the modal rules do not see, that does not follow the program's
//   language and does not open in the folder the program gives;
// - the X window system wherever an X server is there: every window rule of
//   the programs (a window where its design places it, a dialog above the
//   windows kept on top, a minimised dialog brought back) needs it, and
//   Wayland lets no client place its windows. Qt takes Wayland in a Wayland
//   session also when the session provides an X server (XWayland).

namespace vb {

// Called by main() before its QApplication is made. When DISPLAY is set and
// neither QT_QPA_PLATFORM nor -platform names a platform, argc and argv are
// replaced by the same arguments asking for xcb, with Wayland after it
// should the X server not answer (Qt then finds the compositor by
// WAYLAND_DISPLAY or on its default socket); the new argv lives as long as
// the program.
void prepareDesktop(int& argc, char**& argv);

} // namespace vb
