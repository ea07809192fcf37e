#pragma once
// The track-diagram window: the MDI child of the main window. It carries the
// start logo and the two wait labels, the diagram picture picGlBild (pixels,
// keeps what is drawn) with the controls inside it, and hidden images whose
// faces other windows copy.

#include "kvl2001/forms/form_state.h"
#include "platform/picture_box.h"

namespace kvl {

class FrmAbl : public FormState {
public:
    FrmAbl();

    static constexpr int DesignWidth = 14655;
    static constexpr int DesignHeight = 10725;

    vb::Control picLogo{QStringLiteral("picLogo")};
    vb::Control lblStart1{QStringLiteral("lblStart1")};
    vb::Control lblstart2{QStringLiteral("lblstart2")};

    // The diagram picture: placed in twips, drawn in pixels. Its picture
    // follows its size (twips per pixel as set by the program).
    vb::PictureBox picGlBild{QStringLiteral("picGlBild")};
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;
    // Inside picGlBild (pixels).
    vb::Control lblHinweis{QStringLiteral("lblHinweis")};
    vb::Control sevToolTip{QStringLiteral("sevToolTip")};
    vb::Control imgLokBildKo{QStringLiteral("imgLokBildKo")};
    vb::Control imgLokBildTT{QStringLiteral("imgLokBildTT")};
    vb::Control picGrMove{QStringLiteral("picGrMove")};
    vb::Control picSonderf{QStringLiteral("picSonderf")};
    // The loco function panel inside picSonderf: the loco's address, the key
    // frames and keys F1 to F16 (Tag "1" on, "0" off) and the label.
    vb::Control txtFAdr{QStringLiteral("txtFAdr")};
    vb::ControlArray sevfraAusl{QStringLiteral("sevfraAusl"), 1, 16};
    vb::ControlArray picAusl{QStringLiteral("picAusl"), 1, 16};
    vb::Control lblAusl{QStringLiteral("lblAusl")};
    vb::Control lblFnr{QStringLiteral("lblFnr")};
    vb::Control sevWeiter{QStringLiteral("sevWeiter")};
    vb::ControlArray picZ_Ecke{QStringLiteral("picZ_Ecke"), 0, 4};
    // Title of the loco function panel (inside picSonderf).
    vb::Control lblUeberschr{QStringLiteral("lblUeberschr")};
    // The schedule message panel (inside picGlBild, pixels) and its title,
    // text and acknowledge button.
    vb::Control picFplMsg{QStringLiteral("picFplMsg")};
    vb::Control lblTitel{QStringLiteral("lblTitel")};
    vb::Control lblFplMsg{QStringLiteral("lblFplMsg")};
    vb::Control sevFplMsg{QStringLiteral("sevFplMsg")};

    // Hidden button faces.
    vb::Control imgF1_F16_off{QStringLiteral("imgF1_F16_off")};
    vb::Control imgFpl_off{QStringLiteral("imgFpl_off")};
    vb::Control imgZeiOK_on{QStringLiteral("imgZeiOK_on")};
    vb::Control imgZeiOK_off{QStringLiteral("imgZeiOK_off")};
    vb::Control imgAuftragLoeD_off{QStringLiteral("imgAuftragLoeD_off")};
    vb::Control imgAuftragLoeD_on{QStringLiteral("imgAuftragLoeD_on")};
    vb::Control imgAuftragLoeE_off{QStringLiteral("imgAuftragLoeE_off")};
    vb::Control imgAuftragLoeE_on{QStringLiteral("imgAuftragLoeE_on")};
    vb::Control imgUmschaltD_v{QStringLiteral("imgUmschaltD_v")};
    vb::Control imgUmschaltD_r{QStringLiteral("imgUmschaltD_r")};
    vb::Control imgUmschaltE_v{QStringLiteral("imgUmschaltE_v")};
    vb::Control imgUmschaltE_r{QStringLiteral("imgUmschaltE_r")};
    vb::Control imgLicht_on{QStringLiteral("imgLicht_on")};
    vb::Control imgLicht_off{QStringLiteral("imgLicht_off")};
    vb::Control imgStop_on{QStringLiteral("imgStop_on")};
    vb::Control imgStop_off{QStringLiteral("imgStop_off")};
    vb::Control imgGRST_on{QStringLiteral("imgGRST_on")};
    vb::Control imgGRST_off{QStringLiteral("imgGRST_off")};
    // The page faces of the data view and the print window, chosen and not.
    vb::ControlArray imgAnz_on{QStringLiteral("imgAnz_on"), 0, 11};
    vb::ControlArray imgAnz_off{QStringLiteral("imgAnz_off"), 0, 11};
    // Hidden picture stores of the function panel: the function icons and
    // the function keys, copied by the editors as well.
    vb::ControlArray sevFunkt{QStringLiteral("sevFunkt"), 0, 40};
    vb::ControlArray sevFunktZ{QStringLiteral("sevFunktZ"), 1, 16};

    // Controls with a place on the window itself (twips) and inside the
    // diagram picture (pixels).
    std::vector<vb::Control*> windowControls();
    std::vector<vb::Control*> pictureControls();
    std::vector<vb::Control*> hiddenImages();
    // The controls inside the message panel, and inside the function panel.
    std::vector<vb::Control*> fplMsgControls();
    std::vector<vb::Control*> sonderfControls();

    // The window's paint event, wired by its handler module.
    std::function<void()> onPaint;
};

FrmAbl& frmAbl();

} // namespace kvl
