#include "kvl2001/forms/frm_dxinf.h"

namespace kvl {

FrmDxInf::FrmDxInf() : FormState(QStringLiteral("frmDxInf")) { setVisible(false); }

} // namespace kvl
