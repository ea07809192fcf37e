#include "kvl2001/forms/frm_uhr.h"

namespace kvl {

FrmUhr::FrmUhr() : FormState(QStringLiteral("frmUhr")) {}

} // namespace kvl
