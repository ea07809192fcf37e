#pragma once
// The Lenz information window: the station's software version, start mode
// and type, and the indicators of its state flags (power off, emergency
// stop, service mode), shown by the visibility of their labels. Modeless,
// kept above the other windows, without a control box.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmLenzInf : public FormState {
public:
    FrmLenzInf();

    vb::Control slbLe1{QStringLiteral("slbLe1")};  // heading: version and type
    vb::Control lblLe1{QStringLiteral("lblLe1")};  // version
    vb::Control slbLe2{QStringLiteral("slbLe2")};  // heading: start mode
    vb::Control lblLe2{QStringLiteral("lblLe2")};  // start mode
    vb::Control slbLe3{QStringLiteral("slbLe3")};  // heading: state
    vb::Control lblLe3{QStringLiteral("lblLe3")};  // service mode
    vb::Control lblLe4{QStringLiteral("lblLe4")};  // emergency stop
    vb::Control lblLe5{QStringLiteral("lblLe5")};  // track power off
    vb::Control sevLenzOK{QStringLiteral("sevLenzOK")};
};

FrmLenzInf& frmLenzInf();

} // namespace kvl
