/*
 * Lays out the heading, the note and four equal buttons in two rows. Button indexes do not follow
 * screen order: 1 and 2 form the upper row, 3 and 0 the lower.
 */
#include "kvl2001/forms/frm_dialog.h"

#include "platform/window_frame.h"

namespace kvl {

FrmDialog::FrmDialog()
    : FormState(QStringLiteral("frmDialog"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    move(0, 0, DesignWidth, DesignHeight);
    setBackColor(0xD8E9EC);
    labUeb.move(240, 240, 3855, 375);
    labUeb.setFontBold(true);
    labUeb.setFontSize(9.75);
    labTxt.move(360, 1080, 3495, 255);
    labTxt.setFontBold(true);
    sevAkt[1].move(360, 600, 1750, 450);
    sevAkt[2].move(2400, 600, 1750, 450);
    sevAkt[3].move(360, 1560, 1750, 450);
    sevAkt[0].move(2400, 1560, 1750, 450);
}

} // namespace kvl
