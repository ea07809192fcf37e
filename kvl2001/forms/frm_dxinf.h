#pragma once
// The DIMAX system-data window, as far as the receiver writes it: its labels
// lblDx (1 version, 3 type, 5 free loco places, 7 maximum current, 9 present
// current). The window itself comes with the settings dialogs.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmDxInf : public FormState {
public:
    FrmDxInf();

    vb::ControlArray lblDx{QStringLiteral("lblDx"), 0, 9};
};

FrmDxInf& frmDxInf();

} // namespace kvl
