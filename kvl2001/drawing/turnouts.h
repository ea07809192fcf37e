#pragma once
// Figure steps of the symbol renderer for the general accessory (kind 5: a
// short bar with stepped ends and a lamp field showing on or off) and the
// left and right turnouts (kinds 6 and 7: a straight with a diagonal branch
// leaving at the toe). States 0 draw, 1 erase, 2 and 3 the two positions;
// other states draw nothing. Fixed size; the variant plays no part here (the
// renderer has already applied the rule for inverted turnouts).

#include "platform/picture_box.h"

#include <cstdint>

namespace kvl {

void Magnetartikel_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind, int16_t& orientation,
                            int16_t& state, int16_t& variant);

void Weiche_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind, int16_t& orientation,
                     int16_t& state, int16_t& variant);

} // namespace kvl
