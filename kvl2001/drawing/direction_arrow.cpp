#include "kvl2001/drawing/direction_arrow.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/anchor.h"

namespace kvl {

namespace {

// Lays out the arrow in along/across offsets: a counts pixels ahead of the
// anchor, c across the track. The across offset does not turn with the
// orientation (c = -2..+1 is always x-2..x+1 or y-2..y+1), so orientations 6
// and 9 are mirror images of 0 and 3, not half turns.
struct Pfeil {
    const Anker& anker;
    int16_t richtung;

    long long dx(long long a, long long c) const
    {
        switch (richtung) {
        case 3: return a;
        case 9: return -a;
        default: return c;
        }
    }
    long long dy(long long a, long long c) const
    {
        switch (richtung) {
        case 0: return -a;
        case 6: return a;
        default: return c;
        }
    }
    // A line across the track at a, from c1 to c2.
    void quer(long long a, long long c1, long long c2, uint32_t farbe) const
    {
        anker.line(dx(a, c1), dy(a, c1), dx(a, c2), dy(a, c2), farbe);
    }
    // A filled box between the corners (a1, c1) and (a2, c2).
    void box(long long a1, long long c1, long long a2, long long c2, uint32_t farbe) const
    {
        anker.box(dx(a1, c1), dy(a1, c1), dx(a2, c2), dy(a2, c2), farbe);
    }
};

// The shaft boxes are passed with the corners in the order the figure lists
// them; a filled box does not depend on that order, only its pixels count.
void aussen(const Pfeil& p, uint32_t farbe)
{
    for (int i = 1; i <= 12; ++i)
        p.quer(8 - i, -i, i, farbe);
    p.quer(8, -1, 1, farbe);
    p.box(-4, -2, -8, 1, farbe);
}

void innen(const Pfeil& p, uint32_t farbe)
{
    for (int j = 1; j <= 10; ++j)
        p.quer(7 - j, -j, j, farbe);
    p.box(-4, -1, -7, 0, farbe);
}

} // namespace

void Richtungspfeil_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& /*kind*/,
                             int16_t& orientation, int16_t& state, int16_t& /*variant*/)
{
    if (orientation != 0 && orientation != 3 && orientation != 6 && orientation != 9)
        return;
    const auto& f = G().SymFarben;
    const Anker a{target, x, y};
    const Pfeil p{a, orientation};
    switch (state) {
    case 0:
    case 1:
        // In state 1 the renderer has made slot 1 the background.
        aussen(p, f(1));
        break;
    case 2:
    case 3: innen(p, f(state)); break;
    default: break;
    }
}

} // namespace kvl
