// The views: built from the state objects, bound to them, named after them.

#include "mainwindow_fixture.h"

#include "kvl2001/diagram/frm_abl_view.h"
#include "kvl2001/mainwindow/frm_kvl_view.h"
#include "kvl2001/mainwindow/frm_start_view.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/panel/frm_notaus_view.h"
#include "kvl2001/services/small_helpers.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>

namespace kvl::test {

// Checks the binding between the state objects and the Qt widgets in both directions. Each test
// builds a real FrmKVLView over frmKVL() and frmAbl(), changes one side and reads the other,
// finding widgets, actions and timers by object name. Where a test runs starten(), the view is
// built first, so the start's changes have to arrive through the bindings. State positions are in
// twips and widget positions in pixels, 15 twips to the pixel.
class ViewTest : public MainWindowTest {};

TEST_F(ViewTest, WindowSizeReachesStateAndLaysControlsOut)
{
    FrmKVLView view(frmKVL(), frmAbl());
    starten();
    ASSERT_TRUE(view.isVisible());
    // The window has to leave its maximised state before a resize can count. Events are processed
    // after each step so that the new size reaches the state before it is read.
    view.setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    view.resize(900, 600);
    QApplication::processEvents();
    FrmKVL& f = frmKVL();
    // The state holds the inner width in twips: a central widget 900 pixels wide reads as 13500.
    EXPECT_EQ(f.scaleWidth(), view.centralWidget()->width() * 15);
    EXPECT_EQ(f.windowState(), vbNormal);
    // The resize rule put the position label 120 twips beyond the inner width.
    EXPECT_EQ(f.labBstPos.left(), f.scaleWidth() - f.labBstPos.width() + 120);
    auto* label = view.findChild<QLabel*>(QStringLiteral("labBstPos"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x(), f.labBstPos.left() / 15);
    EXPECT_EQ(label->text(), QStringLiteral("1280x1024"));
}

// Runs without starten(), so the names must exist from the view's construction alone. An element
// of a control array is named after the array with its index appended, such as picTools_4.
TEST_F(ViewTest, WidgetsAreNamedAfterTheirControls)
{
    FrmKVLView view(frmKVL(), frmAbl());
    for (const char* name : {"picTools_0", "picTools_4", "tbAllg", "txbUhr", "labBstPos", "sevBildPos_3",
                             "tbAufb", "picSuch", "sevKVLBez", "Bef_0", "Bef_153", "Bef_154", "sevLok_0",
                             "prbLok_0", "picFpl", "picStndGS_1", "sliGSHebel", "vsbFplName",
                             "slbAblaufMeldung", "frmAbl", "picGlBild", "picLogo", "lblStart1", "lblstart2",
                             "picZ_Ecke_4", "imgAuftragLoeD_off", "imgUmschaltE_r"})
        EXPECT_NE(view.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // The Bef array has a gap: an index without a control must not get a widget.
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("Bef_140")), nullptr);
    // Tool bar buttons and menu entries are actions, not widgets, so a QWidget search would miss
    // them.
    for (const char* name : {"tbAllg_1", "tbAllg_19", "tbAufb_9", "DatMen_0", "HilfeMen_1"})
        EXPECT_NE(view.findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
    for (const char* name : {"trmTimer1", "trmRMZeit", "trmModellZeit", "trmPrLok", "trmMove"})
        EXPECT_NE(view.findChild<QTimer*>(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(ViewTest, BoundTimersArePrecise)
{
    // A coarse timer may tick 5 % early: a 06:00 clock entry would fire early.
    FrmKVLView view(frmKVL(), frmAbl());
    // Qt makes timers coarse by default, so a timer whose type the view leaves unset fails here.
    for (const char* name : {"trmTimer1", "trmRMZeit", "trmModellZeit", "trmPrLok", "trmMove"}) {
        auto* t = view.findChild<QTimer*>(QString::fromLatin1(name));
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->timerType(), Qt::PreciseTimer) << name;
    }
    // The stop window has a view and a timer of its own, which building the main view does not
    // cover.
    FrmNotausView notaus(frmNotaus());
    auto* zeit1 = notaus.findChild<QTimer*>(QStringLiteral("Zeit1"));
    ASSERT_NE(zeit1, nullptr);
    EXPECT_EQ(zeit1->timerType(), Qt::PreciseTimer);
}

TEST_F(ViewTest, StateChangesShowAndUserInputReachesTheState)
{
    FrmKVLView view(frmKVL(), frmAbl());
    starten();
    FrmKVL& f = frmKVL();

    // From state to widget: setting the caption is enough, with no refresh call in between.
    f.slbAblaufMeldung.setCaption(QStringLiteral("Fahrplan 1 gestartet"));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("slbAblaufMeldung"))->text(),
              QStringLiteral("Fahrplan 1 gestartet"));
    EXPECT_EQ(view.findChild<QToolButton*>(QStringLiteral("Bef_9"))->toolTip(),
              QStringLiteral("Diagonalgleis nach rechts oben"));
    EXPECT_EQ(view.findChild<QAction*>(QStringLiteral("tbAllg_1"))->toolTip(), QStringLiteral("Neues Gleisbild"));

    // A panel shown by code moves the diagram area below it.
    const int oben = view.mdiArea()->y();
    // The panel gets its place before it is shown, since the diagram area is laid out from the
    // visible panels.
    f.picTools[1].setTop(FrmKVL::designTop(1));
    f.picTools[1].setVisible(true);
    EXPECT_TRUE(view.panel(1)->isVisibleTo(&view));
    // The panel takes 510 twips, so the diagram area moves down by 510 / 15 = 34 pixels.
    EXPECT_EQ(view.mdiArea()->y(), oben + 510 / 15);

    int klicks = 0;
    // A button whose own handler opens no window.
    f.picAutomatik.onClick([&] { ++klicks; });
    // From widget to state: the click on the Qt button has to run the handler set on the state
    // object, exactly once.
    view.findChild<QToolButton*>(QStringLiteral("picAutomatik"))->click();
    EXPECT_EQ(klicks, 1);

    auto* uhr = view.findChild<QLineEdit*>(QStringLiteral("txbUhr"));
    EXPECT_EQ(uhr->text(), QStringLiteral("00:00"));
    // With everything selected, the first typed character replaces 00:00 instead of being inserted
    // into it.
    uhr->selectAll();
    for (QChar c : QStringLiteral("12:30")) {
        // The key code can stay 0 because a line edit inserts the event's text.
        QKeyEvent taste(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(uhr, &taste);
    }
    EXPECT_EQ(f.txbUhr.text(), QStringLiteral("12:30"));

    // Timers run while enabled.
    auto* timer = view.findChild<QTimer*>(QStringLiteral("trmMove"));
    // Checked before enabling, so that the active timer below is known to come from
    // setEnabled(true).
    EXPECT_FALSE(timer->isActive());
    f.trmMove.setEnabled(true);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 250);
    f.trmMove.setEnabled(false);
    EXPECT_FALSE(timer->isActive());
}

// Loco buttons come and go at run time, so the view must create and remove widgets as elements are
// loaded and unloaded. Covered are elements older than the view, elements loaded later, the same
// indexes loaded again, and a view destroyed while an element is still loaded.
TEST_F(ViewTest, LocoBarWidgetsFollowLoadsAndUnloads)
{
    FrmKVL& f = frmKVL();
    // Loads one index in all three parallel arrays. The caption is the index itself, which is how
    // the widget's text "2" is recognised later.
    auto laden = [&f](int i) {
        f.sevLok.load(i).setCaption(QString::number(i));
        f.sevLok[i].setVisible(true);
        f.prbLok.load(i).setVisible(true);
        f.slbGSLok.load(i).setVisible(true);
    };
    auto widget = [](QWidget& view, const QString& name) { return view.findChild<QWidget*>(name); };
    // Buttons that exist when the view is built, unloaded before it goes.
    laden(1);
    laden(2);
    {
        FrmKVLView view(f, frmAbl());
        ASSERT_NE(widget(view, QStringLiteral("sevLok_2")), nullptr);
        starten(); // the load empties the loco bar
        EXPECT_EQ(widget(view, QStringLiteral("sevLok_2")), nullptr);
        // The second round reuses the indexes of the first, so a binding left over from an
        // unloaded element would show up here.
        for (int runde = 0; runde < 2; ++runde) {
            SCOPED_TRACE(runde == 0 ? "loaded after the view was built" : "loaded again");
            for (int i = 1; i <= 3; ++i)
                laden(i);
            QApplication::processEvents();
            auto* knopf = qobject_cast<QToolButton*>(widget(view, QStringLiteral("sevLok_2")));
            ASSERT_NE(knopf, nullptr);
            EXPECT_TRUE(knopf->isCheckable());
            EXPECT_EQ(knopf->text(), QStringLiteral("2"));
            EXPECT_NE(widget(view, QStringLiteral("prbLok_3")), nullptr);
            EXPECT_NE(widget(view, QStringLiteral("slbGSLok_1")), nullptr);
            // Changes of a loaded element reach its widget.
            // (the narrow button wraps it at the blank, as the design's buttons do)
            f.sevLok[2].setCaption(QStringLiteral("E 94"));
            EXPECT_EQ(knopf->text().replace(QLatin1Char('\n'), QLatin1Char(' ')), QStringLiteral("E 94"));

            LokPult_Entfernen();
            // The widgets must be out of the view's tree at once, because no events have been
            // processed since the unloading.
            for (const char* name : {"sevLok_1", "sevLok_3", "prbLok_2", "slbGSLok_3"})
                EXPECT_EQ(widget(view, QString::fromLatin1(name)), nullptr) << name;
            // Element 0 belongs to the design and survives the emptying of the bar.
            EXPECT_NE(widget(view, QStringLiteral("sevLok_0")), nullptr);
            // Carries out pending deleteLater() calls now, so that no old widget lives on into the
            // next round.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The view goes while loco buttons are loaded.
        laden(1);
    }
    // The view is already destroyed here: unloading element 1 must not reach its widgets. It also
    // leaves the bar empty.
    LokPult_Entfernen();
}

TEST_F(ViewTest, ButtonsWithoutABuiltCommandAreDisabled)
{
    FrmKVLView view(frmKVL(), frmAbl());
    starten();
    FrmKVL& f = frmKVL();
    for (ToolBarState* bar : {&f.tbAllg, &f.tbAufb})
        for (int b = 1; b <= bar->buttonCount(); ++b) {
            // Buttons count from 1 and separators take up an index too, so they are skipped rather
            // than renumbered.
            if (bar->isSeparator(b))
                continue;
            auto* a = view.findChild<QAction*>(bar->Buttons[b].name());
            ASSERT_NE(a, nullptr) << b;
            // Compared in both directions: an enabled button without a built command fails just
            // like a disabled one that has it.
            EXPECT_EQ(a->isEnabled(), Menue_Aktion_Gebaut(bar->Buttons.name(), b))
                << bar->Buttons[b].name().toStdString();
        }
    for (int i = 0; i <= 3; ++i) {
        auto* w = view.findChild<QWidget*>(QStringLiteral("sevBildPos_%1").arg(i));
        ASSERT_NE(w, nullptr);
        // These four are plain widgets counted from 0, but they follow the same rule under their
        // array's name.
        EXPECT_EQ(w->isEnabled(), Menue_Aktion_Gebaut(QStringLiteral("sevBildPos"), i)) << i;
    }
    // A built menu command stays available.
    EXPECT_TRUE(view.findChild<QAction*>(QStringLiteral("OptMen_0"))->isEnabled());
}

TEST_F(ViewTest, WindowKeptOnTopStaysShownAboveTheOthers)
{
    FrmKVLView view(frmKVL(), frmAbl());
    starten();
    ASSERT_TRUE(view.isVisible());
    EXPECT_FALSE(view.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QRect vorher = view.geometry();
    // Qt hides a window when its flags change, so it has to be shown again afterwards, at the same
    // place and size.
    Fenster_OnTop(frmKVL());
    EXPECT_TRUE(view.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.geometry(), vorher);
}

TEST_F(ViewTest, SplashWindowIsGoneAfterStartUp)
{
    FrmStartView splash(frmStart());
    FrmKVLView view(frmKVL(), frmAbl());
    // Building the view does not show it; only show() on the state object does.
    EXPECT_FALSE(splash.isVisible());
    frmStart().show();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("    KARVINDOL 2001  Version 12.0"));
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("KARVINDOL 2001 wird geladen, bitte warten!"));
    starten();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(view.isVisible());
    // Asked relative to the main view, so the answer does not depend on whether the main window
    // itself is on screen.
    EXPECT_TRUE(view.diagramView()->isVisibleTo(&view));
}

} // namespace kvl::test

