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
    // Caption panels 0, 2, 4, 6, 8; the status frame with its labels 0 "OK",
    // 1 "S T O P", 16 "H A L T"; the closing button.
    vb::ControlArray slbDx{QStringLiteral("slbDx"), 0, 8};
    vb::Control fraAkt{QStringLiteral("fraAkt")};
    vb::Control lblZust{QStringLiteral("lblZust")};
    vb::ControlArray lblStatus{QStringLiteral("lblStatus"), 0, 16};
    vb::Control sevDxOK{QStringLiteral("sevDxOK")};
};

FrmDxInf& frmDxInf();

} // namespace kvl
