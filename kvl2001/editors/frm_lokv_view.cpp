/*
 * Lays out the train-tracking dialog from the form's controls, with the accessory fields and the
 * condition rows inside group boxes of their own. All the work is done in the constructor: a frame
 * is made before the controls it holds, fertig() follows the last control, and the window then
 * takes its visibility from the form.
 */
#include "kvl2001/editors/frm_lokv_view.h"

#include "kvl2001/forms/frm_lokv.h"

#include <QGroupBox>

namespace kvl {

FrmLokVView::FrmLokVView(FrmLokV& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    // Closing the widget must not delete the object, so this attribute is held off.
    setAttribute(Qt::WA_DeleteOnClose, false);
    label(f.lblKon[0], this);
    textBox(f.txtZNr, this);
    pictureBox(f.picBild[0], this);
    label(f.lblKon[1], this);
    textBox(f.txtStNr, this);
    pictureBox(f.picBild[1], this);

    QGroupBox* magn = frame(f.sevfraMagn, this);
    label(f.slbMag, magn);
    textBox(f.txtMagNr, magn);
    pictureBox(f.picBild[2], magn);
    label(f.lblWunsch, magn);
    list(f.lstBed, magn);
    label(f.lblBed[0], this);
    label(f.lblBedNr, this);
    scrollBar(f.vsbBed, this);
    button(f.sevBedLoe, this);
    button(f.sevBedOk, this);
    label(f.lblAlt, this);
    label(f.lblAltNr, this);
    scrollBar(f.vsbAlt, this);
    button(f.sevAltLoe, this);
    button(f.sevAltOk, this);

    QGroupBox* bed = frame(f.sevfraBed, this);
    for (int j = 1; j <= 6; ++j) {
        label(f.labBnr[j], bed);
        label(f.lblBed[j], bed);
    }
    // One label fewer than the six rows above, so the loop ends at 5.
    for (int j = 1; j <= 5; ++j)
        label(f.lblUND[j], bed);

    button(f.sevLoesch, this);
    button(f.sevNext, this);
    button(f.sevLVOK, this);
    button(f.sevLVCanc, this);
    label(f.lblBem, this);
    fertig();
    setVisible(f.visible());
}

} // namespace kvl
