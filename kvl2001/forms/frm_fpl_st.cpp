/*
 * Builds the request window hidden, with caption and bar both on slot 1, and keeps it as a single
 * replaceable instance.
 */
#include "kvl2001/forms/frm_fpl_st.h"

#include "platform/window_frame.h"

#include <memory>

namespace kvl {

FrmFPL_St::FrmFPL_St()
    : FormState(QStringLiteral("frmFPL_St"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, true);
    setVisible(false);
    setWidth(5100);
    setHeight(3300);
    lblFplNr.move(240, 300, 1800, 300);
    lblPFNr.move(2100, 240, 420, 390);
    lblPFNr.setCaption(QStringLiteral("1"));
    lblPFNr.setForeColor(0xFF0000);
    lblPFNr.setFontBold(true);
    lblPFNr.setFontSize(12);
    vsbPFNr.move(2580, 180, 255, 495);
    // Slots 1 to 3 are held as -1 to -3, so caption "1" matches value -1. The range goes on to 0,
    // one position beyond the slots.
    vsbPFNr.setMin(-3);
    vsbPFNr.setMax(0);
    vsbPFNr.setValue(-1);
    slbFplName.move(240, 840, 4560, 300);
    lblFplAktion.move(240, 1200, 4560, 300);
    sevStart.move(240, 1680, 1440, 420);
    sevEnde.move(1800, 1680, 1440, 420);
    sevEntl.move(3360, 1680, 1440, 420);
    sevForts.move(240, 2280, 2220, 420);
    sevAbbr.move(2580, 2280, 2220, 420);
}

namespace {
std::unique_ptr<FrmFPL_St>& instanz()
{
    static std::unique_ptr<FrmFPL_St> f = makeForm<FrmFPL_St>();
    return f;
}
} // namespace

FrmFPL_St& frmFPL_St() { return *instanz(); }
// A reference from an earlier frmFPL_St() call is invalid after this.
void frmFPL_St_Neu() { instanz() = makeForm<FrmFPL_St>(); }

} // namespace kvl
