#pragma once
// The emergency-stop window, as far as the link's answers touch it: whether
// it is shown and its GO button. The window itself comes with the operating
// panel, which sets the button's handler.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmNotaus : public FormState {
public:
    FrmNotaus();

    vb::Control sevNotGo{QStringLiteral("sevNotGo")};
};

FrmNotaus& frmNotaus();

} // namespace kvl
