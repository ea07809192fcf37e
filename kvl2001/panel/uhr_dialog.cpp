/*
 * Sets the model clock: its time of day, its speed factor and whether it runs. The boxes are
 * filled on each activation, checked while typing and checked once more when a button is pressed.
 * Taking over the values writes factor, clock text and timer interval first and then moves the
 * model time, which also adjusts the clock-triggered contacts. The form works both modally and as
 * an open window, and Vorgang_aktiv stays set from loading until schliessen.
 */
#include "kvl2001/panel/uhr_dialog.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_uhr.h"
#include "kvl2001/panel/digit_boxes.h"
#include "kvl2001/panel/run_dialog_views.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"
#include "platform/vb_convert.h"
#include "platform/vb_strings.h"

namespace kvl {

namespace {

constexpr int16_t UhrHilfe = 93;

int wertVon(const vb::Control& box)
{
    const QString t = vb::Trim(box.text());
    return t.isEmpty() ? 0 : Zahl(t);
}

void schliessen()
{
    // Counterpart of Form_Load, which sets the flag; each button ends here.
    G().Vorgang_aktiv = 0;
    frmKVL().setMousePointer(vbDefault);
    frmUhr().unload();
}

// The clock set back re-arms what lies ahead; set forward it marks what it
// passed as fired, without triggering it.
void zeitSetzen()
{
    auto& g = G();
    DateiDaten& d = FD();
    FrmUhr& w = frmUhr();
    // Model time is in seconds since midnight: 14:30 gives 52200. A blank box counts as 0.
    const float t = static_cast<float>(wertVon(w.txbStd)) * 3600.0f + static_cast<float>(wertVon(w.txbMin)) * 60.0f;
    // An unchanged time takes neither branch, so the contact entries keep their states.
    if (d.Modellzeit > t) {
        for (int i = 0; i <= 5; ++i) {
            UhrSt_Zeit_Satz& z = g.UhrSt_Zeit(i);
            // Set back from 15:00 to 14:00, an entry for 14:30 is armed again, while one for 13:00
            // keeps its state.
            if (z.Zustand != 0 && z.Zeit >= t)
                z.Zustand = 1;
            UhrSt_Takt_Satz& a = g.UhrSt_Takt(i);
            if (a.Zustand != 0) {
                // Intervals count from the new time: at 14:00, or 50400, an offset of 300 seconds
                // is due at 50700.
                a.Zeit = t + static_cast<float>(a.Abstand);
                a.Zustand = 1;
            }
        }
    } else if (t > d.Modellzeit) {
        for (int i = 0; i <= 5; ++i) {
            UhrSt_Zeit_Satz& z = g.UhrSt_Zeit(i);
            if (z.Zustand != 0 && z.Zeit <= t)
                z.Zustand = -1;
            UhrSt_Takt_Satz& a = g.UhrSt_Takt(i);
            // Going forward, only intervals still armed are moved; those already fired stay as
            // they are.
            if (a.Zustand == 1)
                a.Zeit = t + static_cast<float>(a.Abstand);
        }
    }
    d.Modellzeit = t;
}

void uebernehmen(bool starten)
{
    auto& g = G();
    FrmUhr& w = frmUhr();
    FrmKVL& f = frmKVL();
    // At least 1, because the factor divides the timer interval below.
    g.Zeitraffer = static_cast<int16_t>(std::max(1, wertVon(w.txbFakt)));
    f.txbUhr.setText(vb::Trim(w.txbStd.text()) + QStringLiteral(":") + vb::Trim(w.txbMin.text()));
    // The interval is one model minute: 60000 ms at factor 1, 1000 ms at 60, and 16 ms at the
    // largest factor the box accepts, 3600.
    f.trmModellZeit.setInterval(60000 / g.Zeitraffer);
    // Without the start request a running clock goes on running and a stopped one stays stopped.
    if (starten) {
        f.trmModellZeit.setEnabled(true);
        g.Uhr_Laeuft = -1;
    }
    zeitSetzen();
}

} // namespace

void frmUhr_Verbinden()
{
    FrmUhr& w = frmUhr();
    w.onLoad = frmUhr_Form_Load;
    w.onActivate = frmUhr_Form_Activate;
    Laufdialog_Grundlagen(w);
    Bei_Text(w.txbStd, frmUhr_txbStd_Change);
    Bei_Text(w.txbMin, frmUhr_txbMin_Change);
    Bei_Text(w.txbFakt, frmUhr_txbFakt_Change);
    for (int i = 0; i <= 3; ++i) {
        w.sevBef[i].onClick([i] { frmUhr_sevBef_Click(i); });
        Knopf_Tasten_Verbinden(w.sevBef[i]);
    }
}

void frmUhr_Zeigen(bool Modal)
{
    FrmUhr& w = frmUhr();
    // A modal call needs a fresh form, so an open one is unloaded first. A call that is not modal
    // reuses the open window, without centring it again.
    if (Modal && w.loaded())
        w.unload();
    const bool neu = !w.loaded();
    w.load();
    if (neu) {
        Laufdialog_Zentrieren(w);
        if (!Modal)
            Ansicht_Oeffnen(w.name());
    }
    w.show();
    w.activate();
    Fokus_Setzen(w.txbStd);
    if (!Modal)
        return;
    vb::ui().showModal(w.name());
    // Closed by the window system: as Cancel.
    if (w.loaded())
        frmUhr_sevBef_Click(3);
}

void frmUhr_Form_Load()
{
    frmUhr().setCaption(Txt().Einstellungen_der);
    G().Vorgang_aktiv = -1;
}

void frmUhr_Form_Activate()
{
    auto& g = G();
    const Texte& t = Txt();
    DateiDaten& d = FD();
    FrmUhr& w = frmUhr();
    g.HilfeID = UhrHilfe;
    HilfeID_Zuweisen(w, 1, UhrHilfe);
    w.lblStZeit.setCaption(t.Start_aktuelle_Zeit);
    w.lblFakt.setCaption(t.Zeitraffer_Faktor);
    w.lblBem.setCaption(t.T1_Echtzeit);
    w.sevBef[0].setCaption(t.Starten_mit_obigen_Werten);
    w.sevBef[1].setCaption(t.Obige_Werte_nur_uebernehmen);
    w.sevBef[2].setCaption(t.Uhr_anhalten);
    w.sevBef[3].setCaption(t.Abbruch);
    // A model time of 0 at factor 1 is taken as not set yet and replaced by the real time of day.
    if (d.Modellzeit == 0.0f && g.Zeitraffer == 1)
        d.Modellzeit = vb::Timer();
    w.txbFakt.setText(QString::number(g.Zeitraffer));
    // Both parts are rounded down: 52245 seconds give 14 hours, and the remaining 1845 seconds
    // give 30 minutes.
    const int h = static_cast<int>(vb::Int(d.Modellzeit / 3600.0f));
    const int m = static_cast<int>(vb::Int((d.Modellzeit - static_cast<float>(h) * 3600.0f) / 60.0f));
    w.txbStd.setText(Zweistellig(h));
    w.txbMin.setText(Zweistellig(m));
}

void frmUhr_txbStd_Change()
{
    int v = 0;
    if (Ziffern_Feld(frmUhr().txbStd, v) && v > 23) {
        vb::Beep();
        frmUhr().txbStd.setText(QString());
    }
}

void frmUhr_txbMin_Change()
{
    int v = 0;
    if (Ziffern_Feld(frmUhr().txbMin, v) && v > 59) {
        vb::Beep();
        frmUhr().txbMin.setText(QString());
    }
}

void frmUhr_txbFakt_Change()
{
    FrmUhr& w = frmUhr();
    int v = 0;
    if (Ziffern_Feld(w.txbFakt, v)) {
        // A single "0" may stay, as the input may go on, but "00" or more than 3600 falls back to
        // "1".
        if (v > 3600 || (vb::Trim(w.txbFakt.text()).size() >= 2 && v < 1)) {
            vb::Beep();
            // Setting the text runs this check again, on "1".
            w.txbFakt.setText(QStringLiteral("1"));
            return;
        }
    }
    // While the factor is blank or 0, both buttons that take over the values are disabled;
    // stopping and cancelling remain possible.
    const bool gueltig = wertVon(w.txbFakt) >= 1;
    w.sevBef[0].setEnabled(gueltig);
    w.sevBef[1].setEnabled(gueltig);
}

void frmUhr_sevBef_Click(int Index)
{
    FrmUhr& w = frmUhr();
    // The checks run again before the values are used; a box that fails is emptied and then counts
    // as 0.
    frmUhr_txbMin_Change();
    frmUhr_txbStd_Change();
    if (wertVon(w.txbFakt) == 0)
        w.txbFakt.setText(QStringLiteral("1"));
    switch (Index) {
    case 0: uebernehmen(true); break;
    case 1: uebernehmen(false); break;
    // Stopping keeps the model time and ignores the values in the boxes.
    case 2:
        frmKVL().trmModellZeit.setEnabled(false);
        G().Uhr_Laeuft = 0;
        break;
    default: break;
    }
    schliessen();
}

} // namespace kvl
