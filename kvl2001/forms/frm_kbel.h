#pragma once
// The occupation dialog of a contact (Akt_KontNr), shown without waiting from
// the run bar or from the diagram in run mode: a contact number and the loco
// standing on it (empty = free). Its Tag keeps the serial control's receive
// threshold while it is open.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmKBel : public FormState {
public:
    FrmKBel();

    vb::Control slbKonNr{QStringLiteral("slbKonNr")};
    vb::Control txtKonNr{QStringLiteral("txtKonNr")};
    vb::Control lblKBem{QStringLiteral("lblKBem")};
    vb::Control slbLokNr{QStringLiteral("slbLokNr")};
    vb::Control txtKLokNr{QStringLiteral("txtKLokNr")};
    vb::Control lblLokBem{QStringLiteral("lblLokBem")};
    vb::Control lblKonBem{QStringLiteral("lblKonBem")};
    vb::Control sevKOK{QStringLiteral("sevKOK")};
    vb::Control sevKCanc{QStringLiteral("sevKCanc")};
};

FrmKBel& frmKBel();

} // namespace kvl
