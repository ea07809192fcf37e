#pragma once
// The view of the universal counter dialog: real widgets for every control
// of frmZaehl, the preview surface in its top-left corner.

#include "kvl2001/editors/dialog_view.h"

namespace kvl {

class FrmZaehl;

class FrmZaehlView : public DialogAnsicht {
public:
    explicit FrmZaehlView(FrmZaehl& form, QWidget* parent = nullptr);
};

} // namespace kvl
