/*
 * Builds the occupation dialog's start state: a fixed, hidden window whose two number boxes stand
 * above an OK and a cancel button.
 */
#include "kvl2001/forms/frm_kbel.h"

#include "kvl2001/forms/frm_kont.h"
#include "platform/window_frame.h"

namespace kvl {

FrmKBel::FrmKBel() : FormState(QStringLiteral("frmKBel"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    setVisible(false);
    setWidth(5400);
    setHeight(2460);
    setExtra(QStringLiteral("HelpContextID"), 91);
    slbKonNr.move(120, 180, 2400, 255);
    txtKonNr.move(2580, 120, 660, 330);
    // The key comes from frm_kont.h; both number boxes take at most four characters.
    txtKonNr.setExtra(MaxLength_Eigenschaft, 4);
    lblKBem.move(3300, 180, 1980, 255);
    slbLokNr.move(120, 660, 2400, 255);
    txtKLokNr.move(2580, 600, 660, 330);
    txtKLokNr.setExtra(MaxLength_Eigenschaft, 4);
    lblLokBem.move(3300, 660, 1980, 255);
    lblKonBem.move(2580, 1020, 2700, 255);
    sevKOK.move(1200, 1500, 1320, 420);
    sevKOK.setCaption(QStringLiteral("&OK"));
    // OK cannot be pressed until something enables it.
    sevKOK.setEnabled(false);
    sevKCanc.move(2880, 1500, 1320, 420);
}

} // namespace kvl
