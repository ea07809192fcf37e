#pragma once
// The view of the contact-test dialog: real widgets for every control of its state.

#include "kvl2001/editors/dialog_view.h"

namespace kvl {

class FrmTKo;

class FrmTKoView : public DialogAnsicht {
public:
    explicit FrmTKoView(FrmTKo& form, QWidget* parent = nullptr);
};

} // namespace kvl
