// Loco functions per family with the function panel, and track power and
// the halt of all locos.

#include "link_fixture.h"

#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/link/loco_functions.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/track_power.h"
#include "kvl2001/services/waits.h"

#include <QTimer>

namespace kvl::testing {
namespace {

// Functions, track power and the halt are called for station families, and the bytes the simulator
// received are compared with the exact list expected. The fixture first gives every loco the same
// data, then oeffnen configures the family and opens the port. Most commands go straight to the
// port, while P50X commands wait in Cmdstack until IB_Senden takes them out, so the table tests
// empty that queue before comparing. A Lenz_Input hook reports the interface ready, which lets
// XpressNet sequences go on. Loco data, panel and messages are checked where a command changes
// them.
class LocoTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        auto& g = G();
        g.MaxLok = 400;
        g.Lok_Tab.redimPreserve(g.MaxLok);
        // Runs up to and including MaxLok, since the array is dimensioned by its highest index.
        for (int i = 0; i <= g.MaxLok; ++i) {
            Lok_Satz& lok = g.Lok_Tab(i);
            lok.Definiert = -1;
            lok.Fahrstufen = 28;
            lok.MaxStufe = 28;
            lok.MinStufe = 1;
            lok.Fahrtrichtung = 1;
            lok.DoppelLok = DoppelLok_Keine;
            lok.AnzFkt = 16;
            lok.StufenCode = 2;
            lok.StufenCodeZentrale = 2;
            lok.DimaxByte = -1;
        }
        g.Betriebs_Flags[0] = -1;
        linkHooks().Lenz_Input = [] {
            // The whole buffer is read and dropped; just the ready mark matters here.
            frmKVL().trfCom.setInputLen(0);
            frmKVL().trfCom.input();
            L().Lenz_Bereit = -1;
        };
    }
    void oeffnen(int digSys, int16_t ib = 0)
    {
        station(digSys, ib, false);
        Interf_Einstellen();
        frmKVL().trfCom.setPortOpen(true);
    }
    // A positive f switches the function on, a negative one switches it off.
    void funktion(int lok, int f)
    {
        int16_t l = static_cast<int16_t>(lok);
        int16_t n = static_cast<int16_t>(f);
        Lok_Funktion(l, n);
    }
};

// ---- Functions ----

TEST_F(LocoTest, SixtyFiftyFunctionThenTheDriveCommandAfterAPause)
{
    auto& g = G();
    oeffnen(1);
    g.Lok_Tab(20).Fkt1_4 = 8;
    g.Lok_Tab(20).Fahrstufe = 3;
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    Sendezeiten zeiten(*uhr, *sim);
    funktion(20, 2);
    ASSERT_TRUE(framesArrive(2));
    EXPECT_EQ(sim->hexFrames(), hexList({"4A 14", "03 14"}));
    EXPECT_GE(zeiten.gapMs(0, 1), 167.0 - gapSlackMs);
    EXPECT_EQ(g.Lok_Tab(20).Fkt1_4, 10);
}

struct FunctionCase {
    const char* what;
    int digSys;
    int16_t ib;
    int version;
    int lok, f;
    int licht;
    // An empty list means that nothing may be sent.
    std::vector<QString> frames;
};

class FunctionFrames : public LocoTest, public ::testing::WithParamInterface<FunctionCase> {};

TEST_P(FunctionFrames, PerFamily)
{
    const FunctionCase c = GetParam();
    auto& g = G();
    oeffnen(c.digSys, c.ib);
    if (c.ib == -1)
        frmKVL().trfCom.setRThreshold(1);
    L().Lenz_Version = static_cast<int16_t>(c.version);
    // Matters for the P50X row alone, where F5 has to stay on while F2 is switched.
    g.Lok_Tab(70).Fkt5_8 = 1;
    g.Lok_Tab(c.lok).Licht = static_cast<int16_t>(c.licht);
    funktion(c.lok, c.f);
    // P50X functions are queued; without this loop their frame would not leave.
    while (!L().Cmdstack.empty())
        IB_Senden();
    if (!c.frames.empty()) {
        ASSERT_TRUE(framesArrive(c.frames.size())) << c.what;
    }
    // Lets surplus frames arrive, which also gives the rows with an empty list their meaning.
    sim::runEventsFor(30);
    EXPECT_EQ(sim->hexFrames(), c.frames) << c.what;
}

// Loco 300 is 012C hex and goes out as C1 2C, with C0 added to the high byte. The value 12 is
// light 10 plus F2 02, and on P50X it is F5 10 plus F2 02. F6 and F14 are both the second bit of
// their group, so they differ in the group byte, 21 or 23. DIMAX adds 20 to the function number to
// switch it on: 27 against 07.
INSTANTIATE_TEST_SUITE_P(
    Families, FunctionFrames,
    ::testing::Values(FunctionCase{"P50X F2 with F5 on", 5, -1, 0, 70, 2, 0, hexList({"58 88 46 00 12"})},
                      FunctionCase{"XpressNet 3 F2 with light", 7, 0, 3, 300, 2, -1, hexList({"E4 20 C1 2C 12 3B"})},
                      FunctionCase{"XpressNet 3 F6", 7, 0, 3, 300, 6, 0, hexList({"E4 21 C1 2C 02 2A"})},
                      FunctionCase{"XpressNet 3 F14", 7, 0, 3, 300, 14, 0, hexList({"E4 23 C1 2C 02 28"})},
                      FunctionCase{"XpressNet 2 F5 cannot go", 7, 0, 2, 50, 5, 0, {}},
                      FunctionCase{"XpressNet version unknown", 7, 0, 0, 50, 2, 0, {}},
                      FunctionCase{"DIMAX F7 on", 11, 0, 0, 5, 7, 0, hexList({"62 40 00 05 27"})},
                      FunctionCase{"DIMAX F7 off", 11, 0, 0, 5, -7, 0, hexList({"62 60 00 05 07"})},
                      FunctionCase{"P50X F9 cannot go", 5, -1, 0, 70, 9, 0, {}},
                      FunctionCase{"6050 F5 cannot go", 1, 0, 0, 20, 5, 0, {}},
                      FunctionCase{"6050 loco 81 refused", 1, 0, 0, 81, 1, 0, {}}));

// F2 sends nothing. F1 on and F1 off each give a function frame and then the drive command for
// step 0, four frames in all for loco 12.
TEST_F(LocoTest, SerialTriggeringSendsOnlyFunctionOne)
{
    auto& g = G();
    oeffnen(1);
    g.Lok_Tab(12).SeriellFkt = -1;
    funktion(12, 2);
    funktion(12, 1);
    funktion(12, -1);
    ASSERT_TRUE(framesArrive(4));
    sim::runEventsFor(30);
    EXPECT_EQ(sim->hexFrames(), hexList({"41 0C", "00 0C", "40 0C", "00 0C"}));
}

TEST_F(LocoTest, FunctionPanelShowsTheChangeAndWithoutPortNothingIsStored)
{
    auto& g = G();
    station(1, 0, false);
    g.ComPortNr = 0;
    FrmAbl& a = frmAbl();
    a.picSonderf.setVisible(true);
    // The panel shows loco 12, the one whose functions are switched below.
    a.txtFAdr.setText(QStringLiteral("12"));
    funktion(12, 3);
    EXPECT_EQ(a.picAusl[3].tag(), QStringLiteral("1"));
    EXPECT_EQ(a.sevfraAusl[3].backColor(), 0xFFFFu);
    EXPECT_EQ(a.lblAusl.foreColor(), g.Farbpalette(2).Farbe);
    EXPECT_EQ(L().Fkt_Zuletzt, 3);
    // The panel follows the call, but the loco record stays unchanged without a port.
    EXPECT_EQ(g.Lok_Tab(12).Fkt1_4, 0);
    funktion(12, -3);
    EXPECT_EQ(a.picAusl[3].tag(), QStringLiteral("0"));
    EXPECT_EQ(a.sevfraAusl[3].backColor(), 0xD8E9ECu);
    EXPECT_EQ(a.lblAusl.foreColor(), g.Farbpalette(12).Farbe);
    // Above the loco's function count: not even the panel.
    g.Lok_Tab(12).AnzFkt = 2;
    // F3 lies above the count of 2, so the panel keeps its tag "0".
    funktion(12, 3);
    EXPECT_EQ(a.picAusl[3].tag(), QStringLiteral("0"));
    sim::runEventsFor(20);
    EXPECT_TRUE(sim->received().isEmpty());
}

// ---- Track power ----

struct PowerCase {
    const char* what;
    int digSys;
    int16_t ib;
    // A plain function pointer lets one test body run GO, STOP and the halt.
    void (*operation)();
    std::vector<QString> frames;
};

class PowerFrames : public LocoTest, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(PowerFrames, PerFamily)
{
    const PowerCase c = GetParam();
    oeffnen(c.digSys, c.ib);
    L().Mae_Bereit = -1;
    L().Lenz_Version = 3;
    L().IB_Zustand = 1;
    frmKVL().trfCom.setRThreshold(c.ib == -1 ? 1 : frmKVL().trfCom.rThreshold());
    c.operation();
    // Sends what the operation queued; for the other families the queue is empty and the loop does
    // nothing.
    while (!L().Cmdstack.empty())
        IB_Senden();
    if (!c.frames.empty()) {
        ASSERT_TRUE(framesArrive(c.frames.size())) << c.what;
    }
    sim::runEventsFor(40);
    EXPECT_EQ(sim->hexFrames(), c.frames) << c.what;
}

// On type 1, GO begins with a 61 that type 5 under 6050 syntax leaves out. XpressNet GO follows
// the resume frame with two more requests, each ending in the XOR of its bytes, such as 21 ^ 24 =
// 05.
INSTANTIATE_TEST_SUITE_P(
    Families, PowerFrames,
    ::testing::Values(PowerCase{"6050 GO", 1, 0, Interf_Freigabe, hexList({"61", "60", "60"})},
                      PowerCase{"6050 syntax GO", 5, 0, Interf_Freigabe, hexList({"60", "60"})},
                      PowerCase{"P50X GO", 5, -1, Interf_Freigabe, hexList({"58 A7"})},
                      PowerCase{"XpressNet GO", 7, 0, Interf_Freigabe, hexList({"21 81 A0", "21 21 00", "21 24 05"})},
                      PowerCase{"DIMAX GO", 11, 0, Interf_Freigabe, hexList({"10 10", "10 10"})},
                      PowerCase{"6050 STOP", 1, 0, Interf_Nothalt, hexList({"20", "61", "61", "61"})},
                      // The user's off goes out also while the program takes the power as
                      // off: its own xGo may be unanswered, or the station switched on.
                      PowerCase{"P50X STOP with power off", 5, -1, Interf_Nothalt, hexList({"58 A6"})},
                      PowerCase{"XpressNet STOP", 7, 0, Interf_Nothalt, hexList({"21 80 A1"})},
                      PowerCase{"DIMAX STOP", 11, 0, Interf_Nothalt, hexList({"11 11"})},
                      PowerCase{"XpressNet halt", 7, 0, Loks_Anhalten, hexList({"80 80"})},
                      PowerCase{"P50X halt", 5, -1, Loks_Anhalten, hexList({"58 A5"})}));

TEST_F(LocoTest, DimaxGoAndStopTwiceSendTheirFramesTwice)
{
    oeffnen(11);
    Interf_Freigabe();
    Interf_Freigabe();
    Interf_Nothalt();
    Interf_Nothalt();
    // Two GO of two frames and two STOP of one make six, so a repeated command is not suppressed.
    ASSERT_TRUE(framesArrive(6));
    EXPECT_EQ(sim->hexFrames(), hexList({"10 10", "10 10", "10 10", "10 10", "11 11", "11 11"}));
}

TEST_F(LocoTest, SixtyFiftyStopClosesThePortAndGoRestartsIt)
{
    oeffnen(1);
    L().Mae_Bereit = -1;
    // Chr(32) is the byte 20 hex. With it already in Befehl_Out, STOP leaves out the leading 20
    // seen in the table and sends just the three 61.
    L().Befehl_Out = Chr(32);
    Interf_Nothalt();
    EXPECT_FALSE(frmKVL().trfCom.portOpen());
    ASSERT_TRUE(framesArrive(3));
    EXPECT_EQ(sim->hexFrames(), hexList({"61", "61", "61"}));
    // Lets the frames of GO be counted from zero.
    sim->clear();
    Interf_Freigabe();
    ASSERT_TRUE(framesArrive(3));
    // After a STOP that closed the port, GO sends three 60 instead of 61, 60, 60.
    EXPECT_EQ(sim->hexFrames(), hexList({"60", "60", "60"}));
    EXPECT_EQ(frmKVL().lblHinweis.caption(), QStringLiteral("Aktiv über COM7 !"));
}

TEST_F(LocoTest, SixtyFiftyStopDuringAShortCircuitSendsStopAFourthTime)
{
    oeffnen(1);
    G().Kurzschluss_Zahl = 1;
    Interf_Nothalt();
    ASSERT_TRUE(framesArrive(5));
    // The leading 20 and four 61, one more than without a short circuit.
    EXPECT_EQ(sim->hexFrames(), hexList({"20", "61", "61", "61", "61"}));
    EXPECT_TRUE(frmKVL().slbAblaufMeldung.caption().startsWith(QStringLiteral("Fehler 23(")));
}

TEST_F(LocoTest, ShortCircuitReportedAgainDuringGoGivesMessageTwentyTwo)
{
    oeffnen(1);
    // The timer fires while Interf_Freigabe waits and runs events, so the report comes in the
    // middle of GO.
    QTimer::singleShot(10, [] { Kurzschluss_Melden(-1); });
    Interf_Freigabe();
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Fehler 22(0): Interface FREIGABE COM7"));
    EXPECT_NE(frmKVL().lblHinweis.caption(), QStringLiteral("Aktiv über COM7 !"));
}

TEST_F(LocoTest, GoWithoutPortSaysSo)
{
    station(1, 0, false);
    G().ComPortNr = 0;
    Interf_Freigabe();
    EXPECT_EQ(frmKVL().lblHinweis.caption(), QStringLiteral("Aktiv ohne COM !"));
}

TEST_F(LocoTest, HaltStopsMovingLocosAndRemembersTheirSteps)
{
    auto& g = G();
    oeffnen(1);
    // SetUp had defined all locos; clearing them leaves only 12 and 13 for the halt.
    for (int i = 0; i <= g.MaxLok; ++i)
        g.Lok_Tab(i).Definiert = 0;
    g.Lok_Tab(12).Definiert = -1;
    g.Lok_Tab(12).Fahrstufe = 7;
    g.Lok_Tab(12).Licht = -1;
    g.Lok_Tab(13).Definiert = -1;
    g.Lok_Tab(13).Fahrstufe = 0;
    g.Lok_Tab(13).Zielstufe = 9;
    Loks_Anhalten();
    ASSERT_TRUE(framesArrive(1));
    sim::runEventsFor(30);
    // Loco 12 gets step 0 with its light kept on: 10 hex, then the address 0C. Loco 13 already
    // stands and gets no frame.
    EXPECT_EQ(sim->hexFrames(), hexList({"10 0C"}));
    // The old step 7 is kept as the target, while the target 9 of the standing loco 13 is cleared
    // to 0.
    EXPECT_EQ(g.Lok_Tab(12).Zielstufe, 7);
    EXPECT_EQ(g.Lok_Tab(12).Fahrstufe, 0);
    EXPECT_EQ(g.Lok_Tab(13).Zielstufe, 0);
    EXPECT_EQ(g.Nothalt_aktiv, -1);
}

TEST_F(LocoTest, DimaxHaltSendsEmergencyStops)
{
    auto& g = G();
    oeffnen(11);
    for (int i = 0; i <= g.MaxLok; ++i)
        g.Lok_Tab(i).Definiert = 0;
    g.Lok_Tab(5).Definiert = -1;
    g.Lok_Tab(5).Fahrstufe = 4;
    g.Lok_Tab(5).StufenCodeZentrale = 0;
    Loks_Anhalten();
    ASSERT_TRUE(framesArrive(1));
    // The second byte is again the XOR of the others: 61 ^ 00 ^ 05 ^ 81 = E5.
    EXPECT_EQ(sim->hexFrames(), hexList({"61 E5 00 05 81"}));
    EXPECT_EQ(L().Halt_Alle, 0);
}

} // namespace
} // namespace kvl::testing
