#pragma once
// The double-traction window: the two option buttons choosing what to do
// with the pair, the notice label and the OK button.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmDTrakt : public FormState {
public:
    FrmDTrakt();

    vb::Control lblDText{QStringLiteral("lblDText")};
    vb::ControlArray optDTr{QStringLiteral("optDTr"), 0, 1};
    vb::Control sevDTrOK{QStringLiteral("sevDTrOK")};
};

FrmDTrakt& frmDTrakt();

} // namespace kvl
