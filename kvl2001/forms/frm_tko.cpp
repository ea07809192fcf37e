/*
 * Builds the small contact-test window, a contact number of up to three characters and a remark of
 * up to sixty, and keeps its single instance. The form is created on first use and stays until
 * frmTKo_Neu() swaps it.
 */
#include "kvl2001/forms/frm_tko.h"

#include "kvl2001/forms/frm_kont.h"
#include "platform/window_frame.h"

#include <memory>

namespace kvl {

FrmTKo::FrmTKo()
    : FormState(QStringLiteral("frmTKo"))
{
    vb::setWindowFrame(*this, vb::vbFixedSingle, false);
    setVisible(false);
    setWidth(6360);
    setHeight(2520);
    lblLabel[0].move(120, 180, 4800, 255);
    txbText[0].move(5040, 120, 600, 330);
    txbText[0].setExtra(MaxLength_Eigenschaft, 3);
    lblLabel[1].move(120, 660, 4800, 255);
    txbText[1].move(120, 960, 6000, 330);
    txbText[1].setExtra(MaxLength_Eigenschaft, 60);
    sevOK.move(2520, 1500, 1200, 420);
    sevOK.setCaption(QStringLiteral("OK"));
}

namespace {
std::unique_ptr<FrmTKo>& instanz()
{
    static std::unique_ptr<FrmTKo> f = makeForm<FrmTKo>();
    return f;
}
} // namespace

FrmTKo& frmTKo() { return *instanz(); }
// Replaces the form, so its fields start empty of earlier input; references from before are
// dangling.
void frmTKo_Neu() { instanz() = makeForm<FrmTKo>(); }

} // namespace kvl
