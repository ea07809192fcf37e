/*
 * Builds the accessory dialog and owns its single instance. The constructor places the controls in
 * their basic state: a second number row, several extra fields and two of the type options are
 * hidden until other code shows them. magnInstanz creates the form on first use, frmMagn returns
 * it and frmMagn_Neu replaces it.
 */
#include "kvl2001/forms/frm_magn.h"

#include "kvl2001/forms/frm_kont.h"
#include "platform/window_frame.h"

#include <memory>

namespace kvl {

namespace {
// Limits a box by characters, not by value: 4 lets numbers up to 9999 be typed.
void laenge(vb::Control& c, int n) { c.setExtra(MaxLength_Eigenschaft, n); }
} // namespace

FrmMagn::FrmMagn()
    : FormState(QStringLiteral("frmMagn"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    setWidth(6735);
    setHeight(8310);
    setExtra(QStringLiteral("HelpContextID"), 53);

    Pic1.move(240, 120, 540, 540);
    Pic1.setBackColor(0xFFFFFF);
    slbMNr[0].move(780, 120, 1305, 360);
    slbMNr[1].move(780, 720, 1305, 360);
    // The second number row consists of slbMNr[1], txbMNr[1] and lblMBem[1]. They are hidden one
    // by one, so they also have to be shown together.
    slbMNr[1].setVisible(false);
    for (int i = 0; i <= 1; ++i) {
        txbMNr[i].move(2160, i == 0 ? 120 : 720, 615, 360);
        laenge(txbMNr[i], 4);
        // Blue, since the low byte is red and the high one blue.
        txbMNr[i].setForeColor(0xFF0000);
        txbMNr[i].setFontBold(true);
    }
    txbMNr[0].setTag(QStringLiteral("False"));
    txbMNr[1].setTag(QStringLiteral("True"));
    txbMNr[1].setVisible(false);
    lblMBem[0].move(900, 480, 2000, 240);
    lblMBem[1].move(900, 1080, 2000, 240);
    lblMBem[1].setVisible(false);
    lblME.move(2850, 165, 300, 300);
    lblME.setVisible(false);
    slbMagD.move(3330, 120, 1500, 360);
    txbMagD.move(4875, 120, 615, 360);
    laenge(txbMagD, 4);
    txbMagD.setExtra(QStringLiteral("Locked"), true);
    vsbMagD.move(5520, 120, 255, 360);
    // The bar holds the negated number, -100..-1 for 1..100, and starts at 2. The box beside it is
    // locked against typing.
    vsbMagD.setMin(-100);
    vsbMagD.setMax(-1);
    vsbMagD.setValue(-2);
    lblMBem[2].move(3390, 480, 2400, 240);
    lblMBem[3].move(5850, 195, 700, 240);

    lblTyp.move(285, 1275, 4000, 240);
    for (int i = 0; i <= 4; ++i) {
        optMagTyp[i].move(240, 1515 + 240 * i, i == 4 ? 3600 : 4600, 240);
    }
    // The checked option is itself hidden, so the dialog starts with a choice that the user does
    // not see.
    optMagTyp[0].setChecked(true);
    optMagTyp[0].setVisible(false);
    optMagTyp[4].setVisible(false);
    // Takes the strip from 1875 to 2475, where options 1 to 3 also lie, so the text and those
    // options cannot be read at the same time.
    lblRichtw.move(270, 1875, 4800, 600);
    lblRichtw.setVisible(false);
    lblMBem[6].move(240, 2805, 3000, 240);
    lstGrSt.move(240, 3030, 4215, 645);
    lstGrSt.setTag(QStringLiteral("False"));

    chkMagn[0].move(240, 3840, 4100, 240);
    txbZNr.move(4440, 3780, 615, 330);
    laenge(txbZNr, 3);
    txbZNr.setVisible(false);
    lblVert.move(5160, 3810, 1100, 480);
    lblVert.setVisible(false);
    chkVert.move(6345, 3885, 240, 240);
    chkVert.setVisible(false);
    chkMagn[1].move(240, 4080, 4100, 240);
    chkMagn[2].move(240, 4320, 4100, 240);

    lblMBem[4].move(240, 4800, 6300, 240);
    lblMBem[5].move(240, 5640, 6300, 240);
    for (int i = 0; i <= 19; ++i) {
        // Two rows of ten: box 13 stands in column 3 of the lower row, at left 240 + 480 * 3 =
        // 1680 and top 5880.
        txbKNr[i].move(240 + 480 * (i % 10), i < 10 ? 5040 : 5880, 450, 330);
        laenge(txbKNr[i], 4);
    }
    fraSch.move(150, 6360, 6420, 750);
    // Counts from 1, so k - 1 gives the column: k = 3 puts the label at left 3240 and its box at
    // 4020 within the frame.
    for (int k = 1; k <= 4; ++k) {
        lblSArt[k].move(120 + 1560 * (k - 1), 300, 800, 240);
        txbSnr[k].move(900 + 1560 * (k - 1), 240, 600, 330);
        laenge(txbSnr[k], 4);
    }
    lblSArt[4].setCaption(QStringLiteral("orange:"));
    txbRiWLNr.move(5250, 7050, 615, 360);
    txbRiWLNr.setVisible(false);
    slbMBez.move(240, 7530, 3000, 240);
    txbMagBez.move(240, 7920, 4905, 285);
    sevMCanc.move(5250, 7275, 1350, 390);
    sevMOK.move(5250, 7860, 1350, 390);
    // The ampersand makes O the access key and is not displayed.
    sevMOK.setCaption(QStringLiteral("&OK"));
}

namespace {
std::unique_ptr<FrmMagn>& magnInstanz()
{
    static std::unique_ptr<FrmMagn> f = makeForm<FrmMagn>();
    return f;
}
} // namespace

FrmMagn& frmMagn() { return *magnInstanz(); }
// The new form is complete before the old one is destroyed; references from earlier frmMagn()
// calls are invalid afterwards.
void frmMagn_Neu() { magnInstanz() = makeForm<FrmMagn>(); }

} // namespace kvl
