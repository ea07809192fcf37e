/*
 * Checks how Lok_Verfolgen finds the contact a loco came from when a target contact is reached,
 * and how it moves the loco number there. The tests write rules into LokV_Tab with regel(), set
 * accessory positions and contact states, and read back the start contact, with -1 for none found.
 * A condition is one number: the thousands give the position and the rest the accessory, so 3012
 * holds when accessory 12 is at 3.
 */
#include "engine_fixture.h"

#include "kvl2001/engine/train_tracking.h"

namespace kvl::engine_test {
namespace {

// The rules belong to one target contact, number 20. Index 0 of an alternative holds its start
// contact and the indexes from 1 on its conditions.
class TrainTracking : public EngineTest {
public:
    static constexpr int Ziel = 20;
    // Writes only the entries it is given; later condition slots keep their contents, so a reused
    // alternative has to be cleared first.
    void regel(int alternative, int16_t start, std::initializer_list<int16_t> bedingungen = {})
    {
        G().LokV_Tab(alternative, 0, Ziel) = start;
        int k = 1;
        for (int16_t b : bedingungen)
            G().LokV_Tab(alternative, k++, Ziel) = b;
    }
};

TEST_F(TrainTracking, FindsTheFirstAlternativeWhoseConditionsHold)
{
    struct Fall {
        const char* name;
        std::function<void(TrainTracking&)> regeln;
        int16_t start;
    };
    // Accessories 12 and 5 both stand at 3, so 3012 and 3005 hold while 2005 fails. A failed
    // condition moves on to the next alternative, but 1500 in first place or an accessory number
    // beyond the table ends the whole search, even though alternative 1 would match.
    const Fall faelle[] = {
        {"no rule", [](TrainTracking&) {}, -1},
        {"start without conditions wins over a later match",
         [](TrainTracking& t) { t.regel(2, 11); t.regel(3, 12, {3012}); }, 11},
        {"lower of two holding alternatives wins",
         [](TrainTracking& t) { t.regel(1, 13, {3012}); t.regel(4, 14, {3012}); }, 13},
        {"a failing condition passes on to the next alternative",
         [](TrainTracking& t) { t.regel(0, 13, {3012, 2005}); t.regel(1, 14, {3012}); }, 14},
        {"1500 as first condition ends the search",
         [](TrainTracking& t) { t.regel(0, 13, {1500}); t.regel(1, 14); }, -1},
        {"1500 after two holding conditions takes the alternative",
         [](TrainTracking& t) { t.regel(0, 13, {3012, 2005 + 1000, 1500}); t.regel(1, 14); }, 13},
        {"accessory beyond MaxMag ends the search",
         [](TrainTracking& t) { t.regel(0, 13, {2000 + 999}); t.regel(1, 14); }, -1},
        {"all six conditions holding", [](TrainTracking& t) {
             // Six conditions fill the slots 1 to 6 completely, so no end mark follows them.
             t.regel(0, 15, {3012, 3012, 3012, 3012, 3012, 3012});
         }, 15},
        {"alternative 9 is never searched", [](TrainTracking& t) { t.regel(9, 16); }, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // All ten alternatives are cleared so that no rule survives from the row before. Empty
        // starts are given as both -1 and 0, and the search has to pass over either.
        for (int a = 0; a <= 9; ++a)
            for (int k = 0; k <= 6; ++k)
                G().LokV_Tab(a, k, Ziel) = a == 0 && k == 0 ? -1 : 0;
        G().Mag_Tab(12).Stellung = 3;
        G().Mag_Tab(5).Stellung = 3;
        kontakt(Ziel).OhneVerfolgung = 0;
        f.regeln(*this);
        // 99 is no expected result, so a call that leaves start unwritten fails the check.
        int16_t start = 99;
        Lok_Verfolgen(Ziel, start);
        EXPECT_EQ(start, f.start);
        EXPECT_EQ(G().Kont_Tab(Ziel).OhneVerfolgung, -1);
    }
}

// For a wanted 3 the positions 3, 6, 9 and 12 hold. 15 is a further step of three and no longer
// counts.
TEST_F(TrainTracking, ConditionAcceptsTheStateRaisedByThreeSixOrNine)
{
    regel(0, 11, {3012});
    for (int16_t stellung : {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15}) {
        SCOPED_TRACE(stellung);
        G().Mag_Tab(12).Stellung = stellung;
        int16_t start = 0;
        Lok_Verfolgen(Ziel, start);
        const bool haelt = stellung == 3 || stellung == 6 || stellung == 9 || stellung == 12;
        EXPECT_EQ(start, haelt ? 11 : -1);
    }
}

TEST_F(TrainTracking, LocoMovesOnlyFromAnOccupiedStartToAnEmptyTarget)
{
    struct Fall {
        int16_t startLok, zielLok, startStat;
        int16_t startDanach, zielDanach;
    };
    // Only the first row moves loco 7. In the second the target already holds 9, in the third
    // there is no loco to move, and in the fourth the start contact has state 0. The start contact
    // 11 is reported in all four.
    const Fall faelle[] = {
        {7, -1, 3, -1, 7},
        {7, 9, 3, 7, 9},
        {-1, -1, 3, -1, -1},
        {7, -1, 0, 7, -1},
    };
    regel(0, 11);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.startLok << " " << f.zielLok << " " << f.startStat);
        kontakt(11, 3, f.startStat).Loco = f.startLok;
        kontakt(Ziel).Loco = f.zielLok;
        int16_t start = 0;
        Lok_Verfolgen(Ziel, start);
        EXPECT_EQ(start, 11);
        EXPECT_EQ(G().Kont_Tab(11).Loco, f.startDanach);
        EXPECT_EQ(G().Kont_Tab(Ziel).Loco, f.zielDanach);
    }
}

TEST_F(TrainTracking, TargetBeyondTheTablesIsReportedAndIgnored)
{
    // The search fails on the index (Ignore goes on to the mark), the mark
    // too (Abort leaves).
    port.answerMsgBox(vb::vbIgnore);
    // Answers are used in the order they were queued, so both have to be there before the call.
    port.answerMsgBox(vb::vbAbort);
    int16_t start = 0;
    Lok_Verfolgen(2000, start);
    EXPECT_EQ(start, -1);
    EXPECT_TRUE(port.last().prompt.contains(QStringLiteral("Int/LV/C(16)")));
}

} // namespace
} // namespace kvl::engine_test
