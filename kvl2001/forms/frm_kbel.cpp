#include "kvl2001/forms/frm_kbel.h"

namespace kvl {

FrmKBel::FrmKBel() : FormState(QStringLiteral("frmKBel")) {}

} // namespace kvl
