#pragma once
// The event handlers of the track-diagram window frmAbl in build mode, and
// the connection of its controls' events to them. Tests call the handlers
// directly; the view feeds the user's input through the controls' events.

#include <QString>
#include <cstdint>

namespace vb { class Control; }

namespace kvl {

// Keys of the window (previewed before its controls): F1 opens the help page,
// every other key goes to the keyboard commands.
void Form_KeyDown(int16_t& KeyCode, int16_t& Shift);
// Start texts and, once after start-up, the set-up of the message panel.
void Form_Paint();

void lblTitel_MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y);
void lblUeberschr_MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y);
void picGlBild_Click();
void picGlBild_DblClick();
void picGlBild_DragOver(vb::Control& Source, float& X, float& Y, int16_t& State);
void picGlBild_MouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y);
void picGlBild_MouseUp(int16_t& Button, int16_t& Shift, float& X, float& Y);
// Both modes: build mode here, run mode through the hook Klick_Ablauf.
void picGlBild_MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y);
// A drag ended over the diagram: palette symbol, region tool, find tool,
// move handle, corner markers, or (run mode) the two floating panels.
void picGlBild_DragDrop(vb::Control& Source, float& X, float& Y);
// A drop on the visible move handle is taken at that place of the diagram.
void picGrMove_DragDrop(vb::Control& Source, float& X, float& Y);
// A floating panel released over itself: the drop is taken at that place
// of the diagram.
void Tafel_DragDrop(vb::Control& Tafel, vb::Control& Source, float& X, float& Y);
void picGrMove_MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y);
void sevFplMsg_Click();

// The position text of a diagram point: layout-file units (4 pixels each),
// " 12, 8" for pixel (50, 33).
QString Positions_Text(float x, float y);

// Whether the diagram shows the build view (the palette is shown).
bool Aufbau_Ansicht();

// Connects the events of frmAbl's controls to the handlers above.
void frmAbl_Ereignisse_Verbinden();

} // namespace kvl
