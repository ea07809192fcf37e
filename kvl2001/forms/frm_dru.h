#pragma once
// The print window of the documentation. So far only whether it is shown; its controls come with the
// window itself.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmDru : public FormState {
public:
    FrmDru();
};

FrmDru& frmDru();

} // namespace kvl
