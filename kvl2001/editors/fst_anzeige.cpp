// What the route buffer holds, shown: start and end point with previews, the
// current element as a switch element or a shown route element, and the
// positions an accessory kind offers with the one the route will set.

#include "kvl2001/drawing/circle_sound.h"
#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/drawing/turntable_counter.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/editors/fst_intern.h"
#include "kvl2001/forms/frm_kvl.h"

namespace kvl {

using namespace fst;

// Puts a blank where a minus sign would stand: 5 gives " 5", 0 gives " 0" and -5 gives "-5".
QString FSt_Vorzeichen(long long n)
{
    return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n);
}

// Stored coordinates are divided by 4 for display and cut towards zero, so X 10 and Y 8 read " 2,
// 2".
QString FSt_Position(int32_t X, int32_t Y)
{
    return FSt_Vorzeichen(X / 4) + QStringLiteral(",") + FSt_Vorzeichen(Y / 4);
}

namespace fst {

// Hands out a reference to one static flag, so callers can both read and set it. It starts as
// true, and FSt_Laufzustand_Ruecksetzen() puts it back to that.
bool& nummerNutzbar()
{
    static bool nutzbar = true;
    return nutzbar;
}

// Accept needs a route number other than 0 and the shared flag. Nothing here watches the two, so
// this has to be called again after either has changed.
void annehmenFreigeben()
{
    frmFSt().sevFAcc.setEnabled(frmFSt().vsbFSTNr.value() != 0 && nummerNutzbar());
}

// A kind or direction outside its table gives an empty text instead of a table access out of
// range. Kind 21 takes the direction's name from Richtung_Namen, the other kinds from
// Diagonal_Namen.
QString anzeigeBeschreibung(int16_t Art, int16_t Laenge, int16_t Richtung)
{
    auto& g = G();
    const Table<QString>& namen = Art == 21 ? g.Richtung_Namen : g.Diagonal_Namen;
    const QString richtung = Richtung >= 0 && Richtung <= namen.ubound() ? namen(Richtung) : QString();
    const QString art = Art >= 0 && Art <= g.Sym_Namen.ubound() ? g.Sym_Namen(Art) : QString();
    return art + QStringLiteral(" ") + T(u"Länge", u"length") + FSt_Vorzeichen(Laenge) + QStringLiteral(" (")
        + richtung + QStringLiteral(")");
}

namespace {

struct Stellung_Texte {
    int erst;
    int anzahl;
};

// Entries of Zustand_Texte per accessory kind (entry 1 of a three-way turnout
// is made apart).
QStringList stellungsTexte(int16_t Art)
{
    const Table<QString>& z = G().Zustand_Texte;
    auto t = [&](int i) { return z(i); };
    // The order of the texts matters: the row in the list plus 2 is the position stored in
    // SollStellung, so the second text stands for position 3. Kinds not named here get an empty
    // list.
    switch (Art) {
    case 5: case 14: case 28: return {t(16), t(17)};
    case 6: case 7: case 9: return {t(6), t(5)};
    case 8: return {t(6), QStringLiteral(" 1. ") + t(5), t(13)};
    case 10: case 11: return {t(8), t(9), t(12)};
    case 12: return {t(10), t(9)};
    case 13: return {t(8), t(11), t(12)};
    case 27: return {t(14), t(15)};
    default: return {};
    }
}

} // namespace

void stellungenFuellen(int16_t Art)
{
    vb::Control& l = frmFSt().lstStel;
    // The selection is dropped before the texts change, so that no old row number points into the
    // new list.
    l.setValue(-1);
    l.setItems(stellungsTexte(Art));
}

// Draws the accessory ED().MagNr in the given position. The box is cleared first, so a number
// outside Mag_Tab leaves it blank. Kinds 27 and 28 have their own drawing routines and return
// early.
void magnetVorschau(int16_t Stellung)
{
    auto& g = G();
    const int16_t nr = ED().MagNr;
    vb::PictureBox& p = frmFSt().picFST[2];
    p.cls();
    if (nr < 1 || nr > g.Mag_Tab.ubound())
        return;
    const Mag_Satz& m = g.Mag_Tab(nr);
    int16_t art = m.Art;
    int16_t richtung = m.Richtung;
    int32_t x = 16, y = 16;
    int16_t null = 0;
    int16_t nullVar = 0;
    if (art == 27) {
        Zae_Rahmen(p, 26, 16, Stellung);
        Zei_Zae(p, 26, 16, m.ZaehlerStart, 0);
        return;
    }
    if (art == 28) {
        int32_t kx = 26;
        Kreis_Zeichnen(p, kx, y, Stellung);
        return;
    }
    if (art == 14) {
        g.Sym_Richtung = richtung;
        // The arrow points the other way when the route sets it away from
        // its basic position.
        if (Stellung != m.Grundstellung)
            richtung = static_cast<int16_t>((richtung + 6) % 12);
    }
    // Drawn twice, first with state and variant 0, then with the wanted state and the current
    // variant on top. x and y are set again in between, so both passes start at the same point
    // whatever the first call does to its arguments.
    Sym_Zeichnen(p, x, y, art, richtung, null, nullVar);
    x = 16;
    y = 16;
    int16_t zustand = Stellung;
    int16_t variante = ZG().Sym_Variante;
    Sym_Zeichnen(p, x, y, art, richtung, zustand, variante);
}

} // namespace fst

// Teil chooses what is shown: "1" the start, "2" the end, "3" the current switch element, "4" a
// route element that is only shown. Both arguments are references and can come back changed,
// because part 3 may turn itself into part 4.
void Anz_Inf(QString& Teil, int16_t& ElNr)
{
    auto& g = G();
    FrmFSt& f = frmFSt();
    // Gives the drawing point for each of the four directions 0, 3, 6 and 9. For another direction
    // it returns false and the symbol is not drawn.
    auto bezugspunkt = [](int16_t r, int32_t& x, int32_t& y) {
        switch (r) {
        case 0: x = 24; y = 32; return true;
        case 3: x = 8; y = 24; return true;
        case 6: x = 8; y = 8; return true;
        case 9: x = 24; y = 16; return true;
        default: return false;
        }
    };
    auto symbol = [&](vb::PictureBox& p, int16_t art, int16_t richtung) {
        int32_t x = 0, y = 0;
        if (!bezugspunkt(richtung, x, y))
            return;
        for (int16_t zustand : {int16_t(0), int16_t(2)}) {
            // Fresh copies for each pass, so that the second one does not depend on what the first
            // did to them.
            int32_t px = x, py = y;
            int16_t a = art, r = richtung, z = zustand, v = 2;
            Sym_Zeichnen(p, px, py, a, r, z, v);
        }
    };
    if (Teil == QLatin1String("1")) {
        const FSt_Satz& k = kopf(0);
        g.Sym_Art = k.StartArt;
        f.picFST[0].setVisible(true);
        f.picFST[0].cls();
        if (g.Sym_Art > 4)
            symbol(f.picFST[0], g.Sym_Art, k.StartRichtung);
        f.lblPStart.setCaption(FSt_Position(k.StartX, k.StartY));
        // The start also hides whatever belongs to an end point or an element, so part 1 has to
        // run before the other parts, as schritt0() does.
        f.lblPEnd.setVisible(false);
        f.picFST[1].setVisible(false);
        f.Frame1[0].setVisible(false);
        f.Frame1[1].setVisible(false);
        f.lblLab[4].setVisible(false);
        f.txtSchNr.setVisible(false);
        f.vsbSchNr.setVisible(false);
        f.lblAnz.setCaption(QStringLiteral("0"));
        f.sevLoesch.setVisible(false);
        f.sevFOK.setEnabled(false);
    } else if (Teil == QLatin1String("2")) {
        const FSt_Satz& k = kopf(0);
        g.Sym_Art = k.ZielArt;
        f.picFST[1].setVisible(true);
        f.picFST[1].cls();
        symbol(f.picFST[1], g.Sym_Art, k.ZielRichtung);
        f.lblPEnd.setCaption(FSt_Position(k.ZielX, k.ZielY));
        f.lblAnz.setCaption(FSt_Vorzeichen(k.AnzEl));
        f.lblPEnd.setVisible(true);
        f.sevLoesch.setVisible(true);
    } else if (Teil == QLatin1String("3")) {
        const int n = aktuellesElement();
        const FSt_El_Satz& el = element(n);
        // A negative MagNr marks an element without switching function. The call is then repeated
        // as part 4 with the number of the current element.
        if (el.MagNr < 0) {
            Teil = QStringLiteral("4");
            ElNr = static_cast<int16_t>(n);
            PZ().Such_Nr = -1;
            PZ().Such_Art = el.Art;
            f.txtSchNr.setText(QString::number(n) + QStringLiteral("."));
            Anz_Inf(Teil, ElNr);
            return;
        }
        // The accessory comes from ED().MagNr and not from the buffered element, so the caller has
        // to have it set.
        const int16_t nr = ED().MagNr;
        if (!schaltArt(magArt(nr)))
            return;
        const int16_t grund = g.Mag_Tab(nr).Grundstellung;
        // Only a negative basic position is passed on as the variant: -2 stays -2, while 3 gives
        // 0.
        ZG().Sym_Variante = grund < 0 ? grund : int16_t(0);
        f.Frame1[1].setVisible(false);
        f.Frame1[0].setVisible(true);
        f.chkGrst_s.setCaption(freigabeText());
        f.lblLab[4].setCaption(schaltElementTitel());
        f.lblLab[4].setVisible(true);
        f.txtSchNr.setVisible(true);
        f.vsbSchNr.setVisible(true);
        // The bar counts elements downwards, so element 5 is at -5. A value outside its range
        // leaves the bar where it is.
        const int w = -ElNr;
        if (w >= f.vsbSchNr.min() && w <= f.vsbSchNr.max())
            f.vsbSchNr.setValue(w);
    } else if (Teil == QLatin1String("4")) {
        const FSt_El_Satz& el = element(ElNr);
        g.Sym_Art = el.Art;
        if (!anzeigeArt(g.Sym_Art))
            return;
        f.picFST[3].cls();
        // Four pictures per group, one for each quarter turn: direction 9 gives 145 for kind 21
        // and 149 for the others. If the button does not exist, the picture is emptied.
        const int knopf = (g.Sym_Art == 21 ? 142 : 146) + el.Richtung / 3;
        FrmKVL& kvl = frmKVL();
        f.picFST[3].setPicture(kvl.Bef.exists(knopf) ? kvl.Bef[knopf].picture() : QString());
        f.Frame1[0].setVisible(false);
        f.Frame1[1].setVisible(true);
        f.lblLab[4].setVisible(true);
        f.vsbSchNr.setVisible(true);
        f.txtSchNr.setVisible(true);
        const FSt_El_Satz& akt = element(aktuellesElement());
        f.lblPFweg.setCaption(FSt_Position(akt.X, akt.Y));
        f.lblLab[4].setCaption(anzeigeElementTitel());
    }
}

// Fills the list of positions and selects one: the position already stored for the route's element
// or, failing that, the accessory's basic position, which is then also written into the element.
void GrsT_Darst(int16_t& Art)
{
    auto& g = G();
    FrmFSt& f = frmFSt();
    stellungenFuellen(Art);
    const int anzahl = static_cast<int>(f.lstStel.items().size());
    const int e = aktuellesElement();
    const int route = aktuelleRoute();
    int w = 0;
    // Outside the table w stays 0, and the basic position is used.
    if (route <= g.FSt_Elemente.ubound(2) && e <= g.FSt_Elemente.ubound(1))
        w = std::abs(element(e, route).SollStellung);
    const int16_t nr = ED().MagNr;
    const int16_t grund = nr >= 0 && nr <= g.Mag_Tab.ubound() ? g.Mag_Tab(nr).Grundstellung : int16_t(0);
    // Positions begin at 2 and rows at 0. With three texts w may go up to 4, and 3 selects row 1;
    // a w of 1 gives -1, no selection.
    if (w > 0 && w - 1 <= anzahl) {
        f.lstStel.setValue(w - 2);
    } else if (grund != 0) {
        const int i = std::abs(grund) - 2;
        if (i >= 0 && i < anzahl)
            f.lstStel.setValue(i);
        FSt_El_Satz& el = element(e);
        // Stored without its sign, so -3 becomes 3, even if the list has no row for it.
        el.SollStellung = static_cast<int16_t>(std::abs(grund));
        el.FStZustand = el.SollStellung;
    }
}

} // namespace kvl
