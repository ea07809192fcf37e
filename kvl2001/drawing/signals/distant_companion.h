#pragma once
// The distant signal placed apart from the accessory that switches it: record
// n of VS_Tab belongs to accessory n and, while its kind is 13, is drawn as a
// kind-13 symbol at its own position and orientation in accessory n's state.

#include "platform/picture_box.h"

#include <cstdint>

namespace kvl {

// Draws the companion of accessory n in `state` through the symbol renderer
// (kind 13, variant 0). Nothing when n has no record or the record holds no
// companion. The accessory drawing calls it with the accessory's current
// state. (The full redraw goes by the accessory's coupling instead and draws
// the companion itself.) The record is not written.
void VS_Zeichnen(vb::PictureBox& target, int16_t n, int16_t state);

} // namespace kvl
