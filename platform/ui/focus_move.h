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
// after the user pressed outside the program (user_steps.h), nor
// for a window the user minimised: then only the window's focus widget is
// set, and it takes the keys once its window becomes active.

#include <cstdint>
#include <optional>

class QWidget;

namespace vb {

// The widget takes the keyboard focus, whatever its focus policy, as above.
void giveFocus(QWidget* w);

// A window the program shows that was not on the screen: the window it
// has just shown becomes the active one, through the window
// manager, as above (nothing while a modal dialog blocks it, while the user
// is in another program or in none, and nothing for a window that takes no
// focus when shown, below). Whether the user is in the program, and which
// windows the window manager minimised, is what it reported, in the X
// server's order, by the time the show is asked for; where it reports
// nothing (no X server, no window manager) nothing is activated. A main
// window shown while the user is in none of the program's windows (the
// start) is left to the window manager, unless it then leaves the focus
// with nobody: once it has handled the show, the window is activated.
// Where no window manager runs, the program's first main window takes the
// keys as it is shown (also from another program started before it).
void activateShown(QWidget* window);
// A window that takes no focus when shown, from the window manager neither
// (which may focus a window it maps): a window owned by another of the
// program's shown while the user is in none of the program's windows (at
// the start the editor the window manager activates stays active beside the
// list shown after it), and one that comes back with its owner's restore:
// the window manager minimised it with its owner before the program hid it,
// or brought the owner back from minimised and the user has pressed no key
// or button since (the list the program shows again at the editor's
// restore comes back beside the editor the window manager activates).
bool takesNoFocusWhenShown(const QWidget* window);
// A window the user is in closes (the help): the window `to` takes the keys
// it had, through the window manager as an application asks, with `time`,
// the X server's time of the user's step that closed it (a window manager
// that prevents stealing the focus refuses it once the user has turned
// elsewhere since); directly where none runs. True when the window manager
// was asked: the closing window is to leave the screen only once it has
// handled the request (afterWindowManager). After a press outside the
// program that the window manager may not have handled yet (user_steps.h)
// nothing is asked, and the other windows of the program take no focus of
// its own giving until it has handled the close (window_show.h); true where
// a window manager runs: the window leaves once it has handled that press.
// Taken from the screen with the
// focus, the X server would hand the focus back with a time of its own,
// later than the user's, and refuse the window manager's move. Nothing when
// the user is not in the closing window: the window manager last named
// another window active, another program's or another of the program's (the
// program closes it while the user is there), or, where it names none, Qt
// has another window active.
bool handTheKeysOn(const QWidget* closing, QWidget* to, uint32_t time);
// What the window manager last named active (nothing before it named any,
// or where none runs; 0: nobody), and whether the last window it named that
// was the program's or another program's was another program's.
struct WindowManagersWord {
    std::optional<uint32_t> named;
    bool otherProgram = false;
};
WindowManagersWord windowManagersWord();
// Starts hearing those reports: called before the program's first window
// is shown, so that every report that comes after is heard. From then on,
// while no window manager runs, the program gives its windows the X focus
// itself, as a window manager would: a window the user clicks, and one
// whose activation is asked for (Qt asks an ended window manager whose
// features stay listed on the root).
void followActivation();

} // namespace vb
