#include "kvl2001/drawing/route_elements.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/anchor.h"
#include "kvl2001/drawing/track_strokes.h"

namespace kvl {

namespace {

// A point of the straight element given for orientation 0, turned into the
// orientation. The shifts of 6 and 9 keep the bar in the track band, which
// does not turn.
struct Punkt {
    long long dx;
    long long dy;
};

Punkt gedreht(int16_t orientation, long long dx, long long dy)
{
    switch (orientation) {
    case 3: return {-dy, dx};
    case 6: return {-1 - dx, -dy};
    case 9: return {dy, -1 - dx};
    default: return {dx, dy};
    }
}

void gerade_Balken(const Anker& a, int16_t orientation, int16_t n, uint32_t farbe)
{
    const Punkt p1 = gedreht(orientation, 1, 0);
    const Punkt p2 = gedreht(orientation, -2, -static_cast<long long>(vb::mul16(16, n)));
    a.box(p1.dx, p1.dy, p2.dx, p2.dy, farbe);
}

// The state stripe: per unit two lines on the middle of the band, 3 to 14
// pixels into the unit.
void gerade_Streifen(const Anker& a, int16_t orientation, int16_t n, uint32_t farbe)
{
    for (int16_t i = 0; i <= n - 1; ++i) {
        const long long u = vb::mul16(16, i);
        for (long long spalte : {0LL, -1LL}) {
            const Punkt p1 = gedreht(orientation, spalte, -3 - u);
            const Punkt p2 = gedreht(orientation, spalte, -14 - u);
            a.line(p1.dx, p1.dy, p2.dx, p2.dy, farbe);
        }
    }
}

// First stripe piece of the diagonal element and the step to the next one.
// Orientation 0 starts one row higher so its thin stroke lands on the
// middle four lines of the bar.
struct DiagStart {
    int x0, y0, sx, sy;
};

DiagStart diag_Start(int16_t orientation)
{
    switch (orientation) {
    case 3: return {4, -4, 1, -1};
    case 6: return {4, 4, 1, 1};
    case 9: return {-4, 4, -1, 1};
    default: return {-4, -5, -1, -1};
    }
}

void diag_Streifen(vb::PictureBox& target, int32_t x, int32_t y, int16_t orientation, int16_t n, uint32_t farbe)
{
    const DiagStart s = diag_Start(orientation);
    for (int16_t i = 0; i <= n - 1; ++i) {
        const long long u = vb::mul16(16, i);
        Gleis_Striche2(target, Anker::at(x, s.x0 + s.sx * u), Anker::at(y, s.y0 + s.sy * u), 2, orientation, farbe);
    }
}

} // namespace

void FSt_Element_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind, int16_t& orientation,
                          int16_t& state, int16_t& variant)
{
    if (orientation != 0 && orientation != 3 && orientation != 6 && orientation != 9)
        return;
    if (kind != 21 && kind != 22)
        return;
    const auto& farben = G().SymFarben;
    const int16_t n = variant;
    const Anker a{target, x, y};

    // The colour of each part in this state; states 5 and 6 draw nothing.
    bool balken = false;
    uint32_t balkenFarbe = 0;
    bool streifen = false;
    uint32_t streifenFarbe = 0;
    switch (state) {
    case 0:
        balken = true;
        balkenFarbe = farben(1);
        streifen = true;
        streifenFarbe = farben(2);
        break;
    case 1:
        // The stripe lies inside the bar and goes with it.
        balken = true;
        balkenFarbe = farben(0);
        break;
    case 2:
    case 3:
    case 4:
        streifen = true;
        streifenFarbe = farben(state);
        break;
    default:
        return;
    }

    if (kind == 21) {
        if (balken)
            gerade_Balken(a, orientation, n, balkenFarbe);
        if (streifen)
            gerade_Streifen(a, orientation, n, streifenFarbe);
    } else {
        if (balken)
            Gleis_Striche(target, x, y, vb::mul16(4, n), orientation, balkenFarbe);
        if (streifen)
            diag_Streifen(target, x, y, orientation, n, streifenFarbe);
    }
}

} // namespace kvl
