#pragma once
// The LGB DIP-switch window on its state object.

#include "kvl2001/editors/dialog_view.h"
#include "kvl2001/forms/frm_rmlgb.h"

namespace kvl {

class FrmRMLGBView : public DialogAnsicht {
public:
    explicit FrmRMLGBView(FrmRMLGB& f, QWidget* parent = nullptr);
};

} // namespace kvl
