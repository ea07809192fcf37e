/*
 * Exercises the model clock: how far a tick moves it, what it displays, which timetable entries it
 * fires and what its tool tip and double click do. Timetable rows come in two kinds, fixed times
 * and intervals, which the fixture writes directly into the global tables. A test sets the clock
 * with stellen(), calls tick() in place of the real timer and collects the triggered contacts with
 * ausgeloest(). That call also empties the job lists and frees the contacts, so it has to follow
 * each tick whose contacts are to be told apart from the next.
 */
#include "engine_fixture.h"

#include "kvl2001/engine/model_clock.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/services/clock_entries.h"

namespace kvl::engine_test {
namespace {

class ModelClock : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        G().DigSysNr = 7;
        // Contacts 1 to 20 are the ones ausgeloest() sets free again; a test using a higher number
        // would have to widen both loops.
        for (int k = 1; k <= 20; ++k)
            kontakt(k);
    }
    static void tick() { frmKVL_trmModellZeit_Timer(); }
    static void stellen(float zeit, int intervall = 3000, int16_t raffer = 20)
    {
        // With the defaults a tick is worth 3000 ms * 20 = 60 s of model time, which is why the
        // tests start one minute before the time they want to reach.
        FD().Modellzeit = zeit;
        frmKVL().trmModellZeit.setInterval(intervall);
        G().Zeitraffer = raffer;
    }
    static void fest(int i, int16_t h, int16_t m, std::initializer_list<int16_t> k)
    {
        UhrSt_Zeit_Satz& z = G().UhrSt_Zeit(i);
        // State 1 arms the entry; after firing it reads -1. Calling fest() again on the same row
        // therefore re-arms it.
        z.Zustand = 1;
        z.Stunde = h;
        z.Minute = m;
        z.Zeit = clockEntryTime(h, m);
        // Contact fields count from 1, and a 0 in the list keeps its place as an empty field.
        // Fields beyond the list are not cleared, so a shorter list on a used row leaves old
        // contacts behind.
        int c = 1;
        for (int16_t n : k)
            z.Kontakte(c++) = n;
    }
    static void takt(int i, int16_t abstand, float zeit, std::initializer_list<int16_t> k)
    {
        UhrSt_Takt_Satz& t = G().UhrSt_Takt(i);
        t.Zustand = 1;
        t.Abstand = abstand;
        // The due time is given apart from the interval, because the interval is only added once
        // the row has fired.
        t.Zeit = zeit;
        int c = 1;
        for (int16_t n : k)
            t.Kontakte(c++) = n;
    }
    // Contacts triggered since the last call, in order.
    std::vector<int> ausgeloest()
    {
        std::vector<int> k;
        for (const auto& e : ereignisse())
            k.push_back(std::get<0>(e));
        // Without emptying the jobs the same events would be returned again by the next call, and
        // a contact that is not free might not trigger a second time.
        Auftraege_Init();
        for (int n = 1; n <= 20; ++n)
            G().Kont_Tab(n).Stat = Kont_Frei;
        return k;
    }
};

TEST_F(ModelClock, EachTickAdvancesByIntervalTimesFactor)
{
    struct Fall {
        int intervall;
        int16_t raffer;
        double schritt;
    };
    // The third case divides as integers: 60000 / 7 is 8571 ms, times 7 gives 59.997 s. A single
    // near 36000 moves in steps of 1/256 s, so the clock gains 59.99609375 s, still within the
    // tolerance of 0.001.
    for (const Fall& f : {Fall{3000, 20, 60.0}, Fall{60000, 1, 60.0}, Fall{60000 / 7, 7, 59.997}, Fall{1000, 20, 20.0}}) {
        SCOPED_TRACE(f.intervall);
        stellen(36000.0f, f.intervall, f.raffer);
        tick();
        EXPECT_NEAR(FD().Modellzeit - 36000.0, f.schritt, 1e-3);
        EXPECT_TRUE(frmKVL().trmModellZeit.enabled());
    }
}

TEST_F(ModelClock, DisplayShowsHoursAndMinutesAndWrapsOnlyPast24)
{
    struct Fall {
        float vorher;
        const char* text;
        float nachher;
    };
    // Exactly 86400 stays and shows 24:00; only a larger value loses a day. From 86399 a tick
    // gives 86459, which becomes 59 and shows 00:00.
    for (const Fall& f : {Fall{32640.0f, "09:05", 32700.0f}, Fall{86280.0f, "23:59", 86340.0f},
                          Fall{86340.0f, "24:00", 86400.0f}, Fall{86400.0f, "00:01", 60.0f},
                          Fall{86399.0f, "00:00", 59.0f}, Fall{35940.0f, "10:00", 36000.0f}}) {
        SCOPED_TRACE(f.text);
        stellen(f.vorher);
        tick();
        EXPECT_EQ(frmKVL().txbUhr.text(), QString::fromLatin1(f.text));
        EXPECT_FLOAT_EQ(FD().Modellzeit, f.nachher);
        EXPECT_EQ(QStringLiteral("%1:%2")
                      .arg(G().Uhr_Stunden, 2, 10, QLatin1Char('0'))
                      .arg(G().Uhr_Minuten, 2, 10, QLatin1Char('0')),
                  QString::fromLatin1(f.text));
    }
}

TEST_F(ModelClock, FixedEntryFiresOnceOrEveryDayByRepeatMode)
{
    for (int16_t wiederh : {int16_t(0), int16_t(1), int16_t(9)}) {
        SCOPED_TRACE(wiederh);
        FD().UhrSt_Wiederh = wiederh;
        fest(0, 6, 0, {12});
        // Called only to discard what is left over; the result is not needed.
        ausgeloest();
        int feuer = 0;
        // Starting at 05:59, the entry comes due at tick 1 and again at tick 1441. A third 06:00
        // would be tick 2881, just past the loop.
        stellen(6.0f * 3600.0f - 60.0f);
        // Two model days, a minute per tick.
        for (int i = 0; i < 2 * 1440; ++i) {
            tick();
            feuer += static_cast<int>(ausgeloest().size());
        }
        // Mode 1 re-arms at the first midnight only.
        EXPECT_EQ(feuer, wiederh == 0 ? 1 : 2);
        // Mode 1 uses itself up: the first midnight turns it into 0, while 0 and 9 stay as they
        // are.
        EXPECT_EQ(FD().UhrSt_Wiederh, wiederh == 1 ? 0 : wiederh);
    }
}

TEST_F(ModelClock, IntervalRowsFireOneAfterTheOtherAndRepeatOnlyInRepeatMode)
{
    for (int16_t wiederh : {int16_t(0), int16_t(9)}) {
        SCOPED_TRACE(wiederh);
        FD().UhrSt_Wiederh = wiederh;
        const float start = 8.0f * 3600.0f;
        // Both first due times are counted from 08:00, giving minutes 10 and 15. In repeat mode
        // contact 11 returns at minute 25 and not at 20, so its ten minutes do not simply run on
        // from its own firing.
        takt(0, 600, start + 600.0f, {11});
        takt(1, 900, start + 900.0f, {13});
        ausgeloest();
        stellen(start);
        std::vector<std::pair<int, int>> feuer; // (minute after 08:00, contact)
        // 31 ticks reach one minute past the second firing of contact 13 at minute 30.
        for (int m = 1; m <= 31; ++m) {
            tick();
            for (int k : ausgeloest())
                feuer.emplace_back(m, k);
        }
        if (wiederh == 0)
            EXPECT_EQ(feuer, (std::vector<std::pair<int, int>>{{10, 11}, {15, 13}}));
        else
            EXPECT_EQ(feuer, (std::vector<std::pair<int, int>>{{10, 11}, {15, 13}, {25, 11}, {30, 13}}));
    }
}

TEST_F(ModelClock, DueRowsFireInRowOrderWithTheirContactsInFieldOrder)
{
    // The rows are filled so that fixed and interval entries must alternate: fixed row 0, interval
    // row 0, fixed row 1, interval row 1. The empty field between 15 and 14 is skipped.
    fest(0, 8, 0, {15, 0, 14});
    takt(0, 60, 8.0f * 3600.0f, {12});
    // Due at 07:59, the very time the clock shows before the tick, and still fired by the tick to
    // 08:00. It comes after contact 12 although it is earlier, since the row decides and not the
    // time.
    fest(1, 7, 59, {10});
    takt(1, 0, 8.0f * 3600.0f, {18, 17});
    ausgeloest();
    stellen(8.0f * 3600.0f - 60.0f);
    tick();
    EXPECT_EQ(ausgeloest(), (std::vector<int>{15, 14, 12, 10, 18, 17}));
    EXPECT_EQ(G().UhrSt_Zeit(0).Zustand, -1);
}

TEST_F(ModelClock, AnIntervalPassingMidnightIsWrappedAndWaitsForReArming)
{
    FD().UhrSt_Wiederh = 9;
    // Fires at 86340; adding 600 gives 86940, and less one day that is 540, or 00:09. The row is
    // left at -1 even with daily repeat, so it cannot fire at once on the old day.
    takt(0, 600, 86340.0f, {11});
    stellen(86280.0f);
    tick();
    EXPECT_EQ(ausgeloest(), std::vector<int>{11});
    EXPECT_FLOAT_EQ(G().UhrSt_Takt(0).Zeit, 540.0f);
    EXPECT_EQ(G().UhrSt_Takt(0).Zustand, -1);
}

TEST_F(ModelClock, ToolTipNamesTheNextEntryAndItsContacts)
{
    FrmKVL& f = frmKVL();
    FD().Modellzeit = 7.0f * 3600.0f;
    fest(2, 7, 30, {12, 0, 13});
    frmKVL_txbUhr_MouseMove();
    EXPECT_EQ(f.txbUhr.toolTip(), QStringLiteral("07:30 -> 12, 13"));
    // The first field brings a space before its number and later ones a comma, so an empty first
    // field leaves the comma directly behind the arrow.
    fest(2, 7, 30, {0, 13, 0});
    frmKVL_txbUhr_MouseMove();
    EXPECT_EQ(f.txbUhr.toolTip(), QStringLiteral("07:30 ->, 13"));
    // At 07:05:29.6 this is earlier than the fixed entry at 07:30 and takes over the tool tip; the
    // seconds are not shown.
    takt(1, 600, 7.0f * 3600.0f + 5.0f * 60.0f + 29.6f, {4});
    frmKVL_txbUhr_MouseMove();
    EXPECT_EQ(f.txbUhr.toolTip(), QStringLiteral("07:05 -> 4"));
    // Tool tips off: left as it is; no entry: empty.
    G().ToolTip_Ein = 0;
    // With the interval row disarmed the text would change back to 07:30, so an unchanged text
    // shows that switched-off tool tips are not touched.
    G().UhrSt_Takt(1).Zustand = 0;
    frmKVL_txbUhr_MouseMove();
    EXPECT_EQ(f.txbUhr.toolTip(), QStringLiteral("07:05 -> 4"));
    G().ToolTip_Ein = -1;
    G().UhrSt_Zeit(2).Zustand = -1;
    frmKVL_txbUhr_MouseMove();
    EXPECT_EQ(f.txbUhr.toolTip(), QString());
}

TEST_F(ModelClock, NextEntryPrefersTheEarliestThenLowerRowThenFixedTime)
{
    struct Fall {
        const char* name;
        std::function<void()> setzen;
        int16_t wiederh;
        int16_t index;
    };
    const float jetzt = 8.0f * 3600.0f;
    // Results 0 to 5 stand for the fixed rows and 6 to 11 for the interval rows, so takt(1) is 7
    // and takt(5) is 11. No entry gives -1.
    const std::vector<Fall> faelle = {
        {"none", [] {}, 0, -1},
        {"earliest", [&] { fest(3, 9, 0, {1}); takt(1, 60, jetzt + 60.0f, {1}); }, 0, 7},
        {"tie goes to fixed time", [&] { fest(2, 8, 1, {1}); takt(2, 60, jetzt + 60.0f, {1}); }, 0, 2},
        {"tie goes to the lower row", [&] { takt(1, 60, jetzt + 60.0f, {1}); fest(4, 8, 1, {1}); }, 0, 7},
        {"fired and armed in the past count not", [&] { fest(0, 7, 0, {1}); }, 9, -1},
        {"next day with daily repeat", [&] { fest(0, 7, 0, {1}); G().UhrSt_Zeit(0).Zustand = -1;
                                             // Both entries have fired and count for the next day;
                                             // 06:00 in interval row 5 comes before 07:00 in fixed
                                             // row 0, hence 11.
                                             takt(5, 60, jetzt - 7200.0f, {1}); G().UhrSt_Takt(5).Zustand = -1; },
         9, 11},
        {"next day needs daily repeat", [&] { fest(0, 7, 0, {1}); G().UhrSt_Zeit(0).Zustand = -1; }, 1, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Default rows are disarmed and carry no contacts, so no case sees entries of the one
        // before.
        for (int i = 0; i <= 5; ++i) {
            G().UhrSt_Zeit(i) = UhrSt_Zeit_Satz{};
            G().UhrSt_Takt(i) = UhrSt_Takt_Satz{};
        }
        f.setzen();
        // A value no row can have, so a call that leaves the index alone is noticed.
        int16_t index = 99;
        UhrSt_naechste(index, jetzt, f.wiederh);
        EXPECT_EQ(index, f.index);
    }
}

TEST_F(ModelClock, DoubleClickStopsTheClockAndOpensTheDialogByMode)
{
    FrmKVL& f = frmKVL();
    std::vector<bool> modal;
    // The hook takes the place of the dialog and records whether it was asked for as modal.
    engineHooks().frmUhr_Zeigen = [&](bool m) { modal.push_back(m); };
    f.trmModellZeit.setEnabled(true);
    // The visibility of this tool picture decides the mode: visible opens the dialog non-modal,
    // hidden opens it modal.
    f.picTools[4].setVisible(true);
    frmKVL_txbUhr_DblClick();
    EXPECT_FALSE(f.trmModellZeit.enabled());
    EXPECT_EQ(G().Uhr_NichtModal, -1);
    EXPECT_EQ(G().HilfeID, 93);
    f.picTools[4].setVisible(false);
    frmKVL_txbUhr_DblClick();
    EXPECT_EQ(G().Uhr_NichtModal, 0);
    EXPECT_EQ(modal, (std::vector<bool>{false, true}));
}

} // namespace
} // namespace kvl::engine_test
