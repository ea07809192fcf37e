#include "kvl2001/forms/frm_start.h"

#include "platform/window_frame.h"

namespace kvl {

FrmStart::FrmStart()
    : FormState(QStringLiteral("frmStart"))
{
    vb::setWindowFrame(*this, vb::vbFixedSingle, false);
    // Single fixed border with caption, no control box: the frame as designed.
    setFrame(90, 405);
    move(0, 0, DesignWidth, DesignHeight);
    setCaption(QStringLiteral("    KARVINDOL 2001  Version 12.0"));
    setBackColor(0xD8E9EC);
    setMousePointer(vbHourglass);
    setExtra(QStringLiteral("KeyPreview"), true);
    setExtra(QStringLiteral("ScaleMode"), QStringLiteral("Pixel"));
    setExtra(QStringLiteral("StartUpPosition"), QStringLiteral("CenterScreen"));

    Label1.setCaption(QStringLiteral("KARVINDOL 2001 wird geladen, bitte warten!"));
    Label2.setCaption(QStringLiteral("Loading KARVINDOL 2001, please wait !"));
    // The window is scaled in pixels: the labels are placed in pixels.
    int top = 26;
    for (vb::Control* l : {&Label1, &Label2}) {
        l->setFontName(QStringLiteral("MS Sans Serif"));
        l->setFontSize(9.75);
        l->setFontBold(true);
        l->setForeColor(0xFF0000);
        l->setBackColor(0xD8E9EC);
        l->setExtra(QStringLiteral("Alignment"), 2); // centred
        l->move(0, top, (DesignWidth - 90) / 15, 22);
        top += 32;
    }
}

} // namespace kvl
