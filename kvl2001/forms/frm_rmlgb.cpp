/*
 * Builds the DIP-switch window with all eight switches off and keeps its single instance. The
 * state lives in the controls: each switch carries its position as a tag, and the block around
 * them carries the busy mark. frmRMLGB() hands out the same form until frmRMLGB_Neu() replaces it.
 */
#include "kvl2001/forms/frm_rmlgb.h"

#include "platform/window_frame.h"

#include <memory>

namespace kvl {

FrmRMLGB::FrmRMLGB()
    : FormState(QStringLiteral("frmRMLGB"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, true);
    setWidth(9000);
    setHeight(6900);
    setVisible(false);
    lblBem.move(120, 120, 8760, 480);
    fraTyp.move(120, 660, 3600, 900);
    lblHinw4.move(120, 300, 3360, 540);
    lblHinw3.move(120, 300, 3360, 540);
    lblHinw3.setVisible(false);
    picDIPbild.move(3840, 660, 2700, 1200);
    picDIPbild.setBackColor(0x0000FF);
    picDIPbild.setTag(QStringLiteral("0"));
    piBild.move(60, 30, 2580, 240);
    for (int k = 1; k <= 8; ++k) {
        picDIP[k].move(60 + (k - 1) * 320, 300, 300, 600);
        // Picture and tag describe the same switch position and have to change together.
        picDIP[k].setPicture(DIP_Bild_Aus);
        picDIP[k].setTag(QStringLiteral("1"));
    }
    picZif.move(60, 930, 2580, 240);
    lblHinw1.move(6660, 660, 2220, 540);
    lblHinw2.move(6660, 1260, 2220, 540);
    lblHinw5.move(120, 1980, 8760, 285);
    sevAdr[0].move(120, 2400, 2400, 285);
    txbAdr[0].move(2580, 2370, 600, 315);
    vscAdr.move(3240, 2280, 255, 480);
    // Steps of 4 from -1 end exactly on -253, which gives 64 positions: -1, -5, -9 and so on.
    // Negated, they run from 1 to 253.
    vscAdr.setMin(-253);
    vscAdr.setMax(-1);
    vscAdr.setValue(-1);
    vscAdr.setExtra(QStringLiteral("SmallChange"), 4);
    vscAdr.setExtra(QStringLiteral("LargeChange"), 4);
    sevAdr[1].move(3600, 2400, 900, 285);
    txbAdr[1].move(4560, 2370, 600, 315);
    for (vb::Control* c : {&txbAdr[0], &txbAdr[1]})
        c->setExtra(QStringLiteral("Locked"), true);
    lblHinw6.move(5280, 2400, 3000, 285);
    Picture1.move(120, 2880, 2400, 1200);
    Picture1.setPicture(QStringLiteral("LGB_Etikett"));
    lblHinw7.move(120, 4140, 2400, 285);
    sevHinw3.move(2700, 3000, 6000, 285);
    for (int i = 1; i <= 8; ++i) {
        sevKNr[i].move(2700 + (i - 1) * 740, 3420, 680, 315);
        sevKNr[i].setExtra(QStringLiteral("Locked"), true);
    }
    sevHinweis.move(120, 4620, 8760, 480);
    sevHinweis.setForeColor(0xFF0000);
    sevOK.move(7500, 5400, 1260, 420);
}

namespace {
std::unique_ptr<FrmRMLGB>& instanz()
{
    static std::unique_ptr<FrmRMLGB> f = makeForm<FrmRMLGB>();
    return f;
}
} // namespace

FrmRMLGB& frmRMLGB() { return *instanz(); }
// The new form is complete before the old one is destroyed. References taken from frmRMLGB()
// earlier are then dangling, so fetch the form again after this call.
void frmRMLGB_Neu() { instanz() = makeForm<FrmRMLGB>(); }

} // namespace kvl
