#pragma once
// The settings dialog's window on its state object.

#include "kvl2001/editors/dialog_view.h"
#include "kvl2001/forms/frm_einst.h"

namespace kvl {

class FrmEinstView : public DialogAnsicht {
public:
    explicit FrmEinstView(FrmEinst& f, QWidget* parent = nullptr);
};

} // namespace kvl
