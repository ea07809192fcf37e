// The receiver in the running program: the serial event handler hands every
// frame to it, the cycle runs on a real timer, the station answers over the
// pty.

#include "xpressnet_fixture.h"

#include "kvl2001/engine/connect_engine.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/engine/engine_hooks.h"
#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/link/cv_programming.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/link/loco_drive.h"
#include "kvl2001/link/xpressnet_requests.h"
#include "platform/rare32.h"
#include "platform/ui/control_binder.h"

#include <QTimer>

#include <set>

namespace kvl::testing {
namespace {

// Joins the engine, a real cycle timer and the simulated station. Tests call starten() for a
// running program, or station() and Interf_Einstellen() alone where they set the link state
// themselves. The contacts the engine reports are collected in aktivitaeten.
class EndToEnd : public XpressNetTest {
protected:
    void SetUp() override
    {
        XpressNetTest::SetUp();
        resetEngineHooks();
        resetEngineDaten();
        Engine_Verbinden();
        binder.bind(frmKVL().trmTimer1, &zyklus);
        // Set after Engine_Verbinden(), so that nothing connected there can replace the recorder.
        engineHooks().Kont_Aktivitaeten = [this](int16_t k, int16_t) { aktivitaeten.push_back(k); };
        auto& g = G();
        g.Max_KontNr = 96;
        g.Ablauf_Aktiv = -1;
        g.RMAbfr = 150;
        // These four contacts are the lower half of feedback address 10 (10 * 8 + 1 = 81). They
        // start with Stat 2; the tests expect 3 once a contact is occupied.
        for (int k : {81, 82, 83, 84}) {
            Kont_Satz& c = g.Kont_Tab(k);
            c.Art = 3;
            c.Stat = 2;
            c.I_St = 2;
            c.KontArt = 3;
            c.Sperrzeit = 5;
            c.Loco = -1;
        }
    }
    void TearDown() override
    {
        // The cycle stops before its timer is unbound and the engine data is reset, so no pass can
        // run on half-cleared state.
        frmKVL().trmTimer1.setEnabled(false);
        binder.unbind(frmKVL().trmTimer1);
        resetEngineHooks();
        resetEngineDaten();
        XpressNetTest::TearDown();
    }
    // A version-3 station answering everything, started as the run starts it.
    void starten()
    {
        station(8);
        Interf_Einstellen();
        int16_t ergebnis = 0;
        Interf_Start(ergebnis);
        ASSERT_EQ(ergebnis, -1);
        auto& g = G();
        // The buffers start equal and zeroed, before the first cycle can run.
        g.BufTr = g.BufTrn = g.BufTra = g.BufRM = g.BufRMa = QByteArray(2 * g.MaxRM + 1, '\0');
        // Lets the traffic of the start run out before the record is cleared, so that the frames
        // seen later belong to the test.
        sim::runEventsFor(50);
        sim->clear();
        frmKVL().trmTimer1.setInterval(100);
        frmKVL().trmTimer1.setEnabled(true);
    }

    vb::ControlBinder binder;
    QTimer zyklus;
    std::vector<int> aktivitaeten;
};

TEST_F(EndToEnd, StartAgainstAVersionThreeStationKeepsItsHeaders)
{
    starten();
    const Link_Daten& l = L();
    EXPECT_EQ(l.Lenz_Version, 3);
    EXPECT_EQ(l.Lenz_Bereit, -1);
    // The headers of version 3, the same values that LocoTable sets by hand for that version.
    EXPECT_EQ(l.Lenz_LokInfo_Kopf, 0x84);
    EXPECT_EQ(l.Lenz_LokAnfrage_Kopf, 0xE3);
    EXPECT_EQ(l.Lenz_LokBesetzt_Kopf, 0xA4);
    EXPECT_EQ(LE().Lenz_VersionText, QStringLiteral(" 3.6"));
}

TEST_F(EndToEnd, FeedbackFrameOccupiesItsContactsAndTheNextPassTakesTheEvent)
{
    starten();
    // 0A is address 10. In 4C the upper digit 4 has the half bit clear, which means contacts 81 to
    // 84, and the lower digit C (1100) sets the third and fourth of them: 83 and 84.
    sim->sendXpressNet({0x42, 0x0A, 0x4C});
    ASSERT_TRUE(sim::waitUntil([&] { return aktivitaeten.size() >= 2; }, 3000));
    auto& g = G();
    EXPECT_EQ(g.Kont_Tab(83).Stat, 3);
    EXPECT_EQ(g.Kont_Tab(84).Stat, 3);
    EXPECT_EQ(g.Kont_Tab(81).Stat, 2);
    // Compared as a set, since neither the order nor a repeated report matters here.
    EXPECT_EQ(std::set<int>(aktivitaeten.begin(), aktivitaeten.end()), std::set<int>({83, 84}));
    EXPECT_TRUE(sim->frames().empty());
}

TEST_F(EndToEnd, BadOrCutFramesChangeNothingAndSendNothing)
{
    starten();
    const QByteArray bild = G().BufTr;
    // The check byte is the XOR of the bytes before it: 42 ^ 0A ^ 4C = 04, so 00 must be refused.
    sim->send(hexBytes("42 0A 4C 00"));   // wrong check byte
    sim->send(hexBytes("42 0A"), 100);    // cut short
    // Long enough for the receiver to give up the cut frame; bytes left in the buffer would be
    // taken as the start of the good frame below.
    sim::runEventsFor(800);
    EXPECT_EQ(G().BufTr, bild);
    EXPECT_EQ(G().Kont_Tab(84).Stat, 2);
    EXPECT_TRUE(aktivitaeten.empty());
    EXPECT_TRUE(sim->frames().empty());
    EXPECT_EQ(frmKVL().trfCom.inBufferCount(), 0);
    // A good frame after them is taken again.
    sim->sendXpressNet({0x42, 0x0A, 0x4C});
    EXPECT_TRUE(sim::waitUntil([&] { return G().Kont_Tab(84).Stat == 3; }, 3000));
}

TEST_F(EndToEnd, LocoOfUnknownStepModeIsAskedAndDrivenInTheReportedMode)
{
    starten();
    auto& g = G();
    g.MaxLok = 400;
    g.Lok_Tab.redim(400);
    Lok_Satz& l = g.Lok_Tab(300);
    // With -1 the step mode is unknown both here and at the station, so driving has to ask first.
    l.StufenCode = l.StufenCodeZentrale = -1;
    l.Fahrtrichtung = 1;
    l.MaxStufe = 126;
    l.Fahrstufen = 28;  // as the layout has it; the station knows better
    l.DoppelLok = -10000;
    sim::StationSim::Loco imSim;
    imSim.steps = 126;
    imSim.speed = 0;
    sim->setLoco(300, imSim);
    int16_t fkt = 0, bremsen = 0;
    Lok_Fahren(300, 10, 1, 0, fkt, bremsen);
    const auto frames = gesendet(2);
    ASSERT_GE(frames.size(), 2u);
    // Address 300 is 012C hex; a long address carries C0 in its high byte, which gives C1 2C.
    EXPECT_EQ(frames[0], QStringLiteral("E3 00 C1 2C 0E"));
    // 13 is the drive command for 126 steps, so the station's answer has overruled the 28 set
    // above. The speed and check bytes are left open.
    EXPECT_TRUE(frames[1].startsWith(QStringLiteral("E4 13 C1 2C"))) << frames[1].toStdString();
    EXPECT_EQ(g.Lok_Tab(300).Fahrstufen, 126);
    EXPECT_EQ(g.Lok_Tab(300).StufenCodeZentrale, 3);
    EXPECT_EQ(g.Lenz_LokAnfrage, -1);
}

TEST_F(EndToEnd, CvReadEndsWithTheValueShown)
{
    starten();
    // The cycle is stopped so that its passes cannot mix with the programming frames compared
    // below.
    frmKVL().trmTimer1.setEnabled(false);
    std::vector<int> angezeigt;
    frmLoDec().Anz_CVs = [&](int16_t& cv) { angezeigt.push_back(cv); };
    sim->setCv(8, 17);
    int16_t cv = 8;
    CV_Lesen(cv);
    // Read without a further wait: CV_Lesen returns only once the value is there.
    EXPECT_EQ(G().CV_Werte(8), 17);
    EXPECT_EQ(L().CV_WertText, QStringLiteral("17"));
    ASSERT_FALSE(angezeigt.empty());
    EXPECT_EQ(angezeigt.front(), 8);
    const auto frames = gesendet();
    ASSERT_GE(frames.size(), 2u);
    // First the request to read CV 8, then the request for its result; the station does not send
    // the value unasked.
    EXPECT_EQ(frames[0], QStringLiteral("22 15 08 3F"));
    EXPECT_EQ(frames[1], QStringLiteral("21 10 31"));
}

TEST_F(EndToEnd, LiUsbFramesAreFoundBehindStrayBytesWithEitherPrefix)
{
    station(10);
    Interf_Einstellen();
    sim->setXpressNetVersion(0);
    sim->setUsbPrefix(true);
    for (int zweites : {0xFE, 0xFD}) {
        // Reset in each round, otherwise the second prefix would pass on the result of the first.
        L().Lenz_Bereit = 0;
        sim->setUsbPrefixSecond(zweites);
        // The stray bytes contain an FF that no valid second prefix byte follows, so FF alone must
        // not be taken as the start of a frame.
        sim->send(hexBytes("17 FF 33"));
        sim->sendXpressNet({0x61, 0x01}, 20);
        EXPECT_TRUE(sim::waitUntil([] { return L().Lenz_Bereit == -1; })) << zweites;
    }
}

class LocoTable : public EndToEnd, public ::testing::WithParamInterface<int> {};

// Sets the version and its headers by hand instead of calling starten(), so one request and its
// answer are tested without the start or the cycle.
TEST_P(LocoTable, TheStationAnswersInTheFormOfItsVersion)
{
    const int version = GetParam();
    station(8);
    Interf_Einstellen();
    sim->setXpressNetVersion(version);
    Link_Daten& l = L();
    l.Lenz_Version = static_cast<int16_t>(version);
    l.Lenz_LokInfo_Kopf = version == 1 ? 0x83 : 0x84;
    l.Lenz_LokAnfrage_Kopf = version == 1 ? 0xA1 : version == 2 ? 0xA2 : 0xE3;
    l.Lenz_LokBesetzt_Kopf = version == 1 ? 0xA3 : 0xA4;
    auto& g = G();
    // The opposite of the direction awaited below, so the wait can end only through the station's
    // answer.
    g.Lok_Tab(9).Fahrtrichtung = -1;
    sim::StationSim::Loco lok;
    lok.steps = 28;
    lok.speed = 5;
    lok.light = true;
    lok.f1_4 = 6;
    sim->setLoco(9, lok);
    Lenz_Lokinfo(9);
    ASSERT_TRUE(sim::waitUntil([&] { return g.Lok_Tab(9).Fahrtrichtung == 1; }));
    const Lok_Satz& l9 = g.Lok_Tab(9);
    EXPECT_EQ(l9.Fahrstufe, 5);
    EXPECT_EQ(l9.Licht, -1);
    EXPECT_EQ(l9.Fkt1_4, 6);
    // Version 1 knows only 14 steps; versions 2 and 3 report the 28.
    EXPECT_EQ(l9.Fahrstufen, version == 1 ? 14 : 28);
}

INSTANTIATE_TEST_SUITE_P(Versions, LocoTable, ::testing::Values(1, 2, 3));

} // namespace
} // namespace kvl::testing
