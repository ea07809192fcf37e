#include "kvl2001/forms/frm_lodec.h"

namespace kvl {

FrmLoDec::FrmLoDec() : FormState(QStringLiteral("frmLoDec")) {}

} // namespace kvl
