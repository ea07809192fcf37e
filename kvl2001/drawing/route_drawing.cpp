#include "kvl2001/drawing/routes.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/drawing/transfer_vars.h"

namespace kvl {

void FSt_Zeichnen(int16_t& route, int16_t& state)
{
    auto& g = G();
    vb::PictureBox& pic = diagramPicture();
    // Before every check: any call leaves the diagram picture enabled.
    if (!pic.enabled())
        pic.setEnabled(true);
    if (route < 1 || route > g.MaxFst)
        return;
    const FSt_Satz& kopf = g.FSt_Kopf(route);
    if (kopf.Definiert == 0)
        return;

    // The pieces go to the renderer through the transfer variables, so what
    // it writes back (kind 19 zeroes the variant) never reaches the route.
    auto& z = ZG();
    int16_t art = 0;

    g.Sym_X = kopf.StartX;
    g.Sym_Y = kopf.StartY;
    z.Sym_Variante = kopf.StartLaenge;
    g.Sym_Richtung = kopf.StartRichtung;
    art = kopf.StartArt;
    Sym_Zeichnen(pic, g.Sym_X, g.Sym_Y, art, g.Sym_Richtung, state, z.Sym_Variante);

    g.Sym_X = kopf.ZielX;
    g.Sym_Y = kopf.ZielY;
    z.Sym_Variante = kopf.ZielLaenge;
    g.Sym_Richtung = kopf.ZielRichtung;
    art = kopf.ZielArt;
    Sym_Zeichnen(pic, g.Sym_X, g.Sym_Y, art, g.Sym_Richtung, state, z.Sym_Variante);

    const int16_t anzahl = kopf.AnzEl;
    for (int16_t k = 1; k <= anzahl; ++k) {
        const FSt_El_Satz& el = g.FSt_Elemente(k, route);
        if (el.MagNr >= 0)
            continue; // an accessory: redrawn when it takes its position
        if (el.Art != 21 && el.Art != 22)
            continue;
        g.Sym_X = el.X;
        g.Sym_Y = el.Y;
        g.Sym_Art = el.Art;
        g.Sym_Richtung = el.Richtung;
        z.Sym_Variante = el.Laenge;
        Sym_Zeichnen(pic, g.Sym_X, g.Sym_Y, g.Sym_Art, g.Sym_Richtung, state, z.Sym_Variante);
    }
}

} // namespace kvl
