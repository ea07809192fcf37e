#pragma once
// The colour dialog's window on its state object.

#include "kvl2001/editors/dialog_view.h"
#include "kvl2001/forms/frm_farben.h"

namespace kvl {

class FrmFarbenView : public DialogAnsicht {
public:
    explicit FrmFarbenView(FrmFarben& f, QWidget* parent = nullptr);
};

} // namespace kvl
