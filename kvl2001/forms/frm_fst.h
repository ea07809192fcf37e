#pragma once
// The route dialog: route number with its scroll bar, start and end point
// with their previews, the element scroll bar, the frame of a switch element
// (accessory, positions, wait, release, preview) and the frame of a shown
// route element, the description, the prompt line and four buttons.
// Modeless, kept above the other windows, without a close box.

#include "kvl2001/forms/form_state.h"
#include "platform/picture_box.h"

#include <array>

namespace kvl {

class FrmFSt : public FormState {
public:
    FrmFSt();

    vb::ControlArray lblLab{QStringLiteral("lblLab"), 0, 9};
    vb::Control txtFStNr{QStringLiteral("txtFStNr")};
    vb::Control vsbFSTNr{QStringLiteral("vsbFSTNr")};
    vb::Control txbBem{QStringLiteral("txbBem")};
    vb::Control vsbSchNr{QStringLiteral("vsbSchNr")};
    vb::Control txtSchNr{QStringLiteral("txtSchNr")};
    vb::ControlArray Frame1{QStringLiteral("Frame1"), 0, 1};
    vb::Control txtMagNr{QStringLiteral("txtMagNr")};
    vb::Control lstStel{QStringLiteral("lstStel")};
    vb::Control txtWZeit{QStringLiteral("txtWZeit")};
    vb::Control chkGrst_s{QStringLiteral("chkGrst_s")};
    vb::Control lblPSym{QStringLiteral("lblPSym")};
    vb::Control lblPFweg{QStringLiteral("lblPFweg")};
    // Start and end point (48 x 48), the accessory (56 x 32) and a shown
    // route element (32 x 32), in pixels.
    std::array<vb::PictureBox, 4> picFST{vb::PictureBox(QStringLiteral("picFST_0"), 48, 48),
                                         vb::PictureBox(QStringLiteral("picFST_1"), 48, 48),
                                         vb::PictureBox(QStringLiteral("picFST_2"), 56, 32),
                                         vb::PictureBox(QStringLiteral("picFST_3"), 32, 32)};
    vb::Control lblPStart{QStringLiteral("lblPStart")};
    vb::Control lblPEnd{QStringLiteral("lblPEnd")};
    vb::Control lblAnz{QStringLiteral("lblAnz")};
    vb::Control lblBem{QStringLiteral("lblBem")};
    vb::Control sevFAcc{QStringLiteral("sevFAcc")};
    vb::Control sevFOK{QStringLiteral("sevFOK")};
    vb::Control sevFCanc{QStringLiteral("sevFCanc")};
    vb::Control sevLoesch{QStringLiteral("sevLoesch")};
};

inline const QString Locked_Eigenschaft = QStringLiteral("Locked");

// The one instance; a fresh one each time the dialog is loaded.
FrmFSt& frmFSt();
void frmFSt_Neu();

} // namespace kvl
