/*
 * Connects the settings and station windows in two independent halves. The first registers by name
 * how each window is shown, which lets the menus offer it; the second supplies the Qt views. Modal
 * windows hand their view factory to the port, while the three station windows keep theirs with
 * their own show routines.
 */
#include "kvl2001/settings/connect_settings.h"

#include "kvl2001/services/window_registry.h"
#include "kvl2001/settings/dx_inf_fenster.h"
#include "kvl2001/settings/einst_dialog.h"
#include "kvl2001/settings/frm_dxinf_view.h"
#include "kvl2001/settings/farben_dialog.h"
#include "kvl2001/settings/frm_farben_view.h"
#include "kvl2001/settings/frm_einst_view.h"
#include "kvl2001/settings/frm_rmlgb_view.h"
#include "kvl2001/settings/frm_station_info_view.h"
#include "kvl2001/settings/ib_inf_fenster.h"
#include "kvl2001/settings/rmlgb_fenster.h"
#include "platform/ui/qt_ui_port.h"
#include "platform/ui/window_show.h"

namespace kvl {

void Einstellungen_Verbinden()
{
    Fenster_Anmelden(QStringLiteral("frmEinst"), Einst_Zeigen);
    Fenster_Anmelden(QStringLiteral("frmRMLGB"), RMLGB_Zeigen);
    Fenster_Anmelden(QStringLiteral("frmFarben"), Farben_Zeigen);
    // The form's events are completed before its registration makes it available. Call this
    // function once: a second call would wrap the load handler again and double its wait.
    frmDxInf_Fenster_Verbinden();
    Fenster_Anmelden(QStringLiteral("frmDxInf"), DxInf_Zeigen);
    frmIBinf_Fenster_Verbinden();
    Fenster_Anmelden(QStringLiteral("frmIBinf"), IBinf_Zeigen);
    Fenster_Anmelden(QStringLiteral("frmECInf"), ECInf_Zeigen);
}

void Einstellungen_Ansichten_Anmelden(vb::QtUiPort& port)
{
    port.registerModal(QStringLiteral("frmEinst"), [] { return std::make_unique<FrmEinstView>(frmEinst()); });
    // The factory must show the view itself, as DxInf_Zeigen only stores the pointer, which it
    // deletes before making the next view.
    DxInf_Ansicht_Setzen([] {
        auto* w = new FrmDxInfView(frmDxInf());
        // Shown beside the run as the program shows its windows.
        vb::showWindow(w);
        return w;
    });
    IBinf_Ansicht_Setzen([] {
        auto* w = new FrmStationInfoView(frmIBinf());
        vb::showWindow(w);
        return w;
    });
    ECInf_Ansicht_Setzen([] {
        auto* w = new FrmStationInfoView(frmECInf());
        vb::showWindow(w);
        return w;
    });
    port.registerModal(QStringLiteral("frmFarben"), [] { return std::make_unique<FrmFarbenView>(frmFarben()); });
    port.registerModal(QStringLiteral("frmRMLGB"), [] { return std::make_unique<FrmRMLGBView>(frmRMLGB()); });
}

} // namespace kvl
