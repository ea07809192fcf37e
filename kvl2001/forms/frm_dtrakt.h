#pragma once
// The double-traction window: the two loco numbers (each field's Tag holds
// its loco index, -10000 while it holds none), the two option buttons
// choosing what to do with the pair (the form's Tag: "Z" compose, "A"
// dissolve), the message line and the buttons.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmDTrakt : public FormState {
public:
    FrmDTrakt();

    vb::ControlArray slbLNr{QStringLiteral("slbLNr"), 0, 1};
    vb::Control txtLNr1{QStringLiteral("txtLNr1")};
    vb::Control txtLNr2{QStringLiteral("txtLNr2")};
    vb::Control lblDText{QStringLiteral("lblDText")};
    vb::ControlArray optDTr{QStringLiteral("optDTr"), 0, 1};
    vb::Control sevDTrOK{QStringLiteral("sevDTrOK")};
    vb::Control sevDTrCanc{QStringLiteral("sevDTrCanc")};
};

FrmDTrakt& frmDTrakt();

} // namespace kvl
