// OK of the contact dialog: stores the edit buffer and the controls of both
// pages into the record of the chosen number, keeps the coupling back links
// of the whole table consistent and builds the default remark.

#include "kvl2001/editors/kont_dialog.h"

#include "kvl2001/core/defaults/contact_defaults.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_convert.h"
#include "platform/vb_strings.h"

#include <algorithm>
#include <array>

namespace kvl {

namespace {

// Just the value 1 counts as ticked; the grey state 2 of a VB check box reads as off.
bool an(const vb::Control& box) { return box.value() == 1; }

// Turns the speed scroll bar into the stored speed code. Positions 0 to 5 stand for fixed codes;
// other values are a speed, counted in whole units when optGsArt[0] is checked and in hundredths
// otherwise. A sign in txbVz moves the result out by 1000. With v = -40 in whole units, no sign
// gives 40, "+" gives 1040 and "-" gives -1040; in hundredths the same three give 0.4, 1000.4 and
// -1000.4.
float geschwindigkeit(KontSeite& s)
{
    const int v = s.vsbGeschw.value();
    switch (v) {
    case 0: return 0.0f;
    case 1: return Geschw_Unveraendert;
    case 2: return Geschw_Alt;
    case 3: return Geschw_StdLangsam;
    case 4: return Geschw_StdMittel;
    case 5: return Geschw_StdHoch;
    default: break;
    }
    const QString vz = s.txbVz.text();
    const int betrag = v < 0 ? -v : v;
    if (s.optGsArt[0].checked()) {
        if (vz == QLatin1String("+"))
            return static_cast<float>(vb::add16(1000, betrag));
        if (vz == QLatin1String("-"))
            return static_cast<float>(vb::sub16(v, 1000));
        return static_cast<float>(vb::toInt16(-v));
    }
    if (vz == QLatin1String("+"))
        return static_cast<float>(1000.0 + betrag / 100.0);
    if (vz == QLatin1String("-"))
        return static_cast<float>(v / 100.0 - 1000.0);
    return static_cast<float>(-v / 100.0);
}

void lokSpeichern(KontSeite& s, Kont_Aktion& a)
{
    // Without a locomotive action all five fields get their neutral values, so nothing of an
    // earlier setting stays in the record.
    if (!an(s.chkStell[4])) {
        a.LokNr = -1;
        a.Geschw = 0.0f;
        a.Fahrtrichtung = 0;
        a.Licht = -1;
        a.Funktion = -99;
        return;
    }
    const QString lok = vb::Trim(s.txbStell[4].text());
    const int16_t nr = Zahl(lok);
    // "?" is stored as -2, a positive number as itself and anything else as 0; -1 is kept for the
    // box that is not ticked.
    a.LokNr = lok == QLatin1String("?") ? int16_t(-2) : nr > 0 ? nr : int16_t(0);
    a.Geschw = geschwindigkeit(s);
    const int v = s.vsbFunkt.value();
    const bool aus = s.optFunkt[1].checked();
    // Must follow the speed assignment above, because position 0 replaces that speed with -1.
    if (v == 0) {
        a.Funktion = 99;
        a.Geschw = -1.0f;
    } else if (v == 1) {
        a.Funktion = -99;
    } else if (v >= -12 && v <= -1) {
        // The bar runs below zero for function numbers: -3 is stored as 3, or as -3 when
        // optFunkt[1] is checked.
        a.Funktion = static_cast<int16_t>(aus ? v : -v);
    } else if (v >= 2 && v <= G().FktBild_Anzahl) {
        // Picture functions are moved by 100 to keep them apart from the numbers 1 to 12: position
        // 5 becomes 105, or -105 for off. A position outside every branch leaves Funktion as it
        // was.
        a.Funktion = static_cast<int16_t>(aus ? -100 - v : v + 100);
    }
    const QString richtung = s.fraRicht.tag();
    // Indexed by the tag of fraRicht: "2", for example, stores 1. A tag other than "0" to "3"
    // leaves Fahrtrichtung unchanged.
    static const std::array<int16_t, 4> richtungen{0, 9, 1, -1};
    for (int i = 0; i <= 3; ++i)
        if (richtung == QString::number(i)) {
            a.Fahrtrichtung = richtungen[static_cast<size_t>(i)];
            break;
        }
    for (int i = 0; i <= 3; ++i)
        if (s.optLicht[i].checked()) {
            // The option index is shifted by one, so the first option stores -1, the same value as
            // no locomotive action.
            a.Licht = static_cast<int16_t>(i - 1);
            break;
        }
}

// Stores one route row. Row 1 is decided by option 0 and row 2 by option 2; the action is 2 when
// that option is checked, otherwise 3. An unticked row stores number -1 and action 0.
void routeSpeichern(KontSeite& s, int zeile, int16_t& nr, int16_t& aktion)
{
    if (an(s.chkStell[zeile])) {
        nr = Zahl(s.txbStell[zeile].text());
        aktion = s.sevoptFSt[zeile == 1 ? 0 : 2].checked() ? 2 : 3;
    } else {
        nr = -1;
        aktion = 0;
    }
}

void markerSpeichern(KontSeite& s, Kont_Aktion& a)
{
    const int16_t marker = Zahl(s.txbMark[0].text());
    a.MarkerNr = marker;
    // A value without a marker number has no meaning, so it is stored as 0. MarkerLoeschen is
    // independent of both.
    a.MarkerWert = marker == 0 ? int16_t(0) : Zahl(s.txbMarkFst[0].text());
    a.MarkerLoeschen = Zahl(s.txbMark[1].text());
}

void markerRouteSpeichern(KontSeite& s, Kont_Aktion& a)
{
    if (an(s.chkStell[5])) {
        a.MarkerFSt = Zahl(s.txbMarkFst[1].text());
        a.MarkerFStAktion = s.optFSt[4].checked() ? 2 : 3;
    } else {
        // Here 0 means no route, unlike the rows of routeSpeichern, which use -1.
        a.MarkerFSt = 0;
        a.MarkerFStAktion = 0;
    }
}

void seitenSpeichern(Kont_Satz& k)
{
    FrmKont& f = frmKont();
    KontSeite& b = f.seite[0];
    KontSeite& r = f.seite[1];
    // The pairs hold pointers, so the loops write into the record itself: page 0 goes to Belegt
    // and page 1 to Frei.
    for (auto [s, a] : {std::pair{&b, &k.Belegt}, std::pair{&r, &k.Frei}})
        a->WavDatei = an(s->chkStell[0]) ? vb::Trim(s->labWAV.caption()) : QString();
    for (auto [s, a] : {std::pair{&b, &k.Belegt}, std::pair{&r, &k.Frei}})
        routeSpeichern(*s, 1, a->FStNr1, a->FStAktion1);
    for (auto [s, a] : {std::pair{&b, &k.Belegt}, std::pair{&r, &k.Frei}})
        routeSpeichern(*s, 2, a->FStNr2, a->FStAktion2);
    for (auto [s, a] : {std::pair{&b, &k.Belegt}, std::pair{&r, &k.Frei}}) {
        if (an(s->chkStell[3])) {
            a->MagArtikel = Zahl(s->txbStell[3].text());
            a->MagStellung = s->sevoptMag[0].checked() ? 2 : s->sevoptMag[1].checked() ? 3 : 4;
        } else {
            // MagArtikel -1 alone marks the missing action; MagStellung keeps its old value.
            a->MagArtikel = -1;
        }
    }
    for (auto [s, a] : {std::pair{&b, &k.Belegt}, std::pair{&r, &k.Frei}}) {
        markerSpeichern(*s, *a);
        markerRouteSpeichern(*s, *a);
    }
    lokSpeichern(b, k.Belegt);
    lokSpeichern(r, k.Frei);
}

// Each contact's KoppelKont p marks p as its partner; a partner couples
// nothing itself.
void rueckverweise()
{
    auto& g = G();
    // Gekoppelt is cleared for the whole table before the second pass sets it again. GekoppeltVon
    // is not cleared, so it counts just where Gekoppelt is -1.
    const int bis = std::min<int>(highestContact(), g.Kont_Tab.ubound());
    for (int i = 1; i <= bis; ++i)
        g.Kont_Tab(i).Gekoppelt = 0;
    for (int i = 1; i <= bis; ++i) {
        const int16_t p = g.Kont_Tab(i).KoppelKont;
        if (p <= 0)
            continue;
        Kont_Satz& partner = g.Kont_Tab(p);
        // Contacts are handled in ascending order. If 3 couples 7 and 7 couples 9, contact 3
        // clears the coupling of 7, and 9 then gets no back link from it.
        if (partner.KoppelKont > 0)
            partner.KoppelKont = 0;
        // A contact that names itself has just lost its coupling above and gets no mark.
        if (p != i) {
            partner.GekoppeltVon = static_cast<int16_t>(i);
            partner.Gekoppelt = -1;
        }
    }
}

} // namespace

namespace {
// A name of a list, empty for an index the list does not have (a contact
// read from a damaged file), so OK never fails on it.
QString eintrag(const Table<QString>& liste, int i)
{
    return i >= 0 && i <= liste.ubound() ? liste(i) : QString();
}
} // namespace

// Reads the stored record n, not the edit buffer, so kind, length, type and direction must be in
// the record before the call.
QString Kont_Standard_Bemerkung(int16_t n)
{
    auto& g = G();
    const Texte& t = Txt();
    const Kont_Satz& k = g.Kont_Tab(n);
    // KontArt counts from 1 and the list from 0; a KontArt of 0 gives index -1 and so an empty
    // name.
    QString d = eintrag(g.KontArt_Namen, k.KontArt - 1) + QStringLiteral(" ") + t.Laenge + QStringLiteral(" ")
        + Zahl_Text(k.Laenge) + QStringLiteral(" (");
    if (k.Art == 3)
        d += g.MagStell_Texte(22) + QStringLiteral(" ") + eintrag(g.Richtung_Namen, k.Richtung);
    else
        d += g.MagStell_Texte(23) + QStringLiteral(" ") + eintrag(g.Diagonal_Namen, k.Richtung);
    return d + QStringLiteral(")");
}

// Record 0 is the edit buffer. Its fields and the controls go into record n, then the coupling is
// set, and the remark is built from the finished record. The table-wide link pass and the
// unloading of the form come last.
void sevKOK_Click()
{
    auto& g = G();
    auto& e = ED();
    FrmKont& f = frmKont();
    g.HilfeID = 52;
    HilfeID_Zuweisen(f.sevKOK, 1, g.HilfeID);
    const int16_t n = Zahl(f.txbKNr.text());
    e.Akt_KontNr = n;
    const Kont_Satz p = g.Kont_Tab(0);
    Kont_Satz& k = g.Kont_Tab(n);
    k.X = p.X;
    k.Y = p.Y;
    k.Typ = p.Typ;
    k.Art = p.Art;
    k.Richtung = p.Richtung;
    k.Laenge = p.Laenge;
    k.I_St = p.I_St;
    // Stat follows I_St while the number box is enabled; otherwise the record keeps its own Stat.
    if (f.txbKNr.enabled())
        k.Stat = p.I_St;
    k.Gesperrt = p.Gesperrt;
    k.Sperrzeit = Zahl(f.txbSpZ.text());
    k.KontArt = p.KontArt;
    k.AutoFrei = p.AutoFrei;
    if (f.chkCheckKont.value() != 0) {
        k.WarteKont = Zahl(f.txtCheckKNr.text());
        const QString lok = vb::Trim(f.txtCheckLNr.text());
        // Three cases share one field: blank stores -3, "?" stores -2, and other text its number.
        // Without the check, -1 is stored below.
        k.WarteLok = lok.isEmpty() ? int16_t(-3) : lok == QLatin1String("?") ? int16_t(-2) : Zahl(lok);
    } else {
        k.WarteKont = 0;
        k.WarteLok = -1;
    }
    // Closes the gaps in the list: 12, -1, 7, -1, -1 becomes 12, 7, -1, -1, -1 with AnzSpezLok 2.
    // An entry of 0 counts as used.
    std::array<int16_t, 5> loks{};
    int anzahl = 0;
    for (int i = 1; i <= 5; ++i)
        if (p.SpezLok(i) >= 0)
            loks[static_cast<size_t>(anzahl++)] = p.SpezLok(i);
    for (int i = anzahl; i < 5; ++i)
        loks[static_cast<size_t>(i)] = -1;
    k.AnzSpezLok = static_cast<int16_t>(anzahl);
    for (int i = 1; i <= 5; ++i)
        k.SpezLok(i) = loks[static_cast<size_t>(i - 1)];
    seitenSpeichern(k);

    k.KoppelKont = Zahl(f.txbZKNr.text());
    if (k.KoppelKont > 0) {
        // The number is kept apart because a contact coupled to itself is its own partner:
        // clearing partner.KoppelKont then clears k.KoppelKont too, and the comparison below still
        // needs the number.
        const int16_t partnerNr = k.KoppelKont;
        Kont_Satz& partner = g.Kont_Tab(partnerNr);
        if (partner.KoppelKont > 0)
            partner.KoppelKont = 0;
        k.Gekoppelt = 0;
        if (partnerNr != n) {
            partner.Gekoppelt = -1;
            partner.GekoppeltVon = n;
        }
    } else {
        k.Gekoppelt = 0;
    }
    k.Belegt.LokVonKont = Zahl(f.seite[0].txbK2.text());
    k.Frei.LokVonKont = Zahl(f.seite[1].txbK2.text());
    k.Sperrzeit = Zahl(f.txbSpZ.text());
    k.KoppelErledigt = p.KoppelErledigt;
    k.Code = p.Code;
    k.KontArt = p.KontArt;

    const QString standard = Kont_Standard_Bemerkung(n);
    const QString mitNummer = Txt().Nr + QStringLiteral(" ") + Zahl_Text(n) + QStringLiteral(": ") + standard;
    QString bemerkung = f.txbKBem.text();
    if (vb::Trim(bemerkung).isEmpty()) {
        k.Bemerkung = mitNummer;
    } else {
        Anf_Ersetzen(bemerkung);
        // A remark equal to the default text is replaced by the default with the number in front,
        // as is a blank one above; other text is stored trimmed.
        k.Bemerkung = vb::Trim(bemerkung) != vb::Trim(standard) ? vb::Trim(bemerkung) : mitNummer;
    }

    g.Sym_X = k.X;
    g.Sym_Y = k.Y;
    e.Kont_OK = -1;
    g.AnlageVorhanden = -1;
    // An edited contact is a change of the layout: the save question must ask.
    g.Daten_Geaendert = -1;
    int16_t erste = 0, letzte = 0;
    KontSatz_Init(erste, letzte);
    // Repeats the link rule for the whole table, since the new coupling may have removed one that
    // another contact's mark came from.
    rueckverweise();
    frmKVL().setMousePointer(vbDefault);
    f.unload();
}

} // namespace kvl
