#pragma once
// The model-clock window. So far only whether it is shown; its controls come with the
// window itself.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmUhr : public FormState {
public:
    FrmUhr();
};

FrmUhr& frmUhr();

} // namespace kvl
