/*
 * Edits the table of clock-triggered contacts: the form is filled from the global records, checked
 * while the user types, and written back as a whole on OK. Two kinds of rows share the same
 * layout, fixed times in UhrSt_Zeit and intervals in UhrSt_Takt. The interval boxes show the
 * minutes since the row before, while the records hold running totals in seconds, so filling and
 * storing must stay exact opposites. Nothing reaches the records before OK, and Cancel or closing
 * the window drops the input.
 */
#include "kvl2001/panel/stuhr_dialog.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_stuhr.h"
#include "kvl2001/panel/digit_boxes.h"
#include "kvl2001/panel/run_dialog_views.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

namespace kvl {

namespace {

constexpr int16_t StUhrHilfe = 40;
// The offsets are 16-bit seconds.
constexpr int MaxSekunden = 32767;

// A blank box counts as 0, which the callers take as "not used".
int wertVon(const vb::Control& box)
{
    const QString t = vb::Trim(box.text());
    return t.isEmpty() ? 0 : Zahl(t);
}

void zahlZeigen(vb::Control& box, int v)
{
    // Zero leaves the box blank, so unused rows and contacts do not fill up with zeros.
    if (v > 0)
        box.setText(QString::number(v));
}

vb::ControlArray& kontakte(bool intervall) { return intervall ? frmStUhr().txbKont_A : frmStUhr().txbKont_U; }

void zeilenFuellen()
{
    const auto& g = G();
    FrmStUhr& w = frmStUhr();
    int obenMinuten = -1;
    for (int i = 0; i <= 5; ++i) {
        const UhrSt_Zeit_Satz& z = g.UhrSt_Zeit(i);
        if (z.Zustand == 1 || z.Zustand == -1) {
            zahlZeigen(w.txbStd[i], z.Stunde);
            zahlZeigen(w.txbMin[i], z.Minute);
            // The boxes are numbered ten per row and the record's contacts count from 1: row 2,
            // fourth box is index 23 and holds Kontakte(4).
            for (int k = 0; k <= 4; ++k)
                zahlZeigen(w.txbKont_U[10 * i + k], z.Kontakte(k + 1));
        }
        const UhrSt_Takt_Satz& a = g.UhrSt_Takt(i);
        if ((a.Zustand == 1 || a.Zustand == -1) && a.Abstand > 0) {
            const int minuten = a.Abstand / 60;
            // Turns the running total back into the gap to the last used row. Stored offsets of
            // 300 and 720 seconds are 5 and 12 minutes and show as 5 and 7.
            zahlZeigen(w.txbAbst[i], obenMinuten < 0 ? minuten : minuten - obenMinuten);
            for (int k = 0; k <= 4; ++k)
                zahlZeigen(w.txbKont_A[10 * i + k], a.Kontakte(k + 1));
        }
        if (a.Abstand > 0)
            obenMinuten = a.Abstand / 60;
    }
}

void speichern()
{
    auto& g = G();
    FrmStUhr& w = frmStUhr();
    int a = 0;
    for (int i = 0; i <= 5; ++i) {
        UhrSt_Zeit_Satz& z = g.UhrSt_Zeit(i);
        const int stunde = wertVon(w.txbStd[i]);
        const int minute = wertVon(w.txbMin[i]);
        // Hour and minute both zero or blank mean an unused row; its record is reset, contacts
        // included.
        if (stunde <= 0 && minute <= 0) {
            z = UhrSt_Zeit_Satz{};
        } else {
            // State 1 arms the entry again, even if it had already fired with -1.
            z.Zustand = 1;
            z.Stunde = static_cast<int16_t>(stunde);
            z.Minute = static_cast<int16_t>(minute);
            z.Zeit = clockEntryTime(z.Stunde, z.Minute);
            for (int k = 0; k <= 4; ++k)
                z.Kontakte(k + 1) = static_cast<int16_t>(wertVon(w.txbKont_U[10 * i + k]));
        }
        UhrSt_Takt_Satz& t = g.UhrSt_Takt(i);
        const int minuten = wertVon(w.txbAbst[i]);
        if (minuten <= 0) {
            t = UhrSt_Takt_Satz{};
        } else {
            t.Zustand = 1;
            // Offsets add up over the used rows: 5 and 7 minutes become 300 and 720 seconds. A
            // blank row adds nothing. The sum fits 16 bits because the interval boxes refuse input
            // beyond MaxSekunden.
            a += minuten * 60;
            t.Abstand = static_cast<int16_t>(a);
            t.Zeit = 0.0f;
            for (int k = 0; k <= 4; ++k)
                t.Kontakte(k + 1) = static_cast<int16_t>(wertVon(w.txbKont_A[10 * i + k]));
        }
    }
    FD().UhrSt_Wiederh = w.chkWiederh.value() != 0 ? int16_t(9) : int16_t(0);
}

void verbinden()
{
    FrmStUhr& w = frmStUhr();
    w.onLoad = frmStUhr_Form_Load;
    Laufdialog_Grundlagen(w);
    w.events.MouseDown = [](int16_t& Button, int16_t&, float&, float&) { Dialog_Verschieben(frmStUhr(), Button); };
    for (int i = 0; i <= 5; ++i) {
        Bei_Text(w.txbStd[i], [i] { frmStUhr_txbStd_Change(i); });
        Bei_Text(w.txbMin[i], [i] { frmStUhr_txbMin_Change(i); });
        Bei_Text(w.txbAbst[i], [i] { frmStUhr_txbAbst_Change(i); });
        for (int k = 0; k <= 4; ++k) {
            const int n = 10 * i + k;
            Bei_Text(w.txbKont_U[n], [n] { frmStUhr_txbKont_Change(false, n); });
            Bei_Text(w.txbKont_A[n], [n] { frmStUhr_txbKont_Change(true, n); });
        }
    }
    for (int i = 0; i <= 1; ++i) {
        w.sevBef[i].onClick([i] { frmStUhr_sevBef_Click(i); });
        Knopf_Tasten_Verbinden(w.sevBef[i]);
    }
}

} // namespace

void frmStUhr_Zeigen()
{
    frmStUhr_Neu();
    // The handlers must be attached before load(), since loading runs the onLoad set there.
    verbinden();
    FrmStUhr& w = frmStUhr();
    w.load();
    Laufdialog_Zentrieren(w);
    w.show();
    w.activate();
    Fokus_Setzen(w.txbStd[0]);
    // Blocks until the dialog is closed. Both buttons unload the form, so a form still loaded
    // afterwards was closed in some other way.
    vb::ui().showModal(w.name());
    // Closed by the window system: as Cancel.
    if (frmStUhr().loaded())
        frmStUhr_sevBef_Click(1);
}

void frmStUhr_Form_Load()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmStUhr& w = frmStUhr();
    g.HilfeID = StUhrHilfe;
    HilfeID_Zuweisen(w, 1, StUhrHilfe);
    w.setCaption(t.Definitionen_fuer_Steuerungen);
    w.lblText1.setCaption(t.Kontaktausloesungen_fuer);
    w.lblText2.setCaption(t.Kontaktausloesungen);
    for (int i = 0; i <= 5; ++i) {
        w.lblUm[i].setCaption(t.um + QStringLiteral(":"));
        w.lblUhr[i].setCaption(t.Uhr_Kontakt_e);
        w.lblAlle[i].setCaption(i == 0 ? t.nach : t.und_nach);
        w.lblAbst[i].setCaption(t.Min_Kontakt_e);
    }
    w.chkWiederh.setCaption(t.Wiederholungen_staendig);
    w.sevBef[1].setCaption(t.Abbruch);
    zeilenFuellen();
    w.chkWiederh.setValue(FD().UhrSt_Wiederh > 0 ? 1 : 0);
}

void frmStUhr_txbStd_Change(int i)
{
    FrmStUhr& w = frmStUhr();
    int v = 0;
    if (!Ziffern_Feld(w.txbStd[i], v)) {
        // Emptying the hour empties the minute too, so that no half time stays behind.
        if (vb::Trim(w.txbStd[i].text()).isEmpty())
            w.txbMin[i].setText(QString());
        return;
    }
    if (v > 23) {
        vb::Beep();
        w.txbStd[i].setText(QString());
        return;
    }
    // A valid hour completes itself to a full hour, but a minute already entered is kept.
    if (vb::Trim(w.txbMin[i].text()).isEmpty())
        w.txbMin[i].setText(QStringLiteral("00"));
}

void frmStUhr_txbMin_Change(int i)
{
    FrmStUhr& w = frmStUhr();
    int v = 0;
    if (Ziffern_Feld(w.txbMin[i], v) && v > 59) {
        vb::Beep();
        w.txbMin[i].setText(QString());
    }
}

void frmStUhr_txbAbst_Change(int i)
{
    FrmStUhr& w = frmStUhr();
    int v = 0;
    if (!Ziffern_Feld(w.txbAbst[i], v))
        return;
    // The sum runs over all rows, because a larger gap in an early row also pushes back the later
    // ones. A total of 546 minutes is 32760 seconds and fits; 547 gives 32820 and clears the box
    // just edited.
    int summe = 0;
    for (int r = 0; r <= 5; ++r)
        summe += wertVon(w.txbAbst[r]);
    // Beyond 999 minutes, or a row whose offset no longer fits 16 bits.
    if (v > 999 || summe * 60 > MaxSekunden) {
        vb::Beep();
        w.txbAbst[i].setText(QString());
    }
}

void frmStUhr_txbKont_Change(bool Intervall, int n)
{
    const auto& g = G();
    vb::Control& box = kontakte(Intervall)[n];
    int v = 0;
    if (!Ziffern_Feld(box, v))
        return;
    // The upper limit holds at every keystroke, the lower one only from the third character on, so
    // that a number can be typed digit by digit. With MinKont at 101, "1" and "10" stay but "100"
    // is cleared.
    if (v > highestContact() || (v < g.MinKont && vb::Trim(box.text()).size() >= 3)) {
        vb::Beep();
        box.setText(QString());
    }
}

void frmStUhr_sevBef_Click(int Index)
{
    if (Index == 0)
        speichern();
    G().Daten_Geaendert = -1;
    frmKVL().setMousePointer(vbDefault);
    frmStUhr().unload();
}

} // namespace kvl
