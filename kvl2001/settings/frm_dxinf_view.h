#pragma once
// The DIMAX system-data window on its state object.

#include "kvl2001/editors/dialog_view.h"
#include "kvl2001/forms/frm_dxinf.h"

namespace kvl {

class FrmDxInfView : public DialogAnsicht {
public:
    explicit FrmDxInfView(FrmDxInf& f, QWidget* parent = nullptr);
};

} // namespace kvl
