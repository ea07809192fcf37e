#pragma once
// The selection frame of the region tool: corners 1 to 4 of ED().Rahmen
// (top-left, top-right, bottom-right, bottom-left) and the corner markers
// picZ_Ecke(1..4) of the diagram window, each centred on its corner.

namespace vb { class Control; }

namespace kvl {

// Sets the four corners from the top-left point and the size, and puts
// markers 1 to 4 on them. Shows, hides and draws nothing.
void Rahmen_setzen(float& X, float& Y, float& Breite, float& Hoehe);

// Moves the corner of the dropped marker (its index, 1 to 4) to (X, Y) when
// the frame stays a proper rectangle; otherwise, and for marker 0, nothing
// changes. Does not move the markers.
void Rahmen_ziehen(vb::Control& Ecke, float& X, float& Y);

// The index of a corner marker picZ_Ecke(i), -1 for any other control.
int Ecke_Index(const vb::Control& Ecke);

// Puts markers 1 to 4 on the corners of the frame.
void Rahmen_Marken_setzen();

} // namespace kvl
