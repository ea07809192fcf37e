// The frame of the settings dialog: showing it, the opening that fills
// every control from the settings, OK that stores and applies them, Cancel,
// F1, moving and closing.

#include "kvl2001/settings/einst_dialog.h"
#include "kvl2001/settings/einst_intern.h"

#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/apply_settings.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"
#include "platform/vb_msgbox.h"
#include "platform/vb_strings.h"

#include <cmath>

namespace kvl {

namespace {

QString mitDoppelpunkt(const QString& s) { return s + QStringLiteral(":"); }
QString mitFrage(const QString& s) { return s + QStringLiteral("?"); }

// Sets a scroll bar whose box shows its position; where the position stays
// as it was, the box is filled all the same.
void anzeigen(vb::Control& sb, int wert, std::function<void()> reaktion)
{
    const int vorher = sb.value();
    Einst_Position(sb, wert);
    // The test runs after Einst_Position has held the value to the range, so a setting outside it
    // that ends at the old position also counts as unchanged. Without a change no event fires, and
    // only the direct call fills the box.
    if (sb.value() == vorher)
        reaktion();
}

void rahmen1()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmEinst& f = frmEinst();
    f.Frame[1].setCaption(t.Gleisbild);
    f.lblTINI[0].setCaption(mitDoppelpunkt(t.Gleisbildbreite_100_bis_500));
    f.lblTINI[1].setCaption(mitDoppelpunkt(t.Gleisbildhoehe_100_bis_500));
    f.lblBS[0].setCaption(t.in_der_Bildschirmbreite);
    f.lblBS[1].setCaption(t.in_der_Bildschirmhoehe);
    f.lblTINI[14].setCaption(mitDoppelpunkt(t.Max_Zahl_von_Magnetartikeln));
    f.lblTINI[17].setCaption(t.davon_virtuelle_Nummern_ab);
    f.lblTINI[18].setCaption(t.bis_to);
    f.lblTINI[15].setCaption(mitDoppelpunkt(t.Pause_zwischen_Schaltungen));
    f.chkini[1].setCaption(t.Anzeige_Magnet_Nummern);
    f.chkini[0].setCaption(t.Anzeige_Kontakt_Nummern);
    f.txbWINI[0].setText(QString::number(g.Abl_Breite_Proz));
    f.txbWINI[1].setText(QString::number(g.Abl_Hoehe_Proz));
    // Box 14 has to be filled before box 18, whose reaction caps its number at the one shown in
    // box 14.
    f.txbWINI[14].setText(QString::number(g.MaxMag));
    // The bars run through 0 and negative positions, so settings are negated on the way in and
    // read back through Einst_Betrag. A pause of 18 goes to position -18, and its box shows 18 *
    // 1000 / 18 = 1000.
    anzeigen(f.vsbWINI[15], -g.Magn_Pause, [] { vsbWINI_Change(15); });
    // A stored 0 leaves this box and the next one empty: their reactions clear any number below 1
    // without a beep.
    f.txbWINI[17].setText(QString::number(g.VirtMag_Von));
    f.txbWINI[18].setText(QString::number(g.VirtMag_Bis));
    f.chkini[0].setChecked(g.Anz_KontNr == -1);
    f.chkini[1].setChecked(g.Anz_MagNr == -1);
}

void rahmen2()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmEinst& f = frmEinst();
    f.Frame[2].setCaption(t.Interface);
    f.lblTINI[2].setCaption(mitDoppelpunkt(t.Digital_System_Interface_Typ));
    f.lblTINI[3].setCaption(mitDoppelpunkt(t.PC_Schnittstelle_RS232_COM));
    f.lblTINI[4].setCaption(mitDoppelpunkt(t.Unterbrechungszeit_nach));
    f.lblBS[4].setCaption(t.Sekunde_n);
    // The type bar is moved without a forced reaction further down, so type 1's name is put in
    // first and stays if the position doesn't change.
    f.txbWINI[2].setText(g.DigSys_Namen(1));
    f.txbWINI[3].setText(g.COM_Namen(0));
    f.chkini[6].setCaption(t.Erweiterter_Modus_P50X_fuer + f.Stationswort + QStringLiteral(" ?"));
    f.lblBS[3].setCaption(mitDoppelpunkt(t.Datenrate_Baud));

    int typ = g.DigSysNr;
    if (typ < 1 || typ > 11) {
        typ = 1;
        f.chkini[6].setChecked(false);
    }
    // A change of position runs typWechsel, which sets the range of the rate bar and widens that
    // of the port bar to 99. The type therefore has to be set before the rate and the port.
    Einst_Position(f.vsbWINI[2], -typ);
    f.chkini[6].setChecked(typ >= 4 && typ <= 6 && f.IB_Syntax == -1);

    // The bar's max holds the lowest rate index and its min the highest, both negated. With type 9
    // (min -7, max -4) a stored 57600 has index 6 and opens at -6; 9600 has index 3, lies outside,
    // and opens at -4, which is 19200. A rate missing from the table has index 0 and also opens at
    // the lowest.
    const int rate = Einst_BaudIndex(g.Baud_Wert);
    vb::Control& baud = f.vsbWINI[16];
    if (std::abs(baud.max()) <= rate && rate <= std::abs(baud.min()))
        Einst_Position(baud, -rate);
    else
        Einst_Position(baud, baud.max());

    anzeigen(f.vsbWINI[3], -g.ComPortNr, [] { vsbWINI_Change(3); });
    // A time-out below one second opens as one second; OK stores it.
    double sekunden = std::floor(g.Com_Timeout / 1000.0);
    // Only whole seconds are shown: 2500 opens as 2, and OK then stores 2000.
    if (sekunden < 1)
        sekunden = 1;
    anzeigen(f.vsbWINI[4], -static_cast<int>(std::lround(sekunden)), [] { vsbWINI_Change(4); });
}

void rahmen5()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmEinst& f = frmEinst();
    f.Frame[5].setCaption(QStringLiteral("Test"));
    f.chkTest[0].setCaption(mitFrage(t.Ein_Aus_Trace));
    f.chkTest[1].setCaption(mitFrage(t.Fehler_Trace));
    f.chkTest[2].setCaption(mitFrage(t.Fahrplan_Trace));
    f.chkTest[0].setChecked(g.TraceInOut == -1);
    f.chkTest[1].setChecked(g.TraceError == -1);
    // -1 means no schedule trace, while 0 is a valid choice that the box shows as "A". With the
    // trace off the bar is set to 1.
    if (g.Trace_FplNr > -1) {
        f.chkTest[2].setChecked(true);
        anzeigen(f.vsbTFNr, -g.Trace_FplNr, vsbTFNr_Change);
    } else {
        f.chkTest[2].setChecked(false);
        anzeigen(f.vsbTFNr, -1, vsbTFNr_Change);
    }
    f.lblTFNr.setCaption(mitDoppelpunkt(t.Nummer));
    // This comes after the check boxes are set, because chkTest_Click shows these controls when
    // the schedule trace is checked. optINI_Click shows them again if schedule control is selected
    // and the trace is on.
    for (vb::Control* c : {&f.lblTFNr, &f.txbTFNr, &f.vsbTFNr})
        c->setVisible(false);
}

void rahmen3()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmEinst& f = frmEinst();
    f.Frame[3].setCaption(t.Steuerung_manuell_und_ueber);
    f.optINI[0].setCaption(t.Kontakt_Steuerung);
    f.optINI[1].setCaption(t.Fahrplan_Steuerung);
    f.lblTINI[5].setCaption(mitDoppelpunkt(t.Max_Zahl_paralleler_Fahrplaene));
    f.lblTINI[6].setCaption(mitDoppelpunkt(t.Max_Zahl_aller_Fahrplanzeilen));
    f.lblTINI[9].setCaption(mitDoppelpunkt(t.Max_Adressen_je_Fahrplan));
    f.chkini[2].setCaption(t.Fahrplan_laden_ueber + QStringLiteral("F11 ?"));
    f.chkini[3].setCaption(t.Fahrplan_laden_ueber + QStringLiteral("F12 ?"));
    Option_Waehlen(f.optINI[g.Fpl_Betrieb != 0 ? 1 : 0]);
    f.chkini[5].setCaption(t.Anzeige_aller_Fahrplan_Befehle);
    f.chkini[5].setChecked(g.Fpl_AlleBef != 0);
    // The reaction also limits the trace number from rahmen5 to this number of schedules, so the
    // trace bar must already hold its value here.
    anzeigen(f.vsbWINI[5], -g.AnzFpl, [] { vsbWINI_Change(5); });
    f.txbWINI[6].setText(QString::number(g.MaxFplBef));
    f.txbWINI[9].setText(QString::number(g.MaxFplAdr));

    // The tag keeps the check box from opening the file dialog meanwhile.
    const QString* dateien[2] = {&g.Fpl_F11, &g.Fpl_F12};
    for (int k = 0; k <= 1; ++k) {
        if (dateien[k]->isEmpty())
            continue;
        f.chkini[2 + k].setTag(QStringLiteral("1"));
        f.chkini[2 + k].setChecked(true);
        f.txbWINI[11 + k].setText(*dateien[k]);
    }
    // Both tags are released, also that of a box skipped above. From here on a click on either box
    // opens the file dialog or, when unchecking, empties the file name.
    f.chkini[2].setTag(QStringLiteral("0"));
    f.chkini[3].setTag(QStringLiteral("0"));

    f.lblTINI[13].setCaption(mitDoppelpunkt(t.Hoechste_verwendete_Loknummer));
    anzeigen(f.vsbWINI[13], -g.MaxLok, [] { vsbWINI_Change(13); });
}

void rahmen4()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmEinst& f = frmEinst();
    f.Frame[4].setCaption(t.Kontakte);
    f.lblTINI[7].setCaption(mitDoppelpunkt(QStringLiteral("Standard ") + t.Kontaktart));
    f.lblTINI[8].setCaption(mitDoppelpunkt(t.Hoechste + t.Kontaktnummer_contact_number));
    f.chkini[4].setCaption(mitFrage(t.Kontakt_automatisch_frei));
    f.lblTINI[10].setCaption(mitDoppelpunkt(t.Abfrage_Rueckmeldemodule));
    f.txbWINI[7].setText(g.KontArt_Namen(0));
    f.txbWINI[8].setText(QString::number(g.Max_KontNr));
    // The check box applies to contact kinds 0 and 1 only; vsbWINI_Change(7) keeps the same rule
    // while the dialog is open.
    if (g.Std_KontArt == 0 || g.Std_KontArt == 1) {
        f.chkini[4].setVisible(true);
        f.chkini[4].setChecked(g.KontAutofr == -1);
    } else {
        f.chkini[4].setVisible(false);
    }
    anzeigen(f.vsbWINI[7], -g.Std_KontArt, [] { vsbWINI_Change(7); });

    const int typ = g.DigSysNr;
    // For these types polling is automatic, which is position 0. abfrageWechsel would pull any
    // other position back to 0 as well.
    if (typ == 3 || (typ >= 7 && typ <= 10)) {
        f.txbWINI[10].setText(t.automatisch);
        anzeigen(f.vsbWINI[10], 0, [] { vsbWINI_Change(10); });
    } else {
        // This reverses the formula of OK, position * 50 + 50. A stored 250 gives 1 - 5 = -4, and
        // OK turns 4 back into 250. Position 0 stands for automatic, and abfrageWechsel moves it
        // to -1 where the type needs an interval.
        const int wert = g.RMAbfr != 0 ? 1 - g.RMAbfr / 50 : 0;
        anzeigen(f.vsbWINI[10], wert, [] { vsbWINI_Change(10); });
    }
    f.lblKBem.setCaption(t.Real_nur_bis_maximal_496);
    // The reactions set this hint too while the controls are filled, so it is decided last, from
    // the stored type. With 512 contacts and type 5 it shows while the P50X mode is off and stays
    // hidden while it is on.
    const bool viele = Zahl(f.txbWINI[8].text()) > 496;
    f.lblKBem.setVisible(viele && (typ == 1 || typ == 2 || ((typ == 4 || typ == 5) && f.IB_Syntax == 0)));
}

} // namespace

void frmEinst_Load()
{
    auto& g = G();
    FrmEinst& f = frmEinst();
    // These two are working copies: the reactions change them on the form, and only OK writes them
    // back. They must be set before the frames are filled, since typWechsel and abfrageWechsel
    // read IB_Syntax.
    f.IB_Syntax = g.IB_Syntax;
    f.PfadFpl = g.PfadFpl;
    f.setCaption(QStringLiteral(" ") + Txt().Generelle_Einstellungen + QStringLiteral("   ") + g.ProgName);
    f.chkini[6].setChecked(false);
    f.chkini[6].setVisible(false);
    // The order counts. rahmen4 needs the type and P50X mode that rahmen2 has set, because the
    // polling reaction reads them from the dialog, and rahmen3 limits the trace number that
    // rahmen5 has set.
    rahmen1();
    rahmen2();
    rahmen5();
    rahmen3();
    rahmen4();
    f.sevEOK.setCaption(QStringLiteral("&OK"));
    f.sevECanc.setCaption(Txt().Abbruch);
}

void frmEinst_Laden()
{
    frmEinst_Neu();
    FrmEinst& f = frmEinst();
    f.onLoad = frmEinst_Load;
    f.onUnload = frmEinst_QueryUnload;
    f.events.KeyDown = frmEinst_KeyDown;
    f.events.MouseDown = [](int16_t& Button, int16_t&, float&, float&) { frmEinst_MouseDown(Button); };
    // The index is captured by value, because the reactions run long after the loop variable is
    // gone.
    for (int i : FrmEinst::vsbWINI_Index)
        Bei_Wert(f.vsbWINI[i], [i] { vsbWINI_Change(i); });
    for (int i : FrmEinst::txbWINI_Index)
        Bei_Text(f.txbWINI[i], [i] { txbWINI_Change(i); });
    Bei_Wert(f.vsbTFNr, vsbTFNr_Change);
    for (int i = 0; i <= 2; ++i)
        Bei_Wert(f.chkTest[i], [i] { chkTest_Click(i); });
    for (int i = 0; i <= 6; ++i)
        Bei_Wert(f.chkini[i], [i] { chkini_Click(i); });
    Optionen_Verbinden({&f.optINI[0], &f.optINI[1]}, optINI_Click);
    f.sevEOK.onClick(sevEOK_Click);
    f.sevECanc.onClick(sevECanc_Click);
    Knopf_Tasten_Verbinden(f.sevEOK);
    Knopf_Tasten_Verbinden(f.sevECanc);
    const StartEnvironment& env = startEnvironment();
    f.setLeft((env.screenWidthTwips() - f.width()) / 2);
    f.setTop((env.screenHeightTwips() - f.height()) / 2);
    // Loading comes last: the opening relies on the connected reactions to fill the boxes beside
    // the scroll bars and to set ranges and visibility.
    f.load();
}

// The argument is ignored; the dialog is shown modally in either case.
void Einst_Zeigen(bool)
{
    frmEinst_Laden();
    FrmEinst& f = frmEinst();
    f.show();
    f.activate();
    // A form that is no longer loaded after showing and activating must not enter the modal loop.
    if (f.loaded())
        vb::ui().showModal(f.name());
    // Closed by the window system: as Cancel.
    if (frmEinst().loaded())
        sevECanc_Click();
}

void sevECanc_Click()
{
    // No setting has to be restored, since the edits live in the controls and in the form's copies
    // of IB_Syntax and PfadFpl, which are dropped with the form.
    frmKVL().setMousePointer(vbDefault);
    frmEinst().unload();
}

void frmEinst_KeyDown(int16_t& KeyCode, int16_t) { Dialog_Taste(frmEinst(), KeyCode); }

void frmEinst_MouseDown(int16_t Button) { Dialog_Verschieben(frmEinst(), Button); }

// Connected as onUnload, so the help is closed whether OK or Cancel unloads the dialog.
void frmEinst_QueryUnload() { Hilfe_Schliessen(); }

} // namespace kvl
