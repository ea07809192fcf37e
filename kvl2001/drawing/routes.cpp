#include "kvl2001/drawing/routes.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/anchor.h"
#include "kvl2001/drawing/track_strokes.h"

namespace kvl {

namespace {

// Everything one route-symbol call needs.
struct FStSymbol {
    vb::PictureBox& ziel;
    int32_t x;
    int32_t y;
    int16_t kind;
    int16_t orientation;
    int16_t n;
};

// A point of the straight track at distance a ahead of the disc and offset c
// across it; c keeps its sign in every orientation, the band does not turn.
void gerade_Punkt(int16_t orientation, long long a, long long c, long long& dx, long long& dy)
{
    switch (orientation) {
    case 0: dx = c; dy = -a; break;
    case 3: dx = a; dy = c; break;
    case 6: dx = c; dy = a; break;
    default: dx = -a; dy = c; break;
    }
}

// Where the bar starts under the disc.
int a0(int16_t orientation)
{
    switch (orientation) {
    case 0: return 5;
    case 6: return 7;
    default: return 6;
    }
}

// The straight bar from under the disc to `ende` pixels ahead.
void gerade_Balken(const FStSymbol& s, long long ende, uint32_t farbe)
{
    long long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    gerade_Punkt(s.orientation, a0(s.orientation), 1, x1, y1);
    gerade_Punkt(s.orientation, ende, -2, x2, y2);
    Anker{s.ziel, s.x, s.y}.box(x1, y1, x2, y2, farbe);
}

// Unit vector of the diagonal track.
void diag_Richtung(int16_t orientation, int& sx, int& sy)
{
    switch (orientation) {
    case 0: sx = -1; sy = -1; break;
    case 3: sx = 1; sy = -1; break;
    case 6: sx = 1; sy = 1; break;
    default: sx = -1; sy = 1; break;
    }
}

// A full stroke of the diagonal track from the point d along it.
void diag_Strich(const FStSymbol& s, long long d, int16_t laenge, uint32_t farbe)
{
    int sx = 0, sy = 0;
    diag_Richtung(s.orientation, sx, sy);
    Gleis_Striche(s.ziel, Anker::at(s.x, sx * d), Anker::at(s.y, sy * d), laenge, s.orientation, farbe);
}

// The track in one colour: kind 17 the bar, kind 18 the stroke, kind 19 none.
void Gleis(const FStSymbol& s, uint32_t farbe)
{
    if (s.kind == 17)
        gerade_Balken(s, static_cast<long long>(vb::mul16(16, s.n)) - 8, farbe);
    else if (s.kind == 18)
        Gleis_Striche(s.ziel, s.x, s.y, vb::sub16(vb::mul16(4, s.n), 2), s.orientation, farbe);
}

// Stripe pieces 0 to n-2 on the middle of the track, one per 16-pixel step
// beyond the disc.
void Streifen(const FStSymbol& s, uint32_t farbe)
{
    const Anker a{s.ziel, s.x, s.y};
    int sx = 0, sy = 0;
    diag_Richtung(s.orientation, sx, sy);
    for (int16_t i = 0; i <= s.n - 2; ++i) {
        const long long u = vb::mul16(16, i);
        if (s.kind == 17) {
            for (long long c : {0LL, -1LL}) {
                long long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                gerade_Punkt(s.orientation, 11 + u, c, x1, y1);
                gerade_Punkt(s.orientation, 22 + u, c, x2, y2);
                a.line(x1, y1, x2, y2, farbe);
            }
        } else if (s.kind == 18) {
            // Orientation 0 starts one row higher, onto the middle four lines.
            const long long d = 10 + u;
            const long long hoch = s.orientation == 0 ? -1 : 0;
            Gleis_Striche2(s.ziel, Anker::at(s.x, sx * d), Anker::at(s.y, sy * d + hoch), 2, s.orientation, farbe);
        }
    }
}

// The free (or reserved) picture: the inside of the disc in `innen`, its
// centre dot, then the stripe in `streifen`.
void Zustandsbild(const FStSymbol& s, uint32_t innen, uint32_t streifen)
{
    const auto& f = G().SymFarben;
    vb::PictureBox& p = s.ziel;
    p.setFillColor(innen);
    p.setFillStyle(vb::vbFSSolid);
    p.circle(s.x, s.y, 5, f(1));
    p.setFillColor(f(1));
    p.circle(s.x, s.y, 1, f(1));
    p.setFillStyle(vb::vbFSTransparent);
    Streifen(s, streifen);
}

// The track and the disc in the symbol colour slot, drawn over the track.
void Gleis_und_Scheibe(const FStSymbol& s)
{
    const auto& f = G().SymFarben;
    vb::PictureBox& p = s.ziel;
    Gleis(s, f(1));
    p.setFillStyle(vb::vbFSSolid);
    p.setFillColor(f(1));
    p.circle(s.x, s.y, 6, f(1));
    p.setFillColor(f(0));
    p.circle(s.x, s.y, 5, f(1));
    p.setFillStyle(vb::vbFSTransparent);
    p.circle(s.x, s.y, 1, f(1));
}

} // namespace

void FSt_Symbol_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind, int16_t& orientation,
                         int16_t& state, int16_t& variant)
{
    if (kind == 19)
        variant = 0;
    if (kind != 17 && kind != 18 && kind != 19)
        return;
    if (orientation != 0 && orientation != 3 && orientation != 6 && orientation != 9)
        return;
    const auto& f = G().SymFarben;
    const FStSymbol s{target, x, y, kind, orientation, variant};

    switch (state) {
    case 0:
        target.setFillColor(f(1));
        target.setFillStyle(vb::vbFSTransparent);
        Gleis_und_Scheibe(s);
        Zustandsbild(s, f(2), f(4));
        break;
    case 1:
        // A solid background disc first, then the state-0 figure, whose
        // slots the renderer has made the background colour.
        target.setFillStyle(vb::vbFSSolid);
        target.setFillColor(f(0));
        target.circle(x, y, 6, f(0));
        Gleis_und_Scheibe(s);
        break;
    case 2:
        Zustandsbild(s, f(2), f(4));
        break;
    case 3:
        Zustandsbild(s, f(3), f(3));
        break;
    case 5:
        if (kind == 17) {
            gerade_Balken(s, static_cast<long long>(vb::mul16(16, s.n)) + 8, f(0));
            gerade_Balken(s, static_cast<long long>(vb::mul16(16, s.n)) - 8, f(1));
            Streifen(s, f(4));
        } else if (kind == 18 && s.n >= 2) {
            diag_Strich(s, 8, vb::mul16(4, s.n), f(0));
            diag_Strich(s, 8, vb::sub16(vb::mul16(4, s.n), 4), f(1));
            Zustandsbild(s, f(2), f(4));
        }
        break;
    case 6:
        if (kind == 17) {
            gerade_Balken(s, static_cast<long long>(vb::mul16(16, s.n)) - 8, f(1));
            Streifen(s, f(4));
        } else if (kind == 18) {
            diag_Strich(s, static_cast<long long>(vb::mul16(16, s.n)) - 24, 4, f(1));
            Zustandsbild(s, f(2), f(4));
        }
        break;
    default:
        // State 4 draws nothing; kind 19 is never resized, so 5 and 6 draw
        // nothing for it either.
        break;
    }
}

} // namespace kvl
