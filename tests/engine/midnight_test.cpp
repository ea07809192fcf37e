/*
 * Drives the engine's timer pass across the end of the day, where the clock falls from 86400 s
 * back to 0 while stored times keep their old values. The fixture replaces the switching, contact
 * and locomotive actions with counters, so a test moves the simulated clock, runs a pass with
 * takt() and reads what was carried out. One test calls the contact evaluation directly instead.
 * The last two watch stored end times age over many passes.
 */
#include "engine_fixture.h"

#include "kvl2001/engine/contact_evaluation.h"
#include "kvl2001/engine/run_cycle.h"

namespace kvl::engine_test {
namespace {

class Midnight : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        G().DigSysNr = 7;
        engineHooks().Magn_Schalten = [this](int16_t, int16_t) {
            ++geschaltet;
            return true;
        };
        engineHooks().Kont_Aktivitaeten = [this](int16_t, int16_t) { ++aktivitaeten; };
        linkHooks().Lokleiste_Stand = [this](int16_t&, int16_t&, int16_t&) { ++gefahren; };
        G().Lok_Tab(3).Definiert = -1;
    }
    static void takt() { frmKVL_trmTimer1_Timer(); }
    int geschaltet = 0, aktivitaeten = 0, gefahren = 0;
};

TEST_F(Midnight, JobFiledJustBeforeMidnightRunsJustAfterIt)
{
    // 86399.9 + 0.2 as a single: 86400.1015625, due 0.1015625 s past midnight.
    const float faellig = 86399.9f + 0.2f;
    ASSERT_EQ(faellig, 86400.1015625f);
    uhr->setTimer(86399.9);
    kontakt(5);
    float zeit = faellig;
    int16_t null = 0, kont = 5, stat = 3;
    Schaltauftrag_Neu(zeit, 12, 3, null);
    Zeitauftrag_Eintragen(kont, stat, zeit);
    Lok_Auftrag_Satz a;
    a.Zeit = faellig;
    a.LokNr = 3;
    a.Fahrstufe = 4;
    a.Fahrtrichtung = 1;
    a.Auftragsart = -99;
    // This row is written straight into the table, so row 0 has to be given the same due time by
    // hand on the next line.
    G().Lok_Auftrag_Tab(1) = a;
    G().Lok_Auftrag_Tab(0).Zeit = faellig;

    // The clock reads whole milliseconds: 0.102 s is its first reading at or
    // after the due time.
    struct Schritt {
        double uhr;
        int erledigt;
    };
    // The counters are never reset between steps, so the last step at 0.25 also proves that no job
    // runs a second time.
    for (const Schritt& s : {Schritt{86399.95, 0}, Schritt{0.05, 0}, Schritt{0.101, 0}, Schritt{0.102, 1},
                             Schritt{0.25, 1}}) {
        SCOPED_TRACE(s.uhr);
        uhr->setTimer(s.uhr);
        takt();
        EXPECT_EQ(geschaltet, s.erledigt);
        EXPECT_EQ(aktivitaeten, s.erledigt);
        EXPECT_EQ(gefahren, s.erledigt);
    }
}

TEST_F(Midnight, SwitchingIsNotHeldBackAfterMidnight)
{
    uhr->setTimer(86399.0);
    Schaltauftrag_Satz s{86399.0f, 12, 3, 0};
    G().Schaltauftrag_Tab(1) = s;
    G().Schaltauftrag_Tab(0).Zeit = s.Zeit;
    takt();
    // The engine keeps the time of the last switching. The next pass runs at 10.0, and a plain
    // difference of 10.0 - 86399.0 is negative, which must not count as too early.
    ASSERT_EQ(E().Schaltauftrag_Zeit, 86399.0f);
    uhr->setTimer(10.0);
    G().Schaltauftrag_Tab(2) = Schaltauftrag_Satz{5.0f, 13, 3, 0};
    G().Schaltauftrag_Tab(0).Zeit = 5.0f;
    takt();
    EXPECT_EQ(geschaltet, 2);
}

TEST_F(Midnight, BlockEndJustBeforeMidnightRunsOutAfterIt)
{
    // A reed contact inside its activity time stays occupied when its bit
    // drops; checked first after midnight, the end has passed.
    Kont_Satz& k = kontakt(5, 1, 3);
    k.SperrEnde = 86399.5f;
    G().BufRM = bild({});
    G().BufTra = bild({5});
    G().BufRMa = bild({5});
    // A plain comparison of 1.0 with 86399.5 would take the activity time as still running.
    uhr->setTimer(1.0);
    int16_t n = 5;
    Kont_Auswerten(n);
    EXPECT_EQ(G().Kont_Tab(5).Stat, 2);
}

TEST_F(Midnight, TimesFallingAnHourBehindAreClearedBeforeTheyLookAhead)
{
    struct Fall {
        const char* was;
        // A function returning a reference lets the same loop set and reread three fields of
        // different tables.
        float& (*feld)();
    };
    const Fall faelle[] = {
        {"activity time", []() -> float& { return G().Kont_Tab(5).SperrEnde; }},
        {"ramp end", []() -> float& { return G().Lok_Tab(3).AuftragEnde; }},
        {"function time", []() -> float& { return G().Fkt_Zeit(3); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        kontakt(5);
        uhr->setTimer(80000.0);
        f.feld() = 80010.0f;
        // Up to 13 hours in steps of 50 minutes, a pass each.
        bool nachDemErstenSchritt = true;
        // The first step reaches 83000 s, 2990 s behind the stored 80010. The fifteenth and last
        // is 44990 s behind, more than half a day, where a time could be mistaken for one still to
        // come.
        for (int schritt = 1; schritt * 3000.0 <= 13 * 3600.0; ++schritt) {
            uhr->advance(3000.0);
            takt();
            if (schritt == 1)
                nachDemErstenSchritt = f.feld() != 0.0f;
        }
        EXPECT_TRUE(nachDemErstenSchritt) << "kept while less than an hour behind";
        EXPECT_EQ(f.feld(), 0.0f);
    }
}

TEST_F(Midnight, LockMarksAreNeverCleared)
{
    // The lock mark shares the field with real end times, so the clearing of old times has to
    // leave it out, here over 20 * 3000 s.
    kontakt(5).SperrEnde = SperrEnde_Magnet;
    for (int schritt = 0; schritt < 20; ++schritt) {
        uhr->advance(3000.0);
        takt();
    }
    EXPECT_EQ(G().Kont_Tab(5).SperrEnde, SperrEnde_Magnet);
}

} // namespace
} // namespace kvl::engine_test
