#pragma once
// The slot question before a schedule file is loaded: a slot number picked
// with a scroll bar (the up arrow raises it), "Fortsetzung" and "Abbruch".

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmFpl : public FormState {
public:
    FrmFpl();

    vb::Control lblStart{QStringLiteral("lblStart")};
    vb::Control txbFNr{QStringLiteral("txbFNr")};
    vb::Control vsbFNr{QStringLiteral("vsbFNr")};
    vb::Control sevFOK{QStringLiteral("sevFOK")};
    vb::Control sevFCanc{QStringLiteral("sevFCanc")};
};

FrmFpl& frmFpl();
// A fresh window: nothing of an earlier showing survives.
void frmFpl_Neu();

} // namespace kvl
