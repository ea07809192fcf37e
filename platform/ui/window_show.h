#pragma once
// How the programs show their top-level windows. A window manager may have
// iconified a window (with its owner, or as part of a group) while the
// program had it hidden; Qt keeps that minimised state, and a plain show
// would map the window iconic again (openbox then iconifies the whole group
// with it). A window the program shows comes up normal and active, as a
// form shown is the one the user works in next (a window manager need not
// focus a tool window it maps); one that is on the screen already and is asked for again
// comes to the front.

class QWidget;

namespace vb {

class Control;

// Shows the window as the program shows it: restored from a minimised state
// the window manager left on it; one that was not on the screen becomes the
// active window (activateShown), opened from the one active before
// (noteOpenedFrom), one that was changes nothing. Opened at the user's step,
// it takes the keys as the dialog that step would open (showAtTheUsersStep,
// modal_show.h): not where the user has turned to another program since.
void showWindow(QWidget* window);
// Shows a window the program hides or shows by its state's visibility; a
// window it hides hands its keys on as it leaves (window_leave.h).
void setWindowVisible(QWidget* window, bool visible);
// Brings the window to the front: shown, restored if minimised, raised and
// activated (not after a press outside the program: user_steps.h).
void bringToFront(QWidget* window);
// The front rule: a window whose state asks for the front (the program
// showed a window that is open already) comes to the front, as long as its
// state shows it; a state that hides it brings nothing up.
void frontWhenAsked(const Control& state, QWidget* window);
// Follows the rule for the window as long as the window lives (the state
// outlives its views).
void followFront(Control& state, QWidget* window);

// A window the window manager is to give no focus of its own for a while
// (its input hint withheld: ICCCM's window that takes the focus itself)
// still takes the keys at the user's step to it, Alt+Tab or a click: the
// window manager sends it WM_TAKE_FOCUS then, and may do so before it has
// read the hint given back; Qt answers that message for no window a modal
// dialog does not block. The program answers it where it follows a step of
// the user's made from now on and the user has pressed nothing outside the
// program since (user_steps.h); for as long as the window is shown.
void takeTheKeysAtTheUsersStep(QWidget* window);
// A window the user had the keys in closes after they pressed outside the
// program, before the window manager has handled that press: the program's
// other windows take no focus of the window manager's own giving until it
// has handled the close (a window manager passes the focus of a window that
// leaves on to another of its program's, xfwm4 with the time of that press),
// each taking the keys at the user's step to it meanwhile.
void keepTheKeysOutWhileClosing(const QWidget* closing);

} // namespace vb
