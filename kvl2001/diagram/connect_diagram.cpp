/*
 * Fills the editor's hooks with the functions behind them, so the click handlers need not know the
 * dialogs. Those handlers pass over an unset hook without a message, so this has to run before the
 * user can click.
 */
#include "kvl2001/diagram/connect_diagram.h"

#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/diagram/palette.h"
#include "kvl2001/diagram/region_operation.h"
#include "kvl2001/diagram/run_clicks.h"
#include "kvl2001/diagram/special_sign_dialog.h"
#include "kvl2001/diagram/turntable_wizard.h"
#include "kvl2001/forms/frm_info.h"

namespace kvl {

void Diagramm_Verbinden()
{
    EditorHooks& h = editorHooks();
    h.Bereich_Bearbeiten = [](const QString& aktion) { Bereich_Bearbeiten(aktion); };
    h.Klick_Ablauf = Klick_Ablauf;
    h.SonderZ_Dialog = SonderZ_Dialog_Zeigen;
    frmSonderZ_Verbinden();
    h.DDs_Dialog = DDs_Dialog_Zeigen;
    frmDDs_Verbinden();
    h.Info_Fenster = []() -> vb::Control* { return &frmInfo(); };
    Palette_Freigeben();
}

} // namespace kvl
