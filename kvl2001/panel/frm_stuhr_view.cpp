/*
 * Builds the clock-controlled contacts dialog: six rows with a time of day, then six rows with an
 * interval, each row having five contact fields.
 */
#include "kvl2001/panel/frm_stuhr_view.h"

#include "kvl2001/forms/frm_stuhr.h"

namespace kvl {

FrmStUhrView::FrmStUhrView(FrmStUhr& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    label(f.lblText1, this);
    for (int i = 0; i <= 5; ++i) {
        label(f.lblUm[i], this);
        textBox(f.txbStd[i], this);
        label(f.labDp[i], this);
        textBox(f.txbMin[i], this);
        label(f.lblUhr[i], this);
        // Contact fields are numbered in tens per row: row 2, field 3 is index 23, and 25 to 29
        // are skipped.
        for (int k = 0; k <= 4; ++k)
            textBox(f.txbKont_U[10 * i + k], this);
    }
    label(f.lblText2, this);
    for (int i = 0; i <= 5; ++i) {
        label(f.lblAlle[i], this);
        textBox(f.txbAbst[i], this);
        label(f.lblAbst[i], this);
        for (int k = 0; k <= 4; ++k)
            textBox(f.txbKont_A[10 * i + k], this);
    }
    checkBox(f.chkWiederh, this);
    button(f.sevBef[0], this);
    button(f.sevBef[1], this);
    fertig();
}

} // namespace kvl
