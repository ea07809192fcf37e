/*
 * Turns a button number of the general tool bar into calls of the menu handlers, so a button and
 * its menu item share one path. Every click first runs Erstaufruf and the DoEvents hook, if one is
 * set, even for a number without a case, such as 2 or 6, which then does nothing more. Button 12
 * alone calls no menu handler and opens its help page itself.
 */
#include "kvl2001/mainwindow/general_toolbar.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/mainwindow/file_menu.h"
#include "kvl2001/mainwindow/help_menu.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/mainwindow/menu_handlers.h"
#include "kvl2001/mainwindow/open_menu.h"
#include "kvl2001/mainwindow/run_menu.h"
#include "kvl2001/mainwindow/start_up.h"
#include "kvl2001/services/help.h"

namespace kvl {

void tbAllg_ButtonClick(int Button)
{
    FrmKVL& f = frmKVL();
    f.sevKVLBez.setForeColor(0xFF0000);
    Erstaufruf();
    if (auto& h = mainWindowHooks().DoEvents)
        h();
    switch (Button) {
    case 1:
        // Set before the call, so the menu command already finds it at 1.
        G().Loks_Behalten = 1;
        frmKVL_DatMen_Click(0);
        break;
    case 3:
        frmKVL_EinlMen_Click(0);
        frmKVL_EinlMen_Click(1);
        break;
    case 4: frmKVL_DatMen_Click(5); break;
    case 5: frmKVL_SichMen_Click(0); break;
    case 7: frmKVL_DatMen_Click(1); break;
    case 8:
        f.setMousePointer(vbHourglass);
        // One button serves two menu items: while AblMen(0) is enabled it runs 0, otherwise 1. The
        // check point's write item is enabled after either.
        Ablauf_Menue_Gewaehlt(f.AblMen[0].enabled() ? 0 : 1);
        f.chkpMen[2].setEnabled(true);
        f.setMousePointer(vbDefault);
        break;
    case 9: frmKVL_DokMen_Click(0); break;
    case 10: frmKVL_DokMen_Click(1); break;
    case 12:
        f.setMousePointer(vbHourglass);
        G().HilfeID = 45;
        HilfeID_Zuweisen(f.tbAllg, 1, 45);
        // The help page of the context opens directly.
        Hilfe_Zeigen(45);
        f.setMousePointer(vbDefault);
        break;
    case 14: frmKVL_DatMen_Click(2); break;
    case 15: frmKVL_OptMen_Click(7); break;
    case 16: frmKVL_OptMen_Click(6); break;
    case 18: frmKVL_OptMen_Click(8); break;
    case 19: frmKVL_OptMen_Click(9); break;
    default: break;
    }
}

void tbAllg_MouseMove() { frmAbl().imgLokBildTT.setVisible(false); }

} // namespace kvl
