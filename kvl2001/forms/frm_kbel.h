#pragma once
// The occupation dialog of a contact (Akt_KontNr), shown without waiting from
// the diagram in run mode. So far only whether it is shown; its controls come with the
// window itself.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmKBel : public FormState {
public:
    FrmKBel();
};

FrmKBel& frmKBel();

} // namespace kvl
