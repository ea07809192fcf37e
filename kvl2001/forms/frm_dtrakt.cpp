/*
 * Builds the window hidden, with two number rows, two options, a message line and two buttons.
 */
#include "kvl2001/forms/frm_dtrakt.h"

#include "kvl2001/forms/frm_kont.h"
#include "platform/window_frame.h"

namespace kvl {

FrmDTrakt::FrmDTrakt()
    : FormState(QStringLiteral("frmDTrakt"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    setVisible(false);
    setWidth(5880);
    setHeight(3420);
    setExtra(QStringLiteral("HelpContextID"), 42);
    slbLNr[0].move(240, 240, 2700, 255);
    txtLNr1.move(3000, 180, 780, 330);
    // Both number fields stop at four characters, so 9999 is the largest number that can be typed.
    txtLNr1.setExtra(MaxLength_Eigenschaft, 4);
    slbLNr[1].move(240, 720, 2700, 255);
    txtLNr2.move(3000, 660, 780, 330);
    txtLNr2.setExtra(MaxLength_Eigenschaft, 4);
    optDTr[0].move(240, 1200, 5400, 300);
    optDTr[1].move(240, 1560, 5400, 300);
    lblDText.move(240, 2000, 5400, 420);
    lblDText.setForeColor(0x0000FF);
    sevDTrOK.move(960, 2580, 1800, 420);
    // Starts disabled: the pair cannot be confirmed until other code enables this button.
    sevDTrOK.setEnabled(false);
    sevDTrCanc.move(3120, 2580, 1800, 420);
}

} // namespace kvl
