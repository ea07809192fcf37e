/*
 * Lays out the accessory dialog from the form's controls, all in the constructor. The controls sit
 * directly on the window except the four rows of fraSch, whose group box has to exist before they
 * are made as its children. fertig() ends the set-up once the last control is there.
 */
#include "kvl2001/editors/frm_magn_view.h"

#include "kvl2001/forms/frm_magn.h"

#include <QGroupBox>

namespace kvl {

FrmMagnView::FrmMagnView(FrmMagn& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    pictureBox(f.Pic1, this);
    for (int i = 0; i <= 1; ++i) {
        label(f.slbMNr[i], this);
        textBox(f.txbMNr[i], this);
    }
    for (int i = 0; i <= 6; ++i)
        label(f.lblMBem[i], this);
    label(f.lblME, this);
    label(f.slbMagD, this);
    textBox(f.txbMagD, this);
    scrollBar(f.vsbMagD, this);
    label(f.lblTyp, this);
    for (int i = 0; i <= 4; ++i)
        option(f.optMagTyp[i], this);
    label(f.lblRichtw, this);
    list(f.lstGrSt, this);
    for (int i = 0; i <= 2; ++i)
        checkBox(f.chkMagn[i], this);
    textBox(f.txbZNr, this);
    label(f.lblVert, this);
    checkBox(f.chkVert, this);
    for (int i = 0; i <= 19; ++i)
        textBox(f.txbKNr[i], this);
    QGroupBox* sch = frame(f.fraSch, this);
    // These arrays are used from index 1, while the other arrays of this dialog start at 0.
    for (int k = 1; k <= 4; ++k) {
        label(f.lblSArt[k], sch);
        textBox(f.txbSnr[k], sch);
    }
    textBox(f.txbRiWLNr, this);
    label(f.slbMBez, this);
    textBox(f.txbMagBez, this);
    button(f.sevMCanc, this);
    button(f.sevMOK, this);
    fertig();
}

} // namespace kvl
