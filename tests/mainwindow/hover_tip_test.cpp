// The hover tip with the real windows: the pointer moves over an element of
// the diagram and the timer ticks once.

#include "editor_mouse_fixture.h"

#include "kvl2001/mainwindow/hover_tip.h"
#include "kvl2001/mainwindow/menu_handlers.h"

#include <QDialog>
#include <QMenu>
#include <QTimer>

namespace kvl::test {
namespace {

class HoverTipTest : public EditorMouseTest {
protected:
    void SetUp() override
    {
        EditorMouseTest::SetUp();
        ASSERT_TRUE(frmKVL().OptMen[2].checked());
        ASSERT_TRUE(frmKVL().trmMove.enabled()) << "runs from the first showing of the diagram";
    }
    void weiche(int n, int32_t x, int32_t y)
    {
        Mag_Satz& m = G().Mag_Tab(n);
        m.Art = 6;
        m.Typ = 41;
        m.X = x;
        m.Y = y;
        m.Richtung = 3;
        m.Grundstellung = 2;
        m.Stellung = 2;
        m.Bemerkung = QStringLiteral("Einfahrt");
    }
    void tick()
    {
        frmKVL().trmMove.click();
        QApplication::processEvents();
    }
    QWidget* tipp() { return widget("sevToolTip"); }
};

TEST_F(HoverTipTest, TipNamesTheElementBesideThePointer)
{
    weiche(5, 104, 200);
    QTest::mouseMove(diagramm, {102, 203});
    tick();
    ASSERT_TRUE(tipp()->isVisible());
    EXPECT_EQ(frmAbl().sevToolTip.caption(), QStringLiteral(" Einfahrt "));
    EXPECT_EQ(frmAbl().sevToolTip.left(), 102);
    EXPECT_EQ(ED().Maus_Bewegt, 0);

    // Off the element: the tip goes.
    QTest::mouseMove(diagramm, {300, 300});
    tick();
    EXPECT_FALSE(tipp()->isVisible());
    EXPECT_EQ(frmAbl().sevToolTip.caption(), QString());
}

TEST_F(HoverTipTest, NearTheRightEdgeTheTipStandsLeftOfThePointer)
{
    const int innen = frmKVL().scaleWidth() / 15;
    const int32_t x = (innen - 24) / 8 * 8;
    ASSERT_LT(x + 2, diagramm->visibleRegion().boundingRect().right());
    weiche(7, x, 96);
    QTest::mouseMove(diagramm, {x + 2, 98});
    tick();
    ASSERT_TRUE(tipp()->isVisible());
    const vb::Control& t = frmAbl().sevToolTip;
    EXPECT_GT(t.width(), 10);
    EXPECT_EQ(t.left(), x + 2 - t.width());
    EXPECT_EQ(t.top(), static_cast<int>(96 + 2.5 * t.height()));
}

TEST_F(HoverTipTest, WithToolTipsOffAWaitingRouteEditorStillComesBack)
{
    frmKVL().OptMen[2].setChecked(false);
    int gezeigt = 0;
    editorHooks().FSt_Dialog = [&gezeigt] { ++gezeigt; };
    G().FSt_Schritt = 1;
    weiche(5, 104, 200);
    QTest::mouseMove(diagramm, {102, 203});
    tick();
    EXPECT_FALSE(tipp()->isVisible());
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(ED().FSt_OhneWahl, -1);
    tick(); // the pointer stayed in its cell
    EXPECT_EQ(gezeigt, 1);
}

TEST_F(HoverTipTest, AModalDialogOnTheScreenDoesNotStopTheTick)
{
    editorHooks().LokV_Dialog = [] { throw vb::VbError(401); };
    G().LokV_Modus = 0;
    QTest::mouseMove(diagramm, {150, 150});
    tick();
    EXPECT_EQ(ED().Maus_Bewegt, 0);
    EXPECT_EQ(ED().LokV_OhneWahl, -1);
}

// The tip goes with the pointer: off the diagram, into a menu or a window
// that opens, or into the other language. The window the tick itself brings
// back (a route dialog waiting for picks) leaves it.
TEST_F(HoverTipTest, TipGoesWhenThePointerLeavesAMenuOrWindowOpensOrTheLanguageChanges)
{
    weiche(5, 104, 200);
    const auto zeigen = [this](int x) {
        QTest::mouseMove(diagramm, {x, 203});
        tick();
        ASSERT_TRUE(tipp()->isVisible());
    };

    zeigen(102);
    QEvent weg(QEvent::Leave);
    QCoreApplication::sendEvent(diagramm, &weg);
    EXPECT_FALSE(tipp()->isVisible());
    EXPECT_EQ(frmAbl().sevToolTip.caption(), QString());

    zeigen(106);
    QMenu menue;
    menue.addAction(QStringLiteral("Datei"));
    menue.popup(diagramm->mapToGlobal(QPoint(102, 203)));
    EXPECT_FALSE(tipp()->isVisible());
    menue.close();

    zeigen(102);
    QDialog dialog;
    dialog.show();
    EXPECT_FALSE(tipp()->isVisible());
    dialog.close();

    zeigen(106);
    frmKVL_OptMen_Click(0);
    EXPECT_FALSE(tipp()->isVisible());
    EXPECT_EQ(frmAbl().sevToolTip.caption(), QString());

    QDialog routen;
    editorHooks().FSt_Dialog = [&routen] { routen.show(); };
    G().FSt_Schritt = 1;
    zeigen(102);
    EXPECT_TRUE(routen.isVisible());
    EXPECT_TRUE(tipp()->isVisible());
}

// The hint label that a right click on an element shows goes with the next
// tick over empty diagram, after the element's dialog has come and gone,
// however the pointer came to rest there.
TEST_F(HoverTipTest, HintOfARightClickGoesOverEmptyDiagram)
{
    G().MaxWav = std::max<int16_t>(G().MaxWav, 1);
    G().Wav_Tab(1) = Wav_Satz{1, 200, 200, QString(), QString()};
    // The sound dialog opens modally inside the click and is closed again.
    int dialoge = 0;
    editorHooks().Wav_Dialog = [&dialoge] {
        ++dialoge;
        QDialog dialog;
        QTimer::singleShot(20, &dialog, &QDialog::accept);
        dialog.exec();
    };
    QTest::mouseMove(diagramm, {201, 201});
    tick();
    klick(Qt::RightButton, {201, 201});
    ASSERT_EQ(dialoge, 1);
    // The diagram's own hint label, not the main window's of the same name.
    QWidget* hinweis = view->diagramView()->findChild<QWidget*>(QStringLiteral("lblHinweis"));
    ASSERT_NE(hinweis, nullptr);
    ASSERT_TRUE(hinweis->isVisible());
    EXPECT_TRUE(frmAbl().lblHinweis.caption().contains(QStringLiteral("Nr.")));

    // Over the element the hint stays; over empty diagram it goes.
    QTest::mouseMove(diagramm, {205, 203});
    tick();
    EXPECT_TRUE(hinweis->isVisible());
    // The pointer comes to rest in small steps: the last one stays inside
    // the cell the step before entered.
    QTest::mouseMove(diagramm, {400, 400});
    QTest::mouseMove(diagramm, {401, 401});
    tick();
    EXPECT_FALSE(hinweis->isVisible());
    EXPECT_FALSE(tipp()->isVisible());
}

} // namespace
} // namespace kvl::test
