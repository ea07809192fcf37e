#pragma once
// The accessory dialog: number and second number, switching time, drive
// type, initial position, coupled accessory, lock contacts per position,
// the contacts triggered by a change, the loco of a direction arrow and the
// description, with a preview of the symbol. Modal, without a control box.

#include "kvl2001/forms/form_state.h"
#include "platform/picture_box.h"

#include <utility>
#include <vector>

namespace kvl {

class FrmMagn : public FormState {
public:
    FrmMagn();

    vb::PictureBox Pic1{QStringLiteral("Pic1"), 36, 36};
    vb::ControlArray slbMNr{QStringLiteral("slbMNr"), 0, 1};
    vb::ControlArray txbMNr{QStringLiteral("txbMNr"), 0, 1};
    vb::ControlArray lblMBem{QStringLiteral("lblMBem"), 0, 6};
    vb::Control lblME{QStringLiteral("lblME")};
    vb::Control slbMagD{QStringLiteral("slbMagD")};
    vb::Control txbMagD{QStringLiteral("txbMagD")};
    vb::Control vsbMagD{QStringLiteral("vsbMagD")};
    vb::Control lblTyp{QStringLiteral("lblTyp")};
    vb::ControlArray optMagTyp{QStringLiteral("optMagTyp"), 0, 4};
    vb::Control lblRichtw{QStringLiteral("lblRichtw")};
    vb::Control lstGrSt{QStringLiteral("lstGrSt")};
    vb::ControlArray chkMagn{QStringLiteral("chkMagn"), 0, 2};
    vb::Control txbZNr{QStringLiteral("txbZNr")};
    vb::Control lblVert{QStringLiteral("lblVert")};
    vb::Control chkVert{QStringLiteral("chkVert")};
    vb::ControlArray txbKNr{QStringLiteral("txbKNr"), 0, 19};
    vb::Control fraSch{QStringLiteral("fraSch")};
    vb::ControlArray lblSArt{QStringLiteral("lblSArt"), 1, 4};
    vb::ControlArray txbSnr{QStringLiteral("txbSnr"), 1, 4};
    vb::Control txbRiWLNr{QStringLiteral("txbRiWLNr")};
    vb::Control slbMBez{QStringLiteral("slbMBez")};
    vb::Control txbMagBez{QStringLiteral("txbMagBez")};
    vb::Control sevMCanc{QStringLiteral("sevMCanc")};
    vb::Control sevMOK{QStringLiteral("sevMOK")};

    // The form's own variable of the type text: the drive index of the symbol.
    int16_t x = 0;
    // Writes of the two check boxes to the companion record, kept until OK
    // (field: 1 switch although reserved, 2 swapped outputs; value).
    std::vector<std::pair<int, int16_t>> VS_Schreiben;
};

// The one instance; a fresh one each time the dialog is loaded.
FrmMagn& frmMagn();
void frmMagn_Neu();

} // namespace kvl
