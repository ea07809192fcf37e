#pragma once
// The LGB DIP-switch window: an address range of a feedback module, the
// eight DIP switches that select it and the eight contact numbers the
// system receives its inputs under.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmRMLGB : public FormState {
public:
    FrmRMLGB();

    vb::Control lblBem{QStringLiteral("lblBem")};
    vb::Control fraTyp{QStringLiteral("fraTyp")};
    vb::Control lblHinw4{QStringLiteral("lblHinw4")};
    vb::Control lblHinw3{QStringLiteral("lblHinw3")};
    // The switch block; its tag is the busy mark ("1" while a click is worked off).
    vb::Control picDIPbild{QStringLiteral("picDIPbild")};
    vb::Control piBild{QStringLiteral("piBild")};
    // Each switch's tag: "1" OFF, "2" ON.
    vb::ControlArray picDIP{QStringLiteral("picDIP"), 1, 8};
    vb::Control picZif{QStringLiteral("picZif")};
    vb::Control lblHinw1{QStringLiteral("lblHinw1")};
    vb::Control lblHinw2{QStringLiteral("lblHinw2")};
    vb::Control lblHinw5{QStringLiteral("lblHinw5")};
    vb::ControlArray sevAdr{QStringLiteral("sevAdr"), 0, 1};
    vb::ControlArray txbAdr{QStringLiteral("txbAdr"), 0, 1};
    vb::Control vscAdr{QStringLiteral("vscAdr")};
    vb::Control lblHinw6{QStringLiteral("lblHinw6")};
    vb::Control Picture1{QStringLiteral("Picture1")};
    vb::Control lblHinw7{QStringLiteral("lblHinw7")};
    vb::Control sevHinw3{QStringLiteral("sevHinw3")};
    vb::ControlArray sevKNr{QStringLiteral("sevKNr"), 1, 8};
    vb::Control sevHinweis{QStringLiteral("sevHinweis")};
    vb::Control sevOK{QStringLiteral("sevOK")};
};

FrmRMLGB& frmRMLGB();
void frmRMLGB_Neu();

// The pictures of a switch ON and OFF.
inline const QString DIP_Bild_An = QStringLiteral("DIP_An");
inline const QString DIP_Bild_Aus = QStringLiteral("DIP_Aus");

} // namespace kvl
