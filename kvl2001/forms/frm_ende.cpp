/*
 * Builds the dialog hidden, its second text line hidden as well, with four equal buttons stacked
 * 480 twips apart from 1080 to 2520.
 */
#include "kvl2001/forms/frm_ende.h"

#include "platform/window_frame.h"

namespace kvl {

FrmEnde::FrmEnde() : FormState(QStringLiteral("frmEnde"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    setVisible(false);
    move(0, 0, DesignWidth, DesignHeight);
    lblLab1.move(240, 180, 4900, 360);
    lblLab2.move(240, 600, 4900, 360);
    lblLab2.setVisible(false);
    for (int i = 0; i <= 3; ++i)
        sevEnde[i].move(960, 1080 + i * 480, 3480, 420);
}

} // namespace kvl
