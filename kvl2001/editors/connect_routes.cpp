/*
 * Puts the route dialog behind the diagram's hook, appends its reset to the run-state list, and
 * separately supplies the factory that builds a view on the frmFSt state.
 */
#include "kvl2001/editors/connect_routes.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/diagram/palette.h"
#include "kvl2001/editors/frm_fst_view.h"
#include "kvl2001/editors/fst_dialog.h"

namespace kvl {

void Fahrstrassen_Verbinden()
{
    editorHooks().FSt_Dialog = FSt_Zeigen;
    Palette_Freigeben();
    coreHooks().Laufzustand_Ruecksetzen.push_back(FSt_Laufzustand_Ruecksetzen);
}

void Fahrstrassen_Ansicht_Anmelden()
{
    FSt_Ansicht_Setzen([] { return new FrmFStView(frmFSt()); });
}

} // namespace kvl
