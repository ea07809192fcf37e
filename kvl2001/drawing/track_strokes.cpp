#include "kvl2001/drawing/track_strokes.h"

#include "kvl2001/drawing/anchor.h"

#include <array>

namespace kvl {

namespace {

// A line of a stroke: its two points as a fixed offset plus a multiple of
// n = 4 x length, for x and for y.
struct StrichLinie {
    int ax, ay;   // from (x + ax, y + ay)
    int bx, kx;   // to x + bx + kx * n
    int by, ky;   //    y + by + ky * n
};

using Strich = std::array<StrichLinie, 6>;

// The six lines of each direction, in drawing order.
const Strich& strich(int16_t richtung, bool& gueltig)
{
    static const Strich r0 = {{{1, -2, 0, -1, -3, -1},
                               {1, -1, 0, -1, -2, -1},
                               {1, 0, -1, -1, -2, -1},
                               {1, 1, -2, -1, -2, -1},
                               {0, 1, -2, -1, -1, -1},
                               {-1, 1, -2, -1, 0, -1}}};
    static const Strich r3 = {{{-2, -1, 0, 1, -3, -1},
                               {-2, 0, 0, 1, -2, -1},
                               {-2, 1, 1, 1, -2, -1},
                               {-1, 1, 1, 1, -1, -1},
                               {0, 1, 1, 1, 0, -1},
                               {1, 1, 2, 1, 0, -1}}};
    static const Strich r6 = {{{1, -2, 2, 1, -1, 1},
                               {0, -2, 2, 1, 0, 1},
                               {-1, -2, 2, 1, 1, 1},
                               {-1, -1, 1, 1, 1, 1},
                               {-1, 0, 0, 1, 1, 1},
                               {-1, 1, 0, 1, 2, 1}}};
    static const Strich r9 = {{{-1, -2, -3, -1, 0, 1},
                               {-1, -1, -2, -1, 0, 1},
                               {0, -1, -2, -1, 1, 1},
                               {1, -1, -2, -1, 2, 1},
                               {1, 0, -1, -1, 2, 1},
                               {1, 1, 0, -1, 2, 1}}};
    gueltig = true;
    switch (richtung) {
    case 0: return r0;
    case 3: return r3;
    case 6: return r6;
    case 9: return r9;
    default: gueltig = false; return r0;
    }
}

void zeichne(vb::PictureBox& target, int32_t x, int32_t y, int16_t length, int16_t direction, uint32_t colour,
             int erste, int letzte)
{
    target.setDrawWidth(1);
    bool gueltig = false;
    const Strich& s = strich(direction, gueltig);
    if (!gueltig)
        return;
    const long long n = vb::mul16(4, length);
    const Anker a{target, x, y};
    for (int i = erste; i <= letzte; ++i) {
        const StrichLinie& l = s[static_cast<size_t>(i - 1)];
        a.line(l.ax, l.ay, l.bx + l.kx * n, l.by + l.ky * n, colour);
    }
}

} // namespace

void Gleis_Striche(vb::PictureBox& target, int32_t x, int32_t y, int16_t length, int16_t direction, uint32_t colour)
{
    zeichne(target, x, y, length, direction, colour, 1, 6);
}

void Gleis_Striche2(vb::PictureBox& target, int32_t x, int32_t y, int16_t length, int16_t direction,
                    uint32_t colour)
{
    // Direction 0 takes the four lines on the lower-left side; its callers
    // start one pixel higher to land on the middle four of a full stroke.
    if (direction == 0)
        zeichne(target, x, y, length, direction, colour, 3, 6);
    else
        zeichne(target, x, y, length, direction, colour, 2, 5);
}

} // namespace kvl
