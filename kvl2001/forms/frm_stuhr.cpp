/*
 * Builds the window for clock-controlled contacts as two blocks of six rows, fixed times above and
 * intervals below, and keeps its single instance. Both blocks use the same row height, and
 * kontakte() adds the five contact fields to each, so the fields line up with the rows only while
 * both work from the same top edge.
 */
#include "kvl2001/forms/frm_stuhr.h"

#include "kvl2001/forms/frm_kont.h"
#include "platform/window_frame.h"

#include <memory>

namespace kvl {

namespace {

constexpr int kZeile = 420;

// Numbers the fields 10 * row + k, so the indexes have gaps (5 to 9, 15 to 19 and so on). Row 2,
// contact 3 is element 23, at x = 3840 + 1800 = 5640 and 840 below oben.
void kontakte(vb::ControlArray& a, const QString& name, int oben)
{
    a.create(name, 0, 0);
    for (int i = 0; i <= 5; ++i)
        for (int k = 0; k <= 4; ++k) {
            vb::Control& c = a.load(10 * i + k);
            c.move(3840 + 600 * k, oben + kZeile * i, 540, 315);
            c.setExtra(MaxLength_Eigenschaft, 4);
        }
}

} // namespace

FrmStUhr::FrmStUhr()
    : FormState(QStringLiteral("frmStUhr"))
{
    vb::setWindowFrame(*this, vb::vbFixedSingle, false);
    setVisible(false);
    setWidth(7080);
    setHeight(6960);
    setExtra(QStringLiteral("HelpContextID"), 40);
    lblText1.move(120, 120, 6800, 255);
    const int obenU = 480;
    for (int i = 0; i <= 5; ++i) {
        const int y = obenU + kZeile * i;
        lblUm[i].move(240, y + 30, 600, 255);
        txbStd[i].move(900, y, 420, 315);
        txbStd[i].setExtra(MaxLength_Eigenschaft, 2);
        labDp[i].move(1340, y + 30, 120, 255);
        labDp[i].setCaption(QStringLiteral(":"));
        txbMin[i].move(1480, y, 420, 315);
        txbMin[i].setExtra(MaxLength_Eigenschaft, 2);
        lblUhr[i].move(1980, y + 30, 1800, 255);
    }
    kontakte(txbKont_U, QStringLiteral("txbKont_U"), obenU);
    lblText2.move(120, obenU + kZeile * 6 + 120, 6800, 255);
    // The second block starts at 480 + 2520 + 480 = 3480 and its rows end at 6000, just above the
    // buttons. Another row means changing the loops, the array bounds and the window height.
    const int obenA = obenU + kZeile * 6 + 480;
    for (int i = 0; i <= 5; ++i) {
        const int y = obenA + kZeile * i;
        lblAlle[i].move(240, y + 30, 1080, 255);
        txbAbst[i].move(1380, y, 520, 315);
        txbAbst[i].setExtra(MaxLength_Eigenschaft, 3);
        lblAbst[i].move(1980, y + 30, 1800, 255);
    }
    kontakte(txbKont_A, QStringLiteral("txbKont_A"), obenA);
    chkWiederh.move(240, obenA + kZeile * 6 + 60, 3000, 300);
    sevBef[0].move(3600, obenA + kZeile * 6 + 30, 1500, 420);
    sevBef[0].setCaption(QStringLiteral("&OK"));
    sevBef[1].move(5340, obenA + kZeile * 6 + 30, 1500, 420);
}

namespace {
std::unique_ptr<FrmStUhr>& instanz()
{
    static std::unique_ptr<FrmStUhr> f = makeForm<FrmStUhr>();
    return f;
}
} // namespace

FrmStUhr& frmStUhr() { return *instanz(); }
// Destroys the previous form with whatever was typed into it; references to it must not be kept
// across this call.
void frmStUhr_Neu() { instanz() = makeForm<FrmStUhr>(); }

} // namespace kvl
