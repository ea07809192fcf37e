#include "kvl2001/forms/frm_dtrakt.h"

namespace kvl {

FrmDTrakt::FrmDTrakt()
    : FormState(QStringLiteral("frmDTrakt"))
{
    setVisible(false);
}

} // namespace kvl
