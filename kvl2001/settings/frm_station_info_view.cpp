/*
 * Builds one window for either station form: the form's zeilen() names the caption rows, each
 * value label has the index after its caption, and the status labels sit inside fraAkt.
 */
#include "kvl2001/settings/frm_station_info_view.h"

#include "platform/ui/return_activation.h"

#include <QGroupBox>

namespace kvl {

FrmStationInfoView::FrmStationInfoView(FrmStationInfo& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    for (int p : f.zeilen()) {
        label(f.slbIB[p], this);
        label(f.lblIB[p + 1], this);
    }
    QGroupBox* akt = frame(f.fraAkt, this);
    label(f.lblZust, akt);
    for (int i : {16, 0, 4, 1})
        label(f.lblStatus[i], akt);
    button(f.sevIBOK, this);
    fertig();
    new vb::ReturnActivation(f, this);
}

} // namespace kvl
