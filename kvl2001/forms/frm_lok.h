#pragma once
// The loco definition dialog. So far only whether it is shown; its controls come with the
// window itself.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmLok : public FormState {
public:
    FrmLok();
};

FrmLok& frmLok();

} // namespace kvl
