#include "loco_fixture.h"

#include "kvl2001/engine/due_times.h"
#include "kvl2001/engine/run_cycle.h"

namespace kvl::engine_test {
namespace {

constexpr double Tk = 1.0 / 18.0;

class LocoCommand : public LocoTest {};

TEST_F(LocoCommand, AcceleratesFromTheMinimumStepWithARepeatOfTheTarget)
{
    Lok_Satz& l = G().Lok_Tab(7);
    l.MinStufe = 3;
    l.VerzBeschl = 2;
    befehl(7, 10);
    std::vector<Job> soll;
    for (int k = 3; k <= 10; ++k)
        soll.push_back(Job{(k - 3) * 2 * Tk, k, 1, 0, -99, k == 10 ? -1 : 0, k == 10 ? -1 : 0});
    soll.push_back(Job{14 * Tk + Tk, 10, 1, 0, -99, -1, 0});
    EXPECT_EQ(jobs(), soll);
    EXPECT_NEAR(G().Lok_Tab(7).AuftragEnde - t0, 16 * Tk, 1e-3);
    EXPECT_EQ(G().Lok_Auftrag_Tab(0).Zeit, t0);
    EXPECT_EQ(G().Lok_Tab(7).Reglerstufe, 10);
    EXPECT_TRUE(frmKVL().trmTimer1.enabled());
}

TEST_F(LocoCommand, BrakesWithDelayOneAllAtOnceAndEndsAtZero)
{
    Lok_Satz& l = G().Lok_Tab(7);
    l.Fahrstufe = 8;
    l.MinStufe = 3;
    l.VerzBrems = 1;
    befehl(7, 0, 0, -99, 0, -1);
    std::vector<Job> soll;
    for (int k : {8, 7, 6, 5, 4, 3, 0})
        soll.push_back(Job{0, k, 1, 0, -99, -1, k == 8 || k == 0 ? -1 : 0});
    EXPECT_EQ(jobs(), soll);
    EXPECT_EQ(G().Lok_Tab(7).Zielstufe, 8);
}

TEST_F(LocoCommand, TargetIsLimitedToTheStepRange)
{
    struct Fall {
        int16_t geschw;
        int16_t laufend;
        int16_t letzte;
        int anzahl;
    };
    // Min 3, max 14: above the maximum drives the maximum (12 steps and the
    // repeat); between 1 and the minimum brakes to 0 (5, 4, 3, 0).
    for (const Fall& f : {Fall{20, 0, 14, 13}, Fall{2, 5, 0, 4}, Fall{14, 0, 14, 13}}) {
        SCOPED_TRACE(f.geschw);
        Auftraege_Init();
        G().Lok_Tab(7).MinStufe = 3;
        G().Lok_Tab(7).Fahrstufe = f.laufend;
        G().Lok_Tab(7).AuftragEnde = 0.0f;
        befehl(7, f.geschw);
        const auto j = jobs();
        ASSERT_EQ(static_cast<int>(j.size()), f.anzahl);
        EXPECT_EQ(j.back().stufe, f.letzte);
        EXPECT_EQ(G().Lok_Tab(7).Reglerstufe, f.geschw);
    }
}

TEST_F(LocoCommand, ASecondCommandQueuesBehindThePendingRamp)
{
    G().Lok_Tab(7).VerzBeschl = 3;
    befehl(7, 3);
    const double ende = G().Lok_Tab(7).AuftragEnde - t0;
    EXPECT_NEAR(ende, 9 * Tk, 1e-3);
    befehl(7, 5);
    const auto j = jobs();
    // 1, 2, 3 and the repeat of 3; then 1..5 again from the ramp end (the
    // speed sent is still 0) and the repeat of 5.
    ASSERT_EQ(j.size(), 4u + 6u);
    EXPECT_EQ(j[4], (Job{ende, 1, 1, 0, -99, 0, 0}));
    EXPECT_EQ(j[8], (Job{ende + 12 * Tk, 5, 1, 0, -99, -1, -1}));
    EXPECT_EQ(j[9], (Job{ende + 13 * Tk, 5, 1, 0, -99, -1, 0}));
}

TEST_F(LocoCommand, StopAtOnceOnA6050FilesTheTurnSequenceAndShowsZero)
{
    G().DigSysNr = 1;
    G().Lok_Tab(7).Fahrstufe = 9;
    G().Lok_Tab(7).Wendezeit = 500;
    std::vector<std::tuple<int, int, int>> leiste;
    linkHooks().Lokleiste_Stand = [&](int16_t& l, int16_t& s, int16_t& r) { leiste.emplace_back(l, s, r); };
    befehl(7, -1, -1, 5);
    const double w = 0.5 + 0.11;
    EXPECT_EQ(jobs(), (std::vector<Job>{{0, 0, 1, 0, -99, 0, 0},
                                        {0.055, -150, 1, 0, -99, 0, 0},
                                        {0.055 + w, 0, 1, 0, -99, 0, 0},
                                        {0.11 + w, -150, 1, 0, -99, 0, 0},
                                        {0.11 + 2 * w, 0, 1, -1, -99, 0, 0}}));
    EXPECT_EQ(leiste, (std::vector<std::tuple<int, int, int>>{{7, 0, 1}}));
    EXPECT_EQ(G().Lok_Tab(7).Zielstufe, 9);
}

TEST_F(LocoCommand, StopAtOnceElsewhereIsOneZeroJobWithoutFunctionOrRepeat)
{
    G().Lok_Tab(7).Fahrstufe = 6;
    befehl(7, -1, 0, 5);
    EXPECT_EQ(jobs(), (std::vector<Job>{{0, 0, 1, 0, -99, -1, -1}}));
    // Already stopped at once (running speed -1): one zero job again.
    Auftraege_Init();
    G().Lok_Tab(7).Fahrstufe = -1;
    befehl(7, -1);
    EXPECT_EQ(jobs(), (std::vector<Job>{{0, 0, 1, 0, -99, 0, 0}}));
}

TEST_F(LocoCommand, ReversalBrakesTurnsWaitsAndAccelerates)
{
    Lok_Satz& l = G().Lok_Tab(7);
    l.Fahrstufe = 3;
    l.MinStufe = 2;
    l.VerzBrems = 3;
    l.VerzBeschl = 1;
    l.Wendezeit = 500;
    befehl(7, 12, -1, -99, -1);
    const auto j = jobs();
    // Braking 3, 2 and 0 two ticks apart; turn at the ramp end; speed 0
    // after the turnaround time; 2..12 from the same moment; repeat of 12.
    const double bremsEnde = 3 * 2 * Tk;
    std::vector<Job> soll = {{0, 3, 1, -1, -99, 0, -1}, {2 * Tk, 2, 1, -1, -99, 0, 0}, {4 * Tk, 0, 1, -1, -99, 0, 0},
                             {bremsEnde, -150, -1, -1, -99, 0, 0}, {bremsEnde + 0.5, 0, -1, -1, -99, 0, -1}};
    for (int k = 2; k <= 12; ++k)
        soll.push_back(Job{bremsEnde + 0.5 + (k - 2) * Tk, k, -1, -1, -99, k == 12 ? -1 : 0, k == 12 ? -1 : 0});
    soll.push_back(Job{bremsEnde + 0.5 + 11 * Tk, 12, -1, -1, -99, -1, 0});
    EXPECT_EQ(j, soll);
}

TEST_F(LocoCommand, ParallelFunctionFollowsTheSpeedPartAndThePreviousFunction)
{
    G().Lok_Tab(7).Fahrstufe = 5;
    befehl(7, 5, -1, 3);
    // The kept speed, the speed job of the function part, the function
    // 0.8 s + 5.5 ms behind the speed part, the repeat of the kept speed.
    EXPECT_EQ(jobs(), (std::vector<Job>{{0, 5, 1, -1, -99, -1, -1},
                                        {0, 5, 1, -1, -99, -1, -1},
                                        {0.8055, 5, 1, -1, 3, 0, -1},
                                        {Tk, 5, 1, -1, -99, -1, 0}}));
    EXPECT_NEAR(G().Fkt_Zeit(7) - t0, 1.6, 1e-3);
    // A second function right away waits for the first one's pause.
    befehl(7, 5, -1, -3);
    const auto j = jobs();
    ASSERT_EQ(j.size(), 8u);
    EXPECT_EQ(j[6], (Job{1.6055, 5, 1, -1, -3, 0, -1}));
}

TEST_F(LocoCommand, SerialFunctionPulsesAlternateFromTheStoredLineState)
{
    Lok_Satz& l = G().Lok_Tab(7);
    l.SeriellFkt = -1;
    l.Licht = -1;
    l.Fkt1_4 = 1;
    befehl(7, 0, 0, 3);
    // Standing at 0 the speed part files nothing; the function part's speed
    // job, then three pulses 0.8 s apart.
    EXPECT_EQ(jobs(), (std::vector<Job>{{0, 0, 1, 0, -99, -1, -1},
                                        {0.8, 0, 1, -1, -1, 0, 0},
                                        {1.6, 0, 1, -1, 1, 0, 0},
                                        {2.4, 0, 1, -1, -1, 0, -1}}));
    EXPECT_EQ(G().Lok_Tab(7).Fkt1_4, 0);
    EXPECT_NEAR(G().Fkt_Zeit(7) - t0, 3.2 + 1.3, 1e-3);
}

TEST_F(LocoCommand, EmergencyStopCodeFilesItsJobAfterTheRamp)
{
    G().Lok_Tab(7).VerzBeschl = 0;
    befehl(7, 2, -1, 99);
    EXPECT_EQ(jobs(), (std::vector<Job>{{0, 1, 1, -1, -99, 0, 0},
                                        {0, 2, 1, -1, -99, -1, -1},
                                        {0, -1, 1, -1, 99, -1, -1},
                                        {Tk, 2, 1, -1, -99, -1, 0}}));
}

TEST_F(LocoCommand, FullTableFilesNothingTracesAndStillRestartsTheCycle)
{
    traceOeffnen(5);
    Glob& g = G();
    for (int i = 1; i <= g.AnzLokAuftrag; ++i)
        g.Lok_Auftrag_Tab(i).Zeit = t0 + 100.0f;
    frmKVL().trmTimer1.setEnabled(false);
    befehl(7, 5);
    EXPECT_TRUE(frmKVL().trmTimer1.enabled());
    EXPECT_EQ(traceZeilen(5).size(), 1);
    // During the emergency halt without P50X syntax the cycle stays off.
    g.Nothalt_aktiv = -1;
    g.IB_Syntax = 0;
    frmKVL().trmTimer1.setEnabled(false);
    befehl(7, 5);
    EXPECT_FALSE(frmKVL().trmTimer1.enabled());
}

TEST_F(LocoCommand, ATableFillingUpMidRampKeepsWhatFitsWithoutRepeat)
{
    Glob& g = G();
    for (int i = 4; i <= g.AnzLokAuftrag; ++i)
        g.Lok_Auftrag_Tab(i).Zeit = t0 + 100.0f;
    befehl(7, 10);
    EXPECT_EQ(jobs().size(), 3u);
    EXPECT_TRUE(frmKVL().trmTimer1.enabled());
}

TEST_F(LocoCommand, ALocoOutsideTheTableFailsBeforeAnythingIsFiled)
{
    EXPECT_THROW(befehl(static_cast<int16_t>(G().MaxLok + 1), 5), vb::VbError);
    EXPECT_TRUE(jobs().empty());
}

TEST_F(LocoCommand, TheCycleSendsTheRampAndClearsItsRows)
{
    std::vector<std::tuple<int, int, int>> leiste;
    linkHooks().Lokleiste_Stand = [&](int16_t& l, int16_t& s, int16_t& r) { leiste.emplace_back(l, s, r); };
    G().DigSysNr = 7;
    G().Lok_Tab(7).StufenCode = 0;
    G().Lok_Tab(7).StufenCodeZentrale = 0;
    G().Lok_Tab(7).VerzBeschl = 1;
    befehl(7, 3);
    for (int i = 0; i < 6; ++i) {
        frmKVL_trmTimer1_Timer();
        uhr->advance(Tk);
    }
    ASSERT_FALSE(leiste.empty());
    EXPECT_EQ(leiste.back(), (std::tuple<int, int, int>{7, 3, 1}));
    EXPECT_TRUE(jobs().empty());
    EXPECT_EQ(G().Lok_Auftrag_Tab(0).Zeit, EmptyJobTime);
}

TEST_F(LocoCommand, RampsGoOverMidnight)
{
    // A ramp filed just before midnight: its steps lie past 86400 and fall
    // due after midnight in their order; a command filed after midnight
    // queues behind the ramp end, which lies past 86400 as well.
    G().DigSysNr = 7;
    G().Lok_Tab(7).StufenCode = 0;
    G().Lok_Tab(7).StufenCodeZentrale = 0;
    G().Lok_Tab(7).VerzBeschl = 3;
    uhr->setTimer(86399.9);
    befehl(7, 3);
    const float ende = G().Lok_Tab(7).AuftragEnde;
    EXPECT_GT(ende, 86400.0f);
    uhr->advance(0.2);
    befehl(7, 5);
    const auto& tab = G().Lok_Auftrag_Tab;
    EXPECT_EQ(tab(5).Fahrstufe, 1);
    EXPECT_EQ(tab(5).Zeit, ende);
    std::vector<std::pair<int, int>> gesendet; // (tick, step) of each job carried out
    for (int tick = 0; tick < 40; ++tick) {
        for (int i = 1; i <= 10; ++i)
            if (jobRowPending(tab(i).Zeit) && Auftrag_Faellig(tab(i).Zeit, vb::Timer()))
                gesendet.emplace_back(tick, tab(i).Fahrstufe);
        frmKVL_trmTimer1_Timer();
        uhr->advance(0.05);
    }
    std::vector<int> stufen;
    for (const auto& [tick, stufe] : gesendet)
        stufen.push_back(stufe);
    EXPECT_EQ(stufen, (std::vector<int>{1, 2, 3, 3, 1, 2, 3, 4, 5, 5}));
    EXPECT_TRUE(jobs().empty());
}

} // namespace
} // namespace kvl::engine_test
