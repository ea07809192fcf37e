/*
 * Lays out the route dialog from top to bottom and keeps one replaceable instance of it. Two
 * frames share the area in the middle, one for a switch element and one for a shown route element,
 * and the constructor leaves only the first visible. Several controls also get a starting Tag,
 * which serves as state kept on the control itself.
 */
#include "kvl2001/forms/frm_fst.h"

#include "kvl2001/forms/frm_kont.h"
#include "platform/window_frame.h"

#include <memory>

namespace kvl {

namespace {
void ort(vb::Control& c, int l, int t, int w, int h) { c.move(l, t, w, h); }
} // namespace

FrmFSt::FrmFSt()
    : FormState(QStringLiteral("frmFSt"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    setWidth(8400);
    setHeight(5700);
    setExtra(QStringLiteral("HelpContextID"), 57);

    ort(lblLab[0], 120, 60, 8100, 300);
    lblLab[0].setFontBold(true);
    ort(txtFStNr, 120, 420, 700, 360);
    txtFStNr.setText(QStringLiteral("1"));
    // Tags are plain text: this one starts with a capital "True", others below with a small
    // "false", so a comparison must allow for the case.
    txtFStNr.setTag(QStringLiteral("True"));
    txtFStNr.setExtra(MaxLength_Eigenschaft, 4);
    ort(vsbFSTNr, 840, 420, 255, 360);
    vsbFSTNr.setMin(-256);
    vsbFSTNr.setMax(0);

    ort(lblLab[1], 1320, 420, 700, 255);
    // 720 twips are 48 pixels at 15 twips each, the size picFST[0] is created with; likewise 840 x
    // 480 below gives 56 x 32. Change both places together.
    ort(picFST[0], 2040, 360, 720, 720);
    picFST[0].setTag(QStringLiteral("0"));
    ort(lblPStart, 2820, 420, 1200, 255);
    ort(lblLab[2], 4200, 420, 700, 255);
    ort(picFST[1], 4920, 360, 720, 720);
    picFST[1].setTag(QStringLiteral("0"));
    ort(lblPEnd, 5700, 420, 1200, 255);

    ort(lblLab[6], 120, 1200, 3000, 255);
    ort(lblAnz, 3180, 1200, 600, 255);
    ort(lblLab[4], 120, 1560, 3000, 255);
    ort(txtSchNr, 3180, 1500, 600, 360);
    txtSchNr.setExtra(MaxLength_Eigenschaft, 3);
    txtSchNr.setExtra(Locked_Eigenschaft, true);
    ort(vsbSchNr, 3800, 1500, 255, 360);
    // The bar holds negated numbers from 0 to 99; the locked field beside it cannot be typed in,
    // so its text has to come from code.
    vsbSchNr.setMin(-99);
    vsbSchNr.setMax(0);
    vsbSchNr.setValue(-1);

    ort(Frame1[0], 120, 1980, 8160, 1800);
    ort(lblLab[7], 120, 120, 1200, 255);
    ort(txtMagNr, 1380, 60, 700, 360);
    txtMagNr.setExtra(Locked_Eigenschaft, true);
    ort(picFST[2], 2200, 60, 840, 480);
    picFST[2].setTag(QStringLiteral("false"));
    ort(lblPSym, 3120, 120, 1200, 255);
    ort(lblLab[3], 120, 600, 2000, 255);
    ort(lstStel, 120, 880, 3000, 840);
    lstStel.setTag(QStringLiteral("false"));
    ort(txtWZeit, 3300, 600, 600, 360);
    txtWZeit.setExtra(MaxLength_Eigenschaft, 4);
    ort(lblLab[5], 3960, 660, 4100, 255);
    ort(chkGrst_s, 3300, 1200, 4700, 300);
    chkGrst_s.setValue(1);

    ort(Frame1[1], 120, 1980, 8160, 1800);
    // It covers exactly the same rectangle as Frame1[0], so whoever shows one has to hide the
    // other.
    Frame1[1].setVisible(false);
    ort(picFST[3], 120, 120, 480, 480);
    picFST[3].setTag(QStringLiteral("false"));
    ort(lblPFweg, 720, 180, 1200, 255);
    ort(lblLab[9], 120, 720, 7800, 255);

    ort(lblLab[8], 120, 3900, 1500, 255);
    ort(txbBem, 1680, 3840, 6600, 360);
    txbBem.setExtra(MaxLength_Eigenschaft, 60);

    ort(sevFAcc, 120, 4320, 1800, 375);
    ort(sevFOK, 2040, 4320, 1800, 375);
    ort(sevFCanc, 3960, 4320, 1800, 375);
    ort(sevLoesch, 5880, 4320, 2400, 375);
    ort(lblBem, 120, 4800, 8160, 480);
    lblBem.setForeColor(0x0000C0);
}

namespace {
std::unique_ptr<FrmFSt>& fstInstanz()
{
    static std::unique_ptr<FrmFSt> f = makeForm<FrmFSt>();
    return f;
}
} // namespace

FrmFSt& frmFSt() { return *fstInstanz(); }
// Entries, Tags and previews of the old dialog go with it; pointers to its controls must not be
// kept across this call.
void frmFSt_Neu() { fstInstanz() = makeForm<FrmFSt>(); }

} // namespace kvl
