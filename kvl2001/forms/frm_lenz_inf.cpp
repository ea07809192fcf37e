/*
 * Builds the Lenz information window in its constructor and leaves it hidden, with the headings
 * and values placed and coloured. The indicators lblLe3 to lblLe5 share one column, 360 apart, and
 * also start hidden, so showing the window alone reveals no state.
 */
#include "kvl2001/forms/frm_lenz_inf.h"

#include "platform/window_frame.h"

namespace kvl {

namespace {
// Colours are in 0xBBGGRR order: red is the low byte, so 0x0000FF is red, not blue.
constexpr uint32_t Gruen = 0x008000;
constexpr uint32_t Rot = 0x0000FF;
} // namespace

FrmLenzInf::FrmLenzInf()
    : FormState(QStringLiteral("frmLenzInf"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    setVisible(false);
    setWidth(6210);
    setHeight(3900);
    setExtra(QStringLiteral("HelpContextID"), 33);
    slbLe1.move(120, 120, 2880, 300);
    lblLe1.move(120, 480, 2880, 555);
    lblLe1.setCaption(QStringLiteral("1.xx"));
    lblLe1.setFontSize(18);
    lblLe1.setFontBold(true);
    lblLe1.setForeColor(Gruen);
    slbLe2.move(3180, 120, 2880, 300);
    lblLe2.move(3180, 480, 2880, 555);
    slbLe3.move(120, 1320, 2880, 555);
    lblLe3.move(3180, 1320, 2880, 300);
    lblLe3.setForeColor(Gruen);
    lblLe4.move(3180, 1680, 2880, 300);
    lblLe4.setForeColor(Rot);
    lblLe5.move(3180, 2040, 2880, 300);
    lblLe5.setForeColor(Rot);
    for (vb::Control* l : {&lblLe3, &lblLe4, &lblLe5})
        l->setFontBold(true);
    // Centred on the window width: (6210 - 1800) / 2 = 2205.
    sevLenzOK.move(2205, 2760, 1800, 450);
    lblLe4.setCaption(QStringLiteral("NOTHALT"));
    lblLe5.setCaption(QStringLiteral("NOTAUS"));
    // The state indicators appear only while their flag is set.
    for (vb::Control* l : {&lblLe3, &lblLe4, &lblLe5})
        l->setVisible(false);
}

} // namespace kvl
