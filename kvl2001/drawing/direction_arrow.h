#pragma once
// Figure step of the symbol renderer for the direction arrow (kind 14): a
// filled arrow lying on the track and pointing in its orientation (0 up,
// 3 right, 6 down, 9 left). States 0 and 1 draw the outer arrow in slot 1
// (the symbol colour, or the background when erasing); states 2 and 3 draw
// the smaller inner arrow, which lies wholly inside the outer one, in the
// colour of the state. Other states and orientations draw nothing; the
// variant and the track length play no part. Which way the arrow points for
// which position is decided by the accessory drawing (Magn_Zeichnen).

#include "platform/picture_box.h"

#include <cstdint>

namespace kvl {

void Richtungspfeil_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind,
                             int16_t& orientation, int16_t& state, int16_t& variant);

} // namespace kvl
