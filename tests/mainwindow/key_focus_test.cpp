// Keys through the real window view: a key goes to the focused control's
// KeyDown once and becomes one run command; Tab and Shift+Tab move the focus
// instead; the diagram takes the focus when clicked; stop, light and the
// speed marks hand the focus to the throttle's ground Picture1; a step of
// the program that takes the focus from its control leaves the keys with the
// run's commands.

#include "mainwindow_fixture.h"

#include "kvl2001/diagram/frm_abl_view.h"
#include "kvl2001/mainwindow/frm_kvl_view.h"
#include "kvl2001/panel/connect_panel.h"
#include "kvl2001/panel/loco_bar.h"
#include "platform/ui/input_router.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QToolButton>

namespace kvl::test {

class KeyFocusTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        view = std::make_unique<FrmKVLView>(frmKVL(), frmAbl());
        Bedienpult_Ansicht(*view);
        starten();
        FrmKVL& f = frmKVL();
        // The run view with the power on; a Lenz-family station answers F5.
        for (int i : {3, 4}) {
            f.picTools[i].setVisible(true);
            f.picTools[i].setEnabled(true);
        }
        auto& g = G();
        g.Betriebs_Flags[1] = 0;
        g.DigSysNr = 3;
        mainWindowHooks().Magn_Status_Abfrage = [this] { ++abfragen; };
        Lok_Satz& l = g.Lok_Tab(3);
        l.Definiert = -1;
        l.MinStufe = 1;
        l.MaxStufe = 14;
        l.Fahrstufe = 5;
        f.lblLokNr.setCaption(QStringLiteral("3"));
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }

    void TearDown() override
    {
        view.reset();
        MainWindowTest::TearDown();
    }

    // A key typed as a user types it: to the widget that has the focus.
    void tippen(Qt::Key key)
    {
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_NE(fokus, nullptr);
        QTest::keyClick(fokus, key);
        QApplication::processEvents();
    }

    QWidget* widget(const char* name) { return view->findChild<QWidget*>(QString::fromLatin1(name)); }
    QString fokusName()
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    std::unique_ptr<FrmKVLView> view;
    int abfragen = 0;
};

TEST_F(KeyFocusTest, OneKeyOnAPanelControlRunsOneCommand)
{
    // The slider hands its unused F5 to the panel below it; the panel's
    // KeyDown must not run the command again.
    for (const char* name : {"sliGSHebel", "Picture1", "picTools_4"}) {
        SCOPED_TRACE(name);
        QWidget* w = widget(name);
        ASSERT_NE(w, nullptr);
        w->setFocus();
        ASSERT_EQ(fokusName(), QString::fromLatin1(name));
        abfragen = 0;
        tippen(Qt::Key_F5);
        EXPECT_EQ(abfragen, 1);
    }
}

TEST_F(KeyFocusTest, OneArrowOnTheSliderIsOneSpeedStep)
{
    auto* regler = qobject_cast<QAbstractSlider*>(widget("sliGSHebel"));
    ASSERT_NE(regler, nullptr);
    regler->setFocus();
    tippen(Qt::Key_Right);
    EXPECT_EQ(G().Lok_Tab(3).Fahrstufe, 6) << "the slider's own step would make it 7";
    // The command handed the focus to the panel; the next arrow steps once more.
    EXPECT_EQ(fokusName(), QStringLiteral("picTools_4"));
    tippen(Qt::Key_Right);
    EXPECT_EQ(G().Lok_Tab(3).Fahrstufe, 7);
}

TEST_F(KeyFocusTest, TabAndShiftTabMoveTheFocusAlongThePanel)
{
    // The panel's controls use up every key as a run command, except the
    // focus keys.
    QWidget* panel = widget("picTools_4");
    QWidget* regler = widget("sliGSHebel");
    ASSERT_TRUE(panel && regler);
    regler->setFocus();
    tippen(Qt::Key_Tab);
    QWidget* naechster = QApplication::focusWidget();
    ASSERT_NE(naechster, nullptr);
    EXPECT_NE(naechster, regler) << "Tab left the focus on the slider";
    EXPECT_TRUE(panel->isAncestorOf(naechster)) << "next: " << fokusName().toStdString();
    QTest::keyClick(naechster, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), regler) << "back: " << fokusName().toStdString();
    EXPECT_EQ(G().Lok_Tab(3).Fahrstufe, 5) << "no run command";
}

TEST_F(KeyFocusTest, TabLeavesALocoBarButton)
{
    FrmKVL& f = frmKVL();
    f.sevLok[0].setCaption(QStringLiteral("3"));
    f.sevLok[0].setVisible(true);
    QWidget* knopf = widget("sevLok_0");
    ASSERT_NE(knopf, nullptr);
    vb::setFocus(f.sevLok[0]);
    ASSERT_EQ(QApplication::focusWidget(), knopf);
    tippen(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), knopf);
    EXPECT_EQ(G().Lok_Tab(3).Fahrstufe, 5) << "no run command";
}

TEST_F(KeyFocusTest, AClickedDiagramTakesTheKeys)
{
    FrmAblView* diagramm = view->diagramView();
    ASSERT_NE(diagramm, nullptr);
    widget("sliGSHebel")->setFocus();
    QTest::mouseClick(diagramm, Qt::LeftButton, {}, QPoint(40, 40));
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(QApplication::focusWidget() == diagramm || diagramm->isAncestorOf(QApplication::focusWidget()))
        << fokusName().toStdString();
    tippen(Qt::Key_F5);
    EXPECT_EQ(abfragen, 1);
}

TEST_F(KeyFocusTest, StopLightAndMarksHandTheFocusToTheThrottleGround)
{
    FrmKVL& f = frmKVL();
    G().AktLokNr = 3;
    G().Lok_Tab(3).StdLangsam = 4;
    for (const char* knopf : {"picStop", "picLicht", "picStndGS_1"}) {
        SCOPED_TRACE(knopf);
        widget("sliGSHebel")->setFocus();
        auto* b = qobject_cast<QToolButton*>(widget(knopf));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(fokusName(), QStringLiteral("Picture1"));
        // Keys typed now still reach the commands, once.
        abfragen = 0;
        tippen(Qt::Key_F5);
        EXPECT_EQ(abfragen, 1);
    }
    EXPECT_TRUE(f.Picture1.visible());
}

// A step of the program that takes the focus from the control that has it
// (disables it or its panel, hides it) gives it to the diagram window, whose
// keys become run commands, also when the step runs while another window is
// active: not on along the tab order to the clock field (whose keys stay in
// it) nor to no control. Where the user put the focus, and where a step
// leaves the control alone, it stays.
TEST_F(KeyFocusTest, AStepThatTakesTheFocusFromItsControlLeavesTheKeysAtTheDiagram)
{
    FrmKVL& f = frmKVL();
    G().Lok_Tab(3).InLeiste = -1;
    int16_t anzahl = 25;
    Lokleiste_Aufbau(anzahl);
    struct Fall {
        const char* name;
        std::function<void()> fokus;
        std::function<void()> schritt;
        bool unterDialog;
        // The control with the focus after the step; none: the diagram.
        const char* danach;
    };
    const auto panel = [&] { vb::setFocus(f.picTools[4]); };       // the direction change's
    const auto grund = [&] { vb::setFocus(f.Picture1); };          // the stop button's
    const auto regler = [&] { vb::setFocus(f.sliGSHebel); };       // a loco chosen in the loco bar
    const auto uhr = [&] { QTest::mouseClick(widget("txbUhr"), Qt::LeftButton); }; // the user's click
    // The run's stop disables the loco bar and the operating panel; the
    // change to build mode hides them.
    const auto stop = [&] {
        f.picTools[3].setEnabled(false);
        f.picTools[4].setEnabled(false);
    };
    const auto bauen = [&] {
        f.picTools[3].setVisible(false);
        f.picTools[4].setVisible(false);
    };
    const auto leiste = [&] {
        int16_t n = 25;
        Lokleiste_Aufbau(n);
    };
    const Fall faelle[] = {
        {"the operating panel's focus, the run stopped", panel, stop, false, nullptr},
        {"the throttle ground's focus, the run stopped", grund, stop, false, nullptr},
        {"the slider's focus, build mode", regler, bauen, false, nullptr},
        {"the operating panel's focus, the run stopped under a dialog", panel, stop, true, nullptr},
        {"the operating panel's focus, build mode under a dialog", panel, bauen, true, nullptr},
        {"the clock field clicked, the run stopped", uhr, stop, false, "txbUhr"},
        {"the slider's focus, the loco bar rebuilt", regler, leiste, false, "sliGSHebel"},
    };
    FrmAblView* diagramm = view->diagramView();
    ASSERT_NE(diagramm, nullptr);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        for (int i : {3, 4}) {
            f.picTools[i].setVisible(true);
            f.picTools[i].setEnabled(true);
        }
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        fall.fokus();
        QApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), diagramm);
        if (fall.unterDialog) {
            QDialog dialog(view.get());
            dialog.show();
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            fall.schritt();
            dialog.hide();
            view->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        } else {
            fall.schritt();
        }
        QApplication::processEvents();
        QWidget* fokus = QApplication::focusWidget();
        if (fall.danach) {
            EXPECT_EQ(fokusName(), QString::fromLatin1(fall.danach));
            continue;
        }
        EXPECT_TRUE(fokus && (fokus == diagramm || diagramm->isAncestorOf(fokus)))
            << "the focus at " << (fokus ? fokus->objectName().toStdString() : std::string("no control"));
        // F5 typed now, where the keys go (to the window itself when no
        // control has the focus), reaches the run's commands.
        abfragen = 0;
        QWidget* ziel = fokus ? fokus : QApplication::activeWindow();
        ASSERT_NE(ziel, nullptr);
        QTest::keyClick(ziel, Qt::Key_F5);
        QApplication::processEvents();
        EXPECT_EQ(abfragen, 1);
    }
}

} // namespace kvl::test
