#pragma once
// A P50X station information window (frmIBinf or frmECInf) on its state
// object.

#include "kvl2001/editors/dialog_view.h"
#include "kvl2001/forms/frm_station_info.h"

namespace kvl {

class FrmStationInfoView : public DialogAnsicht {
public:
    explicit FrmStationInfoView(FrmStationInfo& f, QWidget* parent = nullptr);
};

} // namespace kvl
