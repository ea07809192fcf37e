// The start/stop and slot dialogs on their real views, the schedule
// selector and the schedule button's holding and check-point start.

#include "schedule_fixture.h"

#include "kvl2001/forms/main_window_data.h"
#include "kvl2001/services/apply_settings.h"
#include "kvl2001/services/window_registry.h"
#include "kvl2001/panel/schedule_wiring.h"
#include "platform/ui/qt_ui_port.h"

#include <QApplication>
#include <QTimer>

namespace kvl::testing {
namespace {

// Drives the schedule dialogs through their widgets and checks the request lists and slot states
// they leave behind. The dialog calls block until the dialog is closed, so each test first files
// the steps to carry out with startStop, slotFrage or answerModal, or a timer, and then opens the
// dialog. Requests are 1 for start, 2 for end and 3 for unload. The buttons write them to a
// working list; Continue commits that list to the live one, while leaving any other way sets the
// live list to zeros.
class ScheduleDialogs : public SchedulePanelTest {
protected:
    // The live list, slots 1 to AnzFpl; its length follows the slot count, so a test that changes
    // AnzFpl also changes what it compares.
    std::vector<int16_t> liste() const
    {
        std::vector<int16_t> v;
        for (int n = 1; n <= G().AnzFpl; ++n)
            v.push_back(G().Fpl_StartStop(n));
        return v;
    }
    // The working list the dialog's buttons write to. It keeps its contents after the dialog has
    // closed, so it can still be read then.
    std::vector<int16_t> arbeitsliste() const
    {
        std::vector<int16_t> v;
        for (int n = 1; n <= G().AnzFpl; ++n)
            v.push_back(G().Fpl_StartStop_Neu(n));
        return v;
    }
    using Liste = std::vector<int16_t>;
};

TEST_F(ScheduleDialogs, WithoutAnyScheduleTheButtonsAreOffAndContinueCommitsZeros)
{
    // Old requests in the live list show that Continue overwrites them with the empty working list
    // instead of leaving them.
    for (int n = 1; n <= 3; ++n)
        G().Fpl_StartStop(n) = 1;
    startStop([](StAnsicht& a) {
        EXPECT_EQ(a.view.windowTitle(), QStringLiteral("Starten/Beenden von Fahrpl\u00E4nen"));
        EXPECT_EQ(a.text("lblFplNr"), QStringLiteral("Fahrplan-Nr. :"));
        EXPECT_EQ(a.text("lblPFNr"), QStringLiteral("1"));
        EXPECT_EQ(a.text("slbFplName"), QStringLiteral("Fahrpl\u00E4ne nicht vorhanden!"));
        for (const char* k : {"sevStart", "sevEnde", "sevEntl"})
            EXPECT_FALSE(a.frei(k)) << k;
        // The busy flag is up while the dialog is loaded.
        EXPECT_EQ(G().Vorgang_aktiv, -1);
        a.klick("sevForts");
    });
    // Returns after the filed steps have closed the dialog, so the checks below see the committed
    // state.
    FplSt_Dialog_Zeigen();
    EXPECT_EQ(liste(), (Liste{0, 0, 0}));
    EXPECT_FALSE(frmFPL_St().loaded());
    EXPECT_EQ(G().Vorgang_aktiv, 0);
}

TEST_F(ScheduleDialogs, StartRequestOfTheOnlySlotShowsWhenAllAreSelected)
{
    // The arguments are slot number, state, number of lines and name.
    slot(2, FplStatus_Geladen, 12, QStringLiteral("Rundfahrt"));
    startStop([](StAnsicht& a) {
        // The first slot holding a schedule is selected.
        EXPECT_EQ(a.text("lblPFNr"), QStringLiteral("2"));
        EXPECT_EQ(a.text("slbFplName"), QStringLiteral("Rundfahrt"));
        EXPECT_EQ(a.text("lblFplAktion"), QStringLiteral("inaktiv"));
        a.klick("sevStart");
        EXPECT_EQ(a.text("lblFplAktion"), QStringLiteral("wird gestartet!"));
        // Down moves towards lower numbers, with "A" for all slots below slot 1: 2, then 1, then
        // A.
        a.runter();
        EXPECT_EQ(a.text("lblPFNr"), QStringLiteral("1"));
        EXPECT_EQ(a.text("slbFplName"), QStringLiteral("Fahrplan nicht vorhanden!"));
        EXPECT_EQ(a.text("lblFplAktion"), QString());
        EXPECT_FALSE(a.frei("sevStart"));
        a.runter();
        EXPECT_EQ(a.text("lblPFNr"), QStringLiteral("A"));
        EXPECT_EQ(a.text("slbFplName"), QStringLiteral("Alle Fahrpl\u00E4ne"));
        // Slots 1 and 3 hold no schedule and do not count, so the request of slot 2 alone decides
        // the text for all.
        EXPECT_EQ(a.text("lblFplAktion"), QStringLiteral("wird gestartet!"));
        EXPECT_TRUE(a.frei("sevStart"));
        a.klick("sevForts");
    });
    FplSt_Dialog_Zeigen();
    EXPECT_EQ(liste(), (Liste{0, 1, 0}));
}

TEST_F(ScheduleDialogs, RequestsForAllSkipSlotsWithoutLinesAndLaterClicksOverwrite)
{
    slot(1, FplStatus_Geladen, 5, QStringLiteral("Eins"));
    slot(2, FplStatus_Angehalten, 7, QStringLiteral("Zwei"));
    slot(3, FplStatus_Geladen, 0, QStringLiteral("Drei"));
    startStop([this](StAnsicht& a) {
        // Opens on slot 1, so one step down reaches "A" and the next click applies to all slots.
        a.runter();
        a.klick("sevEnde");
        EXPECT_EQ(a.text("lblFplAktion"), QStringLiteral("werden beendet!"));
        EXPECT_EQ(arbeitsliste(), (Liste{2, 2, 0}));
        a.klick("sevEntl");
        EXPECT_EQ(a.text("lblFplAktion"), QStringLiteral("werden entladen!"));
        a.hoch();
        EXPECT_EQ(a.text("lblFplAktion"), QStringLiteral("wird entladen!"));
        a.hoch();
        // Two steps up from "A" lead to slot 2. Its 3 becomes 1, and the working list goes from 3,
        // 3, 0 to 3, 1, 0, which is what Continue commits.
        a.klick("sevStart");
        a.hoch();
        // Slot 3 holds a schedule without lines: no request reached it.
        EXPECT_EQ(a.text("lblFplAktion"), QStringLiteral("inaktiv"));
        a.klick("sevForts");
    });
    FplSt_Dialog_Zeigen();
    EXPECT_EQ(liste(), (Liste{3, 1, 0}));
}

TEST_F(ScheduleDialogs, StateTextsOnOpeningAndOnSelection)
{
    slot(1, FplStatus_Laeuft, 5, QStringLiteral("Eins"));
    slot(2, FplStatus_Angehalten, 5, QStringLiteral("Zwei"));
    slot(3, FplStatus_Beendet, 5, QStringLiteral("Drei"));
    startStop([](StAnsicht& a) {
        // Only the opening puts a blank before "aktiv".
        EXPECT_EQ(a.text("lblFplAktion"), QStringLiteral(" aktiv"));
        a.hoch();
        EXPECT_EQ(a.text("lblFplAktion"), QStringLiteral("unterbrochen"));
        a.hoch();
        EXPECT_EQ(a.text("lblFplAktion"), QStringLiteral("beendet"));
        EXPECT_EQ(a.text("slbFplName"), QStringLiteral("Drei"));
        // Down twice from slot 3 returns to slot 1, this time by selection, so its text comes
        // without the blank.
        a.runter();
        a.runter();
        EXPECT_EQ(a.text("lblFplAktion"), QStringLiteral("aktiv"));
        a.klick("sevForts");
    });
    FplSt_Dialog_Zeigen();
}

TEST_F(ScheduleDialogs, OneSlotThatEndedCountsOnOpeningButNotWhenSelectedAgain)
{
    G().AnzFpl = 1;
    slot(1, FplStatus_Beendet, 5, QStringLiteral("Solo"));
    startStop([](StAnsicht& a) {
        // On opening, an ended schedule still counts as present and can be started.
        EXPECT_TRUE(a.frei("sevStart"));
        EXPECT_EQ(a.text("lblFplAktion"), QStringLiteral("beendet"));
        // The bar's value is the negated slot number, so one slot gives a minimum of -1 and "A"
        // sits at 0.
        EXPECT_EQ(a.auswahl()->minimum(), -1);
        a.runter();
        EXPECT_EQ(a.text("lblPFNr"), QStringLiteral("A"));
        EXPECT_EQ(a.text("lblFplAktion"), QStringLiteral("beendet"));
        // Back on slot 1 by selection, the same ended schedule is treated as missing and its
        // buttons are off.
        a.hoch();
        EXPECT_EQ(a.text("slbFplName"), QStringLiteral("Fahrplan nicht vorhanden!"));
        EXPECT_FALSE(a.frei("sevEnde"));
        a.klick("sevForts");
    });
    FplSt_Dialog_Zeigen();
}

TEST_F(ScheduleDialogs, CancelButtonEscapeAndCloseBoxClearTheLiveListOnly)
{
    const struct {
        const char* weg;
        std::function<void(StAnsicht&)> schliessen;
    } faelle[] = {
        {"Abbruch", [](StAnsicht& a) { a.klick("sevAbbr"); }},
        {"Esc", [](StAnsicht& a) { QTest::keyClick(a.knopf("sevStart"), Qt::Key_Escape); }},
        {"close box", [](StAnsicht& a) { a.view.close(); }},
    };
    slot(1, FplStatus_Geladen, 5, QStringLiteral("Eins"));
    for (const auto& fall : faelle) {
        // Set again for each way out, because the previous pass has cleared the live list. Three
        // different values show that all slots are cleared, including those the dialog never
        // touched.
        G().Fpl_StartStop(1) = 1;
        G().Fpl_StartStop(2) = 2;
        G().Fpl_StartStop(3) = 3;
        startStop([&fall](StAnsicht& a) {
            a.klick("sevStart");
            fall.schliessen(a);
        });
        FplSt_Dialog_Zeigen();
        EXPECT_EQ(liste(), (Liste{0, 0, 0})) << fall.weg;
        // The start click survives in the working list, while the old 2 and 3 of the live list
        // were not taken over into it.
        EXPECT_EQ(arbeitsliste(), (Liste{1, 0, 0})) << fall.weg;
        EXPECT_FALSE(frmFPL_St().loaded()) << fall.weg;
    }
}

TEST_F(ScheduleDialogs, EnglishRequestAndMissingLines)
{
    // The language has to be switched before the dialog is loaded, since loading writes its title.
    Texte_Englisch();
    slot(3, FplStatus_Geladen, 5, QStringLiteral("Three"));
    startStop([](StAnsicht& a) {
        EXPECT_EQ(a.view.windowTitle(), QStringLiteral("Start/Terminate schedules"));
        a.klick("sevEntl");
        EXPECT_EQ(a.text("lblFplAktion"), QStringLiteral("will be unloaded!"));
        // Opens on slot 3, the only one filled; three steps down pass the empty slots 2 and 1 and
        // end on "A".
        a.runter();
        EXPECT_EQ(a.text("slbFplName"), QStringLiteral("schedule not available!"));
        a.runter();
        a.runter();
        EXPECT_EQ(a.text("slbFplName"), QStringLiteral("All schedules"));
        a.klick("sevStart");
        EXPECT_EQ(a.text("lblFplAktion"), QStringLiteral("will be started!"));
        a.klick("sevForts");
    });
    FplSt_Dialog_Zeigen();
    // The start request for all replaced the unload request of slot 3 and skipped the two empty
    // slots.
    EXPECT_EQ(liste(), (Liste{0, 0, 1}));
}

TEST_F(ScheduleDialogs, SlotQuestionAnswers)
{
    // The question starts at slot 1, so two steps up answer 3, and nine steps with five slots stop
    // at 5. Cancel answers 0, which is no slot number.
    const struct {
        int16_t anzFpl;
        int hoch;
        const char* knopf;
        int16_t antwort;
    } faelle[] = {
        {3, 0, "sevFOK", 1},   // left untouched
        {3, 2, "sevFOK", 3},
        {5, 9, "sevFOK", 5},   // the arrow stops at the last slot
        {3, 1, "sevFCanc", 0},
    };
    for (const auto& fall : faelle) {
        G().AnzFpl = fall.anzFpl;
        // -7 can be no answer, so both variables must have been written, on cancel as well.
        HF().Fpl_Platz = -7;
        FL().Fpl_LadeNr = -7;
        slotFrage(fall.hoch, fall.knopf);
        ASSERT_TRUE(Fenster_Zeigen(QStringLiteral("frmFpl"), true));
        EXPECT_EQ(HF().Fpl_Platz, fall.antwort) << fall.hoch << fall.knopf;
        EXPECT_EQ(FL().Fpl_LadeNr, fall.antwort) << fall.hoch << fall.knopf;
        EXPECT_FALSE(frmFpl().loaded());
    }
    // The load writes the dialog's texts.
    QString titel, start;
    port.answerModal(QStringLiteral("frmFpl"), [&] {
        // Copied while the dialog is open, because the form is unloaded once it has closed.
        titel = frmFpl().caption();
        start = frmFpl().lblStart.caption();
        frmFpl().sevFCanc.click();
    });
    ASSERT_TRUE(Fenster_Zeigen(QStringLiteral("frmFpl"), true));
    EXPECT_EQ(titel, QStringLiteral("Fahrplan laden"));
    EXPECT_EQ(start, QStringLiteral("Starten als Fahrplan-Nr.:"));
    EXPECT_EQ(G().Vorgang_aktiv, 0);
}

TEST_F(ScheduleDialogs, SlotQuestionShowsTheChosenNumber)
{
    port.answerModal(QStringLiteral("frmFpl"), [] {
        // The view is created inside the answer, where the form is loaded, and cancelled through
        // its own button so the blocking call can return.
        FrmFplView v(frmFpl());
        v.show();
        auto* bar = v.findChild<QScrollBar*>(QStringLiteral("vsbFNr"));
        auto* nummer = v.findChild<QLineEdit*>(QStringLiteral("txbFNr"));
        EXPECT_EQ(nummer->text(), QStringLiteral("1"));
        EXPECT_TRUE(nummer->isReadOnly());
        // Up raises the number although it lowers a scroll bar's value, as the bar counts in
        // negated slot numbers.
        QTest::keyClick(bar, Qt::Key_Up);
        EXPECT_EQ(nummer->text(), QStringLiteral("2"));
        QTest::keyClick(bar, Qt::Key_Down);
        EXPECT_EQ(nummer->text(), QStringLiteral("1"));
        QTest::mouseClick(v.findChild<QPushButton*>(QStringLiteral("sevFCanc")), Qt::LeftButton);
    });
    Fenster_Zeigen(QStringLiteral("frmFpl"), true);
}

TEST_F(ScheduleDialogs, SelectorShowsNumberNameAndStateColour)
{
    const struct {
        int16_t status;
        uint32_t farbe;
    } faelle[] = {
        {FplStatus_Geladen, 0xC0C0C0}, {FplStatus_Laeuft, 0xFF0000}, {FplStatus_Angehalten, 0xFF00FF},
        {FplStatus_Beendet, 0x000000}, {FplStatus_Leer, 0x123456},  // empty leaves the colour
    };
    FrmKVL& f = frmKVL();
    for (const auto& fall : faelle) {
        slot(2, fall.status, 5, QStringLiteral("Rundfahrt"));
        // Going to slot 1 first makes the next line a real change of value; from the second case
        // on the bar already stands at -2, and setting it again would not refresh the label.
        f.vsbFplName.setValue(-1);
        // A colour no state uses tells a state that sets the colour from the empty one, which must
        // leave it alone.
        f.lblFplName.setForeColor(0x123456);
        f.vsbFplName.setValue(-2);
        EXPECT_EQ(f.txbPF.text(), QStringLiteral("2"));
        EXPECT_EQ(f.lblFplName.caption(), QStringLiteral(" 2: Rundfahrt"));
        EXPECT_EQ(f.lblFplName.foreColor(), fall.farbe) << fall.status;
    }
    G().Fpl_Namen(3) = QStringLiteral("Eine_sehr_lange_Fahrt_X");
    f.vsbFplName.setValue(-3);
    // The name has 23 characters; the label keeps the first 16 and adds two dots. The slot number
    // is padded to two places.
    EXPECT_EQ(f.lblFplName.caption(), QStringLiteral(" 3: Eine_sehr_lange_.."));
}

TEST_F(ScheduleDialogs, SelectorRangeFollowsTheSlotCount)
{
    FrmKVL& f = frmKVL();
    auto& g = G();
    int16_t modus = 1;
    g.AnzFpl = 5;
    Einstellungen_Anwenden(modus, 0);
    EXPECT_EQ(f.vsbFplName.min(), -5);
    // Stands on the last of five slots, so the cut to two leaves the selection out of range. It
    // must move to -2, and the label must follow to slot 2.
    f.vsbFplName.setValue(-5);
    g.Fpl_Namen(2) = QStringLiteral("Zwei");
    g.AnzFpl = 2;
    Einstellungen_Anwenden(modus, 0);
    EXPECT_EQ(f.vsbFplName.min(), -2);
    EXPECT_EQ(f.vsbFplName.value(), -2);
    EXPECT_EQ(f.lblFplName.caption(), QStringLiteral(" 2: Zwei"));
}

TEST_F(ScheduleDialogs, ButtonHoldsRunningSlotsShowsTheDialogThenRuns)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    // Slots without lines have nothing to carry out, so they end as soon as they run again and the
    // outcome can be checked right after the click.
    slot(1, FplStatus_Laeuft, 0, QStringLiteral("Eins"));
    slot(3, FplStatus_Laeuft, 0, QStringLiteral("Drei"));
    g.Fpl_Aktiv = -1;
    // The selector stands on slot 2, which is not running; the label still takes the colour of an
    // interrupted schedule.
    f.vsbFplName.setValue(-2);
    f.lblFplName.setForeColor(0);
    startStop([&](StAnsicht& a) {
        // Checked inside the dialog: the button must have stopped the schedules and marked the
        // running slots as interrupted before asking.
        EXPECT_EQ(g.Fpl_Aktiv, 0);
        EXPECT_EQ(g.Fpl_Tab(1).Status, FplStatus_Angehalten);
        EXPECT_EQ(g.Fpl_Tab(3).Status, FplStatus_Angehalten);
        EXPECT_EQ(f.lblFplName.foreColor(), 0xFF00FFu);
        EXPECT_EQ(f.picFpl.picture(), QStringLiteral("Fpl_on"));
        EXPECT_EQ(a.text("lblFplAktion"), QStringLiteral("unterbrochen"));
        a.klick("sevForts");
    });
    // The click returns after the dialog and the run that follows it, so the slot states below are
    // final.
    f.picFpl.click();
    // Continued without requests, both slots ran past their (no) lines.
    EXPECT_EQ(g.Fpl_Tab(1).Status, FplStatus_Beendet);
    EXPECT_EQ(g.Fpl_Tab(3).Status, FplStatus_Beendet);
    EXPECT_EQ(f.picFpl.picture(), QStringLiteral("Fpl_off"));
    EXPECT_TRUE(f.picFpl.enabled());
    EXPECT_EQ(port.unmet(), QString());
}

TEST_F(ScheduleDialogs, CheckpointStartSkipsTheDialogOnlyForItsOwnPress)
{
    auto& g = G();
    // The start parameter makes the first press skip the dialog; the slot has no lines and
    // therefore ends at once.
    HF().Startparameter = QStringLiteral("CHKP");
    slot(1, FplStatus_Angehalten, 0, QStringLiteral("Eins"));
    // The restored requests are carried out without asking.
    frmKVL().picFpl.click();
    EXPECT_EQ(g.Fpl_Tab(1).Status, FplStatus_Beendet);
    EXPECT_TRUE(port.asked().empty());
    // Filed for the second press, which must ask again. If the dialog did not come, the answer
    // would remain open and unmet() would name it.
    startStop([](StAnsicht& a) { a.klick("sevAbbr"); });
    frmKVL().picFpl.click();
    EXPECT_EQ(port.unmet(), QString());
}

// The program's own UI port opens the registered views and waits until the
// dialog closes itself or is closed by its close box.
TEST_F(ScheduleDialogs, ProgramPortOpensBothViews)
{
    vb::QtUiPort qt;
    Fahrplan_Ansichten_Anmelden(qt);
    // Puts the real port in place of the simulated one until the end of the test, so the dialogs
    // open as windows with their own event loop.
    vb::ScopedUi nutze(qt);
    // Finds a dialog by object name among the visible top-level windows; a null result afterwards
    // proves that it has closed.
    const auto fenster = [](const char* name) -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return w;
        return nullptr;
    };
    // Queued before the blocking call, the timer fires in the dialog's event loop, when the window
    // is already there.
    QTimer::singleShot(0, [&] {
        QWidget* w = fenster("frmFpl");
        ASSERT_NE(w, nullptr);
        // One step up from 1 selects slot 2, which OK returns as the answer.
        QTest::keyClick(w->findChild<QScrollBar*>(QStringLiteral("vsbFNr")), Qt::Key_Up);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("sevFOK")), Qt::LeftButton);
    });
    Fenster_Zeigen(QStringLiteral("frmFpl"), true);
    EXPECT_EQ(HF().Fpl_Platz, 2);

    slot(1, FplStatus_Geladen, 5, QStringLiteral("Eins"));
    // An old request of 2 in the live list shows that the close box clears it, while the start
    // click stays as 1 in the working list.
    G().Fpl_StartStop(1) = 2;
    QTimer::singleShot(0, [&] {
        QWidget* w = fenster("frmFPL_St");
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("sevStart")), Qt::LeftButton);
        w->close();
    });
    FplSt_Dialog_Zeigen();
    EXPECT_EQ(G().Fpl_StartStop(1), 0);
    EXPECT_EQ(G().Fpl_StartStop_Neu(1), 1);
    EXPECT_EQ(fenster("frmFPL_St"), nullptr);
}

} // namespace
} // namespace kvl::testing
