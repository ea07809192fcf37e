#pragma once
// Figure step of the symbol renderer for the three-way turnout (kind 8): a
// straight with two branches leaving its toe, one to the left (first branch)
// and one to the right (second branch). State 0 draws the symbol, 1 erases it,
// 2, 3 and 4 show the straight, the first and the second branch set, the rest
// in the wrong-position colour. Other states and orientations draw nothing.
//
// For an inverted turnout (negative variant) the renderer has already swapped
// the figures of states 3 and 4 and the colours of slots 3 and 4, so the step
// draws the figure of the state it receives.

#include "platform/picture_box.h"

#include <cstdint>

namespace kvl {

void Dreiwegeweiche_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind,
                             int16_t& orientation, int16_t& state, int16_t& variant);

} // namespace kvl
