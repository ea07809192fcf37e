#pragma once
// Track strokes: the diagonal pieces of the track symbols, bundles of
// parallel one-pixel lines at 45 degrees from a start point. Direction 0 runs
// towards the upper left, 3 the upper right, 6 the lower right, 9 the lower
// left; any other direction draws nothing. The stroke reaches about
// 4 x length pixels along each axis (one grid cell of 8 pixels is length 2);
// 4 x length is 16-bit arithmetic (error 6 beyond). Both set the pen width to
// 1 and leave it so.

#include "platform/picture_box.h"

#include <cstdint>

namespace kvl {

// The full stroke, six lines wide.
void Gleis_Striche(vb::PictureBox& target, int32_t x, int32_t y, int16_t length, int16_t direction,
                   uint32_t colour);

// The thin stroke: four of the six lines (3 to 6 for direction 0, 2 to 5 for
// the others).
void Gleis_Striche2(vb::PictureBox& target, int32_t x, int32_t y, int16_t length, int16_t direction,
                    uint32_t colour);

} // namespace kvl
