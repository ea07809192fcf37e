/*
 * Couples two standing locos into a double traction or dissolves such a pair. Each number field is
 * checked on every change, and its tag then holds a loco record index or Kein; OK becomes
 * available once both tags are valid. The form's own tag, Z or A, follows the option buttons and
 * decides which of the two actions OK runs. Both actions change the partner entries of the two
 * loco records, stop the locos and, where xpressNet() holds, send a frame to the station. Success
 * closes the dialog, while a refusal leaves it open with a message.
 */
#include "kvl2001/panel/dtrakt_dialog.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/engine/loco_command.h"
#include "kvl2001/forms/frm_dtrakt.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/panel/loco_bar.h"
#include "kvl2001/panel/run_dialog_views.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

#include <cstdlib>

namespace kvl {

namespace {

constexpr int16_t DTraktHilfe = 42;
// Serves as "no partner" in the loco records and as "no valid number" in a field's tag. It has to
// lie below -9999, because the coupling check reads any entry from -9999 up as a partner.
constexpr int16_t Kein = DoppelLok_Keine;

// Index 0 belongs to field 1. Cancel leaves these texts alone, so they return at the next opening.
QString dtrText[2];

vb::Control& feld(int k) { return k == 1 ? frmDTrakt().txtLNr1 : frmDTrakt().txtLNr2; }
// The tag is the checked result of a field: a record index from 0 up, or Kein. The OK actions work
// from the tags and do not read the text again.
int16_t tagVon(int k) { return static_cast<int16_t>(feld(k).tag().toInt()); }
void tagSetzen(int k, int16_t v) { feld(k).setTag(QString::number(v)); }

// Only these systems get a frame from this dialog; on the others the coupling is kept in the loco
// records alone.
bool xpressNet()
{
    const int16_t d = G().DigSysNr;
    return d == 3 || (d >= 7 && d <= 10);
}

// Frames of versions other than 3 carry each loco in one byte.
bool passtNicht(int16_t index) { return xpressNet() && L().Lenz_Version != 3 && index > 255; }

void meldung(const QString& text) { frmDTrakt().lblDText.setCaption(text); }

QString zuGross(int k)
{
    const Texte& t = Txt();
    return QString::number(k) + QStringLiteral(". ") + t.Lok_Nr + QStringLiteral(" ") + t.zu_gross + QStringLiteral("!");
}

QString gekoppelt(int16_t lok, int16_t partner)
{
    const Texte& t = Txt();
    return t.Lok_Nr + vb::Str(lok) + QStringLiteral(" ") + t.ist_bereits_gekoppelt + QStringLiteral(" ") + t.mit +
           QStringLiteral(" ") + t.Lok_Nr + vb::Str(partner) + QStringLiteral(" !");
}

// Looks at both tags because the fields can be filled in either order.
void okNachTags()
{
    FrmDTrakt& w = frmDTrakt();
    w.sevDTrOK.setEnabled(tagVon(1) >= 0 && tagVon(2) >= 0);
}

// The loco stops with its light as it is.
void anhalten(int16_t n)
{
    auto& g = G();
    g.AktLicht = g.Lok_Tab(n).Licht;
    int16_t lok = n, geschw = 0, wert = 99, anzeige = 0;
    float start = 0.0f;
    Lok_Befehl(lok, geschw, g.AktLicht, wert, 0, anzeige, start);
    Warten_Ereignisse(0.222f);
}

// The same speed 0 as in anhalten, but with wert -99 and without a wait, so the caller has to
// space the commands.
void fahrbefehl(int16_t n)
{
    auto& g = G();
    g.AktLicht = g.Lok_Tab(n).Licht;
    int16_t lok = n, geschw = 0, wert = -99, anzeige = 0;
    float start = 0.0f;
    Lok_Befehl(lok, geschw, g.AktLicht, wert, 0, anzeige, start);
}

// Fills the two bytes at i and i + 1, high byte first. From 100 up the high byte also carries 192:
// 99 gives 0 and 99, 100 gives 192 and 100, 300 gives 193 and 44.
void adresse(int i, int16_t n)
{
    auto& b = G().Lenz_Buf;
    if (n < 100) {
        b(i) = 0;
        b(i + 1) = n;
    } else {
        b(i) = static_cast<int16_t>(192 + n / 256);
        b(i + 1) = static_cast<int16_t>(n % 256);
    }
}

// Version 3 uses two bytes per loco, and dissolving names only t1, with zeros in place of the
// second address. The other form has one byte per loco, so both callers rule out indexes above 255
// with passtNicht first.
void senden(bool zusammen, int16_t t1, int16_t t2)
{
    auto& b = G().Lenz_Buf;
    if (L().Lenz_Version == 3) {
        b(0) = 0xE5;
        b(1) = 0x43;
        adresse(2, t1);
        if (zusammen) {
            adresse(4, t2);
        } else {
            b(4) = 0;
            b(5) = 0;
        }
    } else {
        b(0) = 0xC3;
        b(1) = zusammen ? 0x05 : 0x04;
        b(2) = t1;
        b(3) = t2;
    }
    Lenz_Out();
}

// The common end of both successful actions. Vorgang_aktiv, set at load, must be cleared here as
// well as in Cancel.
void schliessen()
{
    FrmDTrakt& w = frmDTrakt();
    Warten(1.0f);
    w.optDTr[0].setChecked(false);
    w.optDTr[1].setChecked(false);
    Lokbez_anzeigen();
    w.sevDTrOK.setEnabled(false);
    w.setMousePointer(vbDefault);
    frmKVL().setMousePointer(vbDefault);
    G().Vorgang_aktiv = 0;
    w.unload();
}

// Returns false with the dialog still usable if a loco already has a partner, an index does not
// fit the frame or the station refuses.
bool zusammenstellen(int16_t t1, int16_t t2)
{
    auto& g = G();
    FrmDTrakt& w = frmDTrakt();
    w.optDTr[0].setChecked(true);
    for (int16_t t : {t1, t2}) {
        // A partner may be stored with a negative sign, so the message shows its absolute value:
        // -12 is reported as 12.
        const int16_t p = g.Lok_Tab(t).DoppelLok;
        if (p >= -9999) {
            meldung(gekoppelt(t, static_cast<int16_t>(std::abs(p))));
            return false;
        }
    }
    for (int k : {1, 2})
        if (passtNicht(tagVon(k))) {
            vb::Beep();
            meldung(zuGross(k));
            return false;
        }
    // Entered before the stops and the frame, and taken back below on a refusal.
    g.Lok_Tab(t1).DoppelLok = t2;
    g.Lok_Tab(t2).DoppelLok = t1;
    anhalten(t1);
    anhalten(t2);
    if (xpressNet()) {
        fahrbefehl(t2);
        Warten_Ereignisse(0.222f);
        fahrbefehl(t1);
        Warten_Ereignisse(1.0f);
        senden(true, t1, t2);
        // The station's answer to the frame is read before the check below.
        Warten_Ereignisse(0.222f);
    }
    // The OK button doubles as the result flag: if it was disabled during the waits above, the
    // coupling counts as failed.
    if (!w.sevDTrOK.enabled()) {
        // The station refused it: no record keeps a partner it does not know.
        g.Lok_Tab(t1).DoppelLok = Kein;
        g.Lok_Tab(t2).DoppelLok = Kein;
        return false;
    }
    g.Lok_Tab(t1).DoppelLok = t2;
    g.Lok_Tab(t2).DoppelLok = t1;
    return true;
}

bool aufloesen(int16_t t1, int16_t t2)
{
    auto& g = G();
    const Texte& t = Txt();
    FrmDTrakt& w = frmDTrakt();
    w.optDTr[1].setChecked(true);
    // Both records must name each other. If 5 names 7 but 7 names 9, the pair 5 and 7 is refused
    // and nothing is changed.
    if (g.Lok_Tab(t1).DoppelLok != t2 || g.Lok_Tab(t2).DoppelLok != t1) {
        meldung(t.Diese + QStringLiteral(" ") + t.Doppeltraktion + QStringLiteral(" ") + t.Lok_Nr + QStringLiteral(" ") +
                vb::Str(t1) + QStringLiteral(" ") + t.mit + QStringLiteral(" ") + t.Lok_Nr + QStringLiteral(" ") +
                vb::Str(t2) + QStringLiteral(" ") + t.besteht_nicht + QStringLiteral("!"));
        return false;
    }
    if (xpressNet() && (passtNicht(t1) || passtNicht(t2))) {
        vb::Beep();
        meldung(zuGross(passtNicht(t1) ? 1 : 2));
        return false;
    }
    g.Lok_Tab(t1).DoppelLok = Kein;
    anhalten(t1);
    Warten(0.111f);
    g.Lok_Tab(t2).DoppelLok = Kein;
    anhalten(t2);
    if (xpressNet()) {
        Warten_Ereignisse(0.111f);
        senden(false, t1, t2);
        Warten_Ereignisse(0.222f);
        // After the frame the fields are forgotten, so the next opening starts blank; on the other
        // systems the remembered texts stay.
        tagSetzen(1, Kein);
        tagSetzen(2, Kein);
        dtrText[0].clear();
        dtrText[1].clear();
        meldung(QString());
    }
    return true;
}

} // namespace

QString& DTr_Text(int Feld) { return dtrText[Feld == 1 ? 0 : 1]; }

void DTrakt_Laufzustand_Ruecksetzen()
{
    dtrText[0].clear();
    dtrText[1].clear();
}

void frmDTrakt_Verbinden()
{
    FrmDTrakt& w = frmDTrakt();
    w.onLoad = frmDTrakt_Form_Load;
    Laufdialog_Grundlagen(w);
    Bei_Text(w.txtLNr1, [] { frmDTrakt_txtLNr_Change(1); });
    Bei_Text(w.txtLNr2, [] { frmDTrakt_txtLNr_Change(2); });
    Optionen_Verbinden({&w.optDTr[0], &w.optDTr[1]}, frmDTrakt_optDTr_Click);
    w.sevDTrOK.onClick(frmDTrakt_sevDTrOK_Click);
    w.sevDTrCanc.onClick(frmDTrakt_sevDTrCanc_Click);
    for (vb::Control* k : {&w.sevDTrOK, &w.sevDTrCanc})
        Knopf_Tasten_Verbinden(*k);
}

// A call while the dialog is loaded does nothing. Loading comes first because it fills the fields
// and sets the tags that the later steps rely on.
void frmDTrakt_Zeigen()
{
    FrmDTrakt& w = frmDTrakt();
    if (w.loaded())
        return;
    w.load();
    Laufdialog_Zentrieren(w);
    w.show();
    w.activate();
    Fokus_Setzen(w.txtLNr1);
    if (w.loaded())
        vb::ui().showModal(w.name());
    // Closed by the window system: as Cancel.
    if (w.loaded())
        frmDTrakt_sevDTrCanc_Click();
}

void frmDTrakt_Form_Load()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmDTrakt& w = frmDTrakt();
    g.HilfeID = DTraktHilfe;
    HilfeID_Zuweisen(w, 1, DTraktHilfe);
    g.Vorgang_aktiv = -1;
    w.setCaption(QStringLiteral("  ") + t.DOPPELTRAKTION);
    w.slbLNr[0].setCaption(QStringLiteral("1. ") + t.Loknummer + QStringLiteral(":"));
    w.slbLNr[1].setCaption(QStringLiteral("2. ") + t.Loknummer + QStringLiteral(":"));
    w.optDTr[0].setCaption(t.Doppeltraktion_zusammenstellen);
    w.optDTr[1].setCaption(t.Doppeltraktion_aufloesen);
    w.sevDTrOK.setCaption(t.Ausfuehren);
    w.sevDTrCanc.setCaption(t.Abbruch);
    w.lblDText.setCaption(QString());
    w.setTag(QStringLiteral("Z"));
    // Cleared before the texts are set, since the check of one field compares with the other's tag
    // and an old one could look like a duplicate.
    tagSetzen(1, Kein);
    tagSetzen(2, Kein);
    w.sevDTrOK.setEnabled(false);
    // Copies: the checks write the remembered texts themselves.
    const QString text1 = dtrText[0];
    const QString text2 = dtrText[1];
    w.txtLNr1.setText(text1);
    w.txtLNr2.setText(text2);
    Option_Waehlen(w.optDTr[0]);
    // Field 1 is checked last; each check first clears the message, so a complaint about field 1
    // is the one left showing.
    frmDTrakt_txtLNr_Change(2);
    frmDTrakt_txtLNr_Change(1);
}

// Turns the text into a record index in the field's tag. Each refusal sets the tag to Kein and
// disables OK; a blank field does the same without a message.
void frmDTrakt_txtLNr_Change(int k)
{
    auto& g = G();
    const Texte& t = Txt();
    const int j = k == 1 ? 2 : 1;
    const vb::Control& f = feld(k);
    meldung(QString());
    auto ruecksetzen = [k] {
        tagSetzen(k, Kein);
        frmDTrakt().sevDTrOK.setEnabled(false);
    };
    if (vb::Trim(f.text()).isEmpty()) {
        ruecksetzen();
        return;
    }
    const int16_t v = Zahl(f.text());
    if (v == 0 && g.Lok0_Nr != 0)
        return;
    const int16_t andere = tagVon(j);
    // The loco numbered Lok0_Nr is kept under index 0, so its number must also be compared with a
    // tag of 0. With Lok0_Nr 80 and 80 in both fields, the other tag is 0, not 80.
    if (andere >= 0 && (andere == v || (v == g.Lok0_Nr && andere == 0))) {
        meldung(k == 1 ? QStringLiteral("1. ") + t.Lok_Nr + QStringLiteral(" ") + t.darf_nicht_gleich_der_zweiten +
                             QStringLiteral("!")
                       : QStringLiteral("2. ") + t.Lok_Nr + QStringLiteral(" ") + t.darf_nicht_gleich_der_ersten +
                             QStringLiteral("!"));
        ruecksetzen();
        return;
    }
    // A negative number has no loco record: refused like one beyond the table.
    if (v != g.Lok0_Nr && (v > g.MaxLok || v < 0 || v > g.Lok_Tab.ubound() || passtNicht(v))) {
        vb::Beep();
        meldung(zuGross(k));
        ruecksetzen();
        return;
    }
    int16_t index = v;
    if (v == g.Lok0_Nr) {
        // Lok0_Nr skips the table limits above, but these systems do not accept it in a double
        // traction.
        if (g.DigSysNr == 3 || g.DigSysNr >= 7) {
            vb::Beep();
            meldung(t.Analoge_Lok_Nr + QStringLiteral(" ") + t.nicht_moeglich + QStringLiteral("!"));
            ruecksetzen();
            return;
        }
        index = 0;
    }
    // Remembered before the speed check, so the number of a loco still running also returns at the
    // next opening.
    dtrText[k - 1] = f.text();
    // Only a standing loco gets its index into the tag. The result can go stale when the speed
    // changes, which is why the view repeats this check on focus.
    if (g.Lok_Tab(index).Fahrstufe == 0) {
        tagSetzen(k, index);
        okNachTags();
        return;
    }
    meldung(t.Lok_Nr + QStringLiteral(" ") + f.text() + QStringLiteral(" ") + t.muss_Geschwindigkeit_NULL +
            QStringLiteral("!"));
    ruecksetzen();
}

void frmDTrakt_optDTr_Click(int Index) { frmDTrakt().setTag(Index == 0 ? QStringLiteral("Z") : QStringLiteral("A")); }

// The indexes are read once at the start, so edits made while the actions wait do not change which
// locos are handled.
void frmDTrakt_sevDTrOK_Click()
{
    FrmDTrakt& w = frmDTrakt();
    const int16_t t1 = tagVon(1);
    const int16_t t2 = tagVon(2);
    if (t1 < 0 || t2 < 0)
        return;
    w.setMousePointer(vbHourglass);
    bool fertig = true;
    if (w.tag() == QLatin1String("Z"))
        fertig = zusammenstellen(t1, t2);
    else if (w.tag() == QLatin1String("A"))
        fertig = aufloesen(t1, t2);
    if (fertig)
        schliessen();
    else
        w.setMousePointer(vbDefault);
}

// Also the way out when the window system closed the dialog; without it Vorgang_aktiv would stay
// set.
void frmDTrakt_sevDTrCanc_Click()
{
    FrmDTrakt& w = frmDTrakt();
    tagSetzen(1, Kein);
    tagSetzen(2, Kein);
    w.sevDTrOK.setEnabled(false);
    w.setTag(QString());
    G().Vorgang_aktiv = 0;
    frmKVL().setMousePointer(vbDefault);
    w.unload();
}

} // namespace kvl
