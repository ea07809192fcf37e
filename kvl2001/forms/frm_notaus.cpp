#include "kvl2001/forms/frm_notaus.h"

namespace kvl {

FrmNotaus::FrmNotaus() : FormState(QStringLiteral("frmNotaus")) { setVisible(false); }

} // namespace kvl
