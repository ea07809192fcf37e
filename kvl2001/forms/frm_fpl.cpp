/*
 * Builds the slot question hidden, preset to slot 1; frmFpl returns the current window and
 * frmFpl_Neu replaces it.
 */
#include "kvl2001/forms/frm_fpl.h"

#include "platform/window_frame.h"

#include <memory>

namespace kvl {

FrmFpl::FrmFpl()
    : FormState(QStringLiteral("frmFpl"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    setVisible(false);
    setWidth(4380);
    setHeight(2100);
    lblStart.move(240, 360, 2700, 300);
    txbFNr.move(3000, 300, 420, 390);
    txbFNr.setText(QStringLiteral("1"));
    txbFNr.setForeColor(0xFF0000);
    txbFNr.setFontBold(true);
    txbFNr.setFontSize(12);
    txbFNr.setExtra(QStringLiteral("Locked"), true);
    txbFNr.setExtra(QStringLiteral("MaxLength"), 1);
    vsbFNr.move(3480, 240, 255, 495);
    // Bar values are negated slot numbers, so the up arrow, which lowers the value, raises the
    // slot: from -1, shown as 1, to -2 for slot 2, ending at -3.
    vsbFNr.setMin(-3);
    vsbFNr.setMax(-1);
    vsbFNr.setValue(-1);
    sevFOK.move(240, 1080, 1800, 420);
    sevFCanc.move(2220, 1080, 1800, 420);
}

namespace {
std::unique_ptr<FrmFpl>& instanz()
{
    static std::unique_ptr<FrmFpl> f = makeForm<FrmFpl>();
    return f;
}
} // namespace

FrmFpl& frmFpl() { return *instanz(); }
void frmFpl_Neu() { instanz() = makeForm<FrmFpl>(); }

} // namespace kvl
