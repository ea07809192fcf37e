#pragma once
// The universal counter dialog: number, switching time, start value and
// limits, coupled accessory, counting direction, lock contacts per
// direction, the three counter contacts and the description. The counter's
// preview is drawn on the dialog's own surface (Flaeche, its top-left
// corner). Modal, without a control box.

#include "kvl2001/forms/form_state.h"
#include "platform/picture_box.h"

namespace kvl {

class FrmZaehl : public FormState {
public:
    FrmZaehl();

    // The dialog's own drawing surface (pixels) under its top-left corner.
    vb::PictureBox Flaeche{QStringLiteral("Flaeche"), 80, 40};

    vb::Control sevMNr{QStringLiteral("sevMNr")};
    vb::Control txbMNr{QStringLiteral("txbMNr")};
    vb::ControlArray lblMBem{QStringLiteral("lblMBem"), 0, 5};
    vb::Control sevMagD{QStringLiteral("sevMagD")};
    vb::Control txbMagD{QStringLiteral("txbMagD")};
    vb::Control vsbMagD{QStringLiteral("vsbMagD")};
    vb::ControlArray lblZWert{QStringLiteral("lblZWert"), 0, 2};
    vb::ControlArray txbZWert{QStringLiteral("txbZWert"), 0, 2};
    vb::ControlArray chkMagn{QStringLiteral("chkMagn"), 0, 2};
    vb::Control txbZNr{QStringLiteral("txbZNr")};
    vb::Control lblVert{QStringLiteral("lblVert")};
    vb::Control chkVert{QStringLiteral("chkVert")};
    vb::Control lstGrSt{QStringLiteral("lstGrSt")};
    vb::ControlArray txbKNr{QStringLiteral("txbKNr"), 0, 19};
    vb::Control fraSch{QStringLiteral("fraSch")};
    vb::Control lblSNr{QStringLiteral("lblSNr")};
    vb::ControlArray lblSArt{QStringLiteral("lblSArt"), 1, 3};
    vb::ControlArray txbSnr{QStringLiteral("txbSnr"), 1, 3};
    vb::Control sevMBez{QStringLiteral("sevMBez")};
    vb::Control txbMagBez{QStringLiteral("txbMagBez")};
    vb::Control sevMOK{QStringLiteral("sevMOK")};
    vb::Control sevMCanc{QStringLiteral("sevMCanc")};
};

// The one instance; a fresh one each time the dialog is loaded.
FrmZaehl& frmZaehl();
void frmZaehl_Neu();

} // namespace kvl
