#pragma once
// Route elements (kinds 21 straight, 22 diagonal): track pieces that show
// whether their route is set.

#include "platform/picture_box.h"

#include <cstdint>

namespace kvl {

// Figure step of the symbol renderer for kinds 21 and 22, inside the
// renderer's frame; the variant is the length in 16-pixel units. States 0 to
// 4 draw; 5 and 6 and other orientations than 0/3/6/9 draw nothing.
void FSt_Element_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind,
                          int16_t& orientation, int16_t& state, int16_t& variant);

} // namespace kvl
