#pragma once
// The region tool picCut of the build panel: each click advances its steps
// (drag the tool onto the diagram, size the frame, place the target, choose
// copy, move, no activity or cancel); the diagram's drop handler does the
// steps between the clicks.

#include <cstdint>

namespace kvl {

void picCut_MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y);

// Ends the region tool as a new layout does: step 0, the frame erased and
// the five markers hidden.
void Bereich_Zuruecksetzen();

// Connects the tool's mouse-down.
void Bereichswerkzeug_Verbinden();

} // namespace kvl
