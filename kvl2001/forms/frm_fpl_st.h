#pragma once
// The start/stop requests of the schedule slots: one slot (or "A" for all)
// picked with a scroll bar, its name and state or pending request, the three
// request buttons, "Fortsetzung" and "Abbruch".

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmFPL_St : public FormState {
public:
    FrmFPL_St();

    vb::Control lblFplNr{QStringLiteral("lblFplNr")};
    vb::Control lblPFNr{QStringLiteral("lblPFNr")};
    vb::Control vsbPFNr{QStringLiteral("vsbPFNr")};
    vb::Control slbFplName{QStringLiteral("slbFplName")};
    vb::Control lblFplAktion{QStringLiteral("lblFplAktion")};
    vb::Control sevStart{QStringLiteral("sevStart")};
    vb::Control sevEnde{QStringLiteral("sevEnde")};
    vb::Control sevEntl{QStringLiteral("sevEntl")};
    vb::Control sevForts{QStringLiteral("sevForts")};
    vb::Control sevAbbr{QStringLiteral("sevAbbr")};
};

FrmFPL_St& frmFPL_St();
// A fresh window: nothing of an earlier showing survives.
void frmFPL_St_Neu();

} // namespace kvl
