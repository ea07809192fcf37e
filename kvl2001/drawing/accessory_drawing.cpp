#include "kvl2001/drawing/accessory_drawing.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/drawing/signals/distant_companion.h"
#include "kvl2001/drawing/transfer_vars.h"

#include <cstdlib>
#include <utility>

namespace kvl {

namespace {

int16_t gegenueber(int16_t o)
{
    switch (o) {
    case 0: return 6;
    case 3: return 9;
    case 6: return 0;
    case 9: return 3;
    default: return 0;
    }
}

void zeichnen()
{
    auto& g = G();
    Sym_Zeichnen(diagramPicture(), g.Sym_X, g.Sym_Y, g.Sym_Art, g.Sym_Richtung, ZG().Sym_Zustand, ZG().Sym_Variante);
}

} // namespace

void Magn_Zeichnen(int16_t& accessory, int16_t& state)
{
    auto& g = G();
    const int16_t n = accessory;
    if (n < 1 || n > g.MaxMag || state < 2 || state > 4)
        return;
    const Mag_Satz& m = g.Mag_Tab(n);
    if (m.Art < 5 || m.Art > 14)
        return;

    const int32_t altX = g.Sym_X, altY = g.Sym_Y;
    const int16_t altArt = g.Sym_Art, altRichtung = g.Sym_Richtung;

    g.Sym_X = m.X;
    g.Sym_Y = m.Y;
    g.Sym_Art = m.Art;
    g.Sym_Richtung = m.Richtung;
    ZG().Sym_Zustand = state;
    ZG().Sym_Variante = m.Grundstellung < 0 ? static_cast<int16_t>(-state) : int16_t(0);

    if (m.Art == 14) {
        // The arrow points along o in its basic position and along the
        // opposite o' otherwise. An inverted arrow counts as in its basic
        // position at the absolute value of the stored one and points the
        // other way, so it still looks inverted.
        int16_t o = m.Richtung;
        int16_t o2 = gegenueber(o);
        if (m.Grundstellung < 0)
            std::swap(o, o2);
        const bool grund = state == std::abs(m.Grundstellung);
        const int16_t zustand = state;
        g.Sym_Richtung = grund ? o2 : o;
        ZG().Sym_Zustand = 1;
        zeichnen();
        g.Sym_Richtung = grund ? o : o2;
        ZG().Sym_Zustand = 0;
        zeichnen();
        ZG().Sym_Zustand = zustand;
        zeichnen();
    } else {
        zeichnen();
    }

    const VS_Satz& vs = g.VS_Tab(n);
    if (vs.Art == 13) {
        g.Sym_X = vs.X;
        g.Sym_Y = vs.Y;
        g.Sym_Art = 13;
        g.Sym_Richtung = vs.Richtung;
        // The companion shows the position held in the record.
        VS_Zeichnen(diagramPicture(), n, g.Mag_Tab(n).Stellung);
    }

    g.Sym_X = altX;
    g.Sym_Y = altY;
    g.Sym_Art = altArt;
    g.Sym_Richtung = altRichtung;
}

} // namespace kvl
