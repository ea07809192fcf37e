// The region tool with the real windows, by mouse only: the tool is clicked,
// dragged onto the diagram, the frame sized by a corner, the target marker
// dragged, and the choice answered.

#include "editor_mouse_fixture.h"

#include "kvl2001/forms/frm_dialog.h"

namespace kvl::test {
namespace {

// Colour values here hold blue in the high byte and red in the low one, so cyan is 0xFFFF00 and
// the 0x000080 checked for the grid is a dark red.
constexpr int32_t kMagenta = 0xFF00FF;
constexpr int32_t kCyan = 0xFFFF00;

// Sets up a small layout whose entries fall on either side of the frame, then drives the tool
// through Bereich_Schritt: dropping it gives 1 (sizing), the next click 2 (placing the target),
// dragging the marker 3, and one more click opens the choice. Each test starts from this layout
// and depends on that order, because the same click does something different at each step.
class RegionToolTest : public EditorMouseTest {
protected:
    void SetUp() override
    {
        EditorMouseTest::SetUp();
        auto& g = G();
        Sym_Satz& gleis = g.Sym_Tab(1);
        gleis.Art = 0;
        gleis.CodeNr = 1;
        gleis.Laenge = 1;
        gleis.Richtung = 3;
        gleis.X = 24;
        gleis.Y = 24;
        Sym_Satz& start = g.Sym_Tab(2);
        start.Art = 17;
        start.CodeNr = 133;
        start.Laenge = 2;
        start.Richtung = 3;
        start.X = 32;
        start.Y = 40;
        Sym_Satz& draussen = g.Sym_Tab(3);
        draussen = gleis;
        // Far outside every frame used here, so this copy of the first symbol must never move or
        // be deleted.
        draussen.X = 304;
        draussen.Y = 304;
        g.Sym_Anzahl = 3;
        FSt_Satz& r = g.FSt_Kopf(1);
        r.FStNr = 1;
        // The route starts exactly on symbol 2, while its target at x = 400 lies outside the
        // frame; a move must therefore shift only the start.
        r.StartX = 32;
        r.StartY = 40;
        r.ZielX = 400;
        r.ZielY = 40;
        Kont_Satz& k = g.Kont_Tab(5);
        k.Art = 3;
        k.Typ = 24;
        k.Richtung = 3;
        k.Laenge = 1;
        // Outside the frame as first dropped, which ends at (56, 48), but inside once corner 3 is
        // pulled to (80, 64).
        k.X = 64;
        k.Y = 56;
        g.AnlageVorhanden = -1;
    }
    void werkzeug()
    {
        QTest::mouseClick(widget("picCut"), Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(RegionToolTest, MoveByMouseShiftsTheAreaAndEndsTheTool)
{
    knopf(2);
    ASSERT_EQ(HF().Gitter_Ein, -1);
    ASSERT_TRUE(widget("picCut")->isEnabled());

    werkzeug();
    EXPECT_EQ(frmKVL().sevKVLBez.caption(), QStringLiteral("Bitte zum Quellbereich im Gleisbild ziehen!"));
    // The drop point snaps down to the 8-pixel grid: 12 becomes 8 and 20 becomes 16.
    ziehe(widget("picCut"), {12, 20});
    ASSERT_EQ(ED().Bereich_Schritt, 1);
    EXPECT_EQ(ED().Rahmen[1].X, 8.0f);
    EXPECT_EQ(ED().Rahmen[1].Y, 16.0f);
    // The point lies on the frame's top edge, y = 16, so its colour tells the step: magenta while
    // sizing, cyan once the source is fixed.
    EXPECT_EQ(frmAbl().picGlBild.point(20, 16), kMagenta);
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(widget(qPrintable(QStringLiteral("picZ_Ecke_%1").arg(n)))->isVisible()) << n;

    ziehe(widget("picZ_Ecke_3"), {80, 64}, {2, 2});
    EXPECT_EQ(ED().Rahmen[3].X, 80.0f);
    EXPECT_EQ(ED().Rahmen[3].Y, 64.0f);

    werkzeug();
    ASSERT_EQ(ED().Bereich_Schritt, 2);
    EXPECT_TRUE(widget("picZ_Ecke_0")->isVisible());
    EXPECT_FALSE(widget("picZ_Ecke_1")->isVisible());
    EXPECT_EQ(frmAbl().picGlBild.point(20, 16), kCyan);
    EXPECT_FALSE(frmKVL().tbAufb.Buttons[9].enabled());

    ziehe(widget("picZ_Ecke_0"), {200, 120}, {2, 2});
    ASSERT_EQ(ED().Bereich_Schritt, 3);
    EXPECT_EQ(ED().Ziel_X, 200.0f);
    // 80 - 8 = 72: the width follows from the dragged corner 3 and the fixed corner 1.
    EXPECT_EQ(ED().Rahmen_Breite, 72.0f);

    QString titel;
    // The answer is queued before the click, since the dialog runs inside it; the title is read
    // there while the dialog is still open.
    port.answerModal(QStringLiteral("frmDialog"), [&titel] {
        titel = frmDialog().caption();
        frmDialog().sevAkt[2].click();
    });
    werkzeug();
    EXPECT_EQ(titel, QStringLiteral("Kopieren / Verschieben Quellbereich"));

    // Offset (192, 104).
    EXPECT_EQ(G().Sym_Tab(1).X, 216);
    EXPECT_EQ(G().Sym_Tab(1).Y, 128);
    EXPECT_EQ(G().Sym_Tab(2).X, 224);
    EXPECT_EQ(G().Sym_Tab(2).Y, 144);
    EXPECT_EQ(G().FSt_Kopf(1).StartX, 224);
    EXPECT_EQ(G().FSt_Kopf(1).StartY, 144);
    // The route's target was outside the frame, so it keeps its place although its start moved.
    EXPECT_EQ(G().FSt_Kopf(1).ZielX, 400);
    EXPECT_EQ(G().Kont_Tab(5).X, 256);
    EXPECT_EQ(G().Kont_Tab(5).Y, 160);
    EXPECT_EQ(G().Sym_Tab(3).X, 304);

    EXPECT_EQ(ED().Bereich_Schritt, 0);
    for (int n = 0; n <= 4; ++n)
        EXPECT_FALSE(frmAbl().picZ_Ecke[n].visible()) << n;
    EXPECT_EQ(frmKVL().sevKVLBez.caption(), QString());
    EXPECT_TRUE(widget("picCut")->isEnabled());
    EXPECT_TRUE(widget("picSuch")->isEnabled());
    EXPECT_FALSE(widget("picZeiOK")->isVisible());
    EXPECT_EQ(HF().Gitter_Ein, -1);
    EXPECT_EQ(frmAbl().picGlBild.point(9, 400), 0x000080) << "the grid is drawn again";
    EXPECT_NE(frmAbl().picGlBild.point(20, 16), kCyan);
    // (12, 64) was on the bottom edge of the enlarged frame and (210, 120) on the top edge of the
    // target frame, so both outlines must be gone.
    EXPECT_NE(frmAbl().picGlBild.point(12, 64), kMagenta);
    EXPECT_NE(frmAbl().picGlBild.point(210, 120), kCyan);
    EXPECT_GT(gezeichnet(216, 128, 6), 0) << "the moved track is drawn";
}

TEST_F(RegionToolTest, NoActivityGoesBackToSizingAndCancelChangesNothing)
{
    werkzeug();
    ziehe(widget("picCut"), {12, 20});
    werkzeug();
    ziehe(widget("picZ_Ecke_0"), {200, 120}, {2, 2});
    // Button 3 leads back to step 1 with the source frame magenta again; button 0 further down
    // ends the tool.
    port.answerModal(QStringLiteral("frmDialog"), [] { frmDialog().sevAkt[3].click(); });
    werkzeug();
    EXPECT_EQ(ED().Bereich_Schritt, 1);
    EXPECT_TRUE(widget("picZ_Ecke_4")->isVisible());
    EXPECT_FALSE(widget("picZ_Ecke_0")->isVisible());
    EXPECT_EQ(frmAbl().picGlBild.point(20, 16), kMagenta);
    EXPECT_NE(frmAbl().picGlBild.point(210, 120), kCyan);

    werkzeug();
    ziehe(widget("picZ_Ecke_0"), {200, 120}, {2, 2});
    // Copied after the marker drag, so the comparison covers just what the cancelled dialog does
    // to the tables.
    const Glob vorher = G();
    port.answerModal(QStringLiteral("frmDialog"), [] { frmDialog().sevAkt[0].click(); });
    werkzeug();
    EXPECT_TRUE(G().Sym_Tab == vorher.Sym_Tab);
    EXPECT_TRUE(G().Kont_Tab == vorher.Kont_Tab);
    EXPECT_TRUE(G().FSt_Kopf == vorher.FSt_Kopf);
    EXPECT_EQ(G().Sym_Anzahl, vorher.Sym_Anzahl);
    EXPECT_EQ(ED().Bereich_Schritt, 0);
    EXPECT_FALSE(widget("picZ_Ecke_0")->isVisible());
    EXPECT_NE(frmAbl().picGlBild.point(20, 16), kMagenta);
}

TEST_F(RegionToolTest, DeleteButtonAtTheSizingStepDeletesTheRegion)
{
    werkzeug();
    ziehe(widget("picCut"), {12, 20});
    port.answerMsgBox(vb::vbYes);
    knopf(9);
    EXPECT_EQ(port.last().title, QStringLiteral("Löschen Quellbereich"));
    // Symbol 1 goes and the rest move up, so the start symbol, formerly entry 2, is now entry 1.
    EXPECT_EQ(G().Sym_Anzahl, 2);
    EXPECT_EQ(G().Sym_Tab(1).Art, 17) << "the route's start symbol stays";
    EXPECT_EQ(G().Kont_Tab(5).Art, 3) << "outside the 48 x 32 frame";
    EXPECT_EQ(ED().Bereich_Schritt, 0);
}

} // namespace
} // namespace kvl::test
