#include "kvl2001/drawing/double_slip.h"

#include "kvl2001/drawing/multi_way_turnout.h"
#include "kvl2001/drawing/track_strokes.h"

namespace kvl {

namespace {

struct Linie {
    int x1, y1, x2, y2;
};

struct Form {
    Linie gerade;      // corners of the straight's filled box
    int dx, dy;        // start of the diagonal stroke
    int16_t richtung;  // its direction
    Linie bogen[4];    // lines 1 and 2 form one curve, 3 and 4 the other
};

// Each orientation has its own figure: they are not exact turns or mirror
// images of each other.
constexpr Form Formen[] = {
    {{1, 8, -2, -8}, 8, 8, 0, {{-2, 6, -8, -7}, {0, 6, -6, -7}, {5, 6, -2, -7}, {7, 6, 0, -7}}},
    {{-8, 1, 8, -2}, -8, 8, 3, {{-6, 5, 6, -1}, {-6, 7, 6, 0}, {-6, 0, 6, -6}, {-6, -1, 6, -7}}},
    {{1, -8, -2, 8}, 8, -8, 9, {{-7, 7, 1, -6}, {-9, 7, -1, -6}, {-1, 6, 6, -6}, {1, 6, 8, -6}}},
    {{8, 1, -8, -2}, 8, 8, 0, {{-6, -6, 6, 0}, {-7, -8, 7, -1}, {-7, -2, 7, 5}, {-7, 0, 7, 7}}},
};

} // namespace

void Kreuzungsweiche_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& /*kind*/,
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

    // The crossing (straight and diagonal) is always drawn 1 pixel wide and
    // the curves 2 pixels wide, so every state covers the same pixels.
    auto kreuzung = [&](uint32_t farbe) {
        a.box(fo.gerade.x1, fo.gerade.y1, fo.gerade.x2, fo.gerade.y2, farbe);
        Gleis_Striche(target, Anker::at(x, fo.dx), Anker::at(y, fo.dy), 4, fo.richtung, farbe);
    };
    auto boegen = [&](uint32_t farbe) {
        target.setDrawWidth(2);
        for (const Linie& l : fo.bogen)
            a.line(l.x1, l.y1, l.x2, l.y2, farbe);
    };

    // The part that is set comes last and covers the other where they meet.
    switch (state) {
    case 0:
    case 1: {
        // In state 1 the renderer has made slot 1 the background.
        const uint32_t farbe = f(1);
        kreuzung(farbe);
        boegen(farbe);
        break;
    }
    case 2:
        boegen(falsch);
        target.setDrawWidth(1);
        kreuzung(f(2));
        break;
    case 3:
        target.setDrawWidth(1);
        kreuzung(falsch);
        boegen(f(3));
        break;
    default: break;
    }
}

} // namespace kvl
