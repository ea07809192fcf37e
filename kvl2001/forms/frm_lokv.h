#pragma once
// The train-tracking dialog: target and start contact, the accessory of a
// condition with its position list, the six conditions of the alternative
// shown, the condition and alternative selectors, the eight buttons and the
// hint line. Modeless, kept above the other windows, without a close box.

#include "kvl2001/forms/form_state.h"
#include "platform/picture_box.h"

#include <array>

namespace kvl {

class FrmLokV : public FormState {
public:
    FrmLokV();

    vb::ControlArray lblKon{QStringLiteral("lblKon"), 0, 1};
    vb::Control txtZNr{QStringLiteral("txtZNr")};
    vb::Control txtStNr{QStringLiteral("txtStNr")};
    // Previews of target and start contact (32 x 32) and of the accessory (24 x 24).
    std::array<vb::PictureBox, 3> picBild{vb::PictureBox(QStringLiteral("picBild_0"), 32, 32),
                                          vb::PictureBox(QStringLiteral("picBild_1"), 32, 32),
                                          vb::PictureBox(QStringLiteral("picBild_2"), 24, 24)};

    vb::Control sevfraMagn{QStringLiteral("sevfraMagn")};
    vb::Control slbMag{QStringLiteral("slbMag")};
    vb::Control txtMagNr{QStringLiteral("txtMagNr")};
    vb::Control lblWunsch{QStringLiteral("lblWunsch")};
    vb::Control lstBed{QStringLiteral("lstBed")};

    vb::Control sevfraBed{QStringLiteral("sevfraBed")};
    vb::ControlArray labBnr{QStringLiteral("labBnr"), 1, 6};
    // lblBed(0) labels the condition selector; 1 to 6 show the conditions.
    vb::ControlArray lblBed{QStringLiteral("lblBed"), 0, 6};
    vb::ControlArray lblUND{QStringLiteral("lblUND"), 1, 5};

    vb::Control lblBedNr{QStringLiteral("lblBedNr")};
    vb::Control vsbBed{QStringLiteral("vsbBed")};
    vb::Control sevBedLoe{QStringLiteral("sevBedLoe")};
    vb::Control sevBedOk{QStringLiteral("sevBedOk")};
    vb::Control lblAlt{QStringLiteral("lblAlt")};
    vb::Control lblAltNr{QStringLiteral("lblAltNr")};
    vb::Control vsbAlt{QStringLiteral("vsbAlt")};
    vb::Control sevAltLoe{QStringLiteral("sevAltLoe")};
    vb::Control sevAltOk{QStringLiteral("sevAltOk")};

    vb::Control sevLoesch{QStringLiteral("sevLoesch")};
    vb::Control sevNext{QStringLiteral("sevNext")};
    vb::Control sevLVOK{QStringLiteral("sevLVOK")};
    vb::Control sevLVCanc{QStringLiteral("sevLVCanc")};
    vb::Control lblBem{QStringLiteral("lblBem")};
};

// The one instance; a fresh one each time the dialog is loaded.
FrmLokV& frmLokV();
void frmLokV_Neu();

} // namespace kvl
