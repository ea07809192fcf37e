/*
 * Makes the dialogs used during operation reachable for other modules and supplies their views.
 * Laufdialoge_Verbinden connects handlers, hooks and entries in the window registry, and
 * Laufdialoge_Ansichten_Anmelden registers the factories that build the Qt views. A window is
 * identified by its name as text, so the spelling must be the same in both functions.
 */
#include "kvl2001/panel/connect_run_dialogs.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/engine/engine_hooks.h"
#include "kvl2001/forms/frm_dtrakt.h"
#include "kvl2001/forms/frm_kbel.h"
#include "kvl2001/forms/frm_stuhr.h"
#include "kvl2001/forms/frm_tko.h"
#include "kvl2001/forms/frm_uhr.h"
#include "kvl2001/panel/dtrakt_dialog.h"
#include "kvl2001/panel/frm_dtrakt_view.h"
#include "kvl2001/panel/frm_kbel_view.h"
#include "kvl2001/panel/frm_stuhr_view.h"
#include "kvl2001/panel/frm_tko_view.h"
#include "kvl2001/panel/frm_uhr_view.h"
#include "kvl2001/panel/kbel_dialog.h"
#include "kvl2001/panel/run_dialog_views.h"
#include "kvl2001/panel/stuhr_dialog.h"
#include "kvl2001/panel/tko_dialog.h"
#include "kvl2001/panel/uhr_dialog.h"
#include "kvl2001/services/window_registry.h"
#include "platform/ui/qt_ui_port.h"

namespace kvl {

void Laufdialoge_Verbinden()
{
    frmKBel_Verbinden();
    editorHooks().frmKBel_Zeigen = frmKBel_Zeigen;
    // The registry passes a flag that the show functions do not take, so the lambda drops it.
    Fenster_Anmelden(QStringLiteral("frmKBel"), [](bool) { frmKBel_Zeigen(); });
    frmDTrakt_Verbinden();
    Fenster_Anmelden(QStringLiteral("frmDTrakt"), [](bool) { frmDTrakt_Zeigen(); });
    coreHooks().Laufzustand_Ruecksetzen.push_back(DTrakt_Laufzustand_Ruecksetzen);
    frmUhr_Verbinden();
    // The clock window is opened through the engine's hook and gets no entry in the window
    // registry here.
    engineHooks().frmUhr_Zeigen = frmUhr_Zeigen;
    Fenster_Anmelden(QStringLiteral("frmStUhr"), [](bool) { frmStUhr_Zeigen(); });
    Fenster_Anmelden(QStringLiteral("frmTKo"), [](bool) { frmTKo_Zeigen(); });
}

void Laufdialoge_Ansichten_Anmelden(vb::QtUiPort& port)
{
    port.registerModal(QStringLiteral("frmDTrakt"), [] { return std::make_unique<FrmDTraktView>(frmDTrakt()); });
    // frmUhr is registered twice, here for modal showing and below as a plain view factory. A
    // change of its view class has to be made in both places.
    port.registerModal(QStringLiteral("frmUhr"), [] { return std::make_unique<FrmUhrView>(frmUhr()); });
    port.registerModal(QStringLiteral("frmStUhr"), [] { return std::make_unique<FrmStUhrView>(frmStUhr()); });
    port.registerModal(QStringLiteral("frmTKo"), [] { return std::make_unique<FrmTKoView>(frmTKo()); });
    // This factory returns a plain pointer, so ownership of the new view passes to whoever calls
    // it, unlike the modal factories above with their unique_ptr.
    Ansicht_Fabrik_Setzen(QStringLiteral("frmKBel"), [] { return new FrmKBelView(frmKBel()); });
    Ansicht_Fabrik_Setzen(QStringLiteral("frmUhr"), [] { return new FrmUhrView(frmUhr()); });
}

} // namespace kvl
