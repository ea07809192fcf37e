/*
 * Builds the sound dialog and keeps its single instance. Test and OK both start disabled, so the
 * code that fills or checks the fields has to enable them before the dialog can be confirmed.
 */
#include "kvl2001/forms/frm_wav.h"

#include "kvl2001/forms/frm_kont.h"
#include "platform/window_frame.h"

#include <memory>

namespace kvl {

FrmWav::FrmWav()
    : FormState(QStringLiteral("frmWav"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    setWidth(4905);
    setHeight(3060);
    setExtra(QStringLiteral("HelpContextID"), 64);

    // 360 twips at 15 per pixel match the 24-pixel picture box.
    Pic1.move(120, 120, 360, 360);
    Pic1.setBackColor(0xFFFFFF);
    sevWAV.move(600, 180, 1900, 255);
    txbWNr.move(2520, 120, 480, 330);
    txbWNr.setExtra(MaxLength_Eigenschaft, 2);
    lblTBem.move(3060, 180, 1700, 255);
    sevWAus.move(120, 720, 1100, 375);
    txbWav.move(1320, 720, 3420, 330);
    txbWav.setExtra(MaxLength_Eigenschaft, 60);
    sevWBez.move(120, 1260, 4600, 255);
    txbWBez.move(120, 1560, 4620, 330);
    txbWBez.setExtra(MaxLength_Eigenschaft, 60);
    sevWTest.move(120, 2100, 1100, 375);
    sevWTest.setCaption(QStringLiteral("&Test"));
    sevWTest.setEnabled(false);
    sevWCanc.move(2160, 2100, 1200, 375);
    sevWOK.move(3540, 2100, 1200, 375);
    sevWOK.setCaption(QStringLiteral("&OK"));
    sevWOK.setEnabled(false);
}

namespace {
std::unique_ptr<FrmWav>& wavInstanz()
{
    static std::unique_ptr<FrmWav> f = makeForm<FrmWav>();
    return f;
}
} // namespace

FrmWav& frmWav() { return *wavInstanz(); }
// Gives the next load a form with OK and Test disabled again. The old form is destroyed, so fetch
// the new one through frmWav().
void frmWav_Neu() { wavInstanz() = makeForm<FrmWav>(); }

} // namespace kvl
