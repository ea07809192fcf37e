#include "kvl2001/forms/frm_station_info.h"

namespace kvl {

FrmStationInfo::FrmStationInfo(const QString& name) : FormState(name)
{
    lblStatus.create(QStringLiteral("lblStatus"), 0, 0);
    for (int i : {0, 1, 4, 16}) {
        lblStatus.load(i);
        lblStatus[i].setVisible(false);
    }
}

} // namespace kvl
