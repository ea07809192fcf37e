/*
 * Registers the decoder window's opener, run-state reset and view factory; opener and view use the
 * same name, frmLoDec, and the view is not built until the port runs the factory.
 */
#include "kvl2001/editors/connect_lodec.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/editors/frm_lodec_view.h"
#include "kvl2001/editors/lodec_dialog.h"
#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/services/window_registry.h"
#include "platform/ui/qt_ui_port.h"

#include <memory>

namespace kvl {

void LoDec_Verbinden()
{
    Fenster_Anmelden(QStringLiteral("frmLoDec"), [](bool) { LoDec_Zeigen(); });
    coreHooks().Laufzustand_Ruecksetzen.push_back(LoDec_Laufzustand_Ruecksetzen);
}

void LoDec_Ansicht_Anmelden(vb::QtUiPort& port)
{
    port.registerModal(QStringLiteral("frmLoDec"), [] { return std::make_unique<FrmLoDecView>(frmLoDec()); });
}

} // namespace kvl
