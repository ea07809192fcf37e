/*
 * Switches the main window between build and run by showing, hiding and enabling fixed sets of
 * controls. Entering the run first makes the general settings, then lets stationsRegel override
 * them for the connected station, and finally redraws the diagram. Leaving it ends the run flag,
 * halts the interface and stops the timers before the build menus return. Both directions show the
 * hourglass and wait at their end. The two index lists must be kept in step, since items that are
 * not listed keep their state.
 */
#include "kvl2001/mainwindow/mode_switch.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/track_power.h"
#include "kvl2001/mainwindow/help_menu.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/services/window_registry.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_clock.h"

#include <initializer_list>

namespace kvl {

namespace {

constexpr uint32_t kGrau = 0xC0C0C0;

void setzen(vb::ControlArray& a, std::initializer_list<int> indexes, bool an)
{
    for (int i : indexes)
        a[i].setEnabled(an);
}

void knoepfe(std::initializer_list<int> indexes, bool sichtbar)
{
    for (int i : indexes)
        frmKVL().tbAllg.Buttons[i].setVisible(sichtbar);
}

void laufknoepfe(bool sichtbar)
{
    FrmKVL& f = frmKVL();
    f.picFrei.setVisible(sichtbar);
    f.picNothalt.setVisible(sichtbar);
    f.picNotaus.setVisible(sichtbar);
}

// Decoder programming and the system-data item follow the station.
void stationsRegel()
{
    // Must run after the general settings of Aufbau_Ablauf, because it takes back some of what
    // they enabled.
    auto& g = G();
    FrmKVL& f = frmKVL();
    vb::Control& prog = f.OptMen[9];
    vb::Control& daten = f.DokMen[2];
    // The item shows the station's own information window once it exists.
    Menue_Fenster_Zuordnen(QStringLiteral("DokMen"), 2, Systemdaten_Fenster());
    // A first answer that some cases below overrule. Station 3 with a port gets no programming,
    // and without a port it does; stations 4 to 6 end up disabled and station 11 enabled either
    // way.
    prog.setEnabled((g.ComPortNr > 0 && g.DigSysNr >= 7) || (g.ComPortNr == 0 && g.DigSysNr < 7));
    const auto datenmenue = [&](bool an) {
        daten.setVisible(an);
        daten.setEnabled(an);
    };
    switch (g.DigSysNr) {
    case 1:
    case 2:
        datenmenue(false);
        g.IB_Syntax = 0;
        break;
    case 3:
    case 7:
    case 8:
    case 9:
    case 10:
        daten.setCaption(Systemdaten_Menuetext());
        datenmenue(true);
        g.IB_Syntax = 0;
        break;
    case 4:
    case 5:
    case 6:
        daten.setCaption(Systemdaten_Menuetext());
        // For these stations IB_Syntax is an input and decides whether the item appears; the other
        // cases listed here set it to 0.
        datenmenue(g.IB_Syntax == -1);
        if (g.IB_Syntax == -1)
            HF().IB_Wartet = 0;
        prog.setEnabled(false);
        // Hides the button that Aufbau_Ablauf has just shown together with button 18.
        f.tbAllg.Buttons[19].setVisible(false);
        break;
    case 11:
        daten.setCaption(Systemdaten_Menuetext());
        datenmenue(true);
        g.IB_Syntax = 0;
        prog.setEnabled(true);
        f.tbAllg.Buttons[19].setVisible(true);
        // The locos the central takes over during the run are registered
        // when the run ends; the set-up frames of the start are the link's
        // own business (Dimax_Anmeldung) and must still go out.
        L().Dimax_Loks_Offen = -1;
        break;
    default: break;
    }
}

} // namespace

// Changes the view only. The run flag stays with the caller, whereas Ablauf_Aufbau clears it
// itself.
void Aufbau_Ablauf()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    f.setMousePointer(vbHourglass);
    laufknoepfe(true);
    f.picTools[1].setVisible(false);
    f.picTools[2].setVisible(false);
    // Both panels go back to their tops stored in Tools_Top before they are shown.
    for (int i : {3, 4}) {
        f.picTools[i].setTop(static_cast<int>(g.Tools_Top(i)));
        f.picTools[i].setVisible(true);
        f.picTools[i].setEnabled(true);
    }
    // Start mode G draws the diagram with mode 0, the other start modes with mode 1.
    const bool laufbild = g.Startmodus != QLatin1String("G");

    setzen(f.DatMen, {0, 1}, true);
    f.DatMen[2].setEnabled(false);
    f.chkpMen[0].setEnabled(false);
    f.chkpMen[2].setEnabled(true);
    setzen(f.AblMen, {1, 2}, true);
    // These settings are closed during the run, and Ablauf_Aufbau opens items 4, 5, 6, 7 and 10
    // again. Item 8 goes the opposite way in both functions.
    setzen(f.OptMen, {1, 4, 5, 6, 7, 10}, false);
    f.OptMen[8].setEnabled(true);
    knoepfe({15, 16}, false);
    knoepfe({18, 19}, true);
    // Without schedule operation the name, its scroll control and the schedule picture disappear
    // together.
    const bool fahrplan = g.Fpl_Betrieb != 0;
    f.lblFplName.setVisible(fahrplan);
    for (vb::Control* c : {&f.picFpl, &f.vsbFplName}) {
        c->setEnabled(fahrplan);
        c->setVisible(fahrplan);
    }
    stationsRegel();

    // Emptied first, so that a run without a background picture does not keep an earlier one.
    frmAbl().picGlBild.setPictureImage(QImage());
    if (g.Grafik_Flag == -1 && mainWindowHooks().Hintergrundbild_Laden)
        mainWindowHooks().Hintergrundbild_Laden();
    Gleisbild_Zeichnen(laufbild ? int16_t(1) : int16_t(0));

    // Set again so that the wait shows as busy whatever pointer the calls above left behind.
    f.setMousePointer(vbHourglass);
    Warten(1.0f);
    f.setMousePointer(vbDefault);
}

void Ablauf_Aufbau()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    FrmAbl& a = frmAbl();
    f.setMousePointer(vbHourglass);
    // Files the locos that stationsRegel marked as open at the start of the run. It comes first,
    // while the run flag is still set and the interface has not been halted.
    if (g.DigSysNr == 11)
        Dimax_Loks_Anmelden();
    // Cleared before the halt and the wait, so code that runs during them already sees the run as
    // ended.
    g.Ablauf_Aktiv = 0;
    Nothalt_Weg("Ablauf_Aufbau");
    Interf_Nothalt();
    vb::Sleep(100);
    f.trmRMZeit.setEnabled(false);
    f.trmModellZeit.setEnabled(false);
    f.trmTimer1.setEnabled(false);

    // The panel, its button picture and FktPult_Offen describe one state and are changed together;
    // a panel that is already hidden needs none of it.
    if (a.picSonderf.visible()) {
        a.picSonderf.setVisible(false);
        f.picF1_F16.setPicture(a.imgF1_F16_off.picture());
        HF().FktPult_Offen = 0;
    }
    laufknoepfe(false);
    f.picNotaus.setTag(QStringLiteral("0"));
    f.lblFplName.setForeColor(kGrau);
    setzen(f.DatMen, {0, 1, 2}, true);
    f.chkpMen[0].setEnabled(false);
    f.AblMen[2].setEnabled(false);
    setzen(f.OptMen, {4, 5, 6, 7, 9, 10}, true);
    f.OptMen[8].setEnabled(false);
    knoepfe({15, 16}, true);
    knoepfe({18, 19}, false);
    // The system-data item belongs to the run; stationsRegel decides afresh at the next start
    // whether it appears.
    f.DokMen[2].setEnabled(false);
    f.DokMen[2].setVisible(false);

    Warten(1.0f);
    f.setMousePointer(vbDefault);
}

} // namespace kvl
