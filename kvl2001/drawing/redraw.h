#pragma once
// The full redraw of the track diagram, and the connection of the figure
// steps of the three-way turnout, the double-slip turnout and the direction
// arrow to the symbol renderer.

#include <cstdint>

namespace kvl {

// Paints the whole diagram from the layout's tables onto the diagram
// picture, over whatever it holds: turntables, symbols and special symbols,
// contacts, accessories with their labels, distant-signal companions, sounds
// and routes, in this order. Mode 0 is the build view (initial states,
// counter start values, every route free); any other mode the run view
// (current states and values, set routes); mode 1 also sets Startmodus to
// "L". Accessory records are never written: a two-part accessory's parts are
// loaded into a copy for drawing.
void Gleisbild_Zeichnen(const int16_t& mode);

// Prints the number of sound n beside its symbol at (x, y), in the track
// colour.
void Sound_Nummer(int16_t n, int32_t x, int32_t y);

// Plugs the figures of kinds 8, 9 and 14 into the symbol renderer's hooks.
// The program calls it once at start; tests call it after they reset the
// drawing hooks.
void connectTurnoutAndArrowFigures();

} // namespace kvl
