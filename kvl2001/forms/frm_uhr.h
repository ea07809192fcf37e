#pragma once
// The model-clock window: start or current time, the time-lapse factor and
// the four buttons (start, take only, stop, cancel).

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmUhr : public FormState {
public:
    FrmUhr();

    vb::Control lblStZeit{QStringLiteral("lblStZeit")};
    vb::Control txbStd{QStringLiteral("txbStd")};
    vb::Control Label1{QStringLiteral("Label1")};
    vb::Control txbMin{QStringLiteral("txbMin")};
    vb::Control lblFakt{QStringLiteral("lblFakt")};
    vb::Control txbFakt{QStringLiteral("txbFakt")};
    vb::Control lblBem{QStringLiteral("lblBem")};
    vb::ControlArray sevBef{QStringLiteral("sevBef"), 0, 3};
};

FrmUhr& frmUhr();

} // namespace kvl
