#pragma once
// The special-sign dialog: type, direction and colour buttons (each showing
// an "on" or "off" picture), the preview picture (65 x 65 pixels), the size
// and width scroll bars with their value labels, the text box of the text
// sign and the two buttons. Geometry in twips, the preview drawn in pixels.

#include "kvl2001/forms/form_state.h"
#include "platform/picture_box.h"

namespace kvl {

class FrmSonderZ : public FormState {
public:
    FrmSonderZ();

    static constexpr int DesignWidth = 5400;
    static constexpr int DesignHeight = 4800;

    vb::Control lblTyp{QStringLiteral("lblTyp")};
    vb::ControlArray picTyp{QStringLiteral("picTyp"), 1, 12};
    vb::Control sevText{QStringLiteral("sevText")};
    vb::Control lblRichtung{QStringLiteral("lblRichtung")};
    vb::ControlArray picRicht{QStringLiteral("picRicht"), 0, 7};
    vb::PictureBox picGlBild{QStringLiteral("picGlBild"), 65, 65};
    vb::Control lblFarbe{QStringLiteral("lblFarbe")};
    // Indexes 0 and 9 to 15: the colours of the sixteen-colour palette.
    vb::ControlArray picFarbe{QStringLiteral("picFarbe"), 0, 15};
    vb::Control lblGroesse{QStringLiteral("lblGroesse")};
    vb::Control hsbSoZGr{QStringLiteral("hsbSoZGr")};
    vb::Control lblSoZGr{QStringLiteral("lblSoZGr")};
    vb::Control lblBreite{QStringLiteral("lblBreite")};
    vb::Control hsbSoZBr{QStringLiteral("hsbSoZBr")};
    vb::Control lblSoZBr{QStringLiteral("lblSoZBr")};
    vb::Control lblText{QStringLiteral("lblText")};
    vb::Control txtSoZei{QStringLiteral("txtSoZei")};
    vb::Control sevSoZ_OK{QStringLiteral("sevSoZ_OK")};
    vb::Control sevSoZ_Canc{QStringLiteral("sevSoZ_Canc")};

    // The colour indexes that have a button.
    static constexpr int Farben[] = {0, 9, 10, 11, 12, 13, 14, 15};
};

FrmSonderZ& frmSonderZ();

} // namespace kvl
