#pragma once
// The end dialog: how the program is to end (normally, with a check point,
// after saving) or not at all.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmEnde : public FormState {
public:
    FrmEnde();

    static constexpr int DesignWidth = 5400;
    static constexpr int DesignHeight = 3300;

    vb::Control lblLab1{QStringLiteral("lblLab1")};
    vb::Control lblLab2{QStringLiteral("lblLab2")};
    vb::ControlArray sevEnde{QStringLiteral("sevEnde"), 0, 3};
};

FrmEnde& frmEnde();

} // namespace kvl
