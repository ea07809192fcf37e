// The diagram editor with the real main and diagram windows, driven by mouse
// and key events only: palette images, tools and handles are pressed, moved
// over the diagram and released there, as the user does.

#include "editor_mouse_fixture.h"

#include <QAction>
#include <QApplication>
#include <QTest>

namespace kvl::test {

// The stages build on each other: the drop leaves the track pending, picZeiOK stores it as record
// 1, and the find tool brings up the handle before the track is moved or deleted.
TEST_F(EditorMouseTest, StraightTrackPlacedFoundMovedAndDeleted)
{
    ziehe(widget("Bef_0"), {101, 99});
    // The drop point snaps to multiples of 8: 101 / 8 = 12.6 gives 13 * 8 = 104, and 99 / 8 = 12.4
    // gives 12 * 8 = 96.
    EXPECT_EQ(G().Sym_X, 104);
    EXPECT_EQ(G().Sym_Y, 96);
    EXPECT_GT(gezeichnet(104, 96, 8), 0);
    EXPECT_TRUE(widget("picZeiOK")->isVisible());
    EXPECT_TRUE(frmKVL().tbAufb.Buttons[4].enabled());
    EXPECT_EQ(ED().Sym_Platziert, -1);
    EXPECT_EQ(vb::draggedControl(), nullptr);
    EXPECT_FALSE(widget("DragIcon")->isVisible());

    // This click lands far from the track at (104, 96) on purpose: it changes the length, not the
    // place.
    klick(Qt::RightButton, {300, 300});
    EXPECT_EQ(G().Sym_Laenge, 2);
    zeichneOK();
    ASSERT_EQ(G().Sym_Anzahl, 1);
    const Sym_Satz& s = G().Sym_Tab(1);
    EXPECT_EQ(s.Art, 0);
    EXPECT_EQ(s.Laenge, 2);
    EXPECT_EQ(s.Code, QStringLiteral("GL0"));
    EXPECT_TRUE(s.Text.startsWith(QStringLiteral("gerades Gleis Länge 2"))) << s.Text.toStdString();
    EXPECT_FALSE(widget("picZeiOK")->isVisible());

    // As right after a layout was opened: no current kind until the find
    // tool is dragged over an element.
    G().Aufbau_Art = -1;
    ziehe(widget("picSuch"), {105, 97});
    QWidget* griff = widget("picGrMove");
    ASSERT_TRUE(griff->isVisible());
    // The handle starts 8 pixels up and left of the symbol, 104 - 8 = 96 and 96 - 8 = 88. Gripping
    // it at (8, 8) below therefore holds it at the symbol's own position.
    EXPECT_EQ(griff->pos(), QPoint(96, 88));
    EXPECT_TRUE(frmKVL().sevKVLBez.caption().endsWith(QStringLiteral(" verschieben/löschen?")));

    ziehe(griff, {200, 120}, {8, 8});
    EXPECT_EQ(G().Sym_Tab(1).X, 200);
    EXPECT_EQ(G().Sym_Tab(1).Y, 120);
    EXPECT_EQ(gezeichnet(104, 96, 3), 0);
    EXPECT_GT(gezeichnet(200, 116, 4), 0);
    EXPECT_FALSE(griff->isVisible());

    // The finished move has hidden the handle, so the track is found again before it is deleted.
    ziehe(widget("picSuch"), {201, 121});
    ASSERT_TRUE(griff->isVisible());
    knopf(9);
    EXPECT_EQ(G().Sym_Anzahl, 0);
    // The freed record must equal a default one; a lower count alone would not show that it was
    // cleared.
    EXPECT_EQ(G().Sym_Tab(1), Sym_Satz{});
    EXPECT_EQ(gezeichnet(200, 116, 8), 0);
}

TEST_F(EditorMouseTest, RouteSymbolsTurnAndGrid)
{
    ziehe(widget("Bef_133"), {160, 200});
    // The length starts at 2, so one right click gives the 3 in RT3.
    EXPECT_EQ(ZG().FSt_Laenge, 2);
    klick(Qt::RightButton, {10, 10});
    zeichneOK();
    EXPECT_EQ(G().Sym_Tab(1).Art, 17);
    EXPECT_EQ(G().Sym_Tab(1).Laenge, 3);
    EXPECT_EQ(G().Sym_Tab(1).Code, QStringLiteral("RT3"));

    ziehe(widget("Bef_142"), {320, 200});
    EXPECT_EQ(ZG().FSt_Laenge, 1);
    // Right clicks lengthen and left clicks shorten: from 1 up to 3, then back to 2.
    klick(Qt::RightButton, {10, 10});
    klick(Qt::RightButton, {10, 10});
    klick(Qt::LeftButton, {10, 10});
    zeichneOK();
    EXPECT_EQ(G().Sym_Tab(2).Art, 21);
    EXPECT_EQ(G().Sym_Tab(2).Laenge, 2);

    ziehe(widget("Bef_0"), {48, 48});
    // The turn acts on the pending track, so it comes before picZeiOK stores the code and
    // direction.
    knopf(8);
    EXPECT_EQ(PZ().Aufbau_Code, QStringLiteral("GL3"));
    zeichneOK();
    EXPECT_EQ(G().Sym_Tab(3).Code, QStringLiteral("GL3"));
    EXPECT_EQ(G().Sym_Tab(3).Richtung, 3);

    knopf(2);
    EXPECT_EQ(HF().Gitter_Ein, -1);
    // This point lies away from the three symbols, so its colour tells of the grid alone.
    EXPECT_EQ(frmAbl().picGlBild.point(9, 400), 0x000080);
    knopf(2);
    EXPECT_EQ(HF().Gitter_Ein, 0);
    EXPECT_NE(frmAbl().picGlBild.point(9, 400), 0x000080);
    EXPECT_GT(gezeichnet(48, 48, 8), 0) << "the redraw shows the stored symbols";
}

TEST_F(EditorMouseTest, CornerMarkersDragOnPress)
{
    // A frame as the region tool's drop leaves it.
    G().Aufbau_Art = 0;
    float x = 40, y = 40;
    frmKVL().picCut.setTag(QStringLiteral("picCut"));
    // The drop handler is called directly, since only the marker's own drag is under test here.
    picGlBild_DragDrop(frmKVL().picCut, x, y);
    QApplication::processEvents();
    QWidget* ecke = widget("picZ_Ecke_3");
    ASSERT_TRUE(ecke->isVisible());
    EXPECT_EQ(ecke->pos(), QPoint(86, 70));

    QTest::mousePress(ecke, Qt::LeftButton, {}, {2, 2});
    EXPECT_EQ(vb::draggedControl(), &frmAbl().picZ_Ecke[3]);
    QTest::mouseMove(diagramm, {100, 90});
    QTest::mouseRelease(diagramm, Qt::LeftButton, {}, {100, 90});
    QApplication::processEvents();
    // The corner snaps to multiples of 8 too: 100 becomes 96 and 90 becomes 88. The marker stands
    // 2 pixels up and left of it, at (94, 86).
    EXPECT_EQ(ED().Rahmen[3].X, 96.0f);
    EXPECT_EQ(ED().Rahmen[3].Y, 88.0f);
    EXPECT_EQ(ecke->pos(), QPoint(94, 86));
    EXPECT_EQ(frmKVL().sevKVLBez.caption(), QStringLiteral("Nächsten Step mit Radier- oder Markier-Icon aktivieren!"));
}

TEST_F(EditorMouseTest, PaletteImagesWaitForTheirDialogs)
{
    // Every definition dialog is connected: every image is enabled.
    for (const char* name : {"Bef_0", "Bef_141", "Bef_20", "Bef_40", "Bef_150", "Bef_153", "Bef_154"})
        EXPECT_TRUE(widget(name)->isEnabled()) << name;
    // An image whose dialog is gone is disabled again.
    editorHooks().Magn_Dialog = {};
    // Works out the enabled images anew from the hooks: Bef_40 and Bef_154 need Magn_Dialog,
    // Bef_153 does not.
    Palette_Freigeben();
    EXPECT_FALSE(widget("Bef_40")->isEnabled());
    EXPECT_FALSE(widget("Bef_154")->isEnabled());
    EXPECT_TRUE(widget("Bef_153")->isEnabled());
}

TEST_F(EditorMouseTest, FindToolDroppedBackOnItselfClearsThePrompt)
{
    QWidget* suche = widget("picSuch");
    QTest::mousePress(suche, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(frmKVL().sevKVLBez.caption(), QStringLiteral("Bitte zum Symbol im Gleisbild ziehen!"));
    QTest::mouseMove(suche, {8, 8});
    // Pressed and released on the tool itself, so the drag has to end without the diagram getting
    // a drop.
    QTest::mouseRelease(suche, Qt::LeftButton, {}, {8, 8});
    QApplication::processEvents();
    EXPECT_EQ(frmKVL().sevKVLBez.caption(), QString());
    EXPECT_EQ(vb::draggedControl(), nullptr);
}

// Counts the calls instead of opening a help window.
struct Seiten : HilfeAnzeige {
    void zeigen(const QString&, const QString&, const QString&) override { ++gezeigt; }
    void schliessen() override {}
    int gezeigt = 0;
};

TEST_F(EditorMouseTest, F1OnTheDiagramOpensTheCurrentHelpPage)
{
    Seiten seiten;
    // The previous display is put back at the end because seiten lives only as long as this test;
    // the checks between are EXPECTs, so a failed one does not skip that.
    HilfeAnzeige* vorher = installHilfeAnzeige(&seiten);
    G().HilfeID = 57;
    QTest::keyClick(diagramm, Qt::Key_F1);
    EXPECT_EQ(seiten.gezeigt, 1);
    EXPECT_EQ(G().HilfeID, 57);
    // Double click: the editor's page.
    G().HilfeID = 3;
    // HilfeID was set to 3 just before, so the 57 must come from the double click.
    QTest::mouseDClick(diagramm, Qt::LeftButton, {}, {30, 30});
    EXPECT_EQ(G().HilfeID, 57);
    installHilfeAnzeige(vorher);
}

TEST_F(EditorMouseTest, PointerMovesShowThePosition)
{
    QTest::mouseMove(diagramm, {50, 33});
    QApplication::processEvents();
    // The caption fits steps of 4 pixels without the fraction: 50 / 4 = 12.5 shows 12, and 33 / 4
    // = 8.25 shows 8.
    EXPECT_EQ(frmKVL().labBstPos.caption(), QStringLiteral(" 12, 8"));
    EXPECT_EQ(ED().Maus_Bewegt, -1);
}

} // namespace kvl::test

namespace kvl::test {

using EditorResetTest = MainWindowTest;

// Values other than zero are planted first, so the zeros afterwards prove the reset.
TEST_F(EditorResetTest, ReinitialisationEndsTheEditingStep)
{
    ED().Bereich_Schritt = 2;
    ED().Sym_Platziert = -1;
    ED().Such_X = 40;
    int16_t modus = 1;
    Initialize(modus);
    EXPECT_EQ(ED().Bereich_Schritt, 0);
    EXPECT_EQ(ED().Sym_Platziert, 0);
    EXPECT_EQ(ED().Such_X, 0);
}

} // namespace kvl::test
