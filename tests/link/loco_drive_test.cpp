// The loco drive command per family, with the double-traction partner.

#include "link_fixture.h"

#include "kvl2001/link/family.h"
#include "kvl2001/link/loco_drive.h"
#include "kvl2001/link/p50x_queues.h"

namespace kvl::testing {
namespace {

// Drives locos through Lok_Fahren and compares the frames at the simulated station, the stored
// loco data and the messages. SetUp fills the loco table so that a plain drive needs no
// preparation; a test then changes single fields, chooses the family with station() and calls
// fahren(). With the 6050, XpressNet and DIMAX the frames go out during the call, whereas P50X
// commands land in Cmdstack and leave when pumpen() runs. Where station() is told not to open the
// port, the test opens it before driving, except where a closed port or no interface is the point.
class DriveTest : public LinkTest {
protected:
    void SetUp() override
    {
        // Has to come first: it resets globals and hooks, so anything set earlier would be lost.
        LinkTest::SetUp();
        auto& g = G();
        g.MaxLok = 1024;
        g.Lok_Tab.redimPreserve(g.MaxLok);
        // Index 0 is filled too, so a refusal of loco 0 comes from its number and not from an
        // undefined entry.
        for (int i = 0; i <= g.MaxLok; ++i) {
            Lok_Satz& lok = g.Lok_Tab(i);
            lok.Definiert = -1;
            lok.Fahrstufen = 14;
            lok.MinStufe = 1;
            lok.MaxStufe = 14;
            lok.Fahrtrichtung = 1;
            lok.Wendezeit = 220;
            lok.DoppelLok = DoppelLok_Keine;
            lok.StufenCode = 0;
            // Equal to StufenCode, so the step mode counts as known and no query or registration
            // goes out before the drive frame. Tests that want one set this to -1.
            lok.StufenCodeZentrale = 0;
            lok.DimaxByte = -1;
        }
        g.Betriebs_Flags[0] = -1;
        // Keeps each call as a pair of loco and direction for later comparison.
        linkHooks().Richtungspfeile_Lok = [this](int16_t& lok, int16_t& r) { pfeile.push_back({lok, r}); };
        // The receivers' stand-ins: XpressNet takes what came, P50X one
        // byte per command.
        linkHooks().Lenz_Input = [] {
            frmKVL().trfCom.setInputLen(0);
            frmKVL().trfCom.input();
        };
        linkHooks().IB_Antwort_Verteilen = [](const QString&) {
            Bytes_holen(1);
            // pumpen() waits for this to become 0 before it sends the next command.
            L().IB_Antwort_Offen = 0;
        };
    }
    // Besides real steps, stufe takes -1 for the emergency stop and -150 for a reversal.
    // Lok_Fahren gets nachsendenDanach by reference, so a test can read afterwards what the call
    // left there; the final value of bremsen is dropped.
    void fahren(int lok, int stufe, int richtung, int licht, int16_t nachsenden = 0, int16_t bremsen = 0)
    {
        nachsendenDanach = nachsenden;
        int16_t b = bremsen;
        Lok_Fahren(static_cast<int16_t>(lok), static_cast<int16_t>(stufe), static_cast<int16_t>(richtung),
                   static_cast<int16_t>(licht), nachsendenDanach, b);
    }
    // Sets the loco's and the station's step code alike. A test that needs an unknown mode must
    // set StufenCodeZentrale after this call.
    void schritte(int lok, int anzahl, int code)
    {
        Lok_Satz& l = G().Lok_Tab(lok);
        l.Fahrstufen = static_cast<int16_t>(anzahl);
        l.MaxStufe = static_cast<int16_t>(anzahl);
        l.StufenCode = static_cast<int16_t>(code);
        l.StufenCodeZentrale = static_cast<int16_t>(code);
    }
    // Links both directions; tests that need a one-sided or stale partner write DoppelLok
    // directly.
    void koppeln(int a, int b)
    {
        G().Lok_Tab(a).DoppelLok = static_cast<int16_t>(b);
        G().Lok_Tab(b).DoppelLok = static_cast<int16_t>(a);
    }
    // Sends what the P50X queue holds, one command per answer.
    void pumpen()
    {
        // The loop depends on the receive event to clear IB_Antwort_Offen, so the port needs a
        // receive threshold of 1 for one-byte answers. A timeout ends only this helper, not the
        // calling test.
        L().IB_Bereit = -1;
        while (!L().Cmdstack.empty()) {
            IB_Senden();
            ASSERT_TRUE(sim::waitUntil([] { return L().IB_Antwort_Offen == 0; }));
        }
    }
    std::vector<std::pair<int, int>> pfeile;
    int16_t nachsendenDanach = 0;
};

// ---- 6050 ----

struct Case6050 {
    const char* what;
    int lok, stufe, richtung, licht;
    // Empty means that the command must be refused without sending a byte.
    std::vector<QString> frames;
};

class Drive6050 : public DriveTest, public ::testing::WithParamInterface<Case6050> {};

TEST_P(Drive6050, Frames)
{
    const Case6050 c = GetParam();
    station(1, 0, false);
    Interf_Einstellen();
    frmKVL().trfCom.setPortOpen(true);
    fahren(c.lok, c.stufe, c.richtung, c.licht);
    if (!c.frames.empty()) {
        ASSERT_TRUE(framesArrive(c.frames.size())) << c.what;
    }
    // Leaves time for a surplus frame; for refused commands this is the only wait.
    sim::runEventsFor(30);
    EXPECT_EQ(sim->hexFrames(), c.frames) << c.what;
}

// The first byte is the step, plus 16 with the light on, and the second is the address: step 9
// with light is 25 or 19 hex, loco 20 is 14 hex. A reversal is sent as 15 (0F), an emergency stop
// as 0, which with light gives 10. Step 15 from the caller is lowered to 14, since 15 on the line
// would reverse the loco.
INSTANTIATE_TEST_SUITE_P(Cases, Drive6050,
                         ::testing::Values(Case6050{"step 9 light on", 20, 9, 1, -1, hexList({"19 14"})},
                                           Case6050{"emergency stop with light", 20, -1, 1, -1, hexList({"10 14"})},
                                           Case6050{"reversal without light", 20, -150, -1, 0, hexList({"0F 14"})},
                                           Case6050{"step 15 is sent as 14", 20, 15, 1, -1, hexList({"1E 14"})},
                                           Case6050{"loco 0 refused", 0, 5, 1, 0, {}},
                                           Case6050{"step 16 refused", 20, 16, 1, 0, {}}));

TEST_F(DriveTest, SixtyFiftyRefusesLocoEightyOneWithItsMessage)
{
    station(1);
    // Loco 81 is defined in the table, so the refusal comes from the address range of the 6050;
    // loco 80 is still driven further below.
    fahren(81, 5, 1, 0);
    sim::runEventsFor(30);
    EXPECT_TRUE(sim->received().isEmpty());
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral(" 28: Interface <-> PC OK? ( 28)"));
}

TEST_F(DriveTest, SixtyFiftyReversalWaitsTheTurnaroundAndStoresTheNewDirection)
{
    station(1, 0, false);
    Interf_Einstellen();
    frmKVL().trfCom.setPortOpen(true);
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    const float start = vb::Timer();
    fahren(20, -150, -1, 0);
    // The loco's Wendezeit of 220 ms plus another 55 ms. The timer runs on the manual clock, so
    // this measures the waits of the link and not the machine's load.
    EXPECT_GE((vb::Timer() - start) * 1000.0, 220.0 + 55.0 - gapSlackMs);
    EXPECT_EQ(G().Lok_Tab(20).Fahrstufe, 0);
    EXPECT_EQ(G().Lok_Tab(20).Fahrtrichtung, -1);
    EXPECT_EQ(pfeile, (std::vector<std::pair<int, int>>{{20, -1}}));
}

TEST_F(DriveTest, SixtyFiftyPartnerGetsItsFrameAndItsOwnReversal)
{
    auto& g = G();
    station(1, 0, false);
    Interf_Einstellen();
    frmKVL().trfCom.setPortOpen(true);
    koppeln(20, 30);
    // The partner's light differs from the driven loco's, to show that its own is used: 6 plus 16
    // gives 16 hex, while loco 20 gets a plain 06.
    g.Lok_Tab(30).Licht = -1;
    g.Lok_Tab(30).Wendezeit = 300;
    fahren(20, 6, 1, 0);
    ASSERT_TRUE(framesArrive(2));
    EXPECT_EQ(sim->hexFrames(), hexList({"06 14", "16 1E"}));
    EXPECT_EQ(g.Lok_Tab(30).Fahrstufe, 6);

    // Cleared before the recorder is made, so that its indices count from the first frame of the
    // reversal.
    sim->clear();
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    Sendezeiten zeiten(*uhr, *sim);
    fahren(20, -150, -1, 0);
    ASSERT_TRUE(framesArrive(3));
    // Both locos get the reversal code, 1F being 15 plus 16 for the partner's light. The partner
    // then gets step 0 with light once its own 300 ms have passed.
    EXPECT_EQ(sim->hexFrames(), hexList({"0F 14", "1F 1E", "10 1E"}));
    EXPECT_GE(zeiten.gapMs(1, 2), 300.0 + 55.0 - gapSlackMs);
    EXPECT_EQ(g.Lok_Tab(30).Fahrtrichtung, -1);
    EXPECT_EQ(g.Lok_Tab(30).Fahrstufe, 0);
}

TEST_F(DriveTest, PartnerNumberedMaxLokIsDrivenAndOneAboveIsSkipped)
{
    auto& g = G();
    // Lowers only the limit; the table keeps its 1025 entries. Partner 500 below is therefore
    // turned away by MaxLok, not by a missing entry.
    g.MaxLok = 80;
    station(1, 0, false);
    Interf_Einstellen();
    frmKVL().trfCom.setPortOpen(true);
    g.Lok_Tab(20).DoppelLok = 80;
    fahren(20, 4, 1, 0);
    ASSERT_TRUE(framesArrive(2));
    EXPECT_EQ(sim->hexFrames(), hexList({"04 14", "04 50"}));
    sim->clear();
    g.Lok_Tab(20).DoppelLok = 500;  // stale: beyond the table in use
    fahren(20, 5, 1, 0);
    ASSERT_TRUE(framesArrive(1));
    sim::runEventsFor(30);
    EXPECT_EQ(sim->hexFrames(), hexList({"05 14"}));
    EXPECT_EQ(g.Lok_Tab(20).Fahrstufe, 5);
}

// ---- P50X ----

TEST_F(DriveTest, P50XFramesAndTheStopButton)
{
    auto& g = G();
    station(5, -1);
    // Lets each single answer byte raise the receive event, which pumpen() relies on.
    frmKVL().trfCom.setRThreshold(1);
    fahren(70, 5, -1, -1);
    pumpen();
    ASSERT_TRUE(framesArrive(1));
    // The address goes low byte first: loco 70 is 46 00. Step 5 of 14 becomes speed 38, or 26 hex.
    // The last byte is 50 for backward with light and 60 for forward without.
    EXPECT_EQ(sim->hexFrames(), hexList({"58 80 46 00 26 50"}));

    sim->clear();
    L().Locostack.clear();  // the answer parsers take these
    koppeln(70, 71);
    fahren(70, -1, 1, 0, -1, -1);  // the stop button
    // The driven loco gets speed 1, the emergency stop, and then 0; the partner gets only the 0.
    // Locostack holds the loco number of each queued command in the same order.
    ASSERT_EQ(L().Cmdstack.size(), 3u);
    EXPECT_EQ(L().Locostack, (std::deque<int16_t>{70, 70, 71}));
    pumpen();
    ASSERT_TRUE(framesArrive(3));
    EXPECT_EQ(sim->hexFrames(), hexList({"58 80 46 00 01 60", "58 80 46 00 00 60", "58 80 47 00 00 60"}));

    sim->clear();
    // Clearing one side is enough, because the drive starts from loco 70.
    g.Lok_Tab(70).DoppelLok = DoppelLok_Keine;
    schritte(70, 126, 3);
    // A step above the count is sent here as 127 (7F), whereas XpressNet refuses such a step.
    fahren(70, 200, 1, 0);
    pumpen();
    ASSERT_TRUE(framesArrive(1));
    EXPECT_EQ(sim->hexFrames(), hexList({"58 80 46 00 7F 60"}));
}

TEST_F(DriveTest, P50XSpeedValuesOfEveryStep)
{
    const std::vector<int> t14 {2, 10, 19, 29, 38, 48, 57, 67, 76, 86, 95, 105, 114, 127};
    const std::vector<int> t27 {2,  6,  10, 15, 19, 24, 29, 34,  38,  43,  48,  53,  57, 63,
                                67, 72, 76, 81, 86, 91, 95, 100, 105, 110, 115, 121, 127};
    // The 28-step table shares its first 24 values with the 27-step one and differs in the last
    // four.
    std::vector<int> t28(t27.begin(), t27.begin() + 24);
    for (int v : {114, 119, 123, 127})
        t28.push_back(v);
    station(5, -1, false);
    frmKVL().trfCom.setPortOpen(true);
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    for (const auto& [anzahl, tabelle] : {std::pair{14, t14}, std::pair{27, t27}, std::pair{28, t28}}) {
        schritte(70, anzahl, 0);
        for (int s = 1; s <= anzahl; ++s) {
            // Emptied each time, so that front() is the command of the current step and not an
            // older one.
            L().Cmdstack.clear();
            fahren(70, s, 1, 0);
            ASSERT_EQ(L().Cmdstack.size(), 1u);
            EXPECT_EQ(AscAt(L().Cmdstack.front(), 3), tabelle[size_t(s - 1)]) << anzahl << " steps, step " << s;
        }
    }
}

// ---- XpressNet ----

struct LenzCase {
    const char* what;
    int version, lok, anzahl, code, stufe, richtung, licht;
    std::vector<QString> frames;
};

class DriveXpressNet : public DriveTest, public ::testing::WithParamInterface<LenzCase> {};

TEST_P(DriveXpressNet, Frames)
{
    const LenzCase c = GetParam();
    station(7, 0, false);
    Interf_Einstellen();
    frmKVL().trfCom.setPortOpen(true);
    // Set by hand because no start has asked the station; the version decides the frame format.
    L().Lenz_Version = static_cast<int16_t>(c.version);
    schritte(c.lok, c.anzahl, c.code);
    fahren(c.lok, c.stufe, c.richtung, c.licht);
    if (!c.frames.empty()) {
        ASSERT_TRUE(framesArrive(c.frames.size())) << c.what;
    }
    sim::runEventsFor(30);
    EXPECT_EQ(sim->hexFrames(), c.frames) << c.what;
}

// The last byte is the XOR of the rest. In version 3, loco 300 (01 2C) is sent as C1 2C, while
// loco 7 stays 00 07. With 14 steps the value is the step plus 1, so 5 gives 06; with 126 steps
// 100 gives 101, which with 80 for forward is E5. With 27 or 28 steps 3 is added and the lowest
// bit moves to bit 4: 10 becomes 13, then 16 hex, and 96 forward. Versions 1 and 2 put direction
// and light into the speed byte as 40 and 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriveXpressNet,
    ::testing::Values(LenzCase{"v3 28 steps", 3, 300, 28, 2, 10, 1, 0, hexList({"E4 12 C1 2C 96 8D"})},
                      LenzCase{"v3 128 steps", 3, 300, 126, 3, 100, 1, 0, hexList({"E4 13 C1 2C E5 FF"})},
                      LenzCase{"v3 27 steps backward", 3, 300, 27, 1, 20, -1, 0, hexList({"E4 11 C1 2C 1B 03"})},
                      LenzCase{"v3 14 steps backward", 3, 7, 14, 0, 5, -1, 0, hexList({"E4 10 00 07 06 F5"})},
                      LenzCase{"v2 28 steps with light", 2, 50, 28, 2, 10, 1, -1, hexList({"B4 32 76 00 02 F2"})},
                      LenzCase{"v1 with light", 1, 50, 14, 0, 7, 1, -1, hexList({"B3 32 68 00 E9"})},
                      LenzCase{"v2 refuses loco 100", 2, 100, 14, 0, 5, 1, 0, {}},
                      LenzCase{"v1 refuses loco 100", 1, 100, 14, 0, 5, 1, 0, {}},
                      LenzCase{"above the step count", 3, 7, 14, 0, 15, 1, 0, {}},
                      LenzCase{"version unknown", -1, 7, 14, 0, 5, 1, 0, {}}));

TEST_F(DriveTest, XpressNetEmergencyStopSendsStopThenTheFunctionGroup)
{
    auto& g = G();
    station(7, 0, false);
    Interf_Einstellen();
    frmKVL().trfCom.setPortOpen(true);
    L().Lenz_Version = 3;
    schritte(300, 28, 2);
    g.Lok_Tab(300).Fkt1_4 = 0x05;
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    Sendezeiten zeiten(*uhr, *sim);
    fahren(300, -1, 1, -1);
    ASSERT_TRUE(framesArrive(3));
    // Speed 1 is the emergency stop and speed 0 follows. The light is not part of the version 3
    // speed byte, so it goes with the functions: 10 for light plus 05 from Fkt1_4 gives 15.
    EXPECT_EQ(sim->hexFrames(), hexList({"E4 12 C1 2C 81 9A", "E4 12 C1 2C 80 9B", "E4 20 C1 2C 15 3C"}));
    EXPECT_GE(zeiten.gapMs(0, 1), 55.0 - gapSlackMs);
    // The call went in with 0, so the -1 was set by Lok_Fahren.
    EXPECT_EQ(nachsendenDanach, -1);
}

TEST_F(DriveTest, XpressNetUnknownStepModeAsksForTheLocoFirst)
{
    station(7, 0, false);
    Interf_Einstellen();
    frmKVL().trfCom.setPortOpen(true);
    L().Lenz_Version = 3;
    schritte(300, 28, 2);
    // Must follow schritte(), which would overwrite it; -1 makes the drive ask for the loco before
    // it sends the speed.
    G().Lok_Tab(300).StufenCodeZentrale = -1;
    fahren(300, 10, 1, 0);
    ASSERT_TRUE(framesArrive(2));
    EXPECT_EQ(sim->hexFrames(), hexList({"E3 00 C1 2C 0E", "E4 12 C1 2C 96 8D"}));
}

// ---- DIMAX ----

TEST_F(DriveTest, DimaxRegistersOnceThenOnlyDrives)
{
    auto& g = G();
    station(11);
    g.Lok_Tab(5).StufenCodeZentrale = -1;
    // Left from an earlier exchange: it must not be taken as the answer to the query that this
    // drive sends.
    g.Dimax_InBuf(0) = 0x40;  // a stale in-use answer
    L().Dimax_InLaenge = 4;
    fahren(5, 4, 1, 0);
    fahren(5, 4, 1, 0);
    ASSERT_TRUE(framesArrive(4));
    sim::runEventsFor(30);
    // Query, registration, then one drive frame per call. The second call skips the first two
    // because the first has stored the step mode. Step 4 forward is 4 plus 1 with 80 added, which
    // gives 85.
    EXPECT_EQ(sim->hexFrames(),
              hexList({"64 F1 00 05 90", "85 C7 00 05 84 C3", "61 E1 00 05 85", "61 E1 00 05 85"}));
}

TEST_F(DriveTest, DimaxTwentyEightStepSerialLocoAndTheLightFrame)
{
    auto& g = G();
    station(11);
    g.Lok_Tab(1000).StufenCodeZentrale = -1;
    g.Lok_Tab(1000).Fahrstufen = 28;
    g.Lok_Tab(1000).SeriellFkt = -1;
    fahren(1000, 12, -1, -1, -1);
    ASSERT_TRUE(framesArrive(4));
    // Loco 1000 is 03 E8. Step 12 of 28 is sent as 15 (0F), without the 80 because it runs
    // backward. The light travels in a frame of its own, the 62.
    EXPECT_EQ(sim->hexFrames(),
              hexList({"64 1F 03 E8 90", "85 2C 03 E8 81 C3", "61 85 03 E8 0F", "62 09 03 E8 80"}));
}

TEST_F(DriveTest, DimaxTwentySevenStepLocoBecomesFourteen)
{
    auto& g = G();
    station(11);
    g.Lok_Tab(5).StufenCodeZentrale = -1;
    g.Lok_Tab(5).Fahrstufen = 27;
    frmKVL().lblLokNr.setCaption(QStringLiteral("5"));
    fahren(5, 4, 1, 0);
    ASSERT_TRUE(framesArrive(3));
    // The same registration frame as for a 14-step loco; the table is changed to match, so later
    // steps are counted in 14.
    EXPECT_EQ(sim->hexFrames()[1], QStringLiteral("85 C7 00 05 84 C3"));
    EXPECT_EQ(g.Lok_Tab(5).Fahrstufen, 14);
    EXPECT_EQ(g.Lok_Tab(5).StufenCodeZentrale, 0);
}

// ---- No interface ----

TEST_F(DriveTest, WithoutInterfaceOnlyThePanelLocoIsStored)
{
    auto& g = G();
    station(1, 0, false);
    g.ComPortNr = 0;
    std::vector<int> fahrpult;
    std::vector<int> leiste;
    linkHooks().Fahrpult_Anzeigen = [&](int16_t& s) { fahrpult.push_back(s); };
    linkHooks().Lokleiste_Stand = [&](int16_t& l, int16_t&, int16_t&) { leiste.push_back(l); };
    // Makes loco 12 the panel loco; loco 13 further down is not on the panel.
    frmKVL().lblLokNr.setCaption(QStringLiteral("12"));
    g.Lok_Tab(12).Fahrstufe = 7;
    fahren(12, -1, 1, 0);
    // The emergency stop of -1 is stored as step 0, and the panel is told 0 as well.
    EXPECT_EQ(g.Lok_Tab(12).Fahrstufe, 0);
    EXPECT_EQ(fahrpult, std::vector<int>{0});
    g.Lok_Tab(13).Fahrstufe = 3;
    fahren(13, 9, 1, 0);
    // Not the panel loco, so its step stays 3 instead of becoming 9, although Lokleiste_Stand is
    // still called for it.
    EXPECT_EQ(g.Lok_Tab(13).Fahrstufe, 3);
    EXPECT_EQ(leiste, std::vector<int>{13});
}

TEST_F(DriveTest, ClosedPortReportsTheCommand)
{
    station(1, 0, false);
    fahren(3, 5, 1, -1);
    // The values follow the order in the brackets: step 5, loco 3, light -1.
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Fehler 24(0): Lok (LGs,LNr,LLi)=  5, 3,-1"));
}

} // namespace
} // namespace kvl::testing
