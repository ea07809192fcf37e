#pragma once
// The sound dialog: number, WAV file and remark of one sound symbol, with a
// preview of the symbol and its number. Modal, without a control box.

#include "kvl2001/forms/form_state.h"
#include "platform/picture_box.h"

namespace kvl {

class FrmWav : public FormState {
public:
    FrmWav();

    vb::PictureBox Pic1{QStringLiteral("Pic1"), 24, 24};
    vb::Control sevWAV{QStringLiteral("sevWAV")};
    vb::Control txbWNr{QStringLiteral("txbWNr")};
    vb::Control lblTBem{QStringLiteral("lblTBem")};
    vb::Control sevWAus{QStringLiteral("sevWAus")};
    vb::Control txbWav{QStringLiteral("txbWav")};
    vb::Control sevWTest{QStringLiteral("sevWTest")};
    vb::Control sevWCanc{QStringLiteral("sevWCanc")};
    vb::Control sevWOK{QStringLiteral("sevWOK")};
    vb::Control sevWBez{QStringLiteral("sevWBez")};
    vb::Control txbWBez{QStringLiteral("txbWBez")};
};

// The one instance; a fresh one each time the dialog is loaded.
FrmWav& frmWav();
void frmWav_Neu();

} // namespace kvl
