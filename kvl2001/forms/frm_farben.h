#pragma once
// The colour dialog: 23 colour parameters in nine frames, each row with its
// name, a swatch, a palette scroll bar and the colour's name.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmFarben : public FormState {
public:
    FrmFarben();

    vb::ControlArray Frame{QStringLiteral("Frame"), 0, 8};
    vb::ControlArray lblFarbe{QStringLiteral("lblFarbe"), 0, 22};
    vb::ControlArray lblFCol{QStringLiteral("lblFCol"), 0, 22};
    vb::ControlArray vsbFarbe{QStringLiteral("vsbFarbe"), 0, 22};
    vb::ControlArray lblFBez{QStringLiteral("lblFBez"), 0, 22};
    vb::Control sevOK{QStringLiteral("sevOK")};
    vb::Control sevStand{QStringLiteral("sevStand")};
    vb::Control sevCanc{QStringLiteral("sevCanc")};

    // The frame that holds parameter i.
    static int Rahmen(int i);
};

FrmFarben& frmFarben();
void frmFarben_Neu();

} // namespace kvl
