#include "kvl2001/forms/frm_lok.h"

namespace kvl {

FrmLok::FrmLok() : FormState(QStringLiteral("frmLok")) {}

} // namespace kvl
