// The model-clock dialog (time and factor, timer interval, re-arming the
// clock-controlled rows) and the clock-controlled contacts dialog (rows,
// offsets, reopening, Cancel), headless and on their real widgets.

#include "panel_fixture.h"

#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/engine/model_clock.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/frm_stuhr.h"
#include "kvl2001/forms/frm_uhr.h"
#include "kvl2001/panel/frm_stuhr_view.h"
#include "kvl2001/panel/frm_uhr_view.h"
#include "kvl2001/panel/run_dialog_views.h"
#include "kvl2001/panel/stuhr_dialog.h"
#include "kvl2001/panel/uhr_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace kvl::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

// Exercises the two clock dialogs through their form objects, where setting a text or clicking a
// button runs the program's own checks, and then through the Qt views on top of them. The clock
// dialog works on Modellzeit (seconds since midnight), the factor Zeitraffer and the timer
// trmModellZeit, and adjusts the states of the rows in UhrSt_Zeit and UhrSt_Takt. The contacts
// dialog edits those rows. A modal dialog holds its caller until it closes, so its answer is
// registered with port.answerModal before it is opened.
class UhrTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // The tests use rows 0 to 4 of both tables, so these must exist before a dialog reads
        // them.
        G().UhrSt_Zeit.redim(5);
        G().UhrSt_Takt.redim(5);
    }
    // The dialog as the double click in run mode shows it (no waiting).
    FrmUhr& oeffnen()
    {
        // The visibility of picTools[4] tells the program that it is in run mode. It must be set
        // before the double click, which otherwise opens the dialog modally.
        frmKVL().picTools[4].setVisible(true);
        frmKVL_txbUhr_DblClick();
        return frmUhr();
    }
    void zeit(float sekunden) { FD().Modellzeit = sekunden; }
    UhrSt_Zeit_Satz& fest(int i) { return G().UhrSt_Zeit(i); }
    UhrSt_Takt_Satz& takt(int i) { return G().UhrSt_Takt(i); }
};

TEST_F(UhrTest, FirstOpeningProposesTheComputersTime)
{
    // 14:37:20 is 14 * 3600 + 37 * 60 + 20 = 52640 s. The fields show hour and minute, while
    // Modellzeit keeps the seconds as well.
    vb::ScopedManualClock uhr(QDateTime(QDate(2004, 5, 1), QTime(14, 37, 20)));
    G().Zeitraffer = 1;
    frmKVL().trmModellZeit.setEnabled(true);
    FrmUhr& w = oeffnen();
    EXPECT_TRUE(w.visible());
    // Opening the dialog already stops the model clock, which is why leaving by Cancel finds it
    // stopped.
    EXPECT_FALSE(frmKVL().trmModellZeit.enabled());
    EXPECT_EQ(w.caption(), u"Einstellungen der Steuerungsuhr"_s);
    EXPECT_EQ(w.sevBef[0].caption(), u"Starten mit obigen Werten"_s);
    EXPECT_EQ(w.txbStd.text(), u"14"_s);
    EXPECT_EQ(w.txbMin.text(), u"37"_s);
    EXPECT_EQ(w.txbFakt.text(), u"1"_s);
    EXPECT_FLOAT_EQ(FD().Modellzeit, 52640.0f);
    EXPECT_EQ(G().Vorgang_aktiv, -1);
    EXPECT_EQ(G().HilfeID, 93);
    // The buttons by index: 0 takes the values and starts the clock, 1 only takes them, 2 stops
    // the clock, 3 cancels.
    frmUhr_sevBef_Click(3);
    EXPECT_FALSE(w.loaded());
    EXPECT_EQ(G().Vorgang_aktiv, 0);
    EXPECT_FALSE(frmKVL().trmModellZeit.enabled()) << "Cancel leaves the clock stopped";
}

TEST_F(UhrTest, ButtonsSetFactorIntervalAndClock)
{
    struct Fall {
        const char* was;
        int knopf;
        const char* fakt;
        int16_t zeitraffer;
        int intervall;
        bool laeuft;
        const char* anzeige;
    };
    // The timer ticks once per model minute, so its interval is 60000 ms divided by the factor:
    // 3000 for 20, and 16 for 3600, with the fraction of 16.67 cut off.
    const Fall faelle[] = {
        {"start in real time", 0, "1", 1, 60000, true, "07:05"},
        {"start at factor 20", 0, "20", 20, 3000, true, "07:05"},
        {"start at factor 3600", 0, "3600", 3600, 16, true, "07:05"},
        {"factor 0 becomes 1", 0, "0", 1, 60000, true, "07:05"},
        {"take only", 1, "20", 20, 3000, false, "07:05"},
        {"stop", 2, "20", 5, 12000, false, "--:--"},
        {"cancel", 3, "20", 5, 12000, false, "--:--"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto& g = G();
        // The starting values differ from what the dialog would set, so a button that must not
        // take over shows up by leaving them: factor 5 with its 12000 ms, the dashes in the clock
        // field and 3600 s.
        g.Zeitraffer = 5;
        frmKVL().trmModellZeit.setInterval(12000);
        frmKVL().txbUhr.setText(u"--:--"_s);
        zeit(3600.0f);
        FrmUhr& w = oeffnen();
        w.txbStd.setText(u"07"_s);
        w.txbMin.setText(u"05"_s);
        w.txbFakt.setText(QString::fromUtf8(f.fakt));
        frmUhr_sevBef_Click(f.knopf);
        EXPECT_FALSE(w.loaded());
        EXPECT_EQ(g.Zeitraffer, f.zeitraffer);
        EXPECT_EQ(frmKVL().trmModellZeit.interval(), f.intervall);
        // Only button 0 leaves the clock running; for the others it stays stopped from the opening
        // of the dialog.
        EXPECT_EQ(frmKVL().trmModellZeit.enabled(), f.laeuft);
        EXPECT_EQ(frmKVL().txbUhr.text(), QString::fromUtf8(f.anzeige));
        // 07:05 is 7 * 3600 + 5 * 60 = 25500 s.
        EXPECT_FLOAT_EQ(FD().Modellzeit, f.knopf <= 1 ? 25500.0f : 3600.0f);
    }
}

TEST_F(UhrTest, FieldChecks)
{
    struct Fall {
        const char* was;
        int feld; // 0 hour, 1 minute, 2 factor
        const char* text;
        const char* bleibt;
        int beeps;
        bool starten;
    };
    // A refused hour or minute is emptied and the buttons stay usable. A factor too large, or 00,
    // falls back to 1, while a single 0 may stand without a beep but disables both buttons that
    // would take it. A negative factor is emptied and disables them too.
    const Fall faelle[] = {
        {"hour 23", 0, "23", "23", 0, true},
        {"hour 24", 0, "24", "", 1, true},
        {"minute 60", 1, "60", "", 1, true},
        {"minute with a letter", 1, "5x", "", 1, true},
        {"factor beyond 3600", 2, "4000", "1", 1, true},
        {"factor 00", 2, "00", "1", 1, true},
        {"factor 0", 2, "0", "0", 0, false},
        {"factor negative", 2, "-5", "", 1, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        FrmUhr& w = oeffnen();
        // Cleared after the opening, so that only beeps caused by the text set below are counted.
        port.clearRecord();
        vb::Control& box = f.feld == 0 ? w.txbStd : f.feld == 1 ? w.txbMin : w.txbFakt;
        box.setText(QString::fromUtf8(f.text));
        EXPECT_EQ(box.text(), QString::fromUtf8(f.bleibt));
        EXPECT_EQ(port.beeps(), f.beeps);
        EXPECT_EQ(w.sevBef[0].enabled(), f.starten);
        EXPECT_EQ(w.sevBef[1].enabled(), f.starten);
        // Cancel closes the dialog, so the next case starts with freshly filled fields.
        frmUhr_sevBef_Click(3);
    }
}

TEST_F(UhrTest, SettingTheClockReArmsTheRows)
{
    struct Fall {
        const char* was;
        float vorher;
        const char* std;
        const char* min;
        // The states are 1 for a row waiting for its time, -1 for one that has fired and 0 for one
        // not in use.
        int16_t festVorher, festNachher;
        int16_t taktVorher, taktNachher;
        // A re-armed interval row is due one interval after the new time: 28800 + 600 = 29400, or
        // 36000 + 600 = 36600. A row left alone keeps its 5000.
        float naechsteNachher;
    };
    // Fixed row at 09:00; interval row with offset 600 s, next due 5000.
    const Fall faelle[] = {
        {"back from 10:00 to 08:00 re-arms the fired row", 36000.0f, "08", "00", -1, 1, -1, 1, 29400.0f},
        {"forward from 08:00 to 10:00 marks it fired", 28800.0f, "10", "00", 1, -1, 1, 1, 36600.0f},
        {"forward leaves a done interval row", 28800.0f, "10", "00", 1, -1, -1, -1, 5000.0f},
        {"the same time changes nothing", 28800.0f, "08", "00", -1, -1, -1, -1, 5000.0f},
        {"unused rows stay unused", 36000.0f, "08", "00", 0, 0, 0, 0, 5000.0f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Both rows are rebuilt from an empty record, so no state or time set by the previous case
        // reaches this one.
        fest(0) = UhrSt_Zeit_Satz{};
        fest(0).Zustand = f.festVorher;
        fest(0).Stunde = 9;
        fest(0).Zeit = 32400.0f;
        takt(0) = UhrSt_Takt_Satz{};
        takt(0).Zustand = f.taktVorher;
        takt(0).Abstand = 600;
        takt(0).Zeit = 5000.0f;
        // The old time must be in place before the new one is taken, because the direction of the
        // jump decides: going back past 09:00 arms the fixed row again, going forward past it
        // marks the row as fired.
        zeit(f.vorher);
        FrmUhr& w = oeffnen();
        w.txbStd.setText(QString::fromUtf8(f.std));
        w.txbMin.setText(QString::fromUtf8(f.min));
        // Taking the time without starting the clock keeps the timer from changing the rows before
        // they are checked.
        frmUhr_sevBef_Click(1);
        EXPECT_EQ(fest(0).Zustand, f.festNachher);
        EXPECT_EQ(takt(0).Zustand, f.taktNachher);
        EXPECT_FLOAT_EQ(takt(0).Zeit, f.naechsteNachher);
    }
}

TEST_F(UhrTest, ModalOutsideRunModeOnItsWidgets)
{
    zeit(3600.0f);
    G().Zeitraffer = 2;
    // The function runs while the double click further down waits for the dialog. It may hold
    // locals by reference because it is finished before the test function returns.
    port.answerModal(u"frmUhr"_s, [&] {
        FrmUhrView dialog(frmUhr());
        dialog.show();
        QApplication::processEvents();
        auto* std = dialog.findChild<QLineEdit*>(u"txbStd"_s);
        auto* fakt = dialog.findChild<QLineEdit*>(u"txbFakt"_s);
        // Inside the function passed here a failed ASSERT leaves that function only, not the test;
        // the checks after the double click still run.
        ASSERT_TRUE(std && fakt);
        EXPECT_EQ(std->text(), u"01"_s);
        // Selecting the proposed text makes the typed digits replace it instead of being added to
        // 01.
        std->selectAll();
        QTest::keyClicks(std, u"18"_s);
        fakt->selectAll();
        QTest::keyClicks(fakt, u"60"_s);
        QTest::mouseClick(dialog.findChild<QPushButton*>(u"sevBef_0"_s), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(dialog.isVisible());
    });
    // Leaves run mode, so the double click opens the dialog modally and the answer registered
    // above is used.
    frmKVL().picTools[4].setVisible(false);
    frmKVL_txbUhr_DblClick();
    EXPECT_FALSE(frmUhr().loaded());
    EXPECT_EQ(G().Zeitraffer, 60);
    // 60000 ms / 60 = 1000 ms, and 18:00 is 18 * 3600 = 64800 s.
    EXPECT_EQ(frmKVL().trmModellZeit.interval(), 1000);
    EXPECT_TRUE(frmKVL().trmModellZeit.enabled());
    EXPECT_FLOAT_EQ(FD().Modellzeit, 64800.0f);
    EXPECT_EQ(frmKVL().txbUhr.text(), u"18:00"_s);
}

TEST_F(UhrTest, ModelessInRunModeOnItsWidgets)
{
    QPointer<QWidget> ansicht;
    // In run mode the view comes from the factory registered under the form's name. The QPointer
    // lets the test reach that view without owning it.
    Ansicht_Fabrik_Setzen(u"frmUhr"_s, [&] {
        ansicht = new FrmUhrView(frmUhr());
        return ansicht.data();
    });
    oeffnen();
    ASSERT_TRUE(ansicht);
    QApplication::processEvents();
    EXPECT_TRUE(ansicht->isVisible());
    QTest::mouseClick(ansicht->findChild<QPushButton*>(u"sevBef_2"_s), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(ansicht->isVisible());
    EXPECT_FALSE(frmUhr().loaded());
    // The factory refers to the local variable ansicht, so it must be taken out before the test
    // ends.
    Ansicht_Fabrik_Setzen(u"frmUhr"_s, {});
}

// Takes the table sizes and the row accessors from the clock tests; both dialogs work on the same
// rows.
class StUhrTest : public UhrTest {
protected:
    // Opens the dialog, lets the user's part run while it is open.
    void dialog(std::function<void(FrmStUhr&)> tun)
    {
        port.answerModal(u"frmStUhr"_s, [tun] { tun(frmStUhr()); });
        frmStUhr_Zeigen();
        // The user's part must close the dialog itself, with button 0 to store or button 1 to
        // cancel; otherwise this check fails.
        EXPECT_FALSE(frmStUhr().loaded());
    }
};

TEST_F(StUhrTest, RowsStoredAndShownAgain)
{
    auto& g = G();
    g.Daten_Geaendert = 0;
    dialog([](FrmStUhr& w) {
        EXPECT_EQ(w.caption(), u"Definitionen für Steuerungen durch Uhrzeit"_s);
        EXPECT_EQ(w.lblAlle[0].caption(), u"nach:"_s);
        EXPECT_EQ(w.lblAlle[1].caption(), u"und nach:"_s);
        EXPECT_EQ(w.lblUm[0].caption(), u"um:"_s);
        w.txbStd[0].setText(u"10"_s);
        EXPECT_EQ(w.txbMin[0].text(), u"00"_s) << "an hour fills the minutes";
        // The contact boxes are numbered through with ten to a row: index 4 is row 0, fifth
        // contact, index 10 starts row 1, and index 21 is row 2, second contact. The records count
        // their contacts from 1.
        w.txbKont_U[0].setText(u"3"_s);
        w.txbKont_U[4].setText(u"64"_s);
        // Minutes without an hour count as hour 0, so this row becomes 00:30, or 1800 s.
        w.txbMin[1].setText(u"30"_s);
        w.txbKont_U[10].setText(u"5"_s);
        // Hour 0 fills the minutes with 00 as well. The resulting 00:00 counts as no entry, and
        // the row is dropped together with its contact 7.
        w.txbStd[2].setText(u"0"_s);
        w.txbKont_U[20].setText(u"7"_s);
        // Each interval is typed in minutes after the row before it and stored in seconds from the
        // start: 10 gives 600, and the 5 in row 2 gives 600 + 300 = 900. The empty row 1 between
        // them adds nothing and stays unused.
        w.txbAbst[0].setText(u"10"_s);
        w.txbKont_A[0].setText(u"8"_s);
        w.txbAbst[2].setText(u"5"_s);
        w.txbKont_A[21].setText(u"9"_s);
        w.chkWiederh.setValue(1);
        w.sevBef[0].click();
    });
    EXPECT_EQ(g.Daten_Geaendert, -1);
    EXPECT_EQ(fest(0).Zustand, 1);
    EXPECT_FLOAT_EQ(fest(0).Zeit, 36000.0f);
    EXPECT_EQ(fest(0).Kontakte(1), 3);
    EXPECT_EQ(fest(0).Kontakte(5), 64);
    EXPECT_EQ(fest(1).Stunde, 0);
    EXPECT_EQ(fest(1).Minute, 30);
    EXPECT_FLOAT_EQ(fest(1).Zeit, 1800.0f);
    EXPECT_EQ(fest(2), UhrSt_Zeit_Satz{}) << "00:00 is no time";
    const int16_t abstand[] = {600, 0, 900};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(takt(i).Abstand, abstand[i]);
        EXPECT_EQ(takt(i).Zustand, abstand[i] ? 1 : 0);
        // A newly stored interval row has no due time yet.
        EXPECT_EQ(takt(i).Zeit, 0.0f);
    }
    EXPECT_EQ(takt(2).Kontakte(2), 9);
    EXPECT_EQ(FD().UhrSt_Wiederh, 9);

    // Reopened: the rows as typed, the offsets as the rows' own minutes.
    fest(0).Zustand = -1;
    dialog([](FrmStUhr& w) {
        EXPECT_EQ(w.txbStd[0].text(), u"10"_s);
        EXPECT_EQ(w.txbMin[0].text(), u"00"_s);
        EXPECT_EQ(w.txbKont_U[4].text(), u"64"_s);
        EXPECT_EQ(w.txbKont_U[1].text(), QString());
        // Hour 0 comes back as an empty box, just as it was typed.
        EXPECT_EQ(w.txbStd[1].text(), QString());
        EXPECT_EQ(w.txbMin[1].text(), u"30"_s);
        EXPECT_EQ(w.txbAbst[0].text(), u"10"_s);
        EXPECT_EQ(w.txbAbst[1].text(), QString());
        EXPECT_EQ(w.txbAbst[2].text(), u"5"_s);
        EXPECT_EQ(w.chkWiederh.value(), 1);
        w.chkWiederh.setValue(0);
        w.sevBef[0].click();
    });
    // Storing arms the row again, even though it had fired and its time was not changed.
    EXPECT_EQ(fest(0).Zustand, 1);
    EXPECT_EQ(takt(2).Abstand, 900);
    EXPECT_EQ(FD().UhrSt_Wiederh, 0);
}

TEST_F(StUhrTest, CancelStoresNothingButMarksTheLayoutChanged)
{
    G().Daten_Geaendert = 0;
    dialog([](FrmStUhr& w) {
        w.txbAbst[0].setText(u"10"_s);
        w.txbStd[3].setText(u"12"_s);
        w.sevBef[1].click();
    });
    // Compared with a whole empty record, so a single field stored in spite of Cancel would be
    // noticed.
    EXPECT_EQ(takt(0), UhrSt_Takt_Satz{});
    EXPECT_EQ(fest(3), UhrSt_Zeit_Satz{});
    EXPECT_EQ(G().Daten_Geaendert, -1);
}

TEST_F(StUhrTest, FieldChecks)
{
    struct Fall {
        const char* was;
        const char* feld;
        const char* text;
        const char* bleibt;
        int beeps;
    };
    // The largest interval is 546 minutes, 546 * 60 = 32760 s, as 547 would give 32820 and no
    // longer fit 16 bits. A contact box accepts a single 0 but not 000.
    const Fall faelle[] = {
        {"hour 24", "std", "24", "", 1},
        {"minute 60", "min", "60", "", 1},
        {"minute with a letter", "min", "3a", "", 1},
        {"interval 546", "abst", "546", "546", 0},
        {"interval 547 passes 32767 s", "abst", "547", "", 1},
        {"interval 1000", "abst", "1000", "", 1},
        {"interval negative", "abst", "-5", "", 1},
        {"contact beyond the highest", "kont", "65", "", 1},
        {"contact 0", "kont", "0", "0", 0},
        {"contact 000", "kont", "000", "", 1},
        {"interval contact 64", "konta", "64", "64", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        dialog([&](FrmStUhr& w) {
            port.clearRecord();
            const QString feld = QString::fromUtf8(f.feld);
            // Picks a box of row 1 for each kind; contact index 13 is that row's fourth contact.
            vb::Control& box = feld == u"std"_s    ? w.txbStd[1]
                               : feld == u"min"_s  ? w.txbMin[1]
                               : feld == u"abst"_s ? w.txbAbst[1]
                               : feld == u"kont"_s ? w.txbKont_U[13]
                                                   : w.txbKont_A[13];
            box.setText(QString::fromUtf8(f.text));
            EXPECT_EQ(box.text(), QString::fromUtf8(f.bleibt));
            EXPECT_EQ(port.beeps(), f.beeps);
            // Cancel keeps the stored rows as they were, so no case sees the text of another.
            w.sevBef[1].click();
        });
    }
}

TEST_F(StUhrTest, IntervalsBeyondSixteenBitSecondsAreRefused)
{
    dialog([&](FrmStUhr& w) {
        // The limit applies to the running sum, not to the single box: 500 + 46 = 546 minutes
        // still fit, and one more minute is refused.
        w.txbAbst[0].setText(u"500"_s);
        w.txbAbst[1].setText(u"46"_s);
        port.clearRecord();
        // 547 minutes are 32820 s: beyond 32767.
        w.txbAbst[2].setText(u"1"_s);
        EXPECT_EQ(w.txbAbst[2].text(), QString());
        EXPECT_EQ(port.beeps(), 1);
        w.sevBef[0].click();
    });
    EXPECT_EQ(takt(1).Abstand, 32760);
    // The emptied box leaves its row unused, while the rows before it are stored.
    EXPECT_EQ(takt(2), UhrSt_Takt_Satz{});
}

TEST_F(StUhrTest, TypedOnItsWidgets)
{
    port.answerModal(u"frmStUhr"_s, [&] {
        FrmStUhrView ansicht(frmStUhr());
        ansicht.show();
        QApplication::processEvents();
        auto* std = ansicht.findChild<QLineEdit*>(u"txbStd_4"_s);
        auto* kont = ansicht.findChild<QLineEdit*>(u"txbKont_U_42"_s);
        auto* abst = ansicht.findChild<QLineEdit*>(u"txbAbst_0"_s);
        ASSERT_TRUE(std && kont && abst);
        QTest::keyClicks(std, u"7"_s);
        // A single digit in the hour box is enough to fill the minutes.
        EXPECT_EQ(ansicht.findChild<QLineEdit*>(u"txbMin_4"_s)->text(), u"00"_s);
        QTest::keyClicks(kont, u"12"_s);
        QTest::keyClicks(abst, u"15"_s);
        QTest::mouseClick(ansicht.findChild<QCheckBox*>(u"chkWiederh"_s), Qt::LeftButton);
        // The left button on the free area moves the dialog up.
        const int oben = frmStUhr().top();
        // The point close to the lower right corner lies outside the fields, so the press reaches
        // the dialog itself.
        QTest::mousePress(&ansicht, Qt::LeftButton, {}, {ansicht.width() - 3, ansicht.height() - 3});
        EXPECT_EQ(frmStUhr().top(), oben - 200);
        QTest::mouseClick(ansicht.findChild<QPushButton*>(u"sevBef_0"_s), Qt::LeftButton);
        QApplication::processEvents();
    });
    frmStUhr_Zeigen();
    // 7 * 3600 = 25200 s; index 42 of the contact boxes is row 4, third contact.
    EXPECT_FLOAT_EQ(fest(4).Zeit, 25200.0f);
    EXPECT_EQ(fest(4).Kontakte(3), 12);
    EXPECT_EQ(takt(0).Abstand, 900);
    EXPECT_EQ(FD().UhrSt_Wiederh, 9);
}

} // namespace
} // namespace kvl::testing
