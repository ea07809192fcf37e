/*
 * Points the diagram's dialog hooks at the functions that show the editors and gives the UI port a
 * factory for each modal view. Behaviour and views are wired by two separate functions, so the
 * first needs no port. Each ends by calling its loco-editor counterpart, so a caller of these two
 * gets that wiring as well.
 */
#include "kvl2001/editors/connect_editors.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/diagram/palette.h"
#include "kvl2001/editors/connect_lok.h"
#include "kvl2001/editors/frm_kont_view.h"
#include "kvl2001/editors/frm_lokv_view.h"
#include "kvl2001/editors/frm_magn_view.h"
#include "kvl2001/editors/frm_wav_view.h"
#include "kvl2001/editors/frm_zaehl_view.h"
#include "kvl2001/editors/kont_dialog.h"
#include "kvl2001/editors/lokv_dialog.h"
#include "kvl2001/editors/magn_dialog.h"
#include "kvl2001/editors/wav_dialog.h"
#include "kvl2001/editors/zaehl_dialog.h"
#include "kvl2001/forms/frm_magn.h"
#include "kvl2001/forms/frm_wav.h"
#include "kvl2001/forms/frm_zaehl.h"
#include "kvl2001/services/window_registry.h"
#include "platform/ui/qt_ui_port.h"

namespace kvl {

void Editoren_Verbinden()
{
    EditorHooks& h = editorHooks();
    h.Kont_Dialog = Kont_Dialog_Zeigen;
    h.LokV_Dialog = LokV_Zeigen;
    h.Magn_Dialog = Magn_Dialog_Zeigen;
    h.Wav_Dialog = Wav_Dialog_Zeigen;
    h.Zaehl_Dialog = Zaehl_Dialog_Zeigen;
    Palette_Freigeben();
    // The opener's flag is dropped: the window is shown the same way for either value.
    Fenster_Anmelden(QStringLiteral("frmLokV"), [](bool) { LokV_Zeigen(); });
    // Appended, not assigned: a second call would enter the reset again, while the hooks above
    // would merely be overwritten.
    coreHooks().Laufzustand_Ruecksetzen.push_back(LokV_Laufzustand_Ruecksetzen);
    Lokeditor_Verbinden();
}

void Editoren_Ansichten_Anmelden(vb::QtUiPort& port)
{
    port.registerModal(QStringLiteral("frmKont"), [] { return std::make_unique<FrmKontView>(frmKont()); });
    port.registerModal(QStringLiteral("frmWav"), [] { return std::make_unique<FrmWavView>(frmWav()); });
    port.registerModal(QStringLiteral("frmMagn"), [] { return std::make_unique<FrmMagnView>(frmMagn()); });
    port.registerModal(QStringLiteral("frmZaehl"), [] { return std::make_unique<FrmZaehlView>(frmZaehl()); });
    // This view is not registered as modal; its factory goes to the dialog's own setter and
    // returns a raw pointer.
    LokV_Ansicht_Setzen([] { return new FrmLokVView(frmLokV()); });
    Lokeditor_Ansichten_Anmelden(port);
}

} // namespace kvl
