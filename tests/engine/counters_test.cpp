// Universal counters at run time and the contacts an accessory's switching
// triggers.

#include "engine/engine_fixture.h"

#include "kvl2001/engine/accessory_switching.h"
#include "kvl2001/engine/counters.h"
#include "kvl2001/services/apply_settings.h"

namespace kvl::engine_test {
namespace {

class CountersTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        for (int k : {20, 21, 22, 23})
            kontakt(k);
    }
    // Counter 9 with its contacts 20 (between), 21 (maximum), 22 (minimum).
    Mag_Satz& zaehler(int32_t start, int32_t max, int32_t min)
    {
        // The count begins at start, which is also the value it returns to on a reset or at a
        // limit. It need not lie between min and max.
        Mag_Satz& m = G().Mag_Tab(9);
        m.Art = 27;
        m.X = 100;
        m.Y = 100;
        m.ZaehlerStart = start;
        m.Zaehlerstand = start;
        m.ZaehlerMax = max;
        m.ZaehlerMin = min;
        m.AuslKont(1) = 20;
        m.AuslKont(2) = 21;
        m.AuslKont(3) = 22;
        return m;
    }
    // Switches the counter as the cycle does and gives the contacts triggered.
    std::vector<int> schalten(int16_t p)
    {
        // Earlier events are dropped so that only those of this switching are returned. Stellung
        // is written before the check, so Zaehler_Pruefen finds the accessory in its new position.
        // Position 2 counts up, 3 counts down and 4 resets.
        Auftraege_Init();
        Magn_Schalten(9, p);
        G().Mag_Tab(9).Stellung = p;
        Zaehler_Pruefen(9, p);
        return ausgeloest();
    }
    std::vector<int> ausgeloest()
    {
        // FREE and other events are left out; the contacts stay in the order in which ereignisse()
        // gives them.
        std::vector<int> k;
        for (const auto& [kont, stat, zeit] : ereignisse())
            if (stat == Kont_Belegt)
                k.push_back(kont);
        return k;
    }
};

TEST_F(CountersTest, CountingUpTriggersBetweenThenAtTheMaximumAndStartsAgain)
{
    zaehler(0, 3, 0);
    // The maximum 3 is reached when the count equals it: the third step triggers 21 instead of 20
    // and the count is back at 0, so a value of 3 is never seen from outside.
    const std::vector<std::pair<std::vector<int>, int32_t>> folge = {{{20}, 1}, {{20}, 2}, {{21}, 0}, {{20}, 1}};
    for (const auto& [kontakte, wert] : folge) {
        EXPECT_EQ(schalten(2), kontakte);
        EXPECT_EQ(G().Mag_Tab(9).Zaehlerstand, wert);
    }
}

TEST_F(CountersTest, LimitsAndResets)
{
    // wert is the count before the switching and danach the one after it. With maximum 3 and
    // minimum 10, counting 4 up to 5 meets both limits; only the maximum contact 21 is triggered
    // and the count returns to the start 5.
    struct Fall {
        const char* name;
        int32_t start, max, min, wert;
        int16_t p;
        std::vector<int> kontakte;
        int32_t danach;
    };
    const std::vector<Fall> faelle = {
        {"down below the minimum", 0, 99999, 0, 0, 3, {22}, 0},
        {"reset triggers nothing", 0, 5, 0, 4, 4, {}, 0},
        {"reset to a start at the maximum", 7, 5, 0, 2, 4, {}, 7},
        {"maximum before minimum", 5, 3, 10, 4, 2, {21}, 5},
        {"minimum with a start inside", 2, 10, 1, 2, 3, {22}, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Mag_Satz& m = zaehler(f.start, f.max, f.min);
        m.Zaehlerstand = f.wert;
        EXPECT_EQ(schalten(f.p), f.kontakte);
        EXPECT_EQ(G().Mag_Tab(9).Zaehlerstand, f.danach);
    }
}

TEST_F(CountersTest, LimitContactZeroStillResets)
{
    Mag_Satz& m = zaehler(0, 2, 0);
    // The step from 1 to 2 reaches the maximum; with no contact entered there the reset to 0 must
    // still happen.
    m.AuslKont(2) = 0;
    m.Zaehlerstand = 1;
    EXPECT_EQ(schalten(2), std::vector<int>{});
    EXPECT_EQ(G().Mag_Tab(9).Zaehlerstand, 0);
}

TEST_F(CountersTest, AccessoryTriggersItsEverySwitchingAndStateContacts)
{
    struct Fall {
        const char* name;
        int16_t p;
        std::function<void()> vorher;
        std::vector<int> kontakte;
    };
    // Slot 1 of AuslKont fires at every switching, and the slot with the same number as the state
    // fires with it: 2 gives 21, 3 gives 22 and 4 gives 23. Each slot is checked on its own, so
    // one that is refused does not hold back the other.
    const std::vector<Fall> faelle = {
        {"state 3", 3, [] {}, {20, 22}},
        {"state 2", 2, [] {}, {20, 21}},
        {"state 4", 4, [] {}, {20, 23}},
        {"state contact occupied", 3, [] { G().Kont_Tab(22).Stat = 3; }, {20}},
        {"every-switching contact not placed", 3, [] { G().Kont_Tab(20).Art = 0; }, {22}},
        {"state contact switches this accessory", 3, [] { G().Kont_Tab(22).Belegt.MagArtikel = 9; }, {20}},
        {"contact beyond Max_KontNr", 3, [] { G().Mag_Tab(9).AuslKont(3) = 65; }, {20}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Auftraege_Init();
        for (int k : {20, 21, 22, 23})
            kontakt(k);
        Mag_Satz& m = G().Mag_Tab(9);
        m.Art = 6;
        for (int i = 1; i <= 4; ++i)
            m.AuslKont(i) = static_cast<int16_t>(19 + i);
        f.vorher();
        Zaehler_Pruefen(9, f.p);
        EXPECT_EQ(ausgeloest(), f.kontakte);
        EXPECT_EQ(G().Akt_KontNr, f.kontakte.empty() ? 0 : f.kontakte.back());
    }
}

// A counter's limit and between contacts above the contacts the tables hold
// (64 in a layout of 72) trigger nothing; the counter counts and resets.
TEST_F(CountersTest, ContactsAboveTheTablesTriggerNothing)
{
    // Contact 70, used below, is within Max_KontNr yet above the table bound of 64, so a check
    // against Max_KontNr alone would let it through to the table access.
    G().Max_KontNr = 72;
    int16_t geaendert = 1;
    Einstellungen_Anwenden(geaendert, 0);
    ASSERT_EQ(G().Kont_Tab.ubound(), 64);
    struct Fall {
        const char* name;
        int slot;
        int32_t wert;
        int16_t p;
        int32_t danach;
    };
    const Fall faelle[] = {
        {"between the limits", 1, 1, 2, 2},
        {"at the maximum", 2, 2, 2, 0},
        {"at the minimum", 3, 1, 3, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Mag_Satz& m = zaehler(0, 3, 0);
        m.AuslKont(f.slot) = 70;
        // The three steps are 1 + 1 = 2 between the limits, 2 + 1 = 3 at the maximum with a reset
        // to 0, and 1 - 1 = 0 at the minimum.
        m.Zaehlerstand = f.wert;
        EXPECT_NO_THROW(EXPECT_EQ(schalten(f.p), std::vector<int>{}));
        EXPECT_EQ(G().Mag_Tab(9).Zaehlerstand, f.danach);
    }
}

TEST_F(CountersTest, NumbersOutsideTheTableDoNothing)
{
    for (int16_t n : {int16_t(0), int16_t(-1), static_cast<int16_t>(G().MaxMag + 1)})
        Zaehler_Pruefen(n, 2);
    EXPECT_TRUE(ereignisse().empty());
}

TEST_F(CountersTest, CycleChecksTheCounterOfAJobThroughItsHook)
{
    zaehler(0, 3, 0);
    Auftraege_Init();
    float jetzt = vb::Timer();
    int16_t zaehlen = -1;
    Schaltauftrag_Neu(jetzt, 9, 2, zaehlen);
    // The cycle reaches the check through this hook, so an empty hook ends the test here and not
    // as a wrong count further down.
    ASSERT_TRUE(engineHooks().Zaehler_Pruefen);
    frmKVL().trmTimer1.click();
    EXPECT_EQ(G().Mag_Tab(9).Zaehlerstand, 1);
    // The same pass takes the OCCUPIED event the check filed.
    EXPECT_EQ(G().Akt_KontNr, 20);
    EXPECT_EQ(G().Kont_Tab(20).Stat, Kont_Belegt);
}

} // namespace
} // namespace kvl::engine_test
