#pragma once
// Number labels beside the symbols of the diagram: accessory, counter,
// circle-accessory and contact numbers, or the loco standing on a contact.

#include "platform/picture_box.h"

#include <cstdint>

namespace kvl {

// Writes (mode 0, or 2 for a loco number) or erases (mode 1) the label of
// `number` beside the symbol of `kind` and `orientation` at (x, y). The
// target argument is ignored: labels always go onto the diagram picture.
// A negative number does nothing.
void Magn_Beschriftung(vb::PictureBox& target, int16_t& kind, int16_t& orientation, int16_t& mode,
                       int16_t& number, int32_t& x, int32_t& y);

} // namespace kvl
