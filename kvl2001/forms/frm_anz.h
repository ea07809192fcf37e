#pragma once
// The operating-data view. So far only whether it is shown; its controls come with the
// window itself.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmAnz : public FormState {
public:
    FrmAnz();
};

FrmAnz& frmAnz();

} // namespace kvl
