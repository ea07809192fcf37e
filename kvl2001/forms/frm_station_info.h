#pragma once
// The information windows of the P50X stations (frmIBinf for TWIN-CENTER
// and Intellibox, frmECInf for EasyControl), as far as the link writes them:
// the status labels 0 "OK", 1 "S T O P", 4 "Gerät überhitzt" and
// 16 "H A L T". The windows themselves come with the settings dialogs.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmStationInfo : public FormState {
public:
    explicit FrmStationInfo(const QString& name);

    vb::ControlArray lblStatus;
};

FrmStationInfo& frmIBinf();
FrmStationInfo& frmECInf();

} // namespace kvl
