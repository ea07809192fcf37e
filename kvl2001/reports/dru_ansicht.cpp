#include "kvl2001/reports/dru_ansicht.h"

#include "kvl2001/reports/anz_bilder.h"
#include "kvl2001/forms/frm_dru.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

namespace kvl {

DruAnsicht::DruAnsicht(FrmDru& form, QWidget* parent) : DialogAnsicht(form, parent)
{
    for (int i = 0; i < 12; ++i) {
        auto* b = qobject_cast<QAbstractButton*>(button(form.picDruTyp[i], this));
        if (!b)
            continue;
        b->setCheckable(true);
        b->setIcon(Anz_Bild(i, false));
        b->setIconSize(QSize(23, 23));
        vb::Control* c = &form.picDruTyp[i];
        // The chosen mark shows as a pressed button.
        c->listen([b = QPointer(b), c, i](vb::Control&, vb::Prop p) {
            // The state outlives the view: a button gone is left alone.
            if (p == vb::Prop::Tag && b) {
                b->setChecked(c->tag() == QStringLiteral("1"));
                b->setIcon(Anz_Bild(i, c->tag() == QStringLiteral("1")));
            }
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
