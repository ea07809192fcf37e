#pragma once
// The clock-controlled contacts window: six rows of fixed model times and
// six rows of intervals, five contacts each (txbKont_U / txbKont_A element
// 10 * row + k), and whether the rows repeat every model day.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmStUhr : public FormState {
public:
    FrmStUhr();

    vb::Control lblText1{QStringLiteral("lblText1")};
    vb::ControlArray lblUm{QStringLiteral("lblUm"), 0, 5};
    vb::ControlArray txbStd{QStringLiteral("txbStd"), 0, 5};
    vb::ControlArray labDp{QStringLiteral("labDp"), 0, 5};
    vb::ControlArray txbMin{QStringLiteral("txbMin"), 0, 5};
    vb::ControlArray lblUhr{QStringLiteral("lblUhr"), 0, 5};
    vb::ControlArray txbKont_U;
    vb::Control lblText2{QStringLiteral("lblText2")};
    vb::ControlArray lblAlle{QStringLiteral("lblAlle"), 0, 5};
    vb::ControlArray txbAbst{QStringLiteral("txbAbst"), 0, 5};
    vb::ControlArray lblAbst{QStringLiteral("lblAbst"), 0, 5};
    vb::ControlArray txbKont_A;
    vb::Control chkWiederh{QStringLiteral("chkWiederh")};
    vb::ControlArray sevBef{QStringLiteral("sevBef"), 0, 1};
};

// The one instance; a fresh one each time the dialog is loaded.
FrmStUhr& frmStUhr();
void frmStUhr_Neu();

} // namespace kvl
