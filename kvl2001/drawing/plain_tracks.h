#pragma once
// Figure step of the symbol renderer for the plain tracks: kind 0 straight
// track (a bar 8 x Sym_Laenge pixels long), kind 1 diagonal track (a stroke
// of length Sym_Laenge in half cells) and kind 2 crossing (fixed size).
// State 0 draws, 1 erases, 5 and 6 shorten and lengthen kinds 0 and 1 by one
// step and leave the new length in Sym_Laenge; other states draw nothing.
// The variant plays no part.

#include "platform/picture_box.h"

#include <cstdint>

namespace kvl {

void Gleis_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind, int16_t& orientation,
                    int16_t& state, int16_t& variant);

} // namespace kvl
