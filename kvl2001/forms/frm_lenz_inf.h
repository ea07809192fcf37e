#pragma once
// The Lenz information window: the station's software version, start mode
// and type, and the indicators of its state flags (power off, emergency
// stop, service mode), shown by the visibility of their labels.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmLenzInf : public FormState {
public:
    FrmLenzInf();

    vb::Control lblLe1{QStringLiteral("lblLe1")};  // version
    vb::Control lblLe2{QStringLiteral("lblLe2")};  // start mode and type
    vb::Control lblLe3{QStringLiteral("lblLe3")};  // service mode
    vb::Control lblLe4{QStringLiteral("lblLe4")};  // emergency stop
    vb::Control lblLe5{QStringLiteral("lblLe5")};  // track power off
};

FrmLenzInf& frmLenzInf();

} // namespace kvl
