#pragma once
// The operating-data view: twelve page buttons, one grid per page (at most
// one shown), the schedule-slot selector of page 10, the title label, two
// lines and the Close and Refresh buttons. Sizable, kept on top.

#include "kvl2001/forms/form_state.h"
#include "platform/grid_state.h"

#include <array>

namespace kvl {

inline constexpr int Anz_Seiten = 12;

class FrmAnz : public FormState {
public:
    FrmAnz();

    // Tag "1" marks the chosen button; its picture names the icon shown.
    vb::ControlArray picAnzTyp{QStringLiteral("picAnzTyp"), 0, Anz_Seiten - 1};
    std::array<vb::Grid, Anz_Seiten> fgrAnz;
    vb::Control vsbFNr{QStringLiteral("vsbFNr")};
    vb::Control lblFNr{QStringLiteral("lblFNr")};
    vb::Control lblAuswahl{QStringLiteral("lblAuswahl")};
    // Lines: left is X1, top Y1, width X2 - X1 (both lines are horizontal).
    vb::ControlArray Linie{QStringLiteral("Linie"), 0, 1};
    // 0 Close, 1 Refresh.
    vb::ControlArray sevBOK{QStringLiteral("sevBOK"), 0, 1};
};

FrmAnz& frmAnz();

} // namespace kvl
