/*
 * Builds the window's widgets from the state object: five rows pair slbDx at the even indexes 0 to
 * 8 with lblDx at the odd index after each, and the status labels sit inside fraAkt.
 */
#include "kvl2001/settings/frm_dxinf_view.h"

#include "platform/ui/return_activation.h"

#include <QGroupBox>

namespace kvl {

FrmDxInfView::FrmDxInfView(FrmDxInf& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    for (int r = 0; r <= 4; ++r) {
        label(f.slbDx[2 * r], this);
        label(f.lblDx[2 * r + 1], this);
    }
    QGroupBox* akt = frame(f.fraAkt, this);
    label(f.lblZust, akt);
    for (int i : {16, 0, 1})
        label(f.lblStatus[i], akt);
    button(f.sevDxOK, this);
    fertig();
    new vb::ReturnActivation(f, this);
}

} // namespace kvl
