/*
 * Builds the train-tracking dialog and owns its single instance. The constructor places the
 * contact fields, the accessory frame, the six condition fields and the two selectors, and starts
 * both selectors at number 1. lokVInstanz holds the form, frmLokV gives access to it and
 * frmLokV_Neu swaps in a fresh one.
 */
#include "kvl2001/forms/frm_lokv.h"

#include "kvl2001/forms/frm_kont.h"
#include "platform/window_frame.h"

#include <memory>

namespace kvl {

namespace {
// Argument order is left, top, width, height, in twips.
void ort(vb::Control& c, int l, int t, int w, int h) { c.move(l, t, w, h); }
} // namespace

FrmLokV::FrmLokV()
    : FormState(QStringLiteral("frmLokV"))
{
    vb::setWindowFrame(*this, vb::vbFixedSingle, false);
    setWidth(9000);
    setHeight(6300);
    setExtra(QStringLiteral("HelpContextID"), 41);

    ort(lblKon[0], 120, 120, 2200, 255);
    ort(txtZNr, 2400, 60, 600, 360);
    txtZNr.setExtra(MaxLength_Eigenschaft, 4);
    txtZNr.setTag(QStringLiteral("True"));
    ort(picBild[0], 3120, 30, 480, 480);
    ort(lblKon[1], 120, 600, 2200, 255);
    ort(txtStNr, 2400, 540, 600, 360);
    txtStNr.setExtra(MaxLength_Eigenschaft, 4);
    ort(picBild[1], 3120, 510, 480, 480);

    ort(sevfraMagn, 4200, 0, 4680, 2400);
    ort(slbMag, 120, 300, 2400, 255);
    ort(txtMagNr, 2640, 240, 600, 360);
    txtMagNr.setExtra(MaxLength_Eigenschaft, 4);
    ort(picBild[2], 3480, 240, 360, 360);
    ort(lblWunsch, 120, 720, 4400, 255);
    ort(lstBed, 120, 1000, 4400, 1300);

    ort(sevfraBed, 120, 2520, 8760, 2040);
    // Two columns, filled row by row: condition 4 gives spalte 1 and zeile 1, so its number stands
    // at left 4500, top 900 within the frame. The loop leaves out lblBed[0], which labels the
    // selector further down.
    for (int j = 1; j <= 6; ++j) {
        const int spalte = (j - 1) % 2;
        const int zeile = (j - 1) / 2;
        ort(labBnr[j], 120 + 4380 * spalte, 300 + 600 * zeile, 300, 255);
        ort(lblBed[j], 420 + 4380 * spalte, 300 + 600 * zeile, 3600, 255);
        lblBed[j].setBackColor(0xFFFFFF);
        lblBed[j].setExtra(QStringLiteral("BorderStyle"), 1);
        labBnr[j].setCaption(QString::number(j) + QStringLiteral("."));
    }
    // Five links join six conditions. An odd j stands to the right of condition j in the same row,
    // an even j half a row lower at the left: j = 3 gives 4050, 900 and j = 2 gives 420, 600.
    for (int j = 1; j <= 5; ++j) {
        const int spalte = (j - 1) % 2;
        // "UND" stands between the two conditions of a row, clear of the
        // right one's number, and below a row before the next.
        ort(lblUND[j], spalte == 0 ? 4050 : 420, spalte == 0 ? 300 + 600 * ((j - 1) / 2) : 600 + 600 * ((j - 1) / 2),
            spalte == 0 ? 450 : 600, 255);
    }

    ort(lblBed[0], 120, 1200, 1400, 255);
    ort(lblBedNr, 1560, 1200, 360, 255);
    ort(vsbBed, 1960, 1140, 330, 330);
    // The bar holds the negated condition number, -6..-1 for 1..6, so its upper arrow raises the
    // number.
    vsbBed.setMin(-6);
    vsbBed.setMax(-1);
    vsbBed.setValue(-1);
    // Must agree with the bar value of -1 set just before; whoever changes one start value has to
    // change the other.
    lblBedNr.setCaption(QStringLiteral("1"));
    ort(sevBedLoe, 2400, 1140, 780, 375);
    ort(sevBedOk, 120, 1560, 3060, 375);
    ort(lblAlt, 120, 2040, 1400, 255);
    ort(lblAltNr, 1560, 2040, 360, 255);
    ort(vsbAlt, 1960, 1980, 330, 330);
    // Same scheme for the alternatives, with -9..-1 standing for 1..9.
    vsbAlt.setMin(-9);
    vsbAlt.setMax(-1);
    vsbAlt.setValue(-1);
    lblAltNr.setCaption(QStringLiteral("1"));
    ort(sevAltLoe, 2400, 1980, 780, 375);
    // Two lines: "Alternative" over "OK".
    ort(sevAltOk, 3240, 1965, 900, 405);

    ort(sevLoesch, 120, 4680, 2800, 375);
    ort(sevNext, 3060, 4680, 2300, 375);
    ort(sevLVOK, 5500, 4680, 1600, 375);
    ort(sevLVCanc, 7200, 4680, 1600, 375);
    ort(lblBem, 120, 5220, 8760, 600);
    lblBem.setForeColor(0x0000C0);
}

namespace {
std::unique_ptr<FrmLokV>& lokVInstanz()
{
    // The form is created when first asked for, not at program start.
    static std::unique_ptr<FrmLokV> f = makeForm<FrmLokV>();
    return f;
}
} // namespace

FrmLokV& frmLokV() { return *lokVInstanz(); }
// The old form and its controls are destroyed here, so a reference or pointer into it dangles
// afterwards; fetch it again through frmLokV().
void frmLokV_Neu() { lokVInstanz() = makeForm<FrmLokV>(); }

} // namespace kvl
