#include "kvl2001/editors/connect_lok.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/editors/frm_lenz_inf_view.h"
#include "kvl2001/editors/frm_lok_view.h"
#include "kvl2001/editors/lenz_inf_fenster.h"
#include "kvl2001/editors/lok_dialog.h"
#include "kvl2001/forms/frm_lok.h"
#include "kvl2001/services/window_registry.h"
#include "platform/ui/qt_ui_port.h"
#include "platform/ui/window_show.h"

namespace kvl {

void Lokeditor_Verbinden()
{
    // Data menu item 2, tool-bar button 14 and the panel's loco button.
    Fenster_Anmelden(QStringLiteral("frmLok"), Lok_Zeigen);
    coreHooks().Laufzustand_Ruecksetzen.push_back(Lok_Laufzustand_Ruecksetzen);
    // The system-data item of the XpressNet stations.
    frmLenzInf_Fenster_Verbinden();
    Fenster_Anmelden(QStringLiteral("frmLenzInf"), LenzInf_Zeigen);
}

void Lokeditor_Ansichten_Anmelden(vb::QtUiPort& port)
{
    port.registerModal(QStringLiteral("frmLok"), [] { return std::make_unique<FrmLokView>(frmLok()); });
    // Beside the panel the window shows itself when its state does.
    Lok_Ansicht_Setzen([] { return new FrmLokView(frmLok()); });
    LenzInf_Ansicht_Setzen([] {
        auto* w = new FrmLenzInfView(frmLenzInf());
        // Shown beside the run as the program shows its windows.
        vb::showWindow(w);
        return w;
    });
}

} // namespace kvl
