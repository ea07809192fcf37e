// Job-table rules: 99999 empty, negative done, row 0 the earliest due time;
// the resets and the writers.

#include "kvl2001/core/jobs.h"
#include "platform/vb_error.h"
#include "records_fixture.h"

#include <vector>

namespace kvl::test {
namespace {

// Ties the error box to the life of one test. Handlers set here capture locals of the test body by
// reference, so the box is emptied after each test, before the base class resets the globals, and
// no later test can call a handler whose captures are gone.
class JobTables : public RecordTables {
protected:
    void TearDown() override
    {
        jobsFehlerBox() = nullptr;
        RecordTables::TearDown();
    }
};

constexpr float Leer = 99999.0f;

TEST(JobRows, StateFollowsTheDueTime)
{
    struct Case { float zeit; bool empty, done, pending; };
    // The sign decides, not the size: -0.5 is already done, while 0.0 still counts as pending.
    // 99998 is later than a day's last second, 86399, and is pending too.
    const Case cases[] = {
        {99999.0f, true, false, false},
        {-50.0f, false, true, false},
        {-0.5f, false, true, false},
        {0.0f, false, false, true},
        {86399.0f, false, false, true},
        {99998.0f, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jobRowEmpty(c.zeit), c.empty) << c.zeit;
        EXPECT_EQ(jobRowDone(c.zeit), c.done) << c.zeit;
        EXPECT_EQ(jobRowPending(c.zeit), c.pending) << c.zeit;
        // A free row is one a writer may take, so it covers both states: -50 (done) and 99999
        // (empty) are free, 0 is not.
        EXPECT_EQ(jobRowFree(c.zeit), c.empty || c.done) << c.zeit;
    }
}

// Freshly sized rows hold 0, which reads as pending and not as empty. The reset therefore finds no
// empty row to stop at and runs through its whole range.
TEST_F(JobTables, ResetAfterSizingEmptiesTheWholeLoopRange)
{
    Glob& g = G();
    // Values set before the reset that must outlive it: the chain row, and the two flags of loco
    // job 7, whose other fields are reset around them.
    g.Schaltkette[1] = Kette_Satz{12, 3};
    g.Lok_Auftrag_Tab[7].Anzeigen = -1;
    g.Lok_Auftrag_Tab[7].Antwortflag = -1;
    Auftraege_Init();

    for (int i = 0; i <= g.Max_KontNr; ++i) {
        ASSERT_EQ(g.Zeitauftrag_Tab[i], (Zeitauftrag_Satz{Leer, 0, 0})) << i;
        ASSERT_EQ(g.Kont_Zusatz[i], (Kont_Zusatz_Satz{0, -1})) << i;
    }
    // Rows beyond the loop range keep their fresh 0 and are never used.
    EXPECT_EQ(g.Zeitauftrag_Tab[g.Max_KontNr + 1].Zeit, 0.0f);
    // A loco job does not go back to all zeros: direction 1 and job kind -1 are its idle values.
    for (int i = 0; i <= g.AnzLokAuftrag; ++i) {
        const Lok_Auftrag_Satz& a = g.Lok_Auftrag_Tab[i];
        ASSERT_EQ(a.Zeit, Leer) << i;
        ASSERT_EQ(a.Fahrtrichtung, 1) << i;
        ASSERT_EQ(a.Auftragsart, -1) << i;
    }
    EXPECT_EQ(g.Lok_Auftrag_Tab[7].Anzeigen, -1);
    EXPECT_EQ(g.Lok_Auftrag_Tab[7].Antwortflag, -1);
    for (int i = 0; i <= g.MaxMag; ++i)
        ASSERT_EQ(g.Schaltauftrag_Tab[i], (Schaltauftrag_Satz{Leer, 0, 0, 0})) << i;
    // The table is sized to 2 x MaxMag, so this row exists, but the loop ends at MaxMag and leaves
    // the fresh 0.
    EXPECT_EQ(g.Schaltauftrag_Tab[g.MaxMag + 1].Zeit, 0.0f);
    EXPECT_EQ(g.Schaltkette[1], (Kette_Satz{12, 3}));
}

// The second reset meets tables that are already empty, so what it clears depends on where the
// first 99999 stands. Each table is judged by its own rows: the accessory loop ends at row 0, the
// contact loop at row 3.
TEST_F(JobTables, ResetStopsAtTheFirstEmptyRow)
{
    Glob& g = G();
    Auftraege_Init();
    // Row 0 empty, done jobs above it: the accessory loop stops at once.
    g.Schaltauftrag_Tab[1] = Schaltauftrag_Satz{-40.0f, 5, 3, 0};
    g.Schaltauftrag_Tab[2] = Schaltauftrag_Satz{-45.0f, 6, 2, -1};
    // Pending contact events in rows 0..2, row 3 empty, a stray row 4 above.
    g.Zeitauftrag_Tab[0].Zeit = 10.0f;
    g.Zeitauftrag_Tab[1] = Zeitauftrag_Satz{10.0f, 4, 3};
    // This row is done, not pending, and the loop still passes over it and clears it: only 99999
    // ends the run, a negative time does not.
    g.Zeitauftrag_Tab[2] = Zeitauftrag_Satz{-12.0f, 5, 2};
    g.Zeitauftrag_Tab[4] = Zeitauftrag_Satz{20.0f, 8, 3};
    g.Kont_Zusatz[2] = Kont_Zusatz_Satz{9, -3};
    g.Kont_Zusatz[4] = Kont_Zusatz_Satz{9, 4};

    Auftraege_Init();

    EXPECT_EQ(g.Schaltauftrag_Tab[1], (Schaltauftrag_Satz{-40.0f, 5, 3, 0}));
    EXPECT_EQ(g.Schaltauftrag_Tab[2], (Schaltauftrag_Satz{-45.0f, 6, 2, -1}));
    EXPECT_EQ(g.Zeitauftrag_Tab[0].Zeit, Leer);
    EXPECT_EQ(g.Zeitauftrag_Tab[2], (Zeitauftrag_Satz{Leer, 0, 0}));
    // Kont_Zusatz has no stop mark of its own. Its rows are cleared in step with Zeitauftrag_Tab,
    // so row 2 is reset and row 4 survives.
    EXPECT_EQ(g.Kont_Zusatz[2], (Kont_Zusatz_Satz{0, -1}));
    EXPECT_EQ(g.Zeitauftrag_Tab[4], (Zeitauftrag_Satz{20.0f, 8, 3}));
    EXPECT_EQ(g.Kont_Zusatz[4], (Kont_Zusatz_Satz{9, 4}));
}

TEST_F(JobTables, LokAuftragInitSizesTheJobCountFromMaxLok)
{
    struct Case { int16_t maxLok, want; };
    // Each loco gets 60 job rows: 50 give 3000 and 80 give 4800. 101 would give 6060, but the
    // count stays at 6000. With no locos the old count, 1234, is left alone.
    for (const Case c : {Case{100, 6000}, Case{101, 6000}, Case{50, 3000}, Case{80, 4800}, Case{0, 1234}}) {
        Glob& g = G();
        g.MaxLok = c.maxLok;
        g.AnzLokAuftrag = 1234;
        // Sized anew for each case, because the rows emptied by a 6000 case would otherwise still
        // hold 99999 at row 3001 when the 50-loco case looks for a fresh 0 there.
        g.Lok_Auftrag_Tab.redim(6000);
        LokAuftrag_Init();
        EXPECT_EQ(g.AnzLokAuftrag, c.want) << c.maxLok;
        // A run with locos empties the fresh table up to the new count.
        if (c.maxLok > 0) {
            EXPECT_EQ(g.Lok_Auftrag_Tab[c.want].Zeit, Leer) << c.maxLok;
            // At 6000 the count equals the table's upper bound, so there is no row above it to
            // read.
            if (c.want < 6000) {
                EXPECT_EQ(g.Lok_Auftrag_Tab[c.want + 1].Zeit, 0.0f) << c.maxLok;
            }
        } else {
            EXPECT_EQ(g.Lok_Auftrag_Tab[0].Zeit, 0.0f);
        }
    }
}

// Jobs go into rows 1 and up, while row 0 carries no job, only the earliest due time. A new job
// can lower row 0 but not raise it: 50 replaces 99999, 70 leaves 50 standing, 40 replaces 50.
TEST_F(JobTables, WriterTakesTheFirstFreeRowAndLowersRowZero)
{
    Glob& g = G();
    Auftraege_Init();
    int16_t zaehlen = 0;
    float t = 50.0f;
    Schaltauftrag_Neu(t, 7, 3, zaehlen);
    EXPECT_EQ(g.Schaltauftrag_Tab[1], (Schaltauftrag_Satz{50.0f, 7, 3, 0}));
    EXPECT_EQ(g.Schaltauftrag_Tab[0].Zeit, 50.0f);
    t = 70.0f;
    Schaltauftrag_Neu(t, 8, 2, zaehlen);
    EXPECT_EQ(g.Schaltauftrag_Tab[2].MagNr, 8);
    EXPECT_EQ(g.Schaltauftrag_Tab[0].Zeit, 50.0f);
    t = 40.0f;
    zaehlen = -1;
    Schaltauftrag_Neu(t, 9, 4, zaehlen);
    EXPECT_EQ(g.Schaltauftrag_Tab[3], (Schaltauftrag_Satz{40.0f, 9, 4, -1}));
    EXPECT_EQ(g.Schaltauftrag_Tab[0].Zeit, 40.0f);
    // A done row is reused before the empty top.
    g.Schaltauftrag_Tab[1].Zeit = -50.0f;
    t = 80.0f;
    Schaltauftrag_Neu(t, 10, 2, zaehlen);
    EXPECT_EQ(g.Schaltauftrag_Tab[1].MagNr, 10);
    // Row 4 was the next empty one. That it is still empty shows the job went into the done row 1
    // alone and was not entered twice.
    EXPECT_EQ(g.Schaltauftrag_Tab[4].Zeit, Leer);

    int16_t kont = 12, stat = 3;
    float due = 15.5f;
    Zeitauftrag_Eintragen(kont, stat, due);
    // The writer takes contact, state, time, whereas the record starts with the time, hence the
    // changed order here.
    EXPECT_EQ(g.Zeitauftrag_Tab[1], (Zeitauftrag_Satz{15.5f, 12, 3}));
    EXPECT_EQ(g.Zeitauftrag_Tab[0].Zeit, 15.5f);
}

TEST_F(JobTables, FullTableDropsTheJobButLowersRowZero)
{
    Glob& g = G();
    Auftraege_Init();
    // Every row the writer may use is pending. The rows above Max_KontNr keep their fresh 0, which
    // is not free either.
    for (int i = 1; i <= g.Max_KontNr; ++i)
        g.Zeitauftrag_Tab[i] = Zeitauftrag_Satz{100.0f, 1, 3};
    g.Zeitauftrag_Tab[0].Zeit = 100.0f;
    // A copy, so that the comparison below can run to the table's upper bound and would also
    // notice a job written beyond Max_KontNr.
    const auto before = g.Zeitauftrag_Tab;
    int16_t kont = 9, stat = 2;
    float due = 30.0f;
    Zeitauftrag_Eintragen(kont, stat, due);
    // Row 0 now says 30 although no row holds a job for 30: it is lowered whether or not a free
    // row is found.
    EXPECT_EQ(g.Zeitauftrag_Tab[0].Zeit, 30.0f);
    for (int i = 1; i <= g.Zeitauftrag_Tab.ubound(); ++i)
        ASSERT_EQ(g.Zeitauftrag_Tab[i], before[i]) << i;
}

TEST_F(JobTables, ContactLoopsStopAtTheTableWhenMaxKontNrIsNoMultipleOf16)
{
    Glob& g = G();
    sizeForMaxKontNr72();
    // Zeitauftrag_Tab smaller than Max_KontNr as well (a table not yet resized).
    g.Zeitauftrag_Tab.redim(64);
    // Max_KontNr is 72 but both tables end at 64, so a loop trusting Max_KontNr alone would ask
    // for row 65 and fail.
    ASSERT_NO_THROW(Auftraege_Init());
    EXPECT_EQ(g.Zeitauftrag_Tab[64].Zeit, Leer);
    EXPECT_EQ(g.Kont_Zusatz[64], (Kont_Zusatz_Satz{0, -1}));

    // With all 64 rows pending the writer finds nothing free and has to reach the table's end,
    // which is the case at issue. Contact 70 is only a value stored in a row, not an index.
    for (int i = 1; i <= 64; ++i)
        g.Zeitauftrag_Tab[i].Zeit = 5.0f;
    int16_t kont = 70, stat = 3;
    float due = 1.0f;
    ASSERT_NO_THROW(Zeitauftrag_Eintragen(kont, stat, due));
    EXPECT_EQ(g.Zeitauftrag_Tab[0].Zeit, 1.0f);

    // With the table sized after the settings (32 x MaxRM = 128) the rows up
    // to Max_KontNr are used and reset.
    g.Zeitauftrag_Tab.redim(128);
    // Now Max_KontNr is the lower limit for Zeitauftrag_Tab: row 72 is reset, row 73 is not.
    // Kont_Zusatz still ends at 64, so its part of the reset has to stop earlier than the job rows
    // do.
    Auftraege_Init();
    EXPECT_EQ(g.Zeitauftrag_Tab[72].Zeit, Leer);
    EXPECT_EQ(g.Zeitauftrag_Tab[73].Zeit, 0.0f);
}

TEST_F(JobTables, WriterErrorsGoToTheErrorBoxWithPlaceAndPosition)
{
    Glob& g = G();
    // With the tables erased even row 0 is out of bounds, so the first access in either writer
    // raises error 9, subscript out of range.
    g.Zeitauftrag_Tab.erase();
    g.Schaltauftrag_Tab.erase();
    int16_t kont = 3, stat = 3, zaehlen = 0;
    float due = 8.0f;

    // Not connected: the error goes on to the caller.
    try {
        Zeitauftrag_Eintragen(kont, stat, due);
        ADD_FAILURE() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 9);
    }

    struct Seen { QString ort; int16_t position; int number; };
    std::vector<Seen> seen;
    // The handler replies through its last argument, which the writer reads once the handler
    // returns. The writer then carries on as told and nothing is thrown to the caller.
    jobsFehlerBox() = [&](const QString& ort, int16_t position, const vb::VbError& e, int16_t& antwort) {
        seen.push_back({ort, position, e.number()});
        antwort = 5; // Ignore: go on with the next step
    };
    EXPECT_NO_THROW(Zeitauftrag_Eintragen(kont, stat, due));
    EXPECT_NO_THROW(Schaltauftrag_Neu(due, 4, 2, zaehlen));
    // Only row 0 is reached; the scan ends at the (empty) table's top.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].ort, QStringLiteral("Int/Co/I"));
    EXPECT_EQ(seen[0].position, 5);
    EXPECT_EQ(seen[0].number, 9);
    EXPECT_EQ(seen[1].ort, QStringLiteral("Int/Ma/I"));
    EXPECT_EQ(seen[1].position, 13);

    // Retry runs the failing step again: here after the table has been sized.
    seen.clear();
    jobsFehlerBox() = [&](const QString& ort, int16_t position, const vb::VbError& e, int16_t& antwort) {
        seen.push_back({ort, position, e.number()});
        G().Zeitauftrag_Tab.redim(2 * G().Max_KontNr);
        // Needed after the sizing: fresh rows hold 0, so none would be free, and 8 is not below a
        // row 0 of 0.
        G().Zeitauftrag_Tab.fill(Zeitauftrag_Satz{EmptyJobTime, 0, 0});
        antwort = 4;
    };
    Zeitauftrag_Eintragen(kont, stat, due);
    // One entry means the repeated step succeeded; had it failed again, the handler would have
    // been called a second time.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(g.Zeitauftrag_Tab[0].Zeit, 8.0f);
    EXPECT_EQ(g.Zeitauftrag_Tab[1], (Zeitauftrag_Satz{8.0f, 3, 3}));
    jobsFehlerBox() = nullptr;
}

} // namespace
} // namespace kvl::test
