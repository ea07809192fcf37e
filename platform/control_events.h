#pragma once
// The events a control receives from the mouse and the keyboard, with the
// arguments the original's event handlers take, and the manual drag: a
// control whose handler calls Drag(vbBeginDrag) is dragged until the mouse
// button is released; the control under the release point then receives
// DragDrop with the dragged control and the point in its own scale. A view
// (platform/ui) feeds real input in; tests call the same entry points.

#include <cstdint>
#include <functional>

namespace vb {

class Control;

// Mouse buttons and the shift mask as the events report them.
inline constexpr int16_t vbLeftButton = 1;
inline constexpr int16_t vbRightButton = 2;
inline constexpr int16_t vbMiddleButton = 4;
inline constexpr int16_t vbShiftMask = 1;
inline constexpr int16_t vbCtrlMask = 2;
inline constexpr int16_t vbAltMask = 4;

// Drag actions and drag modes.
inline constexpr int vbCancelDrag = 0; // the original's vbCancel, whose name the box answers use
inline constexpr int vbBeginDrag = 1;
inline constexpr int vbEndDrag = 2;
inline constexpr int vbManual = 0;
inline constexpr int vbAutomatic = 1;

// Drag-over states.
inline constexpr int16_t vbEnter = 0;
inline constexpr int16_t vbLeave = 1;
inline constexpr int16_t vbOver = 2;

// One handler per event, as the original has one per event.
struct ControlEvents {
    std::function<void(int16_t& Button, int16_t& Shift, float& X, float& Y)> MouseDown;
    std::function<void(int16_t& Button, int16_t& Shift, float& X, float& Y)> MouseMove;
    std::function<void(int16_t& Button, int16_t& Shift, float& X, float& Y)> MouseUp;
    std::function<void()> DblClick;
    std::function<void(int16_t& KeyCode, int16_t& Shift)> KeyDown;
    std::function<void(Control& Source, float& X, float& Y, int16_t& State)> DragOver;
    std::function<void(Control& Source, float& X, float& Y)> DragDrop;
};

// The control being dragged, or nullptr.
Control* draggedControl();
// Called with the dragged control when a drag begins and with nullptr when
// it ends (dropped or cancelled); the view shows the drag icon by it.
int onDragChanged(std::function<void(Control*)> listener);
void removeDragListener(int id);

} // namespace vb
