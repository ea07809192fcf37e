// The main window's layout rules: the resize handler (window sizes -> panel
// heights and control positions), the message line at start-up.

#include "mainwindow_fixture.h"

namespace kvl::test {

class LayoutTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The resize event runs for a loaded window; the load itself is not
        // needed for the layout rules.
        frmKVL().onLoad = nullptr;
        frmKVL().load();
        frmKVL().onResize = frmKVL_Resize;
    }

    // Sizes the window as the window system would: state first, then size.
    static void fenster(int state, int width, int height, int top = 0)
    {
        FrmKVL& f = frmKVL();
        f.setWindowState(state);
        f.move(0, top, width, height);
    }
};

// The frame is 120 twips wide as designed, so the inner width is W - 120.
// lblMagnBez starts at 5940; labBstPos is 1300 wide, the position buttons
// 255, picFpl and picBelegt 420, vsbFplName 255, lblFplName 1500.
TEST_F(LayoutTest, ResizeTableOfWindowSizes)
{
    struct Zeile {
        int state, width;
        int erwartetBreite; // window width after the handler (minimum width)
        int magnBreite, bstLeft, bild0, bild1, fplLeft, vsbLeft, fplNameLeft, meldungBreite,
            belegtLeft, lokTBLeft, palettenHoehe;
    };
    const Zeile tabelle[] = {
        // W        W'     magn   bst    bild0  bild1  fpl    vsb    name   meld   beleg  lokTB  pal
        {vbNormal, 12000, 12000, 6090, 10700, 10140, 10395, 11610, 11775, 10275, 4335, 10275, 10725, 1115},
        {vbNormal, 19000, 19000, 13090, 17700, 17140, 17395, 18610, 18775, 17275, 11335, 17275, 17725, 1115},
        {vbMaximized, 19001, 19001, 13091, 17701, 17141, 17396, 18611, 18776, 17276, 11336, 17276, 17726, 750},
        // Narrower than the clock's left edge + 2880 (7350 + 2880): snapped back.
        {vbNormal, 8000, 10230, 4320, 8930, 8370, 8625, 9840, 10005, 8505, 2565, 8505, 8955, 1115},
        // Maximised windows are not snapped.
        {vbMaximized, 8000, 8000, 2090, 6700, 6140, 6395, 7610, 7775, 6275, 335, 6275, 6725, 1115},
    };
    for (const Zeile& z : tabelle) {
        SetUp();
        fenster(z.state, z.width, 9000);
        FrmKVL& f = frmKVL();
        const std::string wo = std::to_string(z.width) + (z.state == vbMaximized ? " max" : "");
        EXPECT_EQ(f.width(), z.erwartetBreite) << wo;
        EXPECT_EQ(f.lblMagnBez.width(), z.magnBreite) << wo;
        EXPECT_EQ(f.labBstPos.left(), z.bstLeft) << wo;
        EXPECT_EQ(f.sevBildPos[0].left(), z.bild0) << wo;
        EXPECT_EQ(f.sevBildPos[1].left(), z.bild1) << wo;
        EXPECT_EQ(f.sevBildPos[2].left(), z.bild0) << wo;
        EXPECT_EQ(f.sevBildPos[3].left(), z.bild1) << wo;
        EXPECT_EQ(f.picFpl.left(), z.fplLeft) << wo;
        EXPECT_EQ(f.vsbFplName.left(), z.vsbLeft) << wo;
        EXPECT_EQ(f.lblFplName.left(), z.fplNameLeft) << wo;
        EXPECT_EQ(f.slbAblaufMeldung.width(), z.meldungBreite) << wo;
        EXPECT_EQ(f.picBelegt.left(), z.belegtLeft) << wo;
        EXPECT_EQ(f.picLokTB.left(), z.lokTBLeft) << wo;
        EXPECT_EQ(f.picTools[2].height(), z.palettenHoehe) << wo;
        // Every aligned panel spans the inner width.
        for (int i = 0; i <= 4; ++i)
            EXPECT_EQ(f.picTools[i].width(), z.erwartetBreite - 120) << wo << " panel " << i;
        EXPECT_EQ(f.picTools[4].top(), 9000 - 810 - 1230) << wo;
    }
}

TEST_F(LayoutTest, PaletteWidensOnceAndStaysWide)
{
    FrmKVL& f = frmKVL();
    const int rechts = f.Bef[153].left();
    const int eigen132 = f.Bef[132].left();
    const int eigen149 = f.Bef[149].left();
    fenster(vbNormal, 19001, 9000);
    EXPECT_EQ(HF().Palette_Breit, -1);
    EXPECT_EQ(f.Bef[132].left(), rechts + 750 + eigen132);
    EXPECT_EQ(f.Bef[149].left(), rechts + 750 + eigen149);
    EXPECT_EQ(f.Bef[132].top(), f.Bef[153].top());
    EXPECT_FALSE(f.Bef.exists(140));
    EXPECT_EQ(f.picTools[2].height(), 750);

    // Once per run: a second wide size and a narrowing keep the positions.
    fenster(vbNormal, 12000, 9000);
    fenster(vbNormal, 20000, 9000);
    EXPECT_EQ(f.Bef[132].left(), rechts + 750 + eigen132);
    EXPECT_EQ(f.picTools[2].height(), 750);
}

TEST_F(LayoutTest, NegativeTopAndMinimisedWindow)
{
    FrmKVL& f = frmKVL();
    fenster(vbNormal, 12000, 9000, -300);
    EXPECT_EQ(f.top(), 0);
    fenster(vbMaximized, 12000, 9000, -60);
    EXPECT_EQ(f.top(), -60);

    // Minimised: nothing is laid out.
    fenster(vbNormal, 12000, 9000);
    const int magn = f.lblMagnBez.width();
    fenster(vbMinimized, 5000, 9000);
    EXPECT_EQ(f.width(), 5000);
    EXPECT_EQ(f.lblMagnBez.width(), magn);
}

TEST_F(LayoutTest, PanelsStackInOrderOfTheirTops)
{
    FrmKVL& f = frmKVL();
    fenster(vbMaximized, 19200, 15000);
    // Build view: panels 1 and 2 shown again at their designed tops.
    f.picTools[1].setTop(FrmKVL::designTop(1));
    f.picTools[2].setTop(FrmKVL::designTop(2));
    f.picTools[1].setVisible(true);
    f.picTools[2].setVisible(true);
    EXPECT_EQ(f.picTools[0].top(), 0);
    EXPECT_EQ(f.picTools[1].top(), 520);
    EXPECT_EQ(f.picTools[2].top(), 1030);
    // Run view: panel 3 under panel 0, panel 4 on the bottom edge.
    f.picTools[1].setVisible(false);
    f.picTools[2].setVisible(false);
    f.picTools[3].setTop(FrmKVL::designTop(3));
    f.picTools[3].setVisible(true);
    f.picTools[4].setVisible(true);
    EXPECT_EQ(f.picTools[3].top(), 520);
    EXPECT_EQ(f.picTools[4].top(), f.scaleHeight() - 1230);
}

TEST_F(LayoutTest, MessageLineAtStartUp)
{
    FrmKVL& f = frmKVL();
    // Panels follow the inner width: 15120 - 120.
    fenster(vbMaximized, 15120, 9000);
    ASSERT_EQ(f.picTools[4].width(), 15000);
    G().Farb_Tab.redim(23, 11);
    G().Farb_Tab(0, 1) = 0x0000FF;
    f.vsbFplName.setValue(-3);
    Statuszeile_Anordnen();
    EXPECT_EQ(f.lblMagnBez.width(), 15000 - 5940 - 200);
    EXPECT_EQ(f.picFpl.left(), 15000 - 200 - 420);
    EXPECT_EQ(f.vsbFplName.left(), 15000 - 200 - 255);
    EXPECT_EQ(f.lblFplName.left(), 15000 - 200 - 255 - 1500);
    EXPECT_EQ(f.slbAblaufMeldung.width(), 8860 - 1500 - 255);
    EXPECT_EQ(f.picBelegt.left(), f.lblFplName.left() - 120);
    EXPECT_EQ(f.picLokTB.left(), 420 + f.picBelegt.left() + 60);
    EXPECT_EQ(f.slbAblaufMeldung.foreColor(), 0x0000FFu);
    EXPECT_EQ(f.vsbFplName.value(), -1);
    EXPECT_EQ(f.lblFplName.caption(), QStringLiteral(" 1:"));
}

} // namespace kvl::test
