#pragma once
// The information window: title, version, picture and its OK button.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmInfo : public FormState {
public:
    FrmInfo();

    static constexpr int DesignWidth = 6000;
    static constexpr int DesignHeight = 4200;

    vb::Control lblTitel{QStringLiteral("lblTitel")};
    vb::Control lblVersion{QStringLiteral("lblVersion")};
    vb::Control picInfo{QStringLiteral("picInfo")};
    vb::Control sevIOK{QStringLiteral("sevIOK")};
};

FrmInfo& frmInfo();

} // namespace kvl
