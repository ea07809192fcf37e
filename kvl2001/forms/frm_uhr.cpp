/*
 * Lays out the model-clock window, which starts hidden: hours and minutes on one line, the
 * time-lapse factor below, then four buttons in a column.
 */
#include "kvl2001/forms/frm_uhr.h"

#include "kvl2001/forms/frm_kont.h"
#include "platform/window_frame.h"

namespace kvl {

FrmUhr::FrmUhr() : FormState(QStringLiteral("frmUhr"))
{
    vb::setWindowFrame(*this, vb::vbFixedSingle, false);
    setVisible(false);
    setWidth(4680);
    setHeight(3900);
    setExtra(QStringLiteral("HelpContextID"), 93);
    lblStZeit.move(120, 180, 2280, 255);
    txbStd.move(2460, 120, 420, 330);
    txbStd.setExtra(MaxLength_Eigenschaft, 2);
    Label1.move(2900, 150, 120, 255);
    Label1.setCaption(QStringLiteral(":"));
    txbMin.move(3060, 120, 420, 330);
    txbMin.setExtra(MaxLength_Eigenschaft, 2);
    lblFakt.move(120, 660, 2280, 255);
    txbFakt.move(2460, 600, 660, 330);
    txbFakt.setExtra(MaxLength_Eigenschaft, 4);
    lblBem.move(3180, 660, 1400, 255);
    // Tops run 1140, 1740, 2340 and 2940; the last button ends at 3360, inside the height of 3900.
    for (int i = 0; i <= 3; ++i)
        sevBef[i].move(480, 1140 + 600 * i, 3600, 420);
}

} // namespace kvl
