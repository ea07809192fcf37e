#pragma once
// The information windows of the P50X stations: frmIBinf (TWIN-CENTER and
// Intellibox) and frmECInf (EasyControl). Rows of caption panels slbIB
// (even indexes) and value labels lblIB (the odd index after its panel);
// frmECInf has the rows 0, 2, 10 and 12 only. Below them the status frame
// with lblZust and the status labels 0 "OK", 1 "S T O P", 4 "Gerät
// überhitzt" and 16 "H A L T" (the indexes equal the status bits), and the
// closing button.

#include "kvl2001/forms/form_state.h"

#include <vector>

namespace kvl {

class FrmStationInfo : public FormState {
public:
    explicit FrmStationInfo(const QString& name);

    // Whether this is frmECInf (fewer rows).
    bool easyControl() const { return easyControl_; }
    // The caption panels of the rows this window has (0, 2, ...).
    const std::vector<int>& zeilen() const { return zeilen_; }

    vb::ControlArray slbIB;
    vb::ControlArray lblIB;
    vb::Control fraAkt{QStringLiteral("fraAkt")};
    vb::Control lblZust{QStringLiteral("lblZust")};
    vb::ControlArray lblStatus;
    vb::Control sevIBOK{QStringLiteral("sevIBOK")};

private:
    bool easyControl_ = false;
    std::vector<int> zeilen_;
};

FrmStationInfo& frmIBinf();
FrmStationInfo& frmECInf();

} // namespace kvl
