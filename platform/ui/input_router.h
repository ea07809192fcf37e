#pragma once
// Hands the user's mouse and key input on a bound widget to its control's
// events (platform/control_events.h), and carries out the manual drag: while
// a control is dragged its picture follows the pointer, the control under the
// pointer receives DragOver, and the release drops it on the control under
// the release point (nothing when there is none). Coordinates are in the
// control's scale: pixels when it is scaled in pixels (extra "ScaleMode"
// "Pixel"), otherwise in its container's units.

#include <QKeyEvent>

namespace vb {

class Control;

// The key code and shift mask the original's KeyDown receives for a Qt key.
int16_t vbKeyCode(const QKeyEvent& e);
int16_t vbShiftState(Qt::KeyboardModifiers m);

// Tab and Shift+Tab (without Ctrl or Alt): they move the focus along the
// window's controls, as in every window, and never reach a KeyDown, so a
// KeyDown that uses up every key it gets cannot hold the focus.
bool isFocusKey(const QKeyEvent& e);

// Return and the keypad's Enter, without Shift, Ctrl or Alt, press a focused
// command button as Space does: Qt leaves them to a dialog's default button
// (in a window that is no dialog, to nothing); here the focused button alone
// runs, and the key goes no further. Presses w when it is an enabled push
// button and the key is one of them; whether it did. A routed button gets
// them once its control's KeyDown has left the key (routeInput); a window's
// own buttons that are bound to no control call it for the focused one.
bool pressByKey(QWidget* w, const QKeyEvent& e);

// The arrow keys on an option button move to the next option of its
// container (Down and Right) or the one before (Up and Left), in the order
// of the focus chain, round at the ends, skipping options that are hidden
// or disabled, and select it as a click would: the user chooses by keyboard
// alone. The Tab key stops at a container's selected option only (routed
// options keep that as they change). Whether w is such an option and the
// key was used.
bool optionByArrow(QWidget* w, const QKeyEvent& e);

// Routes the widget's input to the control (the binder calls it once per
// widget; the route ends with the widget).
void routeInput(Control& c, QWidget* w, double unitsPerPixel);
// Ends the route (the control goes before its widget).
void unrouteInput(QWidget* w);

// The original's SetFocus: the control's shown widget takes the keyboard
// focus, whatever its focus policy, its window activated as giveFocus
// (focus_move.h) says; a control without one is left alone.
// Keys go to the focused control's KeyDown once (routeInput).
void setFocus(Control& c);

} // namespace vb
