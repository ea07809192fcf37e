/*
 * Builds the emergency-stop window hidden, with its GO button and a poll timer that is configured
 * but not yet running. Whoever opens the window therefore has to show it and start the timer as
 * well.
 */
#include "kvl2001/forms/frm_notaus.h"

#include "platform/window_frame.h"

namespace kvl {

FrmNotaus::FrmNotaus() : FormState(QStringLiteral("frmNotaus"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    setVisible(false);
    // Colours are written 0xBBGGRR, so this is red, and the 0xFF0000 below is blue.
    setBackColor(0x0000FF);
    move(0, 0, 6000, 2800);
    lblNot.move(240, 240, 5520, 600);
    lblNot.setForeColor(0xFF0000);
    lblNot.setBackColor(0xE0E0E0);
    lblNot.setFontBold(true);
    lblNot.setFontSize(12);
    lblNot1.move(240, 900, 5520, 400);
    lblNot1.setForeColor(0x0000FF);
    lblNot1.setBackColor(0xE0E0E0);
    lblNot1.setFontName(QStringLiteral("Arial"));
    lblNot1.setFontBold(true);
    lblNot1.setFontSize(12);
    lblNot1.setVisible(false);
    lblNot2.move(240, 1380, 5520, 360);
    lblNot2.setForeColor(0x00FF00);
    lblNot2.setBackColor(0x000000);
    sevNotGo.move(2400, 1920, 1200, 480);
    sevNotGo.setCaption(QStringLiteral("&GO"));
    Zeit1.setInterval(500);
    Zeit1.setEnabled(false);
}

} // namespace kvl
