#include "kvl2001/drawing/turnouts.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/anchor.h"
#include "kvl2001/drawing/track_strokes.h"

namespace kvl {

namespace {

bool gueltig(int16_t richtung) { return richtung == 0 || richtung == 3 || richtung == 6 || richtung == 9; }

struct Rechteck {
    int x1, y1, x2, y2;
};

} // namespace

void Magnetartikel_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& /*kind*/,
                            int16_t& orientation, int16_t& state, int16_t& /*variant*/)
{
    if (!gueltig(orientation))
        return;
    // Body core, middle, wide and the lamp field. Orientation 6 draws what 0
    // draws and 9 what 3 draws: the body is symmetric along the track.
    static const Rechteck laengs[] = {{1, 8, -2, -8}, {2, 7, -3, -7}, {-4, 6, 3, -6}, {-2, 5, 1, -5}};
    static const Rechteck quer[] = {{-8, 1, 8, -2}, {-7, 2, 7, -3}, {-6, 3, 6, -4}, {-5, 1, 5, -2}};
    const Rechteck* teile = orientation == 0 || orientation == 6 ? laengs : quer;
    const auto& f = G().SymFarben;
    const Anker a{target, x, y};
    auto zeichne = [&](const Rechteck& r, uint32_t farbe) { a.box(r.x1, r.y1, r.x2, r.y2, farbe); };
    switch (state) {
    case 0:
    case 1:
        // In state 1 the renderer has made slot 1 the background.
        for (int i = 0; i < 3; ++i)
            zeichne(teile[i], f(1));
        break;
    case 2:
    case 3: zeichne(teile[3], f(state)); break;
    default: break;
    }
}

void Weiche_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind, int16_t& orientation,
                     int16_t& state, int16_t& /*variant*/)
{
    if (!gueltig(orientation) || (kind != 6 && kind != 7))
        return;
    struct Form {
        Rechteck gerade;
        int tx, ty;     // toe: start of the branch
        int16_t abzweig;
    };
    // The left turnout's straight reaches one pixel past the toe; the right
    // turnout's ends at it and its branch leaves to the other side.
    static const Form links[] = {
        {{1, 9, -2, -8}, 0, 8, 0}, {{-9, 1, 8, -2}, -8, 0, 3}, {{1, -9, -2, 8}, 0, -8, 6}, {{9, 1, -8, -2}, 8, 0, 9}};
    static const Form rechts[] = {
        {{1, 8, -2, -8}, 0, 8, 3}, {{-8, 1, 8, -2}, -8, 0, 6}, {{1, -8, -2, 8}, 0, -8, 9}, {{8, 1, -8, -2}, 8, 0, 0}};
    const Form* tabelle = kind == 6 ? links : rechts;
    const Form& fo = tabelle[orientation / 3];
    auto& g = G();
    const auto& f = g.SymFarben;
    const Anker a{target, x, y};
    auto gerade = [&](uint32_t farbe) { a.box(fo.gerade.x1, fo.gerade.y1, fo.gerade.x2, fo.gerade.y2, farbe); };
    auto abzweig = [&](uint32_t farbe) {
        Gleis_Striche(target, Anker::at(x, fo.tx), Anker::at(y, fo.ty), 4, fo.abzweig, farbe);
    };
    // Both turnout kinds show the part that is not set in the left
    // turnout's wrong-position colour.
    switch (state) {
    case 0:
        gerade(f(1));
        abzweig(f(1));
        break;
    case 1:
        gerade(f(0));
        abzweig(f(0));
        break;
    case 2:
        // The part that is set last, so the toe shows the set route.
        abzweig(g.Farb_Tab(7, 5));
        target.setDrawWidth(1);
        gerade(f(2));
        break;
    case 3:
        target.setDrawWidth(1);
        gerade(g.Farb_Tab(7, 5));
        abzweig(f(3));
        break;
    default: break;
    }
}

} // namespace kvl
