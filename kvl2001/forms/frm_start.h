#pragma once
// The splash window: a small fixed window with two wait labels, shown while
// the start-up initialisation runs.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmStart : public FormState {
public:
    FrmStart();

    static constexpr int DesignWidth = 4515;
    static constexpr int DesignHeight = 1965;

    vb::Control Label1{QStringLiteral("Label1")};
    vb::Control Label2{QStringLiteral("Label2")};
};

FrmStart& frmStart();

} // namespace kvl
