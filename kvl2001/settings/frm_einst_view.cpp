/*
 * Builds the settings window's widgets from the state object and puts each into its group box. The
 * five frames are made first because they are the parents of nearly all other controls; the two
 * closing buttons sit on the window itself. The constructor's fertig() call comes last, when every
 * control exists.
 */
#include "kvl2001/settings/frm_einst_view.h"

#include <QGroupBox>
#include <QLineEdit>

namespace kvl {

namespace {

// Value boxes beside a scroll bar show, they take no typing.
void gesperrt(QLineEdit* box, const vb::Control& c)
{
    if (c.extra(QStringLiteral("Locked")).toBool())
        box->setReadOnly(true);
}

} // namespace

FrmEinstView::FrmEinstView(FrmEinst& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    // Slot 0 stays null, as the frames count from 1; a control sent to frame 0 would get no
    // parent.
    QGroupBox* rahmen[6] = {};
    for (int i : {1, 2, 3, 4, 5})
        rahmen[i] = frame(f.Frame[i], this);
    // The frame each control sits in.
    auto in = [&](int index) -> QWidget* { return rahmen[index]; };
    // Labels, boxes and bars with the same index land in the same frame: index 14 goes to frame 1,
    // 16 to frame 2, 9 to frame 3, and one not listed, such as 7, to frame 4.
    const auto rahmenVon = [](int kind, int i) {
        // lblTINI / txbWINI / vsbWINI indexes by frame.
        switch (i) {
        case 0: case 1: case 14: case 15: case 17: case 18: return 1;
        case 2: case 3: case 4: case 16: return 2;
        case 5: case 6: case 9: case 11: case 12: case 13: return 3;
        default: return kind == 0 ? 4 : 4;
        }
    };
    for (int i : FrmEinst::lblTINI_Index)
        label(f.lblTINI[i], in(rahmenVon(0, i)));
    for (int i : FrmEinst::txbWINI_Index)
        gesperrt(textBox(f.txbWINI[i], in(rahmenVon(1, i))), f.txbWINI[i]);
    for (int i : FrmEinst::vsbWINI_Index)
        scrollBar(f.vsbWINI[i], in(rahmenVon(2, i)));
    for (int i : FrmEinst::lblBS_Index)
        label(f.lblBS[i], in(i == 3 || i == 4 ? 2 : 1));
    checkBox(f.chkini[0], in(1));
    checkBox(f.chkini[1], in(1));
    checkBox(f.chkini[6], in(2));
    for (int i = 0; i <= 2; ++i)
        checkBox(f.chkTest[i], in(5));
    label(f.lblTFNr, in(5));
    gesperrt(textBox(f.txbTFNr, in(5)), f.txbTFNr);
    scrollBar(f.vsbTFNr, in(5));
    option(f.optINI[0], in(3));
    option(f.optINI[1], in(3));
    for (int i : {2, 3, 5})
        checkBox(f.chkini[i], in(3));
    checkBox(f.chkini[4], in(4));
    label(f.lblKBem, in(4));
    button(f.sevEOK, this);
    button(f.sevECanc, this);
    fertig();
}

} // namespace kvl
