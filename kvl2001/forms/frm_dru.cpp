#include "kvl2001/forms/frm_dru.h"

namespace kvl {

FrmDru::FrmDru() : FormState(QStringLiteral("frmDru")) {}

} // namespace kvl
