/*
 * Builds the contact occupation dialog by binding each control of the form state to a widget, with
 * fertig() called after the last one.
 */
#include "kvl2001/panel/frm_kbel_view.h"

#include "kvl2001/forms/frm_kbel.h"

namespace kvl {

FrmKBelView::FrmKBelView(FrmKBel& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    label(f.slbKonNr, this);
    textBox(f.txtKonNr, this);
    label(f.lblKBem, this);
    label(f.slbLokNr, this);
    textBox(f.txtKLokNr, this);
    label(f.lblLokBem, this);
    label(f.lblKonBem, this);
    button(f.sevKOK, this);
    button(f.sevKCanc, this);
    fertig();
}

} // namespace kvl
