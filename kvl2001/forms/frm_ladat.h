#pragma once
// The start-mode question after a layout file is chosen: last status,
// initial state or data change, and the OK button.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmLaDat : public FormState {
public:
    FrmLaDat();

    static constexpr int DesignWidth = 4590;
    static constexpr int DesignHeight = 2430;

    vb::ControlArray sevoptStart{QStringLiteral("sevoptStart"), 0, 2};
    vb::Control sevOK{QStringLiteral("sevOK")};
};

FrmLaDat& frmLaDat();

} // namespace kvl
