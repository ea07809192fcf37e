#pragma once
// The view of the contact occupation dialog: real widgets for every control of its state.

#include "kvl2001/editors/dialog_view.h"

namespace kvl {

class FrmKBel;

class FrmKBelView : public DialogAnsicht {
public:
    explicit FrmKBelView(FrmKBel& form, QWidget* parent = nullptr);
};

} // namespace kvl
