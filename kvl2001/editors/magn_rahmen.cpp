// The frame of the accessory dialog: load, activation, keys, moving,
// closing, the cross-check of the two numbers, OK by kind with the store of
// the buffer, its part record, its companion and its lock contacts, Cancel.

#include "kvl2001/editors/magn_dialog.h"

#include "kvl2001/core/defaults/accessory_defaults.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_magn.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

#include <cmath>

namespace kvl {

namespace {

// Runs the modal dialog for one accessory, with record 0 of Mag_Tab as the edit buffer until OK
// copies it to record n. Magn_Dialog_Zeigen builds the form, frmMagn_Activate resets its controls,
// and the modal loop then waits for OK or Cancel. By Aufbau_Art and the type options, OK sends the
// buffer to the companion in VS_Tab, to the main record plus one part in Mag_Teil_Tab, or to the
// main record alone. Check box changes for the companion wait in VS_Schreiben, which OK replays
// and Cancel drops. ED().Magn_OK tells the outcome.
const QString Wahr = QStringLiteral("True");
const QString Falsch = QStringLiteral("False");

// Stored accessories start at number 1, so the checks for n < 1 also keep a save from landing in
// the buffer.
Mag_Satz& puffer() { return G().Mag_Tab(0); }

// Non-negative numbers get a blank in the place of the sign: 12 gives " 12", -3 gives "-3".
// Captions and remarks use that blank as their separator.
QString str(int v) { return (v >= 0 ? QStringLiteral(" ") : QString()) + QString::number(v); }

void frmMagn_Load()
{
    auto& g = G();
    const Texte& t = Txt();
    QString titel = QStringLiteral(" ") + t.Magnetartikel_Definitionen;
    if (g.Aufbau_Art > 0 && g.Aufbau_Art <= g.Sym_Namen.ubound())
        titel += t.fuer + g.Sym_Namen(g.Aufbau_Art);
    frmMagn().setCaption(titel);
}

// Lock contacts of the boxes into record n: each row fills its group of
// slots from the front; only values the test lets through are written.
void sperrenSchreiben(int16_t n, bool nurPositive)
{
    auto& g = G();
    FrmMagn& f = frmMagn();
    int slot = -1;
    for (int i = 0; i <= 19; ++i) {
        // The counter is raised before each write, so 9 makes the second row start at slot 10.
        // With 5, 0 and 7 in boxes 10 to 12, slots 10 and 11 receive 5 and 7.
        if (i == 10)
            slot = 9;
        const int16_t k = Zahl(f.txbKNr[i].text());
        if (nurPositive ? k > 0 : k != 0)
            g.Mag_SperrKont(++slot, n) = k;
    }
}

// Clears all 20 slots first, because sperrenSchreiben touches only slots it has a value for and
// would leave old contacts standing behind the new ones. Negative numbers pass here; only zeros
// are skipped.
void sperrenUebertragen(int16_t n)
{
    for (int s = 0; s <= 19; ++s)
        G().Mag_SperrKont(s, n) = 0;
    sperrenSchreiben(n, false);
}

// Describes the buffer's type for the automatic remark in MagNr_speichern. Codes starting with ME
// return early; for the others the drive index is also left in f.x.
QString typText(int16_t n)
{
    auto& g = G();
    const Texte& t = Txt();
    FrmMagn& f = frmMagn();
    const Mag_Satz& b = puffer();
    if (b.Code.left(2) == QLatin1String("ME"))
        return t.Einzel_Magnet_mit_1_Eingang + QStringLiteral(" ") + t.Nr + str(n)
               + (b.Grundstellung == 2 ? QStringLiteral("g") : QStringLiteral("r"));
    // The distance from the symbol's base code, counted in fours, is the drive index: 8 above the
    // base gives 2. A Typ outside SymCode_Basis serves as its own base and gives 0.
    const int basis = b.Typ >= 0 && b.Typ <= g.SymCode_Basis.ubound() ? g.SymCode_Basis(b.Typ) : b.Typ;
    f.x = static_cast<int16_t>(std::nearbyint((b.Typ - basis) / 4.0));
    QString s = b.Art >= 0 && b.Art <= g.Sym_Namen.ubound() ? g.Sym_Namen(b.Art) : QString();
    if (f.x >= 0 && f.x <= 3 && (b.Art == 10 || b.Art == 11 || b.Art == 13))
        s += QStringLiteral(" ") + g.Antrieb_Namen(f.x);
    if (b.Grundstellung < 0)
        s += QStringLiteral(" ") + t.invertiert;
    return s;
}

// The check boxes' writes to the companion, in the order they were made.
void companionFlagsSchreiben(int16_t n)
{
    auto& g = G();
    FrmMagn& f = frmMagn();
    if (n < 0 || n > g.VS_Tab.ubound())
        return;
    // Of two writes to the same flag the later one counts. Field 1 is AuchReserviert, everything
    // else goes to Getauscht.
    for (const auto& [feld, wert] : f.VS_Schreiben)
        (feld == 1 ? g.VS_Tab(n).AuchReserviert : g.VS_Tab(n).Getauscht) = wert;
    f.VS_Schreiben.clear();
}

// Fills VS_Tab(n) from the buffer; in the main record only the coupling changes. Getauscht is not
// copied, so it keeps what companionFlagsSchreiben wrote before, whereas AuchReserviert is
// overwritten from the buffer.
void companionSpeichern(int16_t n)
{
    auto& g = G();
    const Mag_Satz& b = puffer();
    VS_Satz& v = g.VS_Tab(n);
    v.X = b.X;
    v.Y = b.Y;
    v.Typ = b.Typ;
    v.Art = b.Art;
    v.Richtung = b.Richtung;
    v.Grundstellung = b.Grundstellung;
    v.Stellung = b.Grundstellung;
    v.Schaltdauer = b.Schaltdauer;
    v.AuchReserviert = b.AuchReserviert;
    v.Code = b.Code;
    // Anf_Ersetzen works on a copy, which leaves the buffer's remark as it was. A blank remark is
    // replaced by a name built from the symbol and drive tables.
    QString bez = b.Bemerkung;
    Anf_Ersetzen(bez);
    v.Bemerkung = vb::Trim(bez).isEmpty() ? g.Sym_Namen(13) + QStringLiteral(" ") + g.Antrieb_Namen(4) : bez;
    // The record's own number, negated, marks the link to its companion: record 7 gets -7.
    // MagNr_speichern writes the same value for kinds 10 and 11 while a companion of kind 13
    // exists.
    g.Mag_Tab(n).KoppelMag = static_cast<int16_t>(-n);
}

void teilSpeichern(int16_t n)
{
    auto& g = G();
    const Mag_Satz& b = puffer();
    // The list offers only green and red for the parts.
    if (b.Grundstellung != 2 && b.Grundstellung != 3)
        return;
    // Each accessory owns two neighbouring part records. For n = 5, position 2 gives index 10 and
    // position 3 gives index 9.
    const int index = 2 * n + 2 - b.Grundstellung;
    if (index < 1 || index > g.Mag_Teil_Tab.ubound())
        return;
    // The remark comes from the main record, not the buffer, so MagNr_speichern must have run
    // before this.
    const Mag_Satz& m = g.Mag_Tab(n);
    Mag_Teil_Satz& p = g.Mag_Teil_Tab(index);
    p.X = b.X;
    p.Y = b.Y;
    p.Typ = b.Typ;
    p.Art = b.Art;
    p.Richtung = b.Richtung;
    p.Grundstellung = b.Grundstellung;
    p.Stellung = b.Grundstellung;
    p.Schaltdauer = b.Schaltdauer;
    p.Getauscht = b.Getauscht;
    p.KoppelMag = b.KoppelMag;
    p.AuchReserviert = b.AuchReserviert;
    p.Reserviert = b.Reserviert;
    p.Code = b.Code;
    p.Bemerkung = m.Bemerkung;
}

} // namespace

// Attaches every handler to the new form before load() is called, so that loading already finds
// them in place.
void frmMagn_Laden()
{
    frmMagn_Neu();
    FrmMagn& f = frmMagn();
    f.onLoad = frmMagn_Load;
    f.onActivate = frmMagn_Activate;
    f.onUnload = [] { Hilfe_Schliessen(); };
    f.events.KeyDown = [](int16_t& KeyCode, int16_t&) { Dialog_Taste(frmMagn(), KeyCode); };
    f.events.MouseDown = [](int16_t& Button, int16_t&, float&, float&) { Dialog_Verschieben(frmMagn(), Button); };

    for (int i = 0; i <= 1; ++i) {
        Bei_Text(f.txbMNr[i], [i] { Magn_txbMNr_Change(i); });
        f.txbMNr[i].events.KeyDown = [](int16_t& KeyCode, int16_t&) {
            if (KeyCode == vbKeyReturn)
                Fokus_Setzen(frmMagn().lstGrSt);
        };
    }
    Bei_Wert(f.vsbMagD, Magn_vsbMagD_Change);
    Bei_Text(f.txbMagD, Magn_txbMagD_Change);
    Optionen_Verbinden({&f.optMagTyp[0], &f.optMagTyp[1], &f.optMagTyp[2], &f.optMagTyp[3], &f.optMagTyp[4]},
                       optMagTyp_Click);
    Bei_Auswahl(f.lstGrSt, Magn_lstGrSt_Click);
    // The key code is turned into a character first; keys without one give 0 and never reach the
    // key press handler.
    f.lstGrSt.events.KeyDown = [](int16_t& KeyCode, int16_t&) {
        int16_t zeichen = Taste_Zeichen(KeyCode);
        if (zeichen != 0)
            Magn_lstGrSt_KeyPress(zeichen);
    };
    for (int i = 0; i <= 2; ++i)
        Bei_Wert(f.chkMagn[i], [i] { Magn_chkMagn_Click(i); });
    Bei_Wert(f.chkVert, Magn_chkVert_Click);
    Bei_Text(f.txbZNr, Magn_txbZNr_Change);
    Bei_Text(f.txbRiWLNr, Magn_txbRiWLNr_Change);
    for (int k = 1; k <= 4; ++k)
        Bei_Text(f.txbSnr[k], [k] { Magn_txbSnr_Change(k); });
    for (int i = 0; i <= 19; ++i)
        Bei_Text(f.txbKNr[i], [i] { Magn_txbKNr_Change(i); });
    Bei_Text(f.txbMagBez, Magn_txbMagBez_Change);
    f.sevMOK.onClick(Magn_sevMOK_Click);
    f.sevMCanc.onClick(Magn_sevMCanc_Click);
    Knopf_Tasten_Verbinden(f.sevMOK);
    Knopf_Tasten_Verbinden(f.sevMCanc);
    f.load();
}

void Magn_Dialog_Zeigen()
{
    frmMagn_Laden();
    FrmMagn& f = frmMagn();
    const StartEnvironment& env = startEnvironment();
    f.setLeft((env.screenWidthTwips() - f.width()) / 2);
    f.setTop((env.screenHeightTwips() - f.height()) / 2);
    f.show();
    f.activate();
    // The form is checked again because activation runs handlers that could have unloaded it; a
    // modal loop is entered only for a loaded form.
    if (f.loaded())
        vb::ui().showModal(f.name());
    // Both buttons unload the form, so a form still loaded here was left without either. It is
    // ended as a Cancel, which resets Magn_OK and unloads it.
    if (frmMagn().loaded())
        Magn_sevMCanc_Click();
}

void frmMagn_Activate()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmMagn& f = frmMagn();
    const QString dp = QStringLiteral(":");
    g.HilfeID = 53;
    HilfeID_Zuweisen(f, 1, g.HilfeID);

    // Kind 8 works with two numbers, so its first box is labelled "1."; the other kinds show the
    // plain label.
    f.slbMNr[0].setCaption(g.Aufbau_Art == 8 ? QStringLiteral("1. ") + t.Nummer + dp : t.Nummer + dp);
    f.slbMNr[1].setCaption(QStringLiteral("2. ") + t.Nummer + dp);
    const QString bereich = QStringLiteral("1 ") + t.bis + t.max + str(g.MaxMag);
    f.lblMBem[0].setCaption(bereich);
    f.lblMBem[1].setCaption(bereich);
    f.lblMBem[2].setCaption(QStringLiteral("55 ") + t.bis + t.max + str(g.Schaltzeit_Max));
    f.lblMBem[3].setCaption(t.msek);
    f.lblMBem[6].setCaption(t.Grundstellung + dp);
    f.txbMNr[0].setTop(f.txbMagD.top());

    f.lblTyp.setCaption(t.Magnetartikel_Typen + dp);
    f.optMagTyp[0].setCaption(t.Standard_Antrieb_mit_2);
    f.optMagTyp[1].setCaption(t.Antrieb_mit_3_Eingaengen_g_r_o);
    f.optMagTyp[2].setCaption(t.Antrieb_mit_4_Eingaengen_g_r_o);
    f.optMagTyp[3].setCaption(t.Lichtsignal_mit_4_Eingaengen_g);
    f.optMagTyp[4].setCaption(t.Verbunden_mit_ident + dp);
    f.slbMagD.setCaption(t.Schaltdauer + dp);
    f.slbMBez.setCaption(t.Bezeichnung + dp);
    f.chkMagn[0].setCaption(t.Gekoppelt_mit_Magnetartikel_Nr + dp);
    f.lblVert.setCaption(t.Vertauschtes_Stellen + QStringLiteral(" ?"));
    f.chkMagn[1].setCaption(t.Schalten_auch_bei_Reservierung + QStringLiteral(" ?"));
    f.chkMagn[2].setCaption(t.Stellrichtung_tauschen + QStringLiteral(" ?"));
    f.sevMCanc.setCaption(t.Abbruch);

    f.lstGrSt.setValue(-1);
    for (int i = 0; i <= 4; ++i)
        f.optMagTyp[i].setChecked(i == 0);
    for (int i = 0; i <= 4; ++i)
        f.optMagTyp[i].setVisible(false);

    g.HilfeID = 53;
    for (vb::Control* c : {static_cast<vb::Control*>(&f), &f.txbMNr[0], &f.sevMCanc, &f.sevMOK})
        HilfeID_Zuweisen(*c, 1, g.HilfeID);
    for (int i = 0; i <= 19; ++i)
        f.txbKNr[i].setText(QString());
    f.fraSch.setCaption(t.Ausloesen_von_Kontakt_Nr_n_bei);
    f.lblSArt[1].setCaption(t.beliebig + dp);
    f.lblSArt[2].setCaption(vb::Trim(g.Farbpalette(10).Name) + dp);
    f.lblSArt[3].setCaption(vb::Trim(g.Farbpalette(12).Name) + dp);
    for (int k = 1; k <= 4; ++k)
        f.txbSnr[k].setText(QString());
    f.chkVert.setChecked(false);
    f.chkVert.setVisible(false);
    f.lblVert.setVisible(false);
    // The list's tag starts as "False" and OK starts disabled, so a fresh dialog can't be
    // confirmed before input has been checked.
    f.lstGrSt.setTag(Falsch);
    f.sevMOK.setEnabled(false);
    f.txbMNr[0].setText(QString());

    // Comes after the resets above, which would otherwise undo what the display for this kind sets
    // up.
    Magn_Typ_Anzeige(g.Aufbau_Art);

    g.HilfeID = 53;
    HilfeID_Zuweisen(f, 1, g.HilfeID);
}

// Records the result in the tags of the number boxes. A hidden second box counts as passed, and so
// does a disabled first box, whose number is fixed. With both in use, equal numbers fail the first
// box; different numbers leave its tag unchanged.
void MagNr_Pruef()
{
    FrmMagn& f = frmMagn();
    if (!f.txbMNr[1].visible()) {
        f.txbMNr[1].setTag(Wahr);
        if (!f.txbMNr[0].enabled())
            f.txbMNr[0].setTag(Wahr);
        return;
    }
    if (!f.txbMNr[0].enabled()) {
        f.txbMNr[0].setTag(Wahr);
        return;
    }
    if (Zahl(f.txbMNr[1].text()) == Zahl(f.txbMNr[0].text()))
        f.txbMNr[0].setTag(Falsch);
}

// Copies the buffer to the record numbered ED().MagNr, which the caller must set first. A number
// outside the table leaves everything untouched.
void MagNr_speichern()
{
    auto& g = G();
    FrmMagn& f = frmMagn();
    const int16_t n = ED().MagNr;
    if (n > g.MaxMag || n < 1 || n > g.Mag_Tab.ubound())
        return;
    Mag_Satz& b = puffer();
    Mag_Satz& m = g.Mag_Tab(n);
    m.X = b.X;
    m.Y = b.Y;
    m.Art = b.Art;
    m.Richtung = b.Richtung;
    m.Typ = b.Typ;
    m.Grundstellung = b.Grundstellung;
    // A disabled number box means the number is fixed, and the record then keeps its current
    // position. Otherwise it starts from the basic position without the sign that marks inversion:
    // -2 becomes 2.
    if (f.txbMNr[0].enabled())
        m.Stellung = static_cast<int16_t>(std::abs(b.Grundstellung));
    m.Schaltdauer = b.Schaltdauer;
    m.Getauscht = b.Getauscht;
    m.Adresse2 = b.Adresse2;
    // Tests m.Art, so the kind must already have been copied. In this case the buffer's coupling
    // is ignored and KoppelGetauscht keeps its stored value.
    if (n <= g.VS_Tab.ubound() && g.VS_Tab(n).Art == 13 && (m.Art == 10 || m.Art == 11)) {
        m.KoppelMag = static_cast<int16_t>(-n);
    } else {
        m.KoppelMag = b.KoppelMag;
        m.KoppelGetauscht = b.KoppelGetauscht;
    }
    m.AuchReserviert = b.AuchReserviert;
    m.Reserviert = b.Reserviert;
    m.Code = b.Art == 28 ? QStringLiteral("KRS") : b.Code;
    Anf_Ersetzen(b.Bemerkung);
    const QString s = typText(n);
    // A blank remark, or one that merely repeats the type text, gets the number in front; any
    // other remark is kept. The result also goes back into the buffer.
    if (vb::Trim(b.Bemerkung).isEmpty() || vb::Trim(b.Bemerkung) == vb::Trim(s))
        b.Bemerkung = Txt().Nr + str(n) + QStringLiteral(": ") + s;
    // For kind 14 an empty box with 0 in the buffer is stored as -1, which keeps "nothing entered"
    // apart from a number.
    if (g.Aufbau_Art == 14)
        m.RichtungsLok = f.txbRiWLNr.text().isEmpty() && b.RichtungsLok == 0 ? int16_t(-1) : b.RichtungsLok;
    m.Bemerkung = b.Bemerkung;
    sperrenSchreiben(n, true);
    for (int k = 1; k <= 4; ++k)
        m.AuslKont(k) = b.AuslKont(k);
}

void Magn_sevMOK_Click()
{
    auto& g = G();
    FrmMagn& f = frmMagn();
    const int16_t n = Zahl(f.txbMNr[0].text());
    ED().MagNr = n;
    // The enabling rules let no other number through; the tables are
    // guarded all the same.
    if (n > g.MaxMag || g.Aufbau_Art == 27 || n < 1 || n > g.Mag_Tab.ubound())
        return;
    // Must precede companionSpeichern, whose buffer values have the last word on AuchReserviert.
    companionFlagsSchreiben(n);
    Mag_Satz& b = puffer();
    const int16_t art = g.Aufbau_Art;
    const bool zweiTeile = (art == 5 || art == 14) && f.optMagTyp[1].checked();
    if (art == 13 && f.optMagTyp[4].checked()) {
        companionSpeichern(n);
    } else if (zweiTeile) {
        MagNr_speichern();
        g.Mag_Tab(n).Adresse2 = 0;
        teilSpeichern(n);
    } else if ((art >= 5 && art <= 14) || art == 28) {
        // Clearing has to come before MagNr_speichern, which writes contacts again but never
        // empties a slot.
        sperrenUebertragen(n);
        MagNr_speichern();
        Mag_Satz& m = g.Mag_Tab(n);
        // MagNr_speichern has just copied the buffer's Adresse2, so it can only be cleared
        // afterwards. Kinds 10, 11 and 13 lose it just for the listed Typ ranges; with Typ 60,
        // kind 10 keeps it.
        if (art == 12 || art == 5 || art == 14)
            m.Adresse2 = 0;
        else if ((art == 10 || art == 11) && b.Typ >= 56 && b.Typ <= 59)
            m.Adresse2 = 0;
        else if (art == 13 && b.Typ >= 104 && b.Typ <= 107)
            m.Adresse2 = 0;
    }
    // Only an inverted (negative) basic position is handed on as the variant: -2 stays -2, while 2
    // becomes 0.
    ZG().Sym_Variante = b.Grundstellung < 0 ? b.Grundstellung : int16_t(0);
    g.AnlageVorhanden = -1;
    g.Daten_Geaendert = -1;
    ED().Magn_OK = -1;
    int16_t erste = 0, letzte = 0;
    Magn_Init(erste, letzte);
    frmKVL().setMousePointer(vbDefault);
    f.unload();
}

void Magn_sevMCanc_Click()
{
    ED().Magn_OK = 0;
    int16_t erste = 0, letzte = 0;
    Magn_Init(erste, letzte);
    // Drops the waiting companion writes unapplied, so VS_Tab stays as it was.
    frmMagn().VS_Schreiben.clear();
    frmKVL().setMousePointer(vbDefault);
    frmMagn().unload();
}

} // namespace kvl
