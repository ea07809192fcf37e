#include "kvl2001/drawing/three_way_turnout.h"

#include "kvl2001/drawing/multi_way_turnout.h"
#include "kvl2001/drawing/track_strokes.h"

namespace kvl {

namespace {

struct Form {
    int x1, y1, x2, y2; // straight: corners of the filled box
    int tx, ty;         // toe: start of both branches
    int16_t erster;     // stroke direction of the first (left) branch
    int16_t zweiter;    // and of the second (right) branch
};

// Orientations 3, 6 and 9 are 0 turned clockwise, except that the straight
// keeps the track band -2..+1 across in every orientation.
constexpr Form Formen[] = {
    {1, 8, -2, -8, 0, 8, 0, 3},
    {-8, 1, 8, -2, -8, 0, 3, 6},
    {1, -8, -2, 8, 0, -8, 6, 9},
    {8, 1, -8, -2, 8, 0, 9, 0},
};

} // namespace

void Dreiwegeweiche_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& /*kind*/,
                             int16_t& orientation, int16_t& state, int16_t& /*variant*/)
{
    const Form* form = Mehrwege_Form(Formen, orientation);
    if (!form)
        return;
    const Form& fo = *form;
    // Plain names rather than a structured binding: the lambdas below use
    // them, which not every compiler accepts for bindings.
    const Mehrwege_Zeichnung beginn = Mehrwege_Beginnen(target, x, y);
    const Anker& a = beginn.a;
    const auto& f = beginn.f;
    const uint32_t falsch = beginn.falsch;
    const int32_t tx = Anker::at(x, fo.tx), ty = Anker::at(y, fo.ty);
    auto gerade = [&](uint32_t farbe) { a.box(fo.x1, fo.y1, fo.x2, fo.y2, farbe); };
    auto erster = [&](uint32_t farbe) { Gleis_Striche(target, tx, ty, 4, fo.erster, farbe); };
    auto zweiter = [&](uint32_t farbe) { Gleis_Striche(target, tx, ty, 4, fo.zweiter, farbe); };

    // The route that is set comes last, so the toe shows its colour.
    switch (state) {
    case 0:
    case 1: {
        // In state 1 the renderer has made slot 1 the background.
        const uint32_t farbe = state == 0 ? f(1) : f(0);
        gerade(farbe);
        erster(farbe);
        zweiter(farbe);
        break;
    }
    case 2:
        erster(falsch);
        zweiter(falsch);
        target.setDrawWidth(1);
        gerade(f(2));
        break;
    case 3:
        target.setDrawWidth(1);
        gerade(falsch);
        zweiter(falsch);
        erster(f(3));
        break;
    case 4:
        target.setDrawWidth(1);
        gerade(falsch);
        erster(falsch);
        zweiter(f(4));
        break;
    default: break;
    }
}

} // namespace kvl
