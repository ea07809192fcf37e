/*
 * Sets up the track-diagram window as designed: places, colours, fonts, tags and picture names of
 * its controls, with nearly all of them hidden at first. Controls on the window itself are placed
 * in twips, those inside picGlBild in pixels, and a listener keeps the size of the diagram's
 * picture in step with its control. The list methods then group the controls by the surface they
 * lie on, as pointers to members that are valid only as long as the form lives.
 */
#include "kvl2001/forms/frm_abl.h"

#include "kvl2001/forms/button_pictures.h"

#include <algorithm>

namespace kvl {

FrmAbl::FrmAbl()
    : FormState(QStringLiteral("frmAbl"))
{
    // No border: the inner area is the whole window, placed by the main window.
    setFrame(0, 0);
    // The window sits at 0, 0, which beforeLoad() would otherwise take for a missing place and
    // centre.
    setStartsCentred(false);
    move(0, 0, DesignWidth, DesignHeight);
    setCaption(QStringLiteral("Test KVL2000"));
    setExtra(QStringLiteral("KeyPreview"), true);
    setBackColor(0xC00000);

    picLogo.move(320, 30, 10995, 7035);
    picLogo.setPicture(QStringLiteral("Logo"));
    picLogo.setVisible(false);

    for (vb::Control* l : {&lblStart1, &lblstart2}) {
        l->setFontName(QStringLiteral("MS Sans Serif"));
        l->setFontSize(9.75);
        l->setFontBold(true);
        l->setForeColor(0x0000FF);
        l->setBackColor(0xFFFF00);
        l->setExtra(QStringLiteral("BorderStyle"), 1);
        l->setExtra(QStringLiteral("Alignment"), 2); // centred
        l->setVisible(false);
    }
    // The second label starts 30 twips below the end of the first: 4320 + 450 + 30 = 4800.
    lblStart1.move(480, 4320, 7350, 450);
    lblstart2.move(480, 4800, 7350, 450);

    picGlBild.move(0, 0, DesignWidth, DesignHeight);
    picGlBild.setBackColor(0xC00000);
    picGlBild.setVisible(false);
    picGlBild.setExtra(QStringLiteral("ScaleMode"), QStringLiteral("Pixel"));
    picGlBild.setExtra(QStringLiteral("AutoRedraw"), true);
    // The font every label, sound number and counter of the diagram starts from.
    picGlBild.setFontName(QStringLiteral("Small Fonts"));
    picGlBild.setFontSize(6);
    picGlBild.setFontBold(true);
    // Converts the control's twips to pixels: 14655 x 10725 at 15 twips per pixel gives 977 x 715.
    // Neither factor may be zero, and changing one has no effect here until the next geometry
    // change.
    auto bildGroesse = [this] {
        picGlBild.resize(std::max(0, picGlBild.width() / twipsPerPixelX),
                         std::max(0, picGlBild.height() / twipsPerPixelY));
    };
    // Needed once by hand, because the move above came before the listener was in place.
    bildGroesse();
    picGlBild.listen([bildGroesse](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Geometry)
            bildGroesse();
    });

    lblHinweis.setVisible(false);
    lblHinweis.setForeColor(0xFF0000);
    lblHinweis.setBackColor(0xE1FFFF);
    lblHinweis.setExtra(QStringLiteral("AutoSize"), true);
    lblHinweis.setExtra(QStringLiteral("BorderStyle"), 1);
    lblHinweis.setExtra(QStringLiteral("Alignment"), 2);
    lblHinweis.move(10, 10, 120, 18);
    sevToolTip.setVisible(false);
    sevToolTip.move(10, 10, 120, 18);
    sevToolTip.setBackColor(0xE1FFFF);
    imgLokBildKo.setVisible(false);
    imgLokBildKo.move(0, 0, 80, 24);
    imgLokBildTT.setVisible(false);
    imgLokBildTT.move(0, 0, 80, 24);
    picGrMove.setVisible(false);
    picGrMove.move(0, 0, 16, 16);
    picSonderf.setVisible(false);
    // 4425 x 2400 twips: keys in four rows of four under the address.
    picSonderf.move(0, 0, 295, 160);
    picSonderf.setBackColor(0xC0C0C0);
    lblFnr.move(4, 20, 56, 16);
    txtFAdr.move(62, 18, 48, 20);
    // Places the keys row by row, four to a row: key 1 at 4, 42, key 6 at 76, 66 and key 16 at
    // 220, 114. The last row ends at 136, just above the label and sevWeiter. Each picAusl lies 2
    // pixels inside its frame.
    for (int n = 1; n <= 16; ++n) {
        const int x = 4 + ((n - 1) % 4) * 72, y = 42 + ((n - 1) / 4) * 24;
        sevfraAusl[n].move(x, y, 70, 22);
        sevfraAusl[n].setBackColor(0xD8E9EC);
        picAusl[n].move(x + 2, y + 2, 66, 18);
        picAusl[n].setTag(QStringLiteral("0"));
    }
    lblAusl.move(4, 140, 200, 16);
    sevWeiter.move(210, 137, 80, 20);
    picGrMove.setTag(QStringLiteral("picGrMove"));
    picGrMove.setPicture(QStringLiteral("picGrMove"));
    // All five carry the same tag, so only the index tells them apart; number 0 has a colour of
    // its own.
    for (int i = 0; i <= 4; ++i) {
        picZ_Ecke[i].setVisible(false);
        picZ_Ecke[i].move(0, 0, 5, 5);
        picZ_Ecke[i].setTag(QStringLiteral("picZ_Ecke"));
        picZ_Ecke[i].setDragMode(vb::vbAutomatic);
        picZ_Ecke[i].setBackColor(i == 0 ? 0x0000FF : 0xFF0000);
    }
    lblUeberschr.move(0, 0, 295, 16);
    picFplMsg.setVisible(false);
    picFplMsg.move(0, 0, 250, 120);
    picFplMsg.setExtra(QStringLiteral("ScaleMode"), QStringLiteral("Pixel"));
    lblTitel.move(0, 0, 250, 18);
    lblFplMsg.move(8, 24, 234, 48);
    lblFplMsg.setCaption(QStringLiteral("A C H T U N G"));
    // Centred in the 250 pixel wide panel: (250 - 90) / 2 = 80.
    sevFplMsg.move(80, 80, 90, 28);
    sevFplMsg.setCaption(QStringLiteral("&OK"));
    sevFplMsg.setTag(QStringLiteral("0"));

    // Pairs each hidden image with its face name from the shared picture table, so the loop can
    // treat all of them alike.
    struct Face { vb::Control* image; QLatin1String picture; };
    for (Face f : {Face{&imgF1_F16_off, Bild::F1_F16_off}, Face{&imgFpl_off, Bild::Fpl_off},
                   Face{&imgZeiOK_on, Bild::ZeiOK_on}, Face{&imgZeiOK_off, Bild::ZeiOK_off},
                   Face{&imgAuftragLoeD_off, Bild::AuftragLoe_D_off},
                   Face{&imgAuftragLoeD_on, Bild::AuftragLoe_D_on},
                   Face{&imgAuftragLoeE_off, Bild::AuftragLoe_E_off},
                   Face{&imgAuftragLoeE_on, Bild::AuftragLoe_E_on},
                   Face{&imgUmschaltD_v, Bild::Umschalt_D_v}, Face{&imgUmschaltD_r, Bild::Umschalt_D_r},
                   Face{&imgUmschaltE_v, Bild::Umschalt_E_v}, Face{&imgUmschaltE_r, Bild::Umschalt_E_r},
                   Face{&imgLicht_on, Bild::Licht_on}, Face{&imgLicht_off, Bild::Licht_off},
                   Face{&imgStop_on, Bild::Stop_on}, Face{&imgStop_off, Bild::Stop_off},
                   Face{&imgGRST_on, Bild::GRST_on}, Face{&imgGRST_off, Bild::GRST_off}}) {
        f.image->setPicture(f.picture);
        f.image->setVisible(false);
        f.image->move(0, 0, 420, 420);
    }
    // 23 x 23 pixels.
    for (int i = 0; i <= 11; ++i)
        for (bool gewaehlt : {true, false}) {
            // The flag picks both the array and the face: page 3 chosen is imgAnz_on[3] with
            // Bild::Anz(3, true).
            vb::Control& bild = (gewaehlt ? imgAnz_on : imgAnz_off)[i];
            bild.setPicture(Bild::Anz(i, gewaehlt));
            bild.setVisible(false);
            bild.move(0, 0, 345, 345);
        }
    // The numbered keys' active look: 50 + the key number.
    for (int i = 51; i <= 66; ++i)
        sevFunktZ.load(i);
    // Each element's own name serves as its picture name. The loop asks for the indexes because
    // sevFunktZ has a gap between 16 and 51.
    for (vb::ControlArray* bilder : {&sevFunkt, &sevFunktZ})
        for (int i : bilder->indexes()) {
            (*bilder)[i].setPicture((*bilder)[i].name());
            (*bilder)[i].setVisible(false);
        }
}

std::vector<vb::Control*> FrmAbl::windowControls()
{
    return {&picLogo, &lblStart1, &lblstart2, &picGlBild};
}

// The two panels appear here only as containers; what lies inside them comes from
// sonderfControls() and fplMsgControls(), with places relative to the panel.
std::vector<vb::Control*> FrmAbl::pictureControls()
{
    std::vector<vb::Control*> out{&lblHinweis, &sevToolTip, &imgLokBildKo, &imgLokBildTT,
                                  &picGrMove, &picSonderf, &picFplMsg};
    for (int i : picZ_Ecke.indexes())
        out.push_back(&picZ_Ecke[i]);
    return out;
}

std::vector<vb::Control*> FrmAbl::fplMsgControls()
{
    return {&lblTitel, &lblFplMsg, &sevFplMsg};
}

// Lists all sixteen frames before the keys that lie over them, then the label and the button at
// the foot of the panel.
std::vector<vb::Control*> FrmAbl::sonderfControls()
{
    std::vector<vb::Control*> out{&lblUeberschr, &lblFnr, &txtFAdr};
    for (int n = 1; n <= 16; ++n)
        out.push_back(&sevfraAusl[n]);
    for (int n = 1; n <= 16; ++n)
        out.push_back(&picAusl[n]);
    out.push_back(&lblAusl);
    out.push_back(&sevWeiter);
    return out;
}

// Gives the 18 single faces followed by the 24 page faces. The stores sevFunkt and sevFunktZ are
// hidden as well but are not part of this list.
std::vector<vb::Control*> FrmAbl::hiddenImages()
{
    std::vector<vb::Control*> out{&imgF1_F16_off, &imgFpl_off, &imgZeiOK_on, &imgZeiOK_off,
            &imgAuftragLoeD_off, &imgAuftragLoeD_on, &imgAuftragLoeE_off, &imgAuftragLoeE_on,
            &imgUmschaltD_v, &imgUmschaltD_r, &imgUmschaltE_v, &imgUmschaltE_r,
            &imgLicht_on, &imgLicht_off, &imgStop_on, &imgStop_off, &imgGRST_on, &imgGRST_off};
    for (vb::ControlArray* seiten : {&imgAnz_on, &imgAnz_off})
        for (int i : seiten->indexes())
            out.push_back(&(*seiten)[i]);
    return out;
}

} // namespace kvl
