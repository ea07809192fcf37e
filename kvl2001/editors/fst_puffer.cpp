// The route edit buffer: load a route into it, store it as a route, propose
// a free number for a new route, delete a route.

#include "kvl2001/editors/fst_intern.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_kvl.h"
#include "platform/ui_port.h"

namespace kvl {

using namespace fst;

// Moves routes between their places in the tables and index 0 of the same tables, the edit buffer.
// ED().Akt_FStNr names the route; only FstNr_neu takes it negative, as the start symbol, and
// leaves a route number in it. FStNr_holen and FstNr_neu fill the buffer, and FStNr_zurueck writes
// it back under the current number.
FSt_Editor_Daten& FSD()
{
    static FSt_Editor_Daten d;
    return d;
}

void FStNr_holen()
{
    const int16_t nr = ED().Akt_FStNr;
    if (nr < 0)
        return;
    const int bis = letztesElement();
    // The old element count must be read before the head is overwritten below, or leftovers of a
    // longer route would stay in the buffer.
    const int alt = std::min<int>(kopf(0).AnzEl, bis);
    for (int e = 1; e <= alt; ++e)
        element(e) = FSt_El_Satz{};
    FSt_Satz k = kopf(nr);
    k.FStNr = kopf(0).FStNr;
    kopf(0) = k;
    frmFSt().txbBem.setText(k.Bemerkung);
    // Set before the count is tested, so a route without elements is usable too.
    nummerNutzbar() = true;
    if (k.AnzEl < 1)
        return;
    FSD().FSt_ElAnzahl = k.AnzEl;
    const int anz = std::min<int>(k.AnzEl, bis);
    for (int e = 1; e <= anz; ++e)
        element(e) = element(e, nr);
}

void FStNr_zurueck()
{
    const int16_t nr = ED().Akt_FStNr;
    if (nr < 0)
        return;
    const int bis = letztesElement();
    // Empties the places first, so a route that became shorter leaves no old elements behind.
    for (int e = 1; e <= bis; ++e) {
        FSt_El_Satz& z = element(e, nr);
        z.MagNr = 0;
        z.Art = 0;
        z.SollStellung = 0;
        z.FStZustand = 0;
        z.Wartezeit = 0;
    }
    int16_t ziel = 0;
    const int anz = std::min<int>(kopf(0).AnzEl, bis);
    for (int e = 1; e <= anz; ++e) {
        const FSt_El_Satz& q = element(e);
        // Closes gaps: accessory, empty place, display element are stored as places 1 and 2, and
        // AnzEl becomes 2.
        if (q.MagNr > 0 || anzeigeArt(q.Art))
            element(++ziel, nr) = q;
    }
    const FSt_Satz& p = kopf(0);
    FSt_Satz& k = kopf(nr);
    k.Definiert = -1;
    k.StartX = p.StartX;
    k.StartY = p.StartY;
    k.ZielX = p.ZielX;
    k.ZielY = p.ZielY;
    k.StartLaenge = p.StartLaenge;
    k.ZielLaenge = p.ZielLaenge;
    k.StartRichtung = p.StartRichtung;
    k.ZielRichtung = p.ZielRichtung;
    k.StartArt = p.StartArt;
    k.ZielArt = p.ZielArt;
    k.StartCodeNr = p.StartCodeNr;
    k.ZielCodeNr = p.ZielCodeNr;
    k.Reserve1 = p.Reserve1;
    k.Reserve2 = p.Reserve2;
    k.Bemerkung = p.Bemerkung;
    k.FStNr = nr;
    k.Aktiv = p.Aktiv;
    k.AnzEl = ziel;
}

void FstNr_neu()
{
    auto& g = G();
    auto& e = ED();
    if (e.Akt_FStNr >= 0)
        return;
    e.FSt_SymNr = static_cast<int16_t>(std::abs(e.Akt_FStNr));
    // The search starts at the field's number, never at the edit buffer, and
    // MaxFst itself is a usable number.
    const int16_t feld = Zahl(frmFSt().txtFStNr.text());
    e.Akt_FStNr = std::max<int16_t>(feld, 1);
    g.Betriebs_Flags[0] = 0;
    const int bis = std::min<int>(g.MaxFst, g.FSt_Kopf.ubound());
    // 0 means nothing found. If the field says 5 and routes 5 and 6 are taken, 7 is chosen;
    // numbers below 5 are not tried.
    int frei = 0;
    for (int n = e.Akt_FStNr; n <= bis; ++n) {
        if (kopf(n).StartCodeNr == 0) {
            frei = n;
            break;
        }
    }
    if (frei == 0) {
        vb::Beep();
        frmKVL().lblHinweis.setCaption(g.DateiFehler_Texte(7) + QStringLiteral(" (> max.!)"));
        // The buffer keeps its contents here, and Betriebs_Flags[0] stays 0 as the sign of
        // failure.
        nummerNutzbar() = false;
        return;
    }
    g.Betriebs_Flags[0] = -1;
    e.Akt_FStNr = static_cast<int16_t>(frei);
    const Sym_Satz& s = g.Sym_Tab(e.FSt_SymNr);
    // A fresh record, so target, remark and element count of the previous route do not carry over.
    FSt_Satz k;
    k.FStNr = kopf(0).FStNr;
    k.StartX = s.X;
    k.StartY = s.Y;
    k.StartLaenge = s.Laenge;
    k.StartRichtung = s.Richtung;
    k.StartCodeNr = s.CodeNr;
    k.StartArt = s.Art;
    kopf(0) = k;
    const int el = letztesElement();
    for (int n = 1; n <= el; ++n)
        element(n) = FSt_El_Satz{};
    nummerNutzbar() = true;
}

void FStNr_loesch()
{
    const int16_t nr = ED().Akt_FStNr;
    const int bis = letztesElement();
    for (int e = 1; e <= bis; ++e) {
        element(e, nr) = FSt_El_Satz{};
        element(e) = FSt_El_Satz{};
    }
    kopf(nr) = FSt_Satz{};
}

} // namespace kvl
