/*
 * Both dialogs run through zeigen, which copies the properties of cmdDialog into a request and
 * hands it to the UI port. The result tells only whether showing worked: a cancel also returns
 * true, so callers must recognise it by the FileName they preset.
 */
#include "kvl2001/services/common_dialog.h"

#include "kvl2001/forms/frm_kvl.h"
#include "platform/ui_port.h"
#include "platform/vb_error.h"

#include <optional>

namespace kvl {

namespace {

bool zeigen(bool speichern)
{
    CommonDialogState& dialog = frmKVL().cmdDialog;
    vb::FileDialogRequest anfrage;
    anfrage.title = dialog.DialogTitle;
    anfrage.filter = dialog.Filter;
    anfrage.filterIndex = dialog.FilterIndex;
    anfrage.initDir = dialog.InitDir;
    anfrage.fileName = dialog.FileName;
    anfrage.defaultExt = dialog.DefaultExt;
    anfrage.flags = dialog.Flags;
    std::optional<QString> gewaehlt;
    try {
        gewaehlt = speichern ? vb::ui().fileSave(anfrage) : vb::ui().fileOpen(anfrage);
    } catch (const vb::VbError&) {
        return false;
    }
    if (gewaehlt)
        dialog.FileName = *gewaehlt;
    return true;
}

} // namespace

bool Dialog_Oeffnen() { return zeigen(false); }
bool Dialog_Speichern() { return zeigen(true); }

} // namespace kvl
