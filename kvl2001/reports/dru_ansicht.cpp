#include "kvl2001/reports/dru_ansicht.h"

#include "kvl2001/forms/frm_dru.h"

#include <QLabel>

namespace kvl {

DruAnsicht::DruAnsicht(FrmDru& form, QWidget* parent) : DialogAnsicht(form, parent)
{
    // The topic buttons show their chosen mark by their face (the state's
    // picture), not as a pressed button.
    for (int i = 0; i < 12; ++i)
        button(form.picDruTyp[i], this);
    for (vb::Control* c : {&form.slbAuswahl, &form.slbDruBem})
        label(*c, this)->setAlignment(Qt::AlignCenter);
    label(form.lblFont, this);
    label(form.lblPFNr, this);
    scrollBar(form.vsbPFNr, this);
    button(form.sevDruAkt, this);
    button(form.sevSchrift, this);
    button(form.sevDruEx, this);
    fertig();
}

} // namespace kvl
