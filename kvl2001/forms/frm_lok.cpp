/*
 * Builds the loco dialog and owns its single instance. The constructor places the controls and
 * sets their fixed limits, using zeile for the seven setting rows, and leaves the window and the
 * function key area hidden. lokInstanz keeps the form, frmLok hands out a reference to it and
 * frmLok_Neu puts a fresh one in its place.
 */
#include "kvl2001/forms/frm_lok.h"

#include "kvl2001/forms/frm_kont.h"
#include "platform/window_frame.h"

#include <memory>

namespace kvl {

namespace {

// Places setting row i with its number box at height oben. The bar starts 30 higher and is 60
// taller than the box (375 against 315), so both share the same middle.
void zeile(FrmLok& f, int i, int oben)
{
    f.labLEinst[i].move(120, oben + 30, 3600, 255);
    f.txtLEinst[i].move(3780, oben, 600, 315);
    f.txtLEinst[i].setExtra(QStringLiteral("Locked"), true);
    f.vsbLEinst[i].move(4400, oben - 30, 255, 375);
    f.vsbLEinst[i].setExtra(QStringLiteral("SmallChange"), 1);
}

} // namespace

FrmLok::FrmLok()
    : FormState(QStringLiteral("frmLok"))
{
    vb::setWindowFrame(*this, vb::vbFixedSingle, false);
    setVisible(false);
    setWidth(9570);
    setHeight(8700);
    setExtra(QStringLiteral("HelpContextID"), 76);

    labLNr.move(120, 180, 1900, 255);
    txtLokNr.move(2040, 120, 660, 315);
    txtLokNr.setExtra(MaxLength_Eigenschaft, 4);
    vsbLokNr.move(2700, 90, 255, 375);
    labNrmax.move(3060, 180, 2400, 255);
    labLkurz.move(120, 600, 2700, 255);
    txtLokKBez.move(120, 870, 2700, 315);
    txtLokKBez.setExtra(MaxLength_Eigenschaft, 15);
    labLlang.move(3000, 600, 6300, 255);
    txtLokBez.move(3000, 870, 6300, 315);
    txtLokBez.setExtra(MaxLength_Eigenschaft, 80);

    for (int i = 0; i <= 6; ++i)
        zeile(*this, i, 1380 + 420 * i);
    // Step count: four positions, the highest on top.
    vsbLEinst[0].setMin(-3);
    // Bar values -3..0 stand for positions 3 to 0. The other setting bars get no limits here.
    vsbLEinst[0].setMax(0);
    // Replaces the step of 1 that zeile has just set, so this must stay after the loop.
    vsbLEinst[3].setExtra(QStringLiteral("SmallChange"), 55);

    fraStndGS.move(120, 4380, 4560, 1500);
    for (int i = 1; i <= 3; ++i) {
        // The index starts at 1, giving tops 300, 690 and 1080 inside the frame.
        const int oben = 300 + 390 * (i - 1);
        labStndGS[i].move(180, oben + 30, 1800, 255);
        txtStndGS[i].move(2100, oben, 600, 315);
        txtStndGS[i].setExtra(QStringLiteral("Locked"), true);
        vsbStndGS[i].move(2720, oben - 30, 255, 375);
        vsbStndGS[i].setExtra(QStringLiteral("SmallChange"), 1);
    }
    chkLokUeb[0].move(120, 6000, 4560, 255);
    chkLokUeb[1].move(120, 6300, 4560, 255);
    optFkt_ps[0].move(120, 6660, 4560, 255);
    optFkt_ps[1].move(120, 6960, 4560, 255);
    // The long text of the step-1 option takes the whole width.
    chkmitNothalt.move(120, 7320, 9240, 255);

    labBild.move(4920, 1380, 3300, 255);
    labFktNr.move(8280, 1380, 600, 255);
    labintBildNr.move(4920, 1650, 4440, 255);
    lbxFunkt.move(4920, 1950, 2400, 2160);
    // Minus one means that no list entry is selected.
    lbxFunkt.setValue(-1);
    sevfraFunkt.move(7440, 1950, 1920, 1860);
    for (int i = 1; i <= 16; ++i) {
        // Keys fill a grid of four by four, row by row: key 6 gives r = 1 and s = 1, so left 540
        // and top 630.
        const int r = (i - 1) / 4;
        const int s = (i - 1) % 4;
        picFunkt[i].move(90 + 450 * s, 240 + 390 * r, 390, 360);
    }
    // Without functions the icon list and the keys are hidden.
    for (vb::Control* c : {&lbxFunkt, &labFktNr, &labBild, &labintBildNr, &sevfraFunkt})
        c->setVisible(false);

    labLokBild.move(4920, 4260, 4440, 255);
    txtLDatei.move(4920, 4530, 4440, 315);
    sevLBild.move(4920, 4920, 1800, 375);
    imgLBild.move(4920, 5400, 4440, 1740);

    sevLok_OK.move(4920, 7800, 1800, 450);
    sevLok_Abr.move(7560, 7800, 1800, 450);
}

namespace {
std::unique_ptr<FrmLok>& lokInstanz()
{
    // Built on the first call and kept from then on. The owner is returned by reference so that
    // frmLok_Neu can replace the form in it.
    static std::unique_ptr<FrmLok> f = makeForm<FrmLok>();
    return f;
}
} // namespace

FrmLok& frmLok() { return *lokInstanz(); }
// The assignment destroys the previous form, so references taken earlier from frmLok() must not be
// used after this call.
void frmLok_Neu() { lokInstanz() = makeForm<FrmLok>(); }

} // namespace kvl
