#pragma once
// The region tool's choice: copy, move, no activity or cancel. A small fixed
// modal window (4425 x 2265 twips) with a heading, a note and the four
// buttons sevAkt(0..3); geometry as designed, in twips.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmDialog : public FormState {
public:
    FrmDialog();

    static constexpr int DesignWidth = 4425;
    static constexpr int DesignHeight = 2265;

    vb::Control labUeb{QStringLiteral("labUeb")};
    vb::Control labTxt{QStringLiteral("labTxt")};
    vb::ControlArray sevAkt{QStringLiteral("sevAkt"), 0, 3};
};

FrmDialog& frmDialog();

} // namespace kvl
