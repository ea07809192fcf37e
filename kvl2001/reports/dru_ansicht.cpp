#include "kvl2001/reports/dru_ansicht.h"

#include "kvl2001/forms/frm_dru.h"

#include <QAbstractButton>
#include <QLabel>

namespace kvl {

DruAnsicht::DruAnsicht(FrmDru& form, QWidget* parent) : DialogAnsicht(form, parent)
{
    for (int i = 0; i < 12; ++i) {
        auto* b = qobject_cast<QAbstractButton*>(button(form.picDruTyp[i], this));
        if (!b)
            continue;
        b->setCheckable(true);
        b->setText(QString::number(i));
        vb::Control* c = &form.picDruTyp[i];
        // The chosen mark shows as a pressed button.
        c->listen([b, c](vb::Control&, vb::Prop p) {
            if (p == vb::Prop::Tag)
                b->setChecked(c->tag() == QStringLiteral("1"));
        });
    }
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
