/*
 * Builds the window hidden: five caption and value rows from one loop, then the status frame with
 * three labels, of which only "OK" starts visible.
 */
#include "kvl2001/forms/frm_dxinf.h"

#include "platform/window_frame.h"

namespace kvl {

FrmDxInf::FrmDxInf() : FormState(QStringLiteral("frmDxInf"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    setVisible(false);
    setWidth(5400);
    setHeight(4800);
    setExtra(vb::OnTopExtra, true);
    for (int r = 0; r <= 4; ++r) {
        slbDx[2 * r].move(120, 120 + r * 420, 2700, 360);
        slbDx[2 * r].setFontBold(true);
        // Captions take the even indexes and values the odd ones: row 2 pairs slbDx[4] with
        // lblDx[5], both at top 960.
        vb::Control& wert = lblDx[2 * r + 1];
        wert.move(2880, 120 + r * 420, 2400, 360);
        wert.setBackColor(0xE0E0E0);
        wert.setExtra(QStringLiteral("BorderStyle"), 1);
        wert.setExtra(QStringLiteral("Alignment"), 2);
        const bool gruen = r == 0 || r == 1 || r == 3;
        wert.setForeColor(gruen ? 0x008000 : 0xFF0000);
        wert.setFontBold(gruen);
        wert.setCaption(r == 0 ? QStringLiteral("x.yyy") : (gruen ? QStringLiteral("xxxxxx") : QStringLiteral("???")));
    }
    fraAkt.move(120, 2280, 5160, 1620);
    lblZust.move(120, 300, 2000, 285);
    // Indexed by label number, but only entries 1 and 16 are read; label 0 takes 750 below.
    const int oben[17] = {0, 1200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 300};
    for (int i : {16, 0, 1}) {
        lblStatus[i].move(2280, i == 0 ? 750 : oben[i], 2700, 360);
        lblStatus[i].setFontBold(true);
        lblStatus[i].setForeColor(i == 0 ? 0x00C000 : 0x0000FF);
        lblStatus[i].setVisible(i == 0);
    }
    lblStatus[0].setCaption(QStringLiteral("OK"));
    lblStatus[1].setCaption(QStringLiteral("S T O P"));
    sevDxOK.move(3480, 4020, 1800, 420);
}

} // namespace kvl
