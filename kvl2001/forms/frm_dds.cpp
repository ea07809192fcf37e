/*
 * Gives the form its fixed frame and places the label, number field, two message lines and both
 * buttons; the number field's caption is emptied, so no number is preset.
 */
#include "kvl2001/forms/frm_dds.h"

#include "platform/window_frame.h"

namespace kvl {

FrmDDs::FrmDDs()
    : FormState(QStringLiteral("frmDDs"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    move(0, 0, DesignWidth, DesignHeight);
    setBackColor(0xD8E9EC);
    slbKNr.move(240, 240, 2200, 285);
    txtKNr.move(2520, 220, 700, 315);
    txtKNr.setCaption(QString());
    lblDBem[0].move(240, 720, 5500, 600);
    lblDBem[1].move(240, 1380, 5500, 285);
    sevDOK.move(1200, 1860, 1600, 450);
    sevDCanc.move(3200, 1860, 1600, 450);
}

} // namespace kvl
