/*
 * Builds the information window hidden, with title, version line, picture and one button. The
 * version line gets no text here, so it has to be filled before showing.
 */
#include "kvl2001/forms/frm_info.h"

#include "platform/window_frame.h"

namespace kvl {

FrmInfo::FrmInfo() : FormState(QStringLiteral("frmInfo"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    setVisible(false);
    move(0, 0, DesignWidth, DesignHeight);
    setFontName(QStringLiteral("MS Sans Serif"));
    setFontSize(8.25);
    setFontBold(true);
    // Its skin control keeps it above the other windows.
    setExtra(vb::OnTopExtra, true);
    lblTitel.move(240, 180, 5500, 480);
    lblTitel.setCaption(QStringLiteral("K  A  R  V  I  N  D  O  L     2 0 0 1"));
    // The title sets its own size, 13.5 against the form's 8.25.
    lblTitel.setFontSize(13.5);
    lblTitel.setFontBold(true);
    lblTitel.setExtra(QStringLiteral("Italic"), true);
    lblTitel.setForeColor(0xFF0000);
    lblTitel.setBackColor(0xC0C0C0);
    lblVersion.move(240, 780, 5500, 360);
    picInfo.move(240, 1260, 5500, 1980);
    // The picture is given by name, not as image data.
    picInfo.setPicture(QStringLiteral("Logo"));
    sevIOK.move(2160, 3420, 1680, 420);
}

} // namespace kvl
