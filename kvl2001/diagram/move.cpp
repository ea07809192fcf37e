/*
 * Moves an element that a search has found: it is erased at its old place, Raster_Fang turns the
 * target position into the new place, and the element is drawn there and its table entry updated.
 * Sym_Setzen takes place, number and kind from the search and picks the branch by kind. Sym_X and
 * Sym_Y hold the old place until fangen overwrites them, so each branch has to erase before that
 * call and draw and store after it. Orientation and lengths also travel in shared variables.
 */
#include "kvl2001/diagram/erase_move.h"

#include "kvl2001/core/colours.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/drawing/circle_sound.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/labels.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/drawing/special_symbols.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/drawing/turntable_counter.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "platform/vb_convert.h"

#include <algorithm>
#include <cstdlib>

namespace kvl {

namespace {

// Draws kind `art` at the new place in the orientation Sym_Richtung.
void zeichnen(int16_t art, int16_t zustand, int16_t variante)
{
    auto& g = G();
    Sym_Zeichnen(diagramPicture(), g.Sym_X, g.Sym_Y, art, g.Sym_Richtung, zustand, variante);
}

void beschriften(int16_t art, int16_t nummer)
{
    auto& g = G();
    int16_t modus = 0;
    Magn_Beschriftung(diagramPicture(), art, g.Sym_Richtung, modus, nummer, g.Sym_X, g.Sym_Y);
}

void fangen(float X, float Y)
{
    Raster_Fang(X, Y, G().Sym_X, G().Sym_Y);
}

// -32768 has no positive counterpart in 16 bits, so the sign is changed in a wider type and
// vb::toInt16 does the narrowing.
int16_t betrag(int16_t v) { return v < 0 ? vb::toInt16(-static_cast<long long>(v)) : v; }

// Every route element that shows the moved route-element symbol at its old
// place follows it, in every route.
void routenElementeNachziehen(int32_t altX, int32_t altY)
{
    auto& g = G();
    const int routen = std::min<int>(g.MaxFst, g.FSt_Kopf.ubound());
    for (int i = 1; i <= routen; ++i) {
        // FSt_Elemente is indexed by element first and route second, so its first dimension limits
        // the element count.
        const int anz = std::min<int>(g.FSt_Kopf(i).AnzEl, g.FSt_Elemente.ubound(1));
        for (int j = 1; j <= anz; ++j) {
            FSt_El_Satz& el = g.FSt_Elemente(j, i);
            // A negative MagNr marks the elements considered here. The place must match exactly,
            // without the tolerance of the hit test, so altX and altY have to be the stored
            // coordinates.
            if (el.MagNr < 0 && el.X == altX && el.Y == altY) {
                el.X = g.Sym_X;
                el.Y = g.Sym_Y;
            }
        }
    }
}

} // namespace

void Sym_Setzen(float& X, float& Y, int32_t& suchY, int32_t& suchX, int16_t& nummer, int16_t& art)
{
    auto& g = G();
    auto& z = ZG();
    frmAbl().lblHinweis.setVisible(false);
    g.Sym_X = z.Sym_PosX = suchX;
    g.Sym_Y = z.Sym_PosY = suchY;
    const int16_t n = nummer;

    if (art >= 0 && art <= 2) {
        if (n < 0)
            return;
        Sym_Satz& s = g.Sym_Tab(n);
        // The entry's own length is lent to the erase only; the value found on entry is put back
        // before the drawing.
        const int16_t ausSuche = g.Sym_Laenge;
        g.Sym_Laenge = s.Laenge;
        g.Sym_Richtung = s.Richtung;
        Sym_Radieren(art);
        g.Sym_Laenge = ausSuche;
        fangen(X, Y);
        zeichnen(art, 0, 0);
        s.X = g.Sym_X;
        s.Y = g.Sym_Y;
    } else if (art == 3 || art == 4) {
        Kont_Satz& k = g.Kont_Tab(n);
        g.Sym_Richtung = k.Richtung;
        Sym_Radieren(art);
        fangen(X, Y);
        z.Kont_Laenge = k.Laenge;
        zeichnen(art, 0, z.Kont_Laenge);
        zeichnen(art, k.I_St, z.Kont_Laenge);
        beschriften(art, n);
        k.X = g.Sym_X;
        k.Y = g.Sym_Y;
    } else if (art == 13 && Begleiter_Gefunden(n, suchX, suchY)) {
        // The distant signal drawn apart moves alone.
        VS_Satz& v = g.VS_Tab(n);
        // Kind 13 is also an accessory kind, so this case must be tested before the accessory
        // branch, whose range of 5 to 14 would otherwise take it and move the main entry.
        g.Sym_Richtung = v.Richtung;
        Sym_Radieren(art);
        fangen(X, Y);
        zeichnen(13, 0, 0);
        zeichnen(13, betrag(g.Mag_Tab(n).Grundstellung), 0);
        beschriften(13, n);
        v.X = g.Sym_X;
        v.Y = g.Sym_Y;
    } else if ((art >= 5 && art <= 14) || art == 28) {
        Mag_Satz& m = g.Mag_Tab(n);
        g.Sym_Richtung = m.Richtung;
        Sym_Radieren(art);
        fangen(X, Y);
        zeichnen(art, 0, 0);
        // The sign goes into the variant and the magnitude into the state: a Grundstellung of -1
        // draws state 1 with variant -1, while 2 draws state 2 with variant 0.
        z.Sym_Variante = m.Grundstellung < 0 ? m.Grundstellung : int16_t(0);
        if (m.Typ >= 36 && m.Typ <= 39) {
            // The searches match a part by its own coordinates, so the part in hand must receive
            // the new place along with the accessory.
            Mag_Teil_Satz& t = g.Mag_Teil_Tab(Teil_In_Hand(n, m.Grundstellung));
            t.X = g.Sym_X;
            t.Y = g.Sym_Y;
            z.Akt_Teil = t.Grundstellung;
        }
        zeichnen(art, betrag(m.Grundstellung), z.Sym_Variante);
        beschriften(art, n);
        m.X = g.Sym_X;
        m.Y = g.Sym_Y;
    } else if (art == 17 || art == 18 || art == 19 || art == 21 || art == 22) {
        // GrSuch returns these kinds with a negative number, so -12 stands for entry 12.
        const int s = std::abs(static_cast<int>(n));
        Sym_Satz& r = g.Sym_Tab(s);
        z.FSt_Laenge = r.Laenge;
        Sym_Radieren(art);
        fangen(X, Y);
        zeichnen(art, 0, r.Laenge);
        zeichnen(art, 2, r.Laenge);
        r.X = g.Sym_X;
        r.Y = g.Sym_Y;
        // suchX and suchY still hold the old place here, which is what the route elements are
        // compared with.
        if (art == 21 || art == 22)
            routenElementeNachziehen(suchX, suchY);
    } else if (art == 25) {
        Sym_Radieren(art);
        fangen(X, Y);
        Sound_Zeichnen(diagramPicture(), g.Sym_X, g.Sym_Y);
        Sound_Nummer(n, g.Sym_X, g.Sym_Y);
        Wav_Satz& w = g.Wav_Tab(n);
        w.X = g.Sym_X;
        w.Y = g.Sym_Y;
    } else if (art == 26) {
        Sym_Radieren(art);
        fangen(X, Y);
        DDS_Zeichnen();
        g.Sym_Tab(n).X = g.Sym_X;
        g.Sym_Tab(n).Y = g.Sym_Y;
    } else if (art == 27) {
        Mag_Satz& m = g.Mag_Tab(n);
        Sym_Radieren(art);
        fangen(X, Y);
        Zae_Rahmen(diagramPicture(), g.Sym_X, g.Sym_Y, m.Grundstellung);
        int16_t marke = 0;
        Zei_Zae(diagramPicture(), vb::toInt16(g.Sym_X), vb::toInt16(g.Sym_Y), m.Zaehlerstand, marke);
        // beschriften passes on Sym_Richtung, so it is set to 0 to keep an orientation left by
        // another element out of the counter's label.
        g.Sym_Richtung = 0;
        beschriften(27, n);
        m.X = g.Sym_X;
        m.Y = g.Sym_Y;
    } else if (art >= 30 && art <= 42) {
        // The number selects only the entry to update. Kind, size, colour and text come from
        // SonderZ_Satz, which must still hold this sign's values from the search.
        SonderZ_Daten& d = PZ().SonderZ_Satz;
        Sym_Radieren(d.Art);
        fangen(X, Y);
        SonderZ_Ziel ziel = SonderZ_Diagramm();
        SonderZ_Zeichnen(ziel, d.Art, Palettenfarbe(d.Farbe), d.Richtung, d.Groesse, d.Breite, d.Text);
        g.Sym_Tab(n).X = g.Sym_X;
        g.Sym_Tab(n).Y = g.Sym_Y;
    }

    // The general tool bar's "Open" button stays as it is.
    frmAbl().picGrMove.setVisible(false);
    frmKVL().picSuch.Drag(vb::vbCancelDrag);
}

} // namespace kvl
