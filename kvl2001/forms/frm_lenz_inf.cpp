#include "kvl2001/forms/frm_lenz_inf.h"

namespace kvl {

FrmLenzInf::FrmLenzInf()
    : FormState(QStringLiteral("frmLenzInf"))
{
    setVisible(false);
    lblLe4.setCaption(QStringLiteral("NOTHALT"));
    lblLe5.setCaption(QStringLiteral("NOTAUS"));
    // The state indicators appear only while their flag is set.
    for (vb::Control* l : {&lblLe3, &lblLe4, &lblLe5})
        l->setVisible(false);
}

} // namespace kvl
