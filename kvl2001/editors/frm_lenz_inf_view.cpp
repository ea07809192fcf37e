/*
 * Shows the information window's labels and button, and sends a close by the window system through
 * the button's handler.
 */
#include "kvl2001/editors/frm_lenz_inf_view.h"

#include "kvl2001/editors/lenz_inf_fenster.h"

#include <QCloseEvent>

namespace kvl {

FrmLenzInfView::FrmLenzInfView(FrmLenzInf& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    for (vb::Control* c : {&f.slbLe1, &f.lblLe1, &f.slbLe2, &f.lblLe2, &f.slbLe3, &f.lblLe3, &f.lblLe4, &f.lblLe5})
        label(*c, this);
    button(f.sevLenzOK, this);
    fertig();
}

void FrmLenzInfView::closeEvent(QCloseEvent* event)
{
    // Qt must not close the window itself; the handler does the work, and only while the form is
    // loaded.
    event->ignore();
    if (form().loaded())
        sevLenzOK_Click();
}

} // namespace kvl
