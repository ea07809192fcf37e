/*
 * Builds the settings form hidden and hands out its current instance. The constructor places five
 * frames, then fills them through two helpers: box styles a text field and scroll sets up the bar
 * beside it, the two sharing an index, as txbWINI[15] and vsbWINI[15] do. frmEinst creates the
 * form on first use and returns the same one until frmEinst_Neu puts a new one in its place.
 */
#include "kvl2001/forms/frm_einst.h"

#include "kvl2001/forms/frm_kont.h"
#include "platform/window_frame.h"

#include <memory>

namespace kvl {

namespace {

// Callers pass a top 30 twips above that of the field: the bar is 60 taller than the 315 of box,
// so both share one centre line. The value is set last, once its range is in place.
void scroll(vb::Control& c, int l, int t, int min, int max, int wert)
{
    c.move(l, t, 255, 375);
    c.setMin(min);
    c.setMax(max);
    c.setValue(wert);
}

// Decides whether a field can be typed in. A positive laenge limits the typing to that many
// characters; the default 0 locks the field, leaving its text to code. txbWINI[13] gets 4 and a
// bar too, so it allows both ways of entry.
void box(vb::Control& c, int l, int t, int w, int laenge = 0)
{
    c.move(l, t, w, 315);
    c.setForeColor(0xC00000);
    c.setFontBold(true);
    if (laenge > 0)
        c.setExtra(MaxLength_Eigenschaft, laenge);
    else
        c.setExtra(QStringLiteral("Locked"), true);
}

} // namespace

FrmEinst::FrmEinst()
    : FormState(QStringLiteral("frmEinst"))
{
    vb::setWindowFrame(*this, vb::vbFixedSingle, false);
    setWidth(10620);
    setHeight(9630);
    setBackColor(0xD8E9EC);
    setExtra(QStringLiteral("HelpContextID"), 38);
    setVisible(false);

    // Positions inside the frames are relative to their frame: each of the five has a control at
    // 120, 300. The two buttons at the end use form coordinates, right of frame 4.
    Frame[1].move(120, 60, 10380, 2220);
    Frame[2].move(120, 2340, 6600, 2640);
    Frame[5].move(6840, 2340, 3660, 2640);
    Frame[3].move(120, 5040, 10380, 2280);
    Frame[4].move(120, 7380, 7440, 1740);
    for (int i : {1, 2, 3, 4, 5})
        Frame[i].setForeColor(0xFF0000);

    // Frame 1: the diagram and the accessories.
    lblTINI[0].move(120, 300, 3600, 285);
    box(txbWINI[0], 3780, 270, 600, 3);
    lblBS[0].move(4500, 300, 3600, 285);
    lblTINI[1].move(120, 660, 3600, 285);
    box(txbWINI[1], 3780, 630, 600, 3);
    lblBS[1].move(4500, 660, 3600, 285);
    lblTINI[14].move(120, 1020, 3600, 285);
    box(txbWINI[14], 3780, 990, 700, 4);
    lblTINI[17].move(4620, 1020, 2600, 285);
    box(txbWINI[17], 7260, 990, 700, 4);
    lblTINI[18].move(8040, 1020, 480, 285);
    box(txbWINI[18], 8580, 990, 700, 4);
    lblTINI[15].move(120, 1380, 3600, 285);
    box(txbWINI[15], 3780, 1350, 700);
    scroll(vsbWINI[15], 4500, 1320, -18, 0, -2);
    chkini[1].move(120, 1800, 4200, 285);
    chkini[0].move(5160, 1800, 4200, 285);

    // Frame 2: the command station.
    lblTINI[2].move(120, 300, 4000, 285);
    box(txbWINI[2], 120, 600, 5700);
    scroll(vsbWINI[2], 5880, 570, -11, -1, -1);
    lblTINI[3].move(120, 1020, 2800, 285);
    box(txbWINI[3], 3000, 990, 1200);
    scroll(vsbWINI[3], 4260, 960, -99, 0, 0);
    lblBS[3].move(120, 1440, 2800, 285);
    box(txbWINI[16], 3000, 1410, 1200);
    txbWINI[16].setText(QStringLiteral("2.400"));
    // Both ends of the range are -1, so this bar has a single position and cannot step away from
    // the text set above.
    scroll(vsbWINI[16], 4260, 1380, -1, -1, -1);
    lblTINI[4].move(120, 1860, 2800, 285);
    box(txbWINI[4], 3000, 1830, 600);
    scroll(vsbWINI[4], 3660, 1800, -10, -1, -5);
    lblBS[4].move(4020, 1860, 1800, 285);
    chkini[6].move(120, 2220, 6300, 285);
    // Keeps its place in the layout but starts hidden.
    chkini[6].setVisible(false);

    // Frame 5: the traces.
    chkTest[0].move(120, 300, 3300, 285);
    chkTest[1].move(120, 660, 3300, 285);
    chkTest[2].move(120, 1020, 3300, 285);
    lblTFNr.move(120, 1440, 1200, 285);
    box(txbTFNr, 1380, 1410, 600);
    txbTFNr.setText(QStringLiteral("A"));
    scroll(vsbTFNr, 2040, 1380, -9, 0, 0);
    for (vb::Control* c : {&lblTFNr, &txbTFNr, &vsbTFNr})
        c->setVisible(false);

    // Frame 3: the control mode and the schedules.
    optINI[0].move(120, 300, 3000, 285);
    optINI[1].move(3300, 300, 3000, 285);
    chkini[5].move(6600, 300, 3600, 285);
    lblTINI[13].move(120, 700, 3600, 285);
    box(txbWINI[13], 3780, 670, 700, 4);
    // The range reaches -9999, which without its sign just fits the field's four characters.
    scroll(vsbWINI[13], 4500, 640, -9999, 0, -1);
    lblTINI[5].move(5160, 700, 3000, 285);
    box(txbWINI[5], 8280, 670, 500);
    scroll(vsbWINI[5], 8840, 640, -9, -1, -1);
    lblTINI[6].move(120, 1080, 3600, 285);
    box(txbWINI[6], 3780, 1050, 700, 4);
    lblTINI[9].move(5160, 1080, 3000, 285);
    box(txbWINI[9], 8280, 1050, 600, 3);
    chkini[2].move(120, 1470, 2400, 285);
    box(txbWINI[11], 2580, 1440, 7600);
    chkini[3].move(120, 1830, 2400, 285);
    box(txbWINI[12], 2580, 1800, 7600);
    // Hides single controls, not the frame, so a label, its field and its bar must be switched
    // together. The two option buttons and the row of index 13 stay visible.
    for (vb::Control* c : {&lblTINI[5], &lblTINI[6], &lblTINI[9], &vsbWINI[5], &txbWINI[5], &txbWINI[6], &txbWINI[9],
                           &txbWINI[11], &txbWINI[12], &chkini[2], &chkini[3], &chkini[5]})
        c->setVisible(false);

    // Frame 4: the contacts and the polling.
    lblTINI[7].move(120, 300, 2400, 285);
    box(txbWINI[7], 2580, 270, 3000);
    scroll(vsbWINI[7], 5640, 240, -3, 0, 0);
    lblTINI[8].move(120, 660, 2400, 285);
    box(txbWINI[8], 2580, 630, 700, 4);
    lblKBem.move(3360, 600, 3960, 420);
    lblKBem.setForeColor(0x0000FF);
    lblKBem.setVisible(false);
    chkini[4].move(120, 1020, 3300, 285);
    chkini[4].setChecked(true);
    lblTINI[10].move(120, 1380, 2400, 285);
    box(txbWINI[10], 2580, 1350, 3000);
    scroll(vsbWINI[10], 5640, 1320, -19, 0, -3);

    sevEOK.move(7800, 7800, 1260, 420);
    sevECanc.move(9240, 7800, 1260, 420);
}

namespace {
// The form is built on the first call, not at program start. Returning the pointer by reference
// lets frmEinst_Neu replace what it holds.
std::unique_ptr<FrmEinst>& instanz()
{
    static std::unique_ptr<FrmEinst> f = makeForm<FrmEinst>();
    return f;
}
} // namespace

FrmEinst& frmEinst() { return *instanz(); }
// The new form is complete before the old one is destroyed. References taken from frmEinst()
// earlier dangle afterwards, so fetch the form again. The values held until OK, such as PfadFpl,
// return to their defaults too.
void frmEinst_Neu() { instanz() = makeForm<FrmEinst>(); }

} // namespace kvl
