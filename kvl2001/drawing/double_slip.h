#pragma once
// Figure step of the symbol renderer for the double-slip turnout (kind 9): an
// axis-parallel straight and a 45-degree diagonal crossing at the anchor,
// with two connecting curves of two 2-pixel lines each. State 0 draws the
// symbol, 1 erases it, 2 shows the crossing set (straight position), 3 the
// curves set (branch position), the part not set in the wrong-position
// colour. Other states and orientations draw nothing; the variant plays no
// part, so an inverted double-slip turnout looks like a normal one. Leaves
// pen width 2 in states 0, 1 and 3 for the renderer to restore.

#include "platform/picture_box.h"

#include <cstdint>

namespace kvl {

void Kreuzungsweiche_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind,
                              int16_t& orientation, int16_t& state, int16_t& variant);

} // namespace kvl
