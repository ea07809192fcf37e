#include "kvl2001/forms/frm_anz.h"

namespace kvl {

FrmAnz::FrmAnz() : FormState(QStringLiteral("frmAnz")) {}

} // namespace kvl
