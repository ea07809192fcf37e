#pragma once
// The build panel of the main window: the palette images, the draw-OK
// button, the find tool, the build tool bar with its help grid, and the four
// window-position buttons; and the connection of their events (and the
// diagram window's) to the handlers.

#include <cstdint>

namespace vb { class Control; }

namespace kvl {

void Bef_MouseDown(int16_t Index, int16_t& Button, int16_t& Shift, float& X, float& Y);
void Bef_MouseMove(int16_t Index, int16_t& Button, int16_t& Shift, float& X, float& Y);
void Bef_MouseUp(int16_t Index, int16_t& Button, int16_t& Shift, float& X, float& Y);

// Stores the placed symbol, or hands it to the definition dialog of its kind.
void picZeiOK_Click();
void picZeiOK_KeyDown(int16_t& KeyCode, int16_t& Shift);

void picSuch_MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y);
void picSuch_DragDrop(vb::Control& Source);

// Buttons 1 redraw, 2 help grid, 4 to 7 nudge, 8 rotate, 9 delete.
void tbAufb_ButtonClick(int Button);
// Draws the help grid on the diagram.
void KVLGitter();
// Brings a corner of the diagram into view (0 top left, 1 top right,
// 2 bottom left, 3 bottom right).
void sevBildPos_Click(int Index);

// Connects the build panel's and the diagram window's events, registers the
// tool-bar buttons built here and disables the palette images whose
// definition dialog is not connected.
void Editor_Verbinden();

} // namespace kvl
