#pragma once
// The Qt view of the print window, bound to frmDru.

#include "kvl2001/editors/dialog_view.h"

namespace kvl {

class FrmDru;

class DruAnsicht : public DialogAnsicht {
public:
    explicit DruAnsicht(FrmDru& form, QWidget* parent = nullptr);
};

} // namespace kvl
