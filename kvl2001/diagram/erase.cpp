/*
 * Erases the element found by the last hit test. GrErase copies its place into the drawing
 * globals, checks its number against the table for its kind and passes it to the helper for that
 * kind. Where routes can depend on the element, the helper looks for such a route first and
 * refuses before changing anything. Otherwise the picture is erased before the record is cleared,
 * since direction, length and place needed for erasing come from that record. The result is shown
 * in the caption of sevKVLBez.
 */
#include "kvl2001/diagram/erase_move.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/diagram/symbol_table.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"

#include <algorithm>
#include <cstdlib>

namespace kvl {

namespace {

constexpr uint32_t kBlau = 0xFF0000;
constexpr uint32_t kRot = 0x0000FF;

void erfolg()
{
    vb::Control& bez = frmKVL().sevKVLBez;
    bez.setForeColor(kBlau);
    // The name of the element comes from the label's tag, which the find tool fills; it must still
    // be there when the erase ends.
    bez.setCaption(bez.tag() + Txt().wurde_geloescht);
}

void ablehnen(const QString& text)
{
    vb::Control& bez = frmKVL().sevKVLBez;
    bez.setForeColor(kRot);
    bez.setCaption(text);
    vb::Beep();
}

// The lower of the route count and the table's bound, so that a count larger than the table never
// leads to a read past its end.
int routen() { return std::min<int>(G().MaxFst, G().FSt_Kopf.ubound()); }

// The first route with an element that matches, 0 when none.
template <class Pred>
int routeMitElement(Pred passt)
{
    auto& g = G();
    for (int i = 1; i <= routen(); ++i) {
        // The element table is indexed by element first and route second. The element count of a
        // route is capped by the first dimension for the same reason as the route count.
        const int anz = std::min<int>(g.FSt_Kopf(i).AnzEl, g.FSt_Elemente.ubound(1));
        for (int j = 1; j <= anz; ++j)
            if (passt(g.FSt_Elemente(j, i)))
                return i;
    }
    return 0;
}

QString erstDieRoute(int i, const QString& dann)
{
    return Txt().Erst_die_Fahrstasse + QStringLiteral(" (") + QString::number(i) + QStringLiteral(")") + dann
           + QStringLiteral("!");
}

void routenSymbol(int16_t art, int n)
{
    auto& g = G();
    auto& e = ED();
    for (int i = 1; i <= routen(); ++i) {
        const FSt_Satz& r = g.FSt_Kopf(i);
        // Routes know their start and end symbols only by coordinates, so the found place is
        // compared, not the symbol number.
        if ((r.StartX == e.Such_X && r.StartY == e.Such_Y) || (r.ZielX == e.Such_X && r.ZielY == e.Such_Y)) {
            ablehnen(Txt().Loeschen_Fahrstr_Nr + vorzeichenZahl(n) + QStringLiteral(" ")
                     + Txt().nur_ueber_Defintionsfenster + QStringLiteral("!"));
            return;
        }
    }
    // Sym_Radieren needs the stored length to clear the full picture, so it is set before the call
    // and put back to 0 afterwards.
    ZG().FSt_Laenge = ZG().Sym_Variante = g.Sym_Tab(n).Laenge;
    Sym_Radieren(art);
    Sym_Loeschen();
    ZG().FSt_Laenge = ZG().Sym_Variante = 0;
    erfolg();
}

void tabellenSymbol(int16_t art, int n)
{
    auto& g = G();
    // A copy, so the values stay usable whatever Sym_Loeschen does to the table entry.
    const Sym_Satz s = g.Sym_Tab(n);
    g.Sym_Richtung = s.Richtung;
    ZG().Sym_Variante = s.Laenge;
    if (art == 21 || art == 22) {
        const int i = routeMitElement([&s](const FSt_El_Satz& el) {
            // Elements with a zero coordinate are skipped, so unused entries cannot match.
            return el.X != 0 && el.Y != 0 && el.X == s.X && el.Y == s.Y;
        });
        if (i != 0) {
            ablehnen(erstDieRoute(i, Txt().dann_dieses_Fahrweg_Element));
            return;
        }
        ZG().FSt_Laenge = ZG().Sym_Variante;
    }
    Sym_Radieren(art);
    Sym_Loeschen();
    ZG().FSt_Laenge = ZG().Sym_Variante = 0;
    erfolg();
}

void kontakt(int16_t art, int n)
{
    auto& g = G();
    Kont_Satz& k = g.Kont_Tab(n);
    // The direction must be read before the fields below are zeroed, as the picture is erased with
    // it.
    g.Sym_Richtung = k.Richtung;
    Sym_Radieren(art);
    k.Stat = 0;
    k.Gesperrt = 0;
    k.Art = 0;
    k.Richtung = 0;
    k.Y = 0;
    k.X = 0;
    k.I_St = 0;
    // Here -1 stands for no loco, unlike the other number fields, which are emptied to 0.
    k.Loco = -1;
    k.Code = emptyCode();
    k.Bemerkung.clear();
    k.Laenge = 0;
    ZG().Kont_Laenge = 1;
    erfolg();
}

// The accessory's own fields of its place and kind (steps 5 without the
// companion and 6).
void magnetLeeren(Mag_Satz& m)
{
    m.Stellung = 0;
    m.Art = 0;
    m.Richtung = 0;
    m.KoppelGetauscht = 0;
    m.Y = 0;
    m.X = 0;
    m.Grundstellung = 0;
    m.Schaltdauer = 0;
    m.Code = emptyCode();
    m.Bemerkung.clear();
    m.Adresse2 = 0;
    m.Getauscht = 0;
    m.Reserviert = 0;
    m.AuchReserviert = 0;
    m.Typ = 0;
}

void magnetAbschluss(Mag_Satz& m)
{
    m.KoppelMag = 0;
    m.Zaehlerstand = 0;
    m.ZaehlerStart = 0;
    m.ZaehlerMax = 0;
    m.ZaehlerMin = 0;
    m.RichtungsLok = -1;
    m.KoppelGetauscht = 0;
}

void begleiterLoeschen(int n)
{
    auto& g = G();
    VS_Satz& v = g.VS_Tab(n);
    // Place, direction and kind of the companion replace those of the found element in the
    // globals, because the picture is erased from them. The record may be emptied only after that.
    g.Sym_Richtung = v.Richtung;
    g.Sym_X = v.X;
    g.Sym_Y = v.Y;
    PZ().Such_Art = v.Art;
    Sym_Radieren(PZ().Such_Art);
    v = VS_Satz{};
}

void magnet(int16_t art, int n)
{
    auto& g = G();
    auto& e = ED();
    Mag_Satz& m = g.Mag_Tab(n);

    if (art == 13 && Begleiter_Gefunden(static_cast<int16_t>(n), e.Such_X, e.Such_Y)) {
        // The companion alone: the accessory keeps its own picture and record.
        begleiterLoeschen(n);
        m.KoppelMag = 0;
        m.KoppelGetauscht = 0;
        erfolg();
        return;
    }

    // An accessory used by a route is refused before any field changes. The test for a positive
    // number keeps empty route elements out.
    const int route = routeMitElement([n](const FSt_El_Satz& el) { return el.MagNr > 0 && el.MagNr == n; });
    if (route != 0) {
        ablehnen(erstDieRoute(route, Txt().dann_diesen_Magnetartikel));
        return;
    }
    g.Sym_Richtung = m.Richtung;
    Sym_Radieren(art);
    for (int s = 0; s <= 19; ++s)
        g.Mag_SperrKont(s, n) = 0;
    m.Zaehlerstand = 0;
    m.ZaehlerStart = 0;
    m.ZaehlerMax = 0;
    m.ZaehlerMin = 0;

    if (m.Typ >= 36 && m.Typ <= 39) {
        // Accessories of these types have two part records: number 5 owns 9 and 10. With basic
        // position 3, record 9 is the one held and emptied, otherwise 10. If the other part
        // remains, its data moves into the main record; if both have position 0, the whole
        // accessory is emptied.
        const int inHand = Teil_In_Hand(n, m.Grundstellung);
        g.Mag_Teil_Tab(inHand) = Mag_Teil_Satz{};
        const Mag_Teil_Satz& gruen = g.Mag_Teil_Tab(2 * n);
        const Mag_Teil_Satz& rot = g.Mag_Teil_Tab(2 * n - 1);
        if (gruen.Stellung == 0 && rot.Stellung == 0) {
            magnetLeeren(m);
            magnetAbschluss(m);
            erfolg();
            return;
        }
        // The record with the even number is tried first; the odd one is used only if the even one
        // has no type.
        const Mag_Teil_Satz* rest = gruen.Typ > 0 ? &gruen : rot.Typ > 0 ? &rot : nullptr;
        if (rest) {
            m.X = rest->X;
            m.Y = rest->Y;
            m.Typ = rest->Typ;
            m.Art = rest->Art;
            m.Richtung = rest->Richtung;
            m.Grundstellung = rest->Grundstellung;
            m.Stellung = rest->Stellung;
            m.Schaltdauer = rest->Schaltdauer;
            m.Getauscht = rest->Getauscht;
            m.KoppelMag = rest->KoppelMag;
            m.AuchReserviert = rest->AuchReserviert;
            m.Reserviert = rest->Reserviert;
            m.KoppelGetauscht = 0;
            m.Code = rest->Code;
            m.Bemerkung = rest->Bemerkung;
        }
        erfolg();
        return;
    }

    // This has to be decided before magnetAbschluss clears KoppelMag. A link to the accessory's
    // own negated number, or a filled companion record, means a second picture must be erased too.
    const bool begleiter = m.KoppelMag == -n || g.VS_Tab(n).Art > 0;
    magnetLeeren(m);
    if (begleiter)
        begleiterLoeschen(n);
    magnetAbschluss(m);
    erfolg();
}

void sound(int n)
{
    auto& g = G();
    Sym_Radieren(25);
    Wav_Satz& w = g.Wav_Tab(n);
    w.Nr = 0;
    w.Y = 0;
    w.X = 0;
    w.WavDatei.clear();
    erfolg();
}

} // namespace

int Teil_In_Hand(int n, int16_t grundstellung)
{
    // The sign is ignored, so -3 also selects the first part: for n = 5 that is record 9.
    return std::abs(static_cast<int>(grundstellung)) == 3 ? 2 * n - 1 : 2 * n;
}

bool Begleiter_Gefunden(int16_t n, int32_t x, int32_t y)
{
    auto& g = G();
    if (n < 1 || n > g.VS_Tab.ubound())
        return false;
    const VS_Satz& v = g.VS_Tab(n);
    if (!v.Code.startsWith(QLatin1Char('V')) || v.X != x || v.Y != y)
        return false;
    // The accessory itself at the same place is the accessory.
    const Mag_Satz& m = g.Mag_Tab(n);
    // If both stand on the same point, the hit counts as the accessory, and GrErase removes it
    // together with its companion.
    return !(m.Art == 13 && m.X == x && m.Y == y);
}

void GrErase()
{
    auto& g = G();
    auto& e = ED();
    auto& z = ZG();
    frmAbl().lblHinweis.setVisible(false);
    frmAbl().picGrMove.setVisible(false);
    g.Sym_X = z.Sym_PosX = e.Such_X;
    g.Sym_Y = z.Sym_PosY = e.Such_Y;

    const int16_t art = PZ().Such_Art;
    const int nr = PZ().Such_Nr;
    // Symbols are looked up by the absolute number, while contacts, accessories and sounds use the
    // signed one, so a negative number fails their range check.
    const int betrag = std::abs(nr);
    auto innerhalb = [](int n, int grenze, int ubound) { return n >= 1 && n <= grenze && n <= ubound; };

    if (art == 17 || art == 18 || art == 19) {
        if (innerhalb(betrag, g.MaxSym, g.Sym_Tab.ubound()))
            routenSymbol(art, betrag);
    } else if ((art >= 0 && art <= 2) || art == 21 || art == 22 || art == 26 || (art >= 30 && art <= 42)) {
        if (innerhalb(betrag, g.MaxSym, g.Sym_Tab.ubound()))
            tabellenSymbol(art, betrag);
    } else if (art == 3 || art == 4) {
        if (innerhalb(nr, highestContact(), g.Kont_Tab.ubound()))
            kontakt(art, nr);
    } else if ((art >= 5 && art <= 14) || art == 27 || art == 28) {
        // Accessory n needs part records up to 2n, so half of that table's bound also limits the
        // number.
        if (innerhalb(nr, g.MaxMag, std::min(g.Mag_Tab.ubound(), g.Mag_Teil_Tab.ubound() / 2)))
            magnet(art, nr);
    } else if (art == 25) {
        if (innerhalb(nr, g.MaxWav, g.Wav_Tab.ubound()))
            sound(nr);
    } else {
        erfolg();
    }
}

} // namespace kvl
