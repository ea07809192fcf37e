/*
 * Draws contact tracks by computing offsets from an anchor and passing them to box, line and
 * stripe calls. The entry routine rejects orientations other than 0, 3, 6 and 9, then sends kind 3
 * to a figure that is turned by formula and kind 4 to one read from a table. Both take their
 * colours from SymFarben, which must be filled before the call.
 */
#include "kvl2001/drawing/contact_tracks.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/anchor.h"
#include "kvl2001/drawing/track_strokes.h"

namespace kvl {

namespace {

// The straight contact track is given for orientation 0; the others follow
// by one rule: turned about the anchor, 6 and 9 then moved one pixel so the
// bar stays in the track band. Point order is kept, so a line leaves out the
// same end in every orientation.
struct Gedreht {
    const Anker& a;
    int16_t richtung;

    // For n = 2 the bar's corners (1, 0) and (-2, -32) become (-2, 0) and (1, 32) in orientation
    // 6: without the extra -1 the bar would cover -1 to 2 across instead of -2 to 1.
    std::pair<long long, long long> punkt(long long dx, long long dy) const
    {
        switch (richtung) {
        case 3: return {-dy, dx};
        case 6: return {-1 - dx, -dy};
        case 9: return {dy, -1 - dx};
        default: return {dx, dy};
        }
    }
    void box(long long x1, long long y1, long long x2, long long y2, uint32_t farbe) const
    {
        const auto [ax, ay] = punkt(x1, y1);
        const auto [bx, by] = punkt(x2, y2);
        a.box(ax, ay, bx, by, farbe);
    }
    void line(long long x1, long long y1, long long x2, long long y2, uint32_t farbe) const
    {
        const auto [ax, ay] = punkt(x1, y1);
        const auto [bx, by] = punkt(x2, y2);
        a.line(ax, ay, bx, by, farbe);
    }
};

void gerade(const Anker& a, int16_t richtung, int16_t zustand, int16_t n)
{
    const auto& f = G().SymFarben;
    const Gedreht d{a, richtung};
    auto balken = [&](int16_t einheiten, uint32_t farbe) { d.box(1, 0, -2, -vb::mul16(16, einheiten), farbe); };
    auto marke = [&](uint32_t farbe) { d.box(2, -4, 3, -12, farbe); };
    switch (zustand) {
    case 0:
    // Drawing and erasing share one path and differ only in the colour slot, so an erase covers
    // exactly the pixels that were drawn.
    case 1: {
        const uint32_t farbe = f(zustand == 0 ? 1 : 0);
        balken(n, farbe);
        marke(farbe);
        break;
    }
    case 2:
    case 3:
    case 4:
        // Two lines side by side form the stripe. Piece 0 spans -2 to -15 and piece 1 -18 to -31,
        // so a gap of bar colour stays between them.
        for (int16_t i = 0; i < n; ++i) {
            const long long v = vb::mul16(16, i);
            d.line(0, -2 - v, 0, -15 - v, f(zustand));
            d.line(-1, -2 - v, -1, -15 - v, f(zustand));
        }
        break;
    case 5:
        if (n < 1)
            return;
        // The longer bar must be erased first, as it covers the shorter one: n = 2 clears to -48,
        // then redraws to -32.
        balken(vb::add16(n, 1), f(0));
        balken(n, f(1));
        break;
    case 6: balken(n, f(1)); break;
    default: break;
    }
}

void diagonal(const Anker& a, int16_t richtung, int16_t zustand, int16_t n)
{
    const auto& f = G().SymFarben;
    struct Form {
        int m1x, m1y, m2x, m2y; // contact mark
        int sx, sy;             // first stripe piece
        int wx, wy;             // step to the next piece
    };
    static const Form formen[] = {
        {-8, -4, -13, -9, -4, -5, -16, -16}, // 0: one row higher than the others' pattern
        {2, -7, 7, -12, 4, -4, 16, -16},     // 3
        {7, 3, 12, 8, 4, 4, 16, 16},         // 6
        {-4, 8, -9, 13, -4, 4, -16, 16},     // 9
    };
    // The index is 0 to 3 only because the entry routine has already checked the orientation.
    const Form& fo = formen[richtung / 3];
    auto balken = [&](int16_t einheiten, uint32_t farbe) {
        Gleis_Striche(a.ziel, a.x, a.y, vb::mul16(4, einheiten), richtung, farbe);
    };
    switch (zustand) {
    case 0:
    case 1: {
        const uint32_t farbe = f(zustand == 0 ? 1 : 0);
        balken(n, farbe);
        a.ziel.setDrawWidth(2);
        a.line(fo.m1x, fo.m1y, fo.m2x, fo.m2y, farbe);
        break;
    }
    case 2:
    case 3:
    case 4:
        // Each piece starts one step further along the diagonal: in orientation 0, piece 0 starts
        // at (-4, -5) and piece 1 at (-20, -21).
        for (int16_t i = 0; i < n; ++i)
            Gleis_Striche2(a.ziel, Anker::at(a.x, fo.sx + static_cast<long long>(fo.wx) * i),
                           Anker::at(a.y, fo.sy + static_cast<long long>(fo.wy) * i), 2, richtung, f(zustand));
        break;
    case 5:
        if (n < 1)
            return;
        balken(vb::add16(n, 1), f(0));
        balken(n, f(1));
        break;
    case 6: balken(n, f(1)); break;
    default: break;
    }
}

} // namespace

void Kontaktgleis_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind, int16_t& orientation,
                           int16_t& state, int16_t& variant)
{
    if (orientation != 0 && orientation != 3 && orientation != 6 && orientation != 9)
        return;
    const Anker a{target, x, y};
    if (kind == 3)
        gerade(a, orientation, state, variant);
    else if (kind == 4)
        diagonal(a, orientation, state, variant);
}

} // namespace kvl
