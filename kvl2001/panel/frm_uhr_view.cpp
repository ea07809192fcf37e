/*
 * Builds the model clock dialog: boxes for hour, minute and factor, a remark label and four
 * command buttons, bound to the form state.
 */
#include "kvl2001/panel/frm_uhr_view.h"

#include "kvl2001/forms/frm_uhr.h"

namespace kvl {

FrmUhrView::FrmUhrView(FrmUhr& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    label(f.lblStZeit, this);
    textBox(f.txbStd, this);
    label(f.Label1, this);
    textBox(f.txbMin, this);
    label(f.lblFakt, this);
    textBox(f.txbFakt, this);
    label(f.lblBem, this);
    for (int i = 0; i <= 3; ++i)
        button(f.sevBef[i], this);
    fertig();
}

} // namespace kvl
