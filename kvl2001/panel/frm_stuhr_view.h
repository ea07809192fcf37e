#pragma once
// The view of the clock-controlled contacts dialog: real widgets for every control of its state.

#include "kvl2001/editors/dialog_view.h"

namespace kvl {

class FrmStUhr;

class FrmStUhrView : public DialogAnsicht {
public:
    explicit FrmStUhrView(FrmStUhr& form, QWidget* parent = nullptr);
};

} // namespace kvl
