#pragma once
// The contact-test window: the number of the contact that did not switch
// and a remark, both appended to the contact-test dump.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmTKo : public FormState {
public:
    FrmTKo();

    vb::ControlArray lblLabel{QStringLiteral("lblLabel"), 0, 1};
    vb::ControlArray txbText{QStringLiteral("txbText"), 0, 1};
    vb::Control sevOK{QStringLiteral("sevOK")};
};

// The one instance; a fresh one each time the dialog is loaded.
FrmTKo& frmTKo();
void frmTKo_Neu();

} // namespace kvl
