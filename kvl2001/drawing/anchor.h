#pragma once
// Figure points given as offsets from a symbol's anchor. The sums are formed
// in 64 bits and narrowed with the overflow check of the runtime, so an
// anchor near the edge of the 32-bit range raises error 6 instead of
// wrapping.

#include "platform/picture_box.h"
#include "platform/vb_convert.h"

#include <cstdint>

namespace kvl {

struct Anker {
    vb::PictureBox& ziel;
    int32_t x;
    int32_t y;

    static int32_t at(int32_t base, long long offset) { return vb::toInt32(static_cast<long long>(base) + offset); }

    // Filled box ("BF") with the corners (x+dx1, y+dy1) and (x+dx2, y+dy2).
    void box(long long dx1, long long dy1, long long dx2, long long dy2, uint32_t farbe) const
    {
        ziel.line(at(x, dx1), at(y, dy1), at(x, dx2), at(y, dy2), farbe, vb::LineForm::BF);
    }
    // Line from (x+dx1, y+dy1) to (x+dx2, y+dy2).
    void line(long long dx1, long long dy1, long long dx2, long long dy2, uint32_t farbe) const
    {
        ziel.line(at(x, dx1), at(y, dy1), at(x, dx2), at(y, dy2), farbe);
    }
};

} // namespace kvl
