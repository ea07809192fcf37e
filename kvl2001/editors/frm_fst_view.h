#pragma once
// The view of the route dialog: real widgets for every control of frmFSt,
// bound to the state. Modeless; it goes when the dialog unloads.

#include "kvl2001/editors/dialog_view.h"

namespace kvl {

class FrmFSt;

class FrmFStView : public DialogAnsicht {
public:
    explicit FrmFStView(FrmFSt& form, QWidget* parent = nullptr);
};

} // namespace kvl
