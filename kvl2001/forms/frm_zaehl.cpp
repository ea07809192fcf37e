/*
 * Builds the universal counter dialog with its default values and keeps its single instance. The
 * controls for the coupled accessory start hidden and OK starts disabled, so the code driving the
 * dialog has to reveal and enable them as entries are made. frmZaehl_Neu() brings all these
 * starting states back by replacing the whole form.
 */
#include "kvl2001/forms/frm_zaehl.h"

#include "kvl2001/forms/frm_kont.h"
#include "platform/window_frame.h"

#include <memory>

namespace kvl {

namespace {
// Limits the number of characters that can be typed, not the value.
void laenge(vb::Control& c, int n) { c.setExtra(MaxLength_Eigenschaft, n); }
} // namespace

FrmZaehl::FrmZaehl()
    : FormState(QStringLiteral("frmZaehl"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    setWidth(9180);
    setHeight(6420);
    setExtra(QStringLiteral("HelpContextID"), 56);

    // 1200 x 600 twips at 15 per pixel are the 80 x 40 pixels of the drawing surface.
    Flaeche.move(0, 0, 1200, 600);
    Flaeche.setBackColor(0xC0C0C0);

    sevMNr.move(1320, 180, 1000, 255);
    txbMNr.move(2400, 120, 660, 330);
    laenge(txbMNr, 4);
    txbMNr.setForeColor(0xFF0000);
    lblMBem[0].move(3180, 180, 1800, 255);

    sevMagD.move(5160, 180, 1300, 255);
    txbMagD.move(6480, 120, 600, 330);
    laenge(txbMagD, 4);
    // The field cannot be typed into. Its text and the scroll bar's position are set separately
    // here; neither is derived from the other.
    txbMagD.setExtra(QStringLiteral("Locked"), true);
    txbMagD.setText(QStringLiteral("110"));
    vsbMagD.move(7080, 120, 255, 330);
    vsbMagD.setMin(-100);
    vsbMagD.setMax(-1);
    vsbMagD.setValue(-2);
    lblMBem[1].move(7400, 180, 700, 255);
    lblMBem[2].move(5160, 480, 2900, 255);

    // The order follows the array index of txbZWert, so the middle field gets 99999 and the outer
    // two get 0.
    static const char* const start[] = {"0", "99999", "0"};
    for (int i = 0; i <= 2; ++i) {
        lblZWert[i].move(120, 840 + 420 * i, 1700, 255);
        txbZWert[i].move(1860, 780 + 420 * i, 900, 330);
        laenge(txbZWert[i], 6);
        txbZWert[i].setText(QString::fromLatin1(start[i]));
    }

    chkMagn[0].move(3000, 780, 3600, 300);
    txbZNr.move(6660, 780, 600, 330);
    laenge(txbZNr, 3);
    // This field, lblVert and chkVert have their places beside the first check box even while
    // hidden, so showing them needs no new layout.
    txbZNr.setVisible(false);
    lblVert.move(7380, 720, 1100, 480);
    lblVert.setVisible(false);
    chkVert.move(8520, 780, 300, 300);
    chkVert.setVisible(false);
    chkMagn[1].move(3000, 1200, 4200, 300);
    chkMagn[2].move(3000, 1620, 4200, 300);

    lblMBem[3].move(120, 2160, 1700, 255);
    lstGrSt.move(1860, 2100, 2400, 600);

    lblMBem[4].move(120, 2880, 8800, 255);
    lblMBem[5].move(120, 3600, 8800, 255);
    for (int i = 0; i <= 19; ++i) {
        // Two rows of ten: element 13 falls in row 1, column 3, at x = 120 + 1980 = 2100 and y =
        // 3900. Each row sits 300 below its heading, lblMBem[4] or lblMBem[5].
        const int zeile = i / 10;
        laenge(txbKNr[i], 4);
        txbKNr[i].move(120 + 660 * (i % 10), 3180 + 720 * zeile, 600, 330);
    }

    // The frame holds its three trigger rows whole; the description row
    // follows below it.
    fraSch.move(120, 4320, 6600, 1680);
    lblSNr.move(120, 240, 6300, 255);
    // Positions count from the frame's own corner. The third field ends at 1260 + 330 = 1590,
    // within the frame height of 1680; a fourth would not fit.
    for (int i = 1; i <= 3; ++i) {
        lblSArt[i].move(120, 240 + 360 * i, 4800, 255);
        txbSnr[i].move(5100, 180 + 360 * i, 660, 330);
        laenge(txbSnr[i], 4);
    }

    sevMBez.move(120, 6120, 1400, 255);
    txbMagBez.move(1560, 6060, 5160, 330);
    laenge(txbMagBez, 60);
    sevMOK.move(6960, 4440, 2000, 495);
    sevMOK.setCaption(QStringLiteral("&OK"));
    sevMOK.setEnabled(false);
    sevMCanc.move(6960, 5100, 2000, 495);
}

namespace {
std::unique_ptr<FrmZaehl>& zaehlInstanz()
{
    static std::unique_ptr<FrmZaehl> f = makeForm<FrmZaehl>();
    return f;
}
} // namespace

FrmZaehl& frmZaehl() { return *zaehlInstanz(); }
// The new form is built before the old one goes. A reference held from an earlier frmZaehl() call
// is no longer valid afterwards.
void frmZaehl_Neu() { zaehlInstanz() = makeForm<FrmZaehl>(); }

} // namespace kvl
