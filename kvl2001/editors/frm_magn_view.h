#pragma once
// The view of the accessory dialog: real widgets for every control of
// frmMagn, placed by their twips and bound to the state.

#include "kvl2001/editors/dialog_view.h"

namespace kvl {

class FrmMagn;

class FrmMagnView : public DialogAnsicht {
public:
    explicit FrmMagnView(FrmMagn& form, QWidget* parent = nullptr);
};

} // namespace kvl
