/*
 * Lays out the counter dialog from the form's controls, all in the constructor. The controls of
 * fraSch become children of its group box, which is therefore made before them, and fertig() is
 * called after the last control.
 */
#include "kvl2001/editors/frm_zaehl_view.h"

#include "kvl2001/forms/frm_zaehl.h"

#include <QGroupBox>

namespace kvl {

FrmZaehlView::FrmZaehlView(FrmZaehl& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    pictureBox(f.Flaeche, this);
    label(f.sevMNr, this);
    textBox(f.txbMNr, this);
    for (int i = 0; i <= 5; ++i)
        label(f.lblMBem[i], this);
    label(f.sevMagD, this);
    textBox(f.txbMagD, this);
    scrollBar(f.vsbMagD, this);
    for (int i = 0; i <= 2; ++i) {
        label(f.lblZWert[i], this);
        textBox(f.txbZWert[i], this);
        checkBox(f.chkMagn[i], this);
    }
    textBox(f.txbZNr, this);
    label(f.lblVert, this);
    checkBox(f.chkVert, this);
    list(f.lstGrSt, this);
    for (int i = 0; i <= 19; ++i)
        textBox(f.txbKNr[i], this);
    QGroupBox* sch = frame(f.fraSch, this);
    label(f.lblSNr, sch);
    // Rows 1 to 3 are used here, whereas the other arrays of the dialog start at index 0.
    for (int i = 1; i <= 3; ++i) {
        label(f.lblSArt[i], sch);
        textBox(f.txbSnr[i], sch);
    }
    label(f.sevMBez, this);
    textBox(f.txbMagBez, this);
    button(f.sevMOK, this);
    button(f.sevMCanc, this);
    fertig();
}

} // namespace kvl
