// Special signs and the digital turntable placed with the mouse on the real
// windows: palette image dragged onto the diagram, the dialog answered, the
// draw-OK button pressed.

#include "editor_mouse_fixture.h"

#include "kvl2001/forms/frm_sonderz.h"

namespace kvl::test {
namespace {

using SpecialPlacingTest = EditorMouseTest;

TEST_F(SpecialPlacingTest, TextSignIsStoredWithItsCode)
{
    ASSERT_TRUE(widget("Bef_152")->isEnabled());
    port.answerModal(QStringLiteral("frmSonderZ"), [] {
        FrmSonderZ& d = frmSonderZ();
        d.picTyp[12].click();
        d.txtSoZei.setCaption(QStringLiteral("Bahnhof"));
        d.picFarbe[12].click();
        d.sevSoZ_OK.click();
    });
    ziehe(widget("Bef_152"), {203, 121});
    EXPECT_TRUE(widget("picZeiOK")->isVisible());
    zeichneOK();
    ASSERT_EQ(G().Sym_Anzahl, 1);
    const Sym_Satz& s = G().Sym_Tab(1);
    EXPECT_EQ(s.Art, 42);
    EXPECT_EQ(s.Code, QStringLiteral("Z12"));
    EXPECT_EQ(s.Text, QStringLiteral("Bahnhof"));
    EXPECT_EQ(s.Param2, 12);
    EXPECT_EQ(s.Richtung, 2);
    EXPECT_EQ(s.X, 200);
    EXPECT_EQ(s.Y, 120);
    EXPECT_FALSE(widget("picZeiOK")->isVisible());
}

TEST_F(SpecialPlacingTest, CancelledSignLeavesNothing)
{
    port.answerModal(QStringLiteral("frmSonderZ"), [] { frmSonderZ().sevSoZ_Canc.click(); });
    ziehe(widget("Bef_152"), {203, 121});
    EXPECT_FALSE(widget("picZeiOK")->isVisible());
    EXPECT_LE(G().Sym_Anzahl, 0);
    EXPECT_EQ(gezeichnet(200, 120, 20), 0);
}

} // namespace
} // namespace kvl::test
