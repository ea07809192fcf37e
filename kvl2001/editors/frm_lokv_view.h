#pragma once
// The view of the train-tracking dialog: real widgets for every control of
// frmLokV, bound to the state. Modeless; it goes when the dialog unloads.

#include "kvl2001/editors/dialog_view.h"

namespace kvl {

class FrmLokV;

class FrmLokVView : public DialogAnsicht {
public:
    explicit FrmLokVView(FrmLokV& form, QWidget* parent = nullptr);
};

} // namespace kvl
