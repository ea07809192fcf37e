/*
 * Drives Lok_Aktivitaet for contact 12 and checks which loco jobs it files and what it leaves in
 * the loco's record. SetUp fills the occupied block with codes that keep the loco as it is, a test
 * overwrites the codes it is about, laufen runs the block, and jobs() reads back the pending rows
 * of loco 7. Loops that expect jobs share one job table, so a case first clears it and the loco's
 * end times; otherwise its jobs would queue behind those of the case before.
 */
#include "loco_fixture.h"

#include "kvl2001/engine/loco_activity.h"

namespace kvl::engine_test {
namespace {

class LocoActivity : public LocoTest {
protected:
    void SetUp() override
    {
        // Has to run first: the base sets the clock to 600 s and defines loco 7 with steps 1 to 14
        // and no ramp delay, which the expected jobs rely on.
        LocoTest::SetUp();
        kontakt(12, 3, 3);
        Kont_Aktion& a = block();
        // Neutral codes: 999 keeps the running step, direction 0 and light -1 keep the loco's own
        // state, and -99 files no function. Only the occupied block gets them; a test of the free
        // block fills that one itself.
        a.LokNr = 7;
        a.Geschw = 999.0f;
        a.Fahrtrichtung = 0;
        a.Licht = -1;
        a.Funktion = -99;
    }
    static Kont_Aktion& block(bool frei = false)
    {
        return frei ? G().Kont_Tab(12).Frei : G().Kont_Tab(12).Belegt;
    }
    static void laufen(bool frei = false) { Lok_Aktivitaet(12, frei ? Block::Frei : Block::Belegt, 0.0f); }
};

// A fraction is a share of the maximum: 0.5 of 14 is 7, 0.99 is 13.86 and rounds to 14, 0.1 is
// 1.4, below the minimum 2, and gives 0. Halves round to the even step, 2.5 to 2 and 3.5 to 4.
// Codes past 1000 or -1000 change the running step: 1000.5 at step 4 is 4 + 7 = 11, -1003 at step
// 4 is 1 and so 0, and 1005 at step 10 is cut to 14.
TEST_F(LocoActivity, SpeedCodesGiveTheirTargetSteps)
{
    struct Fall {
        float code;
        int16_t laufend;
        int16_t ziel;
    };
    // Mn 2, Mx 14, saved 9, standard speeds 4, 8, 12.
    const Fall faelle[] = {
        {0.0f, 6, 0},      {-1.0f, 6, 0},     {0.5f, 0, 7},       {0.1f, 0, 0},      {0.01f, 0, 0},
        {0.99f, 0, 14},    {1.0f, 0, 0},      {2.0f, 0, 2},       {200.0f, 0, 14},   {990.0f, 0, 14},
        {991.0f, 0, 4},    {992.0f, 0, 8},    {993.0f, 0, 12},    {997.0f, 0, 9},    {999.0f, 5, 5},
        {1000.5f, 4, 11},  {1000.99f, 10, 14}, {1005.0f, 10, 14}, {1003.0f, 4, 7},   {-1003.0f, 4, 0},
        {-1002.0f, 6, 4},  {-1000.5f, 10, 3}, {-1000.5f, 4, 0},   {994.0f, 5, 5},    {0.995f, 5, 5},
        {2.5f, 0, 2},      {3.5f, 0, 4},
    };
    // A copy, so these steps never reach the table; the maximum of 14 comes from the fixture.
    Lok_Satz l = G().Lok_Tab(7);
    l.MinStufe = 2;
    l.Zielstufe = 9;
    l.StdLangsam = 4;
    l.StdMittel = 8;
    l.StdHoch = 12;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        l.Fahrstufe = f.laufend;
        EXPECT_EQ(Zielstufe_Aus_Code(f.code, l), f.ziel);
    }
}

TEST_F(LocoActivity, LightAndDirectionCodesGoIntoTheJobs)
{
    struct Fall {
        int16_t licht;
        int16_t lokLicht;
        int16_t lichtJob;
    };
    // Light -1 passes on the loco's own state, 0 is off, 1 is on (-1 in the job), and 2 inverts: a
    // lit loco gets 0, a dark one -1.
    for (const Fall& f : {Fall{-1, -1, -1}, Fall{-1, 0, 0}, Fall{0, -1, 0}, Fall{1, 0, -1}, Fall{2, -1, 0},
                          Fall{2, 0, -1}, Fall{7, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << f.licht << "/" << f.lokLicht);
        Auftraege_Init();
        // A new command starts at the end of the previous ramp, so this end is reset together with
        // the table.
        G().Lok_Tab(7).AuftragEnde = 0.0f;
        G().Lok_Tab(7).Licht = f.lokLicht;
        G().Lok_Tab(7).Fahrstufe = 5;
        block().Licht = f.licht;
        laufen();
        ASSERT_FALSE(jobs().empty());
        EXPECT_EQ(jobs().front().licht, f.lichtJob);
    }
    struct Richtung {
        int16_t code;
        int16_t lok;
        bool wechsel;
    };
    // Direction 0 keeps the loco's direction and 9 reverses it; 1 and -1 turn only a loco that
    // faces the other way.
    for (const Richtung& r : {Richtung{0, 1, false}, Richtung{9, 1, true}, Richtung{1, 1, false},
                              Richtung{-1, 1, true}, Richtung{1, -1, true}, Richtung{5, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "direction " << r.code << "/" << r.lok);
        Auftraege_Init();
        G().Lok_Tab(7).AuftragEnde = 0.0f;
        G().Lok_Tab(7).Fahrtrichtung = r.lok;
        G().Lok_Tab(7).Fahrstufe = 0;
        block().Fahrtrichtung = r.code;
        block().Geschw = 0.0f;
        laufen();
        // The turn job carries -150 in place of a speed step. Its row depends on the sequence
        // filed, so the whole list is searched.
        bool gewendet = false;
        for (const Job& j : jobs())
            gewendet = gewendet || j.stufe == -150;
        EXPECT_EQ(gewendet, r.wechsel);
    }
}

// LokNr -2 takes the loco from a contact: with LokVonKont 0 from contact 12 itself, otherwise from
// the contact named there. Contact 12 still holds loco 7 when contact 14 is named, so the empty
// list for loco 7 shows that only loco 9 was commanded.
TEST_F(LocoActivity, LocoFromAContactOrNone)
{
    block().LokNr = -2;
    block().LokVonKont = 0;
    block().Geschw = 3.0f;
    laufen();
    EXPECT_TRUE(jobs().empty());
    G().Kont_Tab(12).Loco = 7;
    laufen();
    EXPECT_FALSE(jobs().empty());
    Auftraege_Init();
    kontakt(14).Loco = 9;
    G().Lok_Tab(9).MaxStufe = 14;
    G().Lok_Tab(9).MinStufe = 1;
    G().Lok_Tab(9).Fahrtrichtung = 1;
    block().LokVonKont = 14;
    laufen();
    EXPECT_FALSE(jobs(9).empty());
    EXPECT_TRUE(jobs(7).empty());
    // A loco number outside the table, or no loco, commands nothing.
    for (int16_t nr : {int16_t(-1), static_cast<int16_t>(G().MaxLok + 1)}) {
        Auftraege_Init();
        block().LokNr = nr;
        laufen();
        EXPECT_TRUE(jobs(7).empty());
    }
}

// Codes from 102 on name an icon, 100 plus its number, and a negative code switches off: 102 looks
// for icon 2 and finds key 3 before key 5. Icon 5 sits on key 14, which the occupied block reaches
// and the free block, ending at key 12, does not. A plain key number is used directly, but 13
// yields no function job.
TEST_F(LocoActivity, FunctionByIconSearchesSixteenKeysOccupiedAndTwelveFree)
{
    Glob& g = G();
    g.Lok_Tab(7).AnzFkt = 16;
    g.Lok_FktBild(3, 7) = 2;
    g.Lok_FktBild(5, 7) = 2;
    g.Lok_FktBild(14, 7) = 5;
    struct Fall {
        int16_t code;
        bool frei;
        int art;
    };
    for (const Fall& f : {Fall{102, false, 3}, Fall{-102, false, -3}, Fall{105, false, 14}, Fall{105, true, 0},
                          Fall{-102, true, -3}, Fall{4, true, 4}, Fall{-12, false, -12}, Fall{13, false, 0}}) {
        SCOPED_TRACE(testing::Message() << f.code << (f.frei ? " free" : " occupied"));
        Auftraege_Init();
        g.Lok_Tab(7).AuftragEnde = 0.0f;
        g.Fkt_Zeit(7) = 0.0f;
        Kont_Aktion& a = block(f.frei);
        a.LokNr = 7;
        a.Geschw = 999.0f;
        a.Licht = -1;
        a.Funktion = f.code;
        laufen(f.frei);
        // Stays 0 when the list holds only speed jobs, whose kind is -99.
        int art = 0;
        for (const Job& j : jobs())
            if (j.art != -99)
                art = j.art;
        EXPECT_EQ(art, f.art);
    }
}

// The halt bypasses the job table: the step drops to 0 at once, the old step 9 is kept in
// Zielstufe and the time in HaltZeit. That saved 9 is what code 997 reads afterwards.
TEST_F(LocoActivity, EmergencyHaltStopsAtOnceAndCode997RestoresTheSpeed)
{
    Glob& g = G();
    g.Lok_Tab(7).Fahrstufe = 9;
    std::vector<std::tuple<int, int, int>> leiste;
    linkHooks().Lokleiste_Stand = [&](int16_t& l, int16_t& s, int16_t& r) { leiste.emplace_back(l, s, r); };
    block().Geschw = -1.0f;
    block().Funktion = 99;
    laufen();
    EXPECT_TRUE(jobs().empty());
    EXPECT_EQ(g.Lok_Tab(7).Fahrstufe, 0);
    EXPECT_EQ(g.Lok_Tab(7).Zielstufe, 9);
    EXPECT_EQ(g.Lok_Tab(7).HaltZeit, t0);
    EXPECT_EQ(g.LokNr_Gewaehlt, 7);
    ASSERT_FALSE(leiste.empty());
    EXPECT_EQ(leiste.back(), (std::tuple<int, int, int>{7, 0, 1}));
    // Code 997 drives the saved speed again; the command clears the halt.
    block().Geschw = 997.0f;
    block().Funktion = -99;
    laufen();
    EXPECT_EQ(jobs().back().stufe, 9);
    EXPECT_EQ(g.Lok_Tab(7).HaltZeit, 0.0f);
}

TEST_F(LocoActivity, SpeedAndFunctionFileBothCommandsAtTheTargetSpeed)
{
    // Standing loco told to drive 3 and switch F2; moving loco (6) told to
    // stop and switch F2: the function command ramps to the same target.
    struct Fall {
        int16_t laufend;
        float code;
        int ziel;
    };
    for (const Fall& f : {Fall{0, 3.0f, 3}, Fall{6, 0.0f, 0}}) {
        SCOPED_TRACE(f.laufend);
        Auftraege_Init();
        G().Lok_Tab(7).AuftragEnde = 0.0f;
        G().Fkt_Zeit(7) = 0.0f;
        G().Lok_Tab(7).Fahrstufe = f.laufend;
        block().Geschw = f.code;
        block().Funktion = 2;
        laufen();
        const auto j = jobs();
        int fkt = -1;
        for (size_t i = 0; i < j.size(); ++i)
            if (j[i].art == 2)
                fkt = static_cast<int>(i);
        // Guards the index below: the function needs a job in front of it, and -1 would mean that
        // none was found.
        ASSERT_GE(fkt, 1);
        // The speed job of the function part, just before the function.
        EXPECT_EQ(j[fkt - 1].stufe, f.ziel);
        EXPECT_EQ(j[fkt - 1].dt, 0.0);
        // Every speed job that is no repeat ends at the target.
        int letzte = -1000;
        for (const Job& x : j)
            if (x.art == -99 && x.anz == -1)
                letzte = x.stufe;
        EXPECT_EQ(letzte, f.ziel);
        EXPECT_EQ(G().AktGeschw, f.laufend);
    }
}

TEST_F(LocoActivity, OccupiedStopWritesTheInOutTraceLine)
{
    // The clock stands at 600, where neighbouring floats are about 0.00006 apart, so the four
    // decimals of 600.6555 survive in the trace line. At noon the gap would be about 0.004.
    traceOeffnen(6);
    G().FSt_SchZ = t0 + 0.6555f;
    G().Lok_Tab(7).Fahrstufe = 4;
    block().Geschw = 0.0f;
    Lok_Aktivitaet(12, Block::Belegt, t0);
    laufen(true); // the FREE run writes none
    const QStringList zeilen = traceZeilen(6).filter(QStringLiteral("LOK:"));
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_TRUE(zeilen[0].contains(QStringLiteral("-Msg: 600        LOK: Timer:600  t1:600  FSt_SchZ:600.6555"))) << zeilen[0].toStdString();
}

} // namespace
} // namespace kvl::engine_test
