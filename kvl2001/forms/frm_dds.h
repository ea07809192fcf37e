#pragma once
// The turntable wizard: the keyboard number of the turntable's keys, a note,
// a status line and the two buttons. Geometry in twips.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmDDs : public FormState {
public:
    FrmDDs();

    static constexpr int DesignWidth = 6000;
    static constexpr int DesignHeight = 2700;

    vb::Control slbKNr{QStringLiteral("slbKNr")};
    vb::Control txtKNr{QStringLiteral("txtKNr")};
    vb::ControlArray lblDBem{QStringLiteral("lblDBem"), 0, 1};
    vb::Control sevDOK{QStringLiteral("sevDOK")};
    vb::Control sevDCanc{QStringLiteral("sevDCanc")};
};

FrmDDs& frmDDs();

} // namespace kvl
