#pragma once
// Figure step of the symbol renderer for the contact tracks: kind 3 straight,
// kind 4 diagonal, the variant their length n in units of 16 pixels. A bar
// with a contact mark beside it; the run states 2, 3 and 4 (free, occupied,
// blocked) draw only a state stripe inside the bar, one piece per unit.
// State 5 erases the bar of n + 1 units and draws n units (the caller passes
// the shortened length), state 6 draws the bar of n units.

#include "platform/picture_box.h"

#include <cstdint>

namespace kvl {

void Kontaktgleis_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind, int16_t& orientation,
                           int16_t& state, int16_t& variant);

} // namespace kvl
