/*
 * Builds the widgets of the double-traction dialog and repeats a field's number check when it gets
 * the focus.
 */
#include "kvl2001/panel/frm_dtrakt_view.h"

#include "kvl2001/forms/frm_dtrakt.h"
#include "kvl2001/panel/dtrakt_dialog.h"

#include <QEvent>

namespace kvl {

FrmDTraktView::FrmDTraktView(FrmDTrakt& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    label(f.slbLNr[0], this);
    textBox(f.txtLNr1, this);
    label(f.slbLNr[1], this);
    textBox(f.txtLNr2, this);
    option(f.optDTr[0], this);
    option(f.optDTr[1], this);
    label(f.lblDText, this);
    button(f.sevDTrOK, this);
    button(f.sevDTrCanc, this);
    fertig();
}

bool FrmDTraktView::eventFilter(QObject* watched, QEvent* event)
{
    // A loco may have started or stopped since its number was typed, so the check runs anew. The
    // event still goes on to the base class, which keeps normal focus handling.
    if (event->type() == QEvent::FocusIn) {
        auto& f = static_cast<FrmDTrakt&>(form());
        if (watched == widget(f.txtLNr1))
            frmDTrakt_txtLNr_Change(1);
        else if (watched == widget(f.txtLNr2))
            frmDTrakt_txtLNr_Change(2);
    }
    return DialogAnsicht::eventFilter(watched, event);
}

} // namespace kvl
