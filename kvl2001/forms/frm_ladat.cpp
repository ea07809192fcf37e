/*
 * Builds the start-mode question hidden, its three choices stacked at tops 240, 660 and 1080 with
 * OK below at 1560.
 */
#include "kvl2001/forms/frm_ladat.h"

#include "platform/window_frame.h"

namespace kvl {

FrmLaDat::FrmLaDat() : FormState(QStringLiteral("frmLaDat"))
{
    vb::setWindowFrame(*this, vb::vbFixedSingle, true);
    setVisible(false);
    move(0, 0, DesignWidth, DesignHeight);
    for (int i = 0; i <= 2; ++i)
        sevoptStart[i].move(240, 240 + i * 420, 4000, 360);
    sevOK.move(1560, 1560, 1455, 420);
}

} // namespace kvl
