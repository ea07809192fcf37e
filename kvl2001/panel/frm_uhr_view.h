#pragma once
// The view of the model-clock dialog: real widgets for every control of its state.

#include "kvl2001/editors/dialog_view.h"

namespace kvl {

class FrmUhr;

class FrmUhrView : public DialogAnsicht {
public:
    explicit FrmUhrView(FrmUhr& form, QWidget* parent = nullptr);
};

} // namespace kvl
