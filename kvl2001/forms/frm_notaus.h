#pragma once
// The emergency-stop window: its texts, the GO button and the 500 ms poll
// timer. Its Tag is "Checkpoint" while a check-point restore opened it.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmNotaus : public FormState {
public:
    FrmNotaus();

    vb::Control lblNot{QStringLiteral("lblNot")};
    vb::Control lblNot1{QStringLiteral("lblNot1")};
    vb::Control lblNot2{QStringLiteral("lblNot2")};
    vb::Control sevNotGo{QStringLiteral("sevNotGo")};
    vb::Control Zeit1{QStringLiteral("Zeit1")};
};

FrmNotaus& frmNotaus();

} // namespace kvl
