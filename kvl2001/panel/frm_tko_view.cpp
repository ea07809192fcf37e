/*
 * Builds the contact-test dialog from two labelled text boxes and an OK button bound to the form
 * state.
 */
#include "kvl2001/panel/frm_tko_view.h"

#include "kvl2001/forms/frm_tko.h"

namespace kvl {

FrmTKoView::FrmTKoView(FrmTKo& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    label(f.lblLabel[0], this);
    textBox(f.txbText[0], this);
    label(f.lblLabel[1], this);
    textBox(f.txbText[1], this);
    button(f.sevOK, this);
    fertig();
}

} // namespace kvl
