/*
 * Runs the help menu and the operating-data menu and handles the events of the information window.
 * The menu handlers set the help number before they open a window or a page. Menue_Benutzt is
 * shared by both menus and decides whether the help index shows the information window first. In
 * these flags -1 means yes and 0 means no.
 */
#include "kvl2001/mainwindow/help_menu.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/mainwindow/start_up.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/window_registry.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"

namespace kvl {

namespace {

bool ablaufAnsicht() { return frmKVL().picTools[4].visible(); }

void logoWeg()
{
    frmAbl().picLogo.setVisible(false);
    frmAbl().picGlBild.setVisible(true);
}

// Shows the information window in one of two ways. With panel 4 visible it is shown and the call
// returns at once; otherwise the call waits in showModal until the window is closed.
void infoZeigen()
{
    FrmInfo& w = frmInfo();
    FrmKVL_Daten& d = HF();
    if (ablaufAnsicht()) {
        // Beside the run without stopping it.
        w.show();
        w.activate();
        if (auto& h = mainWindowHooks().Zeigen_Ohne_Warten)
            h(w.name());
        d.Info_Offen = -1;
        return;
    }
    d.Info_Offen = 0;
    // A window still loaded from an earlier showing is unloaded first, so that this one starts
    // from a new load.
    if (w.loaded())
        w.unload();
    w.load();
    w.setVisible(true);
    w.activate();
    vb::ui().showModal(w.name());
    // The window's own button already unloads it, so it is unloaded here only if it was closed
    // another way.
    if (w.loaded())
        w.unload();
}

} // namespace

// Gives the window name for the station number in DigSysNr: 8, for example, falls in 7 to 10 and
// gives frmLenzInf. A number outside the listed ones gives an empty name, and the caller then
// opens nothing.
QString Systemdaten_Fenster()
{
    const int16_t s = G().DigSysNr;
    if (s == 4 || s == 5)
        return QStringLiteral("frmIBinf");
    if (s == 6)
        return QStringLiteral("frmECInf");
    if (s == 11)
        return QStringLiteral("frmDxInf");
    if (s == 3 || (s >= 7 && s <= 10))
        return QStringLiteral("frmLenzInf");
    return QString();
}

void frmKVL_HilfeMen_Click(int Index)
{
    auto& g = G();
    Erstaufruf();
    switch (Index) {
    case 0:
        // The first use shows the information window before the help page; later ones go straight
        // to the page. Any earlier call of frmKVL_DokMen_Click has the same effect, as it sets the
        // flag too.
        if (HF().Menue_Benutzt == 0) {
            infoZeigen();
            HF().Menue_Benutzt = -1;
        }
        g.HilfeID = 1;
        HilfeID_Zuweisen(frmKVL(), 1, 1);
        // The help viewer opens the index page directly.
        Hilfe_Zeigen(1);
        break;
    case 1:
        logoWeg();
        infoZeigen();
        break;
    default: break;
    }
}

void frmKVL_DokMen_Click(int Index)
{
    auto& g = G();
    HF().Menue_Benutzt = -1;
    logoWeg();
    switch (Index) {
    case 0:
        g.HilfeID = 24;
        Fenster_Zeigen(QStringLiteral("frmAnz"), false);
        break;
    case 1: {
        const auto& anzahl = mainWindowHooks().Drucker_Anzahl;
        // Without the hook or with no printer the command ends before HilfeID and Druck_Geoeffnet
        // change; the logo is already hidden by then.
        if (!anzahl || anzahl() == 0)
            return;
        g.HilfeID = 32;
        Fenster_Zeigen(QStringLiteral("frmDru"), false);
        HF().Druck_Geoeffnet = -1;
        break;
    }
    case 2: {
        g.HilfeID = 33;
        const QString name = Systemdaten_Fenster();
        if (!name.isEmpty())
            Fenster_Zeigen(name, false);
        break;
    }
    default: break;
    }
}

void frmInfo_Load()
{
    FrmInfo& w = frmInfo();
    w.setCaption(QStringLiteral("  ") + Txt().PROGRAMM_INFORMATIONEN);
    HF().Info_Offen = -1;
    G().Vorgang_aktiv = -1;
}

void frmInfo_Activate()
{
    FrmInfo& w = frmInfo();
    auto& g = G();
    g.HilfeID = 45;
    HilfeID_Zuweisen(w, 1, 45);
    HilfeID_Zuweisen(frmKVL(), 1, 45);
    w.lblVersion.setCaption(g.VersionText);
    w.sevIOK.setCaption(Txt().Fortsetzung);
}

void frmInfo_sevIOK_Click()
{
    // Takes back the two marks that frmInfo_Load set, before the window is unloaded.
    G().Vorgang_aktiv = 0;
    HF().Info_Offen = 0;
    frmKVL().setMousePointer(vbDefault);
    frmInfo().unload();
}

void Info_Verbinden()
{
    FrmInfo& w = frmInfo();
    w.onLoad = frmInfo_Load;
    w.onActivate = frmInfo_Activate;
    // Help is closed from the unload event, so the button's handler need not do it.
    w.onUnload = [] { Hilfe_Schliessen(); };
    w.events.KeyDown = [](int16_t& KeyCode, int16_t&) { Hilfe_Taste(frmInfo(), KeyCode); };
    w.sevIOK.onClick(frmInfo_sevIOK_Click);
}

} // namespace kvl
