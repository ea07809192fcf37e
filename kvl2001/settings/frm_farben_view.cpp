/*
 * Builds the colour window: nine frames first, then for each of the 23 parameters a name, a colour
 * sample, a scroll bar and a colour name in the frame that Rahmen gives.
 */
#include "kvl2001/settings/frm_farben_view.h"

#include <QGroupBox>
#include <QLabel>

namespace kvl {

FrmFarbenView::FrmFarbenView(FrmFarben& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    QGroupBox* rahmen[9];
    for (int r = 0; r <= 8; ++r)
        rahmen[r] = frame(f.Frame[r], this);
    for (int i = 0; i <= 22; ++i) {
        QGroupBox* in = rahmen[FrmFarben::Rahmen(i)];
        label(f.lblFarbe[i], in);
        // A QLabel does not paint its own background by default; without this the sample colour
        // would not show.
        label(f.lblFCol[i], in)->setAutoFillBackground(true);
        scrollBar(f.vsbFarbe[i], in);
        label(f.lblFBez[i], in);
    }
    button(f.sevOK, this);
    button(f.sevStand, this);
    button(f.sevCanc, this);
    fertig();
}

} // namespace kvl
