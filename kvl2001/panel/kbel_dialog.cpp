/*
 * Runs the dialog that marks a contact as occupied by a loco or as free. Typing a contact brings
 * up its loco from the contact table, and typing a loco shows its short name; both handlers also
 * decide whether OK is available. OK checks both fields again and is the one place that writes the
 * contact record, the feedback bit and the diagram. While the dialog is active, Vorgang_aktiv is
 * set and the serial port's receive threshold is 0; OK and Cancel end in the same closing routine,
 * which undoes both.
 */
#include "kvl2001/panel/kbel_dialog.h"

#include "kvl2001/core/feedback_bits.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/drawing/contact_drawing.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/labels.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/button_pictures.h"
#include "kvl2001/forms/frm_kbel.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/panel/run_dialog_views.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"
#include "platform/vb_strings.h"

namespace kvl {

namespace {

constexpr int16_t KBelHilfe = 91;
// A contact whose SperrEnde is at or above this value gets no time job when OK occupies it.
constexpr float OhneEreignis = 88888.0f;

// The loco index a loco field text names (0 the analogue loco), -1 none;
// beep tells whether the number is refused with a beep.
int16_t lokIndexVon(const QString& text, bool& beep)
{
    const auto& g = G();
    beep = false;
    const int16_t v = Zahl(text);
    // Tested before the range, so the analogue loco's number is accepted even beyond the table.
    // With Lok0_Nr 99 and MaxLok 80, "99" gives 0, "81" gives -1 with a beep, and "0" gives -1
    // silently.
    if (v == g.Lok0_Nr)
        return 0;
    // A negative number has no loco record: refused like one beyond the table.
    if (v > g.MaxLok || v < 0 || v > g.Lok_Tab.ubound()) {
        beep = true;
        return -1;
    }
    return v != 0 ? v : int16_t(-1);
}

QString kurzname(int16_t lok)
{
    const auto& g = G();
    if (lok < 0 || lok > g.Lok_Tab.ubound())
        return {};
    return vb::Trim(vb::UCase(g.Lok_Tab(lok).Kurzname.left(15)));
}

bool leer(const vb::Control& c) { return vb::Trim(c.text()).isEmpty(); }

// A contact number the tables hold.
bool kontaktGueltig(int v) { return v >= 1 && v <= highestContact() && v <= G().Kont_Tab.ubound(); }

void beschriften(int16_t n, int16_t modus, int16_t nummer)
{
    // The record's values are copied to locals first, so the drawing call works on copies and not
    // on the table.
    Kont_Satz& k = G().Kont_Tab(n);
    int16_t art = k.Art;
    int16_t richtung = k.Richtung;
    int32_t x = k.X;
    int32_t y = k.Y;
    Magn_Beschriftung(diagramPicture(), art, richtung, modus, nummer, x, y);
}

void zeichnen(int16_t n)
{
    int16_t kontakt = n;
    int16_t zustand = G().Kont_Tab(n).Stat;
    Kont_Zeichnen(kontakt, zustand);
}

// What OK and Cancel both do on leaving.
void schliessen()
{
    FrmKBel& w = frmKBel();
    FrmKVL& f = frmKVL();
    // The tag holds the threshold saved at activation. It is read back before it is emptied, and
    // the empty tag lets the next opening save a fresh value.
    f.trfCom.setRThreshold(w.tag().toInt());
    w.setTag(QString());
    G().Vorgang_aktiv = 0;
    f.setMousePointer(vbDefault);
    f.picBelegt.setPicture(Bild::Belegt_off);
    w.unload();
}

} // namespace

void frmKBel_Verbinden()
{
    FrmKBel& w = frmKBel();
    w.onLoad = frmKBel_Form_Load;
    w.onActivate = frmKBel_Form_Activate;
    Laufdialog_Grundlagen(w);
    Bei_Text(w.txtKonNr, frmKBel_txtKonNr_Change);
    Bei_Text(w.txtKLokNr, frmKBel_txtKLokNr_Change);
    // Enter walks through the dialog: from a filled contact field to the loco field, and from
    // there to OK if it is enabled.
    w.txtKonNr.events.KeyDown = [](int16_t& KeyCode, int16_t&) {
        if (KeyCode == vbKeyReturn && !leer(frmKBel().txtKonNr))
            Fokus_Setzen(frmKBel().txtKLokNr);
    };
    w.txtKLokNr.events.KeyDown = [](int16_t& KeyCode, int16_t&) {
        FrmKBel& d = frmKBel();
        if (KeyCode == vbKeyReturn && d.sevKOK.enabled() && !leer(d.txtKonNr))
            Fokus_Setzen(d.sevKOK);
    };
    w.sevKOK.onClick(frmKBel_sevKOK_Click);
    w.sevKCanc.onClick(frmKBel_sevKCanc_Click);
    // A key on OK does nothing, Enter neither: only a click stores. Enter
    // on Cancel cancels, once.
    w.sevKOK.events.KeyDown = [](int16_t& KeyCode, int16_t&) {
        if (KeyCode == vbKeyReturn)
            KeyCode = 0;
    };
    w.sevKCanc.events.KeyDown = [](int16_t& KeyCode, int16_t&) {
        if (KeyCode == vbKeyReturn) {
            frmKBel_sevKCanc_Click();
            KeyCode = 0;
        }
    };
}

void frmKBel_Zeigen()
{
    FrmKBel& w = frmKBel();
    // Has to be read before load, which would make the dialog count as loaded. Centring and
    // opening the view are done just once per load.
    const bool neu = !w.loaded();
    w.load();
    if (neu) {
        Laufdialog_Zentrieren(w);
        Ansicht_Oeffnen(w.name());
    }
    w.show();
    w.activate();
    frmKBel_Form_Paint();
}

void frmKBel_Form_Load()
{
    FrmKBel& w = frmKBel();
    frmKVL().picBelegt.setPicture(Bild::Belegt_off);
    w.setCaption(QStringLiteral(" ") + Txt().Belegen_Freigeben_Kontaktgleis);
    // A loaded dialog starts with empty fields.
    w.txtKonNr.setText(QString());
    w.txtKLokNr.setText(QString());
    w.lblKonBem.setCaption(QString());
}

void frmKBel_Form_Activate()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmKBel& w = frmKBel();
    vb::SerialControl& com = frmKVL().trfCom;
    g.Vorgang_aktiv = -1;
    // Kept once per opening: a second activation would keep the 0 set here.
    if (w.tag().isEmpty())
        w.setTag(QString::number(com.rThreshold()));
    com.setRThreshold(0);
    w.slbKonNr.setCaption(QStringLiteral(" ") + t.Kontaktnummer + QStringLiteral(":"));
    w.lblKBem.setCaption(t.von_1_bis_max + QStringLiteral(" ") + QString::number(highestContact()) + QStringLiteral(")"));
    w.slbLokNr.setCaption(QStringLiteral(" ") + t.wird_belegt_mit_Lok_Nr + QStringLiteral(":"));
    w.lblLokBem.setCaption(t.leer_freigeben);
    w.sevKCanc.setCaption(t.Abbruch);
    g.HilfeID = KBelHilfe;
    HilfeID_Zuweisen(w, 1, KBelHilfe);
    if (g.Akt_KontNr != 0) {
        // The loco field is filled by frmKBel_txtKonNr_Change from the contact's record. If the
        // contact has a loco, the return below leaves that entry standing; otherwise the loco
        // field is cleared.
        w.txtKonNr.setText(QString::number(g.Akt_KontNr));
        w.txtKonNr.setEnabled(false);
        w.sevKOK.setEnabled(true);
        if (kontaktGueltig(g.Akt_KontNr) && g.Kont_Tab(g.Akt_KontNr).Loco >= 0)
            return;
        w.txtKLokNr.setText(QString());
        w.lblKonBem.setCaption(QString());
    } else {
        w.txtKonNr.setText(QString());
        w.txtKonNr.setEnabled(true);
        w.sevKOK.setEnabled(false);
        w.txtKLokNr.setText(QString());
        w.lblKonBem.setCaption(QString());
    }
}

void frmKBel_Form_Paint()
{
    FrmKBel& w = frmKBel();
    // With a preset contact its field is locked, so typing starts in the loco field.
    Fokus_Setzen(w.txtKonNr.enabled() ? w.txtKonNr : w.txtKLokNr);
    frmKVL().picBelegt.setPicture(Bild::Belegt_on);
}

void frmKBel_txtKonNr_Change()
{
    auto& g = G();
    FrmKBel& w = frmKBel();
    if (leer(w.txtKonNr)) {
        w.sevKOK.setEnabled(false);
        return;
    }
    const int16_t v = Zahl(w.txtKonNr.text());
    if (!kontaktGueltig(v)) {
        vb::Beep();
        w.sevKOK.setEnabled(false);
        return;
    }
    // Each valid number is taken over while typing: "12" selects contact 1 first and contact 12
    // after the second digit, with the loco field following both times.
    g.Akt_KontNr = v;
    w.sevKOK.setEnabled(true);
    const int16_t lok = g.Kont_Tab(v).Loco;
    if (lok >= 0) {
        w.lblKonBem.setCaption(kurzname(lok));
        // The analogue loco is typed as its number, not as index 0.
        w.txtKLokNr.setText(QString::number(lok == 0 && g.Lok0_Nr != 0 ? g.Lok0_Nr : lok));
    } else {
        w.lblKonBem.setCaption(QString());
        w.txtKLokNr.setText(QString());
    }
}

void frmKBel_txtKLokNr_Change()
{
    FrmKBel& w = frmKBel();
    // An empty loco field is a valid entry that means free the contact, so OK is left as it is and
    // only the name goes.
    if (leer(w.txtKLokNr)) {
        w.lblKonBem.setCaption(QString());
        return;
    }
    bool beep = false;
    const int16_t lokIndex = lokIndexVon(w.txtKLokNr.text(), beep);
    if (beep)
        vb::Beep();
    if (lokIndex >= 0) {
        w.lblKonBem.setCaption(kurzname(lokIndex));
        // Only a contact the tables hold can be stored.
        if (kontaktGueltig(Zahl(w.txtKonNr.text())))
            w.sevKOK.setEnabled(true);
    } else {
        w.sevKOK.setEnabled(false);
        w.lblKonBem.setCaption(QString());
    }
}

void frmKBel_sevKOK_Click()
{
    auto& g = G();
    FrmKBel& w = frmKBel();
    const int16_t n = Zahl(w.txtKonNr.text());
    const bool belegen = !leer(w.txtKLokNr);
    bool beep = false;
    // An empty field skips the lookup, because -1 is then the wish to free the contact and not a
    // wrong number.
    const int16_t lokIndex = belegen ? lokIndexVon(w.txtKLokNr.text(), beep) : int16_t(-1);
    // Checked before anything is written, so a refused entry leaves the contact as it was and the
    // dialog open.
    if (!kontaktGueltig(n) || (belegen && lokIndex < 0)) {
        vb::Beep();
        return;
    }
    g.Akt_KontNr = n;
    Kont_Satz& k = g.Kont_Tab(n);
    // 2 stands for free and 3 for occupied, in this contact and in its coupled one.
    int16_t stat = 2;
    if (belegen) {
        // Mode 1 needs the loco that stood there until now, so it must run before the record is
        // overwritten; mode 2 then gets the new one.
        beschriften(n, 1, k.Loco);
        k.Loco = lokIndex;
        beschriften(n, 2, k.Loco);
        stat = 3;
    } else {
        if (k.Loco >= 0)
            beschriften(n, 1, k.Loco);
        k.Loco = -1;
    }
    // The feedback image follows the record, so that both tell the same state for this contact.
    kontaktBitSetzen(g.BufTrn, n, stat == 3);
    k.Stat = stat;
    // Freeing a contact with KontArt above 2 also lifts its lock and clears the end of the lock
    // time.
    if (stat == 2 && k.KontArt > 2) {
        k.Gesperrt = 0;
        k.SperrEnde = 0.0f;
    }
    zeichnen(n);
    // The coupled contact takes over the state and is redrawn, but its loco entry stays untouched.
    // It must lie within the tables and have an Art above 0.
    const int16_t koppel = k.KoppelKont;
    const bool koppelDa = koppel > 0 && kontaktGueltig(koppel);
    if (koppelDa && g.Kont_Tab(koppel).Art > 0) {
        g.Kont_Tab(koppel).Stat = stat;
        zeichnen(koppel);
    }
    // Only an occupation is filed as an event, and only while Fpl_Betrieb is 0. The contact itself
    // is due at once, the coupled one later by the first contact's Sperrzeit: with 4, four seconds
    // after it.
    if (g.Fpl_Betrieb == 0 && stat == 3) {
        int16_t belegt = 3;
        if (g.Kont_Tab(n).SperrEnde < OhneEreignis) {
            int16_t kontakt = n;
            float jetzt = vb::Timer();
            Zeitauftrag_Eintragen(kontakt, belegt, jetzt);
        }
        if (koppelDa && g.Kont_Tab(koppel).SperrEnde < OhneEreignis) {
            int16_t kontakt = koppel;
            float spaeter = vb::Timer() + static_cast<float>(g.Kont_Tab(n).Sperrzeit);
            Zeitauftrag_Eintragen(kontakt, belegt, spaeter);
        }
    }
    schliessen();
}

void frmKBel_sevKCanc_Click()
{
    // The throttle keeps its loco: the panel goes on showing it.
    frmKBel().hide();
    schliessen();
}

} // namespace kvl
