#pragma once
// Route symbols (kinds 17 straight, 18 diagonal, 19 without track): the start
// and end marks of a route, a disc showing the route's state with a track
// carrying a state stripe. And the drawing of a whole route.

#include "platform/picture_box.h"

#include <cstdint>

namespace kvl {

// Figure step of the symbol renderer for kinds 17, 18 and 19. Runs inside the
// renderer's frame (SymFarben filled, pen width 1, solid); the variant is the
// length in 16-pixel steps. Kind 19 writes 0 into the variant, in every
// orientation and state. Orientations other than 0/3/6/9 and states other
// than 0, 1, 2, 3, 5, 6 draw nothing.
void FSt_Symbol_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind,
                         int16_t& orientation, int16_t& state, int16_t& variant);

// Draws route `route` on the diagram picture in `state` (2 free, 3 set):
// start symbol, end symbol, then its route-element symbols, each through
// Sym_Zeichnen. Enables a disabled diagram picture first, whatever the route.
void FSt_Zeichnen(int16_t& route, int16_t& state);

} // namespace kvl
