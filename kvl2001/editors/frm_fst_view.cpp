/*
 * Lays out the route dialog by making a widget for each control state and giving it the window or
 * one of two frames as parent. The base class does the binding, so no signals are connected here,
 * and the visible state is taken over at the end.
 */
#include "kvl2001/editors/frm_fst_view.h"

#include "kvl2001/forms/frm_fst.h"

#include <QGroupBox>
#include <QLineEdit>

namespace kvl {

FrmFStView::FrmFStView(FrmFSt& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A tool window: kept beside the diagram, not in the task bar.
    setWindowFlag(Qt::Tool, true);
    label(f.lblLab[0], this);
    textBox(f.txtFStNr, this);
    scrollBar(f.vsbFSTNr, this);
    label(f.lblLab[1], this);
    pictureBox(f.picFST[0], this);
    label(f.lblPStart, this);
    label(f.lblLab[2], this);
    pictureBox(f.picFST[1], this);
    label(f.lblPEnd, this);
    label(f.lblLab[6], this);
    label(f.lblAnz, this);
    label(f.lblLab[4], this);
    // Read-only is set after textBox returns, because textBox sets it from the Locked property and
    // would overwrite an earlier setting.
    textBox(f.txtSchNr, this)->setReadOnly(true);
    scrollBar(f.vsbSchNr, this);

    QGroupBox* schalt = frame(f.Frame1[0], this);
    label(f.lblLab[7], schalt);
    textBox(f.txtMagNr, schalt)->setReadOnly(true);
    pictureBox(f.picFST[2], schalt);
    label(f.lblPSym, schalt);
    label(f.lblLab[3], schalt);
    list(f.lstStel, schalt);
    textBox(f.txtWZeit, schalt);
    label(f.lblLab[5], schalt);
    checkBox(f.chkGrst_s, schalt);

    QGroupBox* anzeige = frame(f.Frame1[1], this);
    pictureBox(f.picFST[3], anzeige);
    label(f.lblPFweg, anzeige);
    label(f.lblLab[9], anzeige);

    label(f.lblLab[8], this);
    textBox(f.txbBem, this);
    button(f.sevFAcc, this);
    button(f.sevFOK, this);
    button(f.sevFCanc, this);
    button(f.sevLoesch, this);
    label(f.lblBem, this);
    fertig();
    // The base class listens only for later changes of visibility, so a state that is already
    // visible has to be applied once by hand.
    setVisible(f.visible());
}

} // namespace kvl
