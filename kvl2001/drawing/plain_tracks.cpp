/*
 * Draws tracks as filled bars and diagonal strokes relative to an anchor point, in two working
 * colours that Sym_Zeichnen fills before it dispatches here. Gleis_Zeichnen translates the state
 * into one or two calls of a figure; the figures know nothing of states. The length of kinds 0 and
 * 1 lives in the shared Sym_Laenge, so a step of shortening or lengthening carries over to the
 * next call.
 */
#include "kvl2001/drawing/plain_tracks.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/anchor.h"
#include "kvl2001/drawing/track_strokes.h"

namespace kvl {

namespace {

// The straight bar from the anchor to 8 x length ahead, across the track
// band. Orientations 6 and 9 mirror 0 and 3 through the anchor and keep its
// band.
void gerade(const Anker& a, int16_t richtung, int16_t laenge, uint32_t farbe)
{
    // A length of 3 gives 24 pixels: direction 3 then covers 0 to 24 in x and -2 to 1 in y.
    const long long l = vb::mul16(8, laenge);
    switch (richtung) {
    case 0: a.box(1, 0, -2, -l, farbe); break;
    case 3: a.box(0, 1, l, -2, farbe); break;
    case 6: a.box(1, 0, -2, l, farbe); break;
    case 9: a.box(0, 1, -l, -2, farbe); break;
    default: break;
    }
}

void diagonal(const Anker& a, int16_t richtung, int16_t laenge, uint32_t farbe)
{
    Gleis_Striche(a.ziel, a.x, a.y, laenge, richtung, farbe);
}

void kreuzung(const Anker& a, int16_t richtung, uint32_t balken, uint32_t strich)
{
    struct Teil {
        int b1x, b1y, b2x, b2y, sx, sy;
        int16_t sr;
    };
    static const Teil teile[] = {
        {1, 8, -2, -8, 8, 8, 0},   // 0
        {-8, 1, 8, -2, -8, 8, 3},  // 3
        {1, -8, -2, 8, 8, -8, 9},  // 6
        {8, 1, -8, -2, 8, 8, 0},   // 9
    };
    // Gleis_Zeichnen lets only 0, 3, 6 and 9 through, so the index stays within 0 to 3.
    const Teil& t = teile[richtung / 3];
    a.box(t.b1x, t.b1y, t.b2x, t.b2y, balken);
    Gleis_Striche(a.ziel, Anker::at(a.x, t.sx), Anker::at(a.y, t.sy), 4, t.sr, strich);
}

} // namespace

void Gleis_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind, int16_t& orientation,
                    int16_t& state, int16_t& /*variant*/)
{
    if (orientation != 0 && orientation != 3 && orientation != 6 && orientation != 9)
        return;
    auto& g = G();
    const Anker a{target, x, y};
    const uint32_t grund = g.SymFarben(0);
    const uint32_t symbol = g.SymFarben(1);

    if (kind == 2) {
        // In state 1 the renderer has already set SymFarben(1) to the background colour, so the
        // bar disappears too, although it is still passed as `symbol`.
        if (state == 0 || state == 1)
            kreuzung(a, orientation, symbol, state == 0 ? symbol : grund);
        return;
    }
    if (kind != 0 && kind != 1)
        return;

    // The straight track counts whole cells, the diagonal one half cells.
    const int16_t schritt = kind == 0 ? 1 : 2;
    auto figur = kind == 0 ? gerade : diagonal;
    switch (state) {
    case 0: figur(a, orientation, g.Sym_Laenge, symbol); break;
    case 1: figur(a, orientation, g.Sym_Laenge, grund); break;
    case 5:
        // One step is the shortest length left standing, so the subtraction below cannot reach 0.
        if (g.Sym_Laenge <= schritt)
            return;
        // The old figure has to go first, as the shorter one would leave its far end visible: a
        // diagonal of 4 is erased at 4 and drawn at 2.
        figur(a, orientation, g.Sym_Laenge, grund);
        g.Sym_Laenge = vb::sub16(g.Sym_Laenge, schritt);
        figur(a, orientation, g.Sym_Laenge, symbol);
        break;
    case 6:
        // Nothing is erased here, since the longer figure covers the shorter one.
        g.Sym_Laenge = vb::add16(g.Sym_Laenge, schritt);
        figur(a, orientation, g.Sym_Laenge, symbol);
        break;
    default: break;
    }
}

} // namespace kvl
