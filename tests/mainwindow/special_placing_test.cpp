// Special signs and the digital turntable placed with the mouse on the real
// windows: palette image dragged onto the diagram, the dialog answered, the
// draw-OK button pressed.

#include "editor_mouse_fixture.h"

#include "kvl2001/forms/frm_dds.h"
#include "kvl2001/forms/frm_sonderz.h"

namespace kvl::test {
namespace {

using SpecialPlacingTest = EditorMouseTest;

// Follows a special item from the mouse to the stored tables: a palette widget is dragged onto the
// diagram, a scripted answer works the modal dialog, and zeichneOK() confirms. The answer must be
// registered before the step that opens the dialog, which is the drop for a sign but the
// confirmation for the turntable. Results are read from the shared state behind G().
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
    // The choices return in the record: picTyp[12] as code Z12, picFarbe[12] as Param2 12. The
    // drop at 203,121 is stored snapped, as 200,120.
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

TEST_F(SpecialPlacingTest, TurntableWizardWritesTheTurntableAndItsKeys)
{
    ASSERT_TRUE(widget("Bef_151")->isEnabled());
    ziehe(widget("Bef_151"), {203, 161});
    ASSERT_TRUE(widget("picZeiOK")->isVisible());
    port.answerModal(QStringLiteral("frmDDs"), [] { frmDDs().sevDOK.click(); });
    zeichneOK();
    auto& g = G();
    ASSERT_EQ(g.Sym_Anzahl, 1);
    EXPECT_EQ(g.Sym_Tab(1).Art, 26);
    EXPECT_EQ(g.Sym_Tab(1).Code, QStringLiteral("DDS"));
    EXPECT_EQ(g.Sym_Tab(1).X, 200);
    EXPECT_EQ(g.Sym_Tab(1).Y, 160);
    // Positions are relative to the centre 200,160: X 184 and 216 lie 16 to either side, Y 184
    // lies 24 below. Part indexes fit two per entry: 449 = 2 * 225 - 1, 452 = 2 * 226.
    EXPECT_EQ(g.Mag_Tab(225).X, 184);
    EXPECT_EQ(g.Mag_Tab(225).Code, QStringLiteral("ME3"));
    EXPECT_EQ(g.Mag_Teil_Tab(449).Code, QStringLiteral("ME3"));
    EXPECT_EQ(g.Mag_Tab(226).X, 216);
    EXPECT_EQ(g.Mag_Teil_Tab(452).Code, QStringLiteral("ME9"));
    EXPECT_EQ(g.Mag_Tab(227).Y, 160);
    EXPECT_EQ(g.Mag_Tab(228).Y, 184);
    EXPECT_FALSE(widget("picZeiOK")->isVisible());
}

TEST_F(SpecialPlacingTest, CancelledTurntableChangesNoTableAndErasesThePreview)
{
    ziehe(widget("Bef_151"), {203, 161});
    // Without this check the final count of 0 would also pass if no preview had ever been drawn.
    ASSERT_GT(gezeichnet(200, 160, 30), 0);
    // Copied after the drop, so the comparison covers only what the cancelled dialog does.
    const Glob vorher = G();
    port.answerModal(QStringLiteral("frmDDs"), [] { frmDDs().sevDCanc.click(); });
    zeichneOK();
    EXPECT_TRUE(G().Sym_Tab == vorher.Sym_Tab);
    EXPECT_TRUE(G().Mag_Tab == vorher.Mag_Tab);
    EXPECT_TRUE(G().Mag_Teil_Tab == vorher.Mag_Teil_Tab);
    EXPECT_EQ(G().Sym_Anzahl, vorher.Sym_Anzahl);
    EXPECT_EQ(gezeichnet(200, 160, 30), 0);
}

} // namespace
} // namespace kvl::test
