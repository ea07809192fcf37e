// Over the pty with an XpressNet station of version 3 and the cycle on a
// real timer: a contact's loco command ramps loco 12 up step by step, F5
// asks for every defined accessory group one request after the other, and
// the model clock fires its fixed entry into a contact's accessory.

#include "road_fixture.h"

#include "kvl2001/engine/accessory_reports.h"
#include "kvl2001/engine/loco_display.h"
#include "kvl2001/files/files_data.h"

#include <chrono>

namespace kvl::testing {
namespace {

int64_t jetztUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class EngineRoad : public RoadTest {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        resetDateiDaten();
    }
    void TearDown() override
    {
        frmKVL().trmModellZeit.setEnabled(false);
        binder.unbind(frmKVL().trmModellZeit);
        RoadTest::TearDown();
    }

    QTimer uhrTakt;
};

using Frames = std::vector<QString>;

TEST_F(EngineRoad, ContactBlockRampsTheLocoStepByStepWithTheFunctionGroupAndARepeat)
{
    Glob& g = G();
    Lok_Satz& l = g.Lok_Tab(12);
    l.Definiert = -1;
    l.Fahrstufen = 28;
    l.MinStufe = 2;
    l.MaxStufe = 28;
    l.VerzBeschl = 3;
    l.VerzBrems = 3;
    l.Fahrtrichtung = 1;
    l.StufenCode = -1;
    l.StufenCodeZentrale = -1;
    l.AnzFkt = 4;
    Kont_Aktion& a = g.Kont_Tab(12).Belegt;
    a.LokNr = 12;
    a.Geschw = 6.0f;
    a.Fahrtrichtung = 0;
    a.Licht = 0;
    a.Funktion = -99;
    starten();
    sim::StationSim::Loco lok;
    lok.steps = 28;
    sim->setLoco(12, lok);
    sim->clear();
    const int64_t vorher = sim->lastWrittenUs();
    sim->sendXpressNet({0x42, 0x01, 0x48, 0x0B});
    ASSERT_TRUE(sim::waitUntil([&] { return sim->lastWrittenUs() != vorher; }, 1000));
    const int64_t meldung = sim->lastWrittenUs();
    ASSERT_TRUE(sim::waitUntil([&] { return sim->frames().size() >= 8; }, 5000));
    sim::runEventsFor(300);
    const auto frames = sim->frames();
    Frames hex;
    std::vector<int64_t> zeiten;
    for (const sim::Frame& f : frames) {
        const QString h = sim::StationSim::hex(f.bytes);
        if (h.startsWith(QStringLiteral("E3")))
            continue; // the loco information request before the first job
        hex.push_back(h);
        zeiten.push_back(f.firstUs);
    }
    EXPECT_EQ(hex, (Frames{QStringLiteral("E4 12 00 0C 92 68"), QStringLiteral("E4 12 00 0C 83 79"),
                           QStringLiteral("E4 12 00 0C 93 69"), QStringLiteral("E4 12 00 0C 84 7E"),
                           QStringLiteral("E4 12 00 0C 94 6E"), QStringLiteral("E4 20 00 0C 00 C8"),
                           QStringLiteral("E4 12 00 0C 94 6E")}));
    ASSERT_EQ(zeiten.size(), 7u);
    // The loco command starts 0.6555 s after the activities (route start
    // plus the margin before a loco command), which run in a pass after the
    // report.
    EXPECT_GE(zeiten[0] - meldung, 755500);
    // Lower bounds are what the ramp keeps: step i is never due before i
    // sixths of a second after the first. The upper ones only catch a
    // missing step, since a loaded machine delays timers by far more than
    // one cycle.
    const int64_t zyklusUs = 120000;
    for (int i = 1; i <= 4; ++i) {
        EXPECT_GE(zeiten[i] - zeiten[0], i * 1'000'000 / 6 - zyklusUs) << i;
        EXPECT_LT(zeiten[i] - zeiten[i - 1], 1'500'000) << i;
    }
    EXPECT_LT(zeiten[6] - zeiten[4], 1'000'000);
    EXPECT_EQ(g.Lok_Tab(12).Fahrstufe, 6);
}

TEST_F(EngineRoad, StatusQueryAsksEachDefinedGroupAfterTheAnswerToTheRequestBefore)
{
    Glob& g = G();
    g.Mag_Tab(3).Art = 6;
    g.Mag_Tab(10).Art = 10;
    starten();
    frmKVL().trmTimer1.setEnabled(false);
    g.Com_Timeout = 1500.0f;
    const Frames soll = {QStringLiteral("42 00 80 C2"), QStringLiteral("42 00 81 C3"), QStringLiteral("42 02 80 C0"),
                         QStringLiteral("42 02 81 C1")};
    const int64_t start = jetztUs();
    Magn_Status_Abfrage();
    EXPECT_EQ(sim->hexFrames(), soll);
    // Each request followed the answer to the one before: four bounds would
    // take 6 s, a loaded machine's answers far less.
    EXPECT_LT(jetztUs() - start, 4'500'000);

    // A silent station: each request goes out after the bound of the one before.
    sim->setXpressNetVersion(0);
    sim->clear();
    g.Com_Timeout = 300.0f;
    Magn_Status_Abfrage();
    const auto frames = sim->frames();
    EXPECT_EQ(sim->hexFrames(), soll);
    ASSERT_EQ(frames.size(), 4u);
    for (int i = 1; i < 4; ++i)
        EXPECT_GE(frames[i].firstUs - frames[i - 1].firstUs, 290000) << i;
    EXPECT_EQ(L().Antwort_Status, 7);
}

TEST_F(EngineRoad, ModelClockFiresItsFixedEntryIntoTheContactsAccessory)
{
    Glob& g = G();
    weiche(9);
    Kont_Aktion& a = g.Kont_Tab(12).Belegt;
    a.MagArtikel = 9;
    a.MagStellung = 2;
    UhrSt_Zeit_Satz& z = g.UhrSt_Zeit(0);
    z.Zustand = 1;
    z.Stunde = 8;
    z.Minute = 0;
    z.Zeit = clockEntryTime(8, 0);
    z.Kontakte(1) = 12;
    starten();
    // As the clock dialog's start button does.
    FrmKVL& f = frmKVL();
    g.Zeitraffer = 20;
    f.txbUhr.setText(QStringLiteral("07:58"));
    f.trmModellZeit.setInterval(60000 / g.Zeitraffer);
    FD().Modellzeit = clockEntryTime(7, 58);
    binder.bind(f.trmModellZeit, &uhrTakt);
    int64_t achtUhr = 0;
    f.txbUhr.listen([&](vb::Control& c, vb::Prop p) {
        if (p == vb::Prop::Caption && c.text() == QStringLiteral("08:00"))
            achtUhr = jetztUs();
    });
    const int64_t start = jetztUs();
    f.trmModellZeit.setEnabled(true);
    g.Uhr_Laeuft = -1;
    sim::runEventsFor(3300);
    EXPECT_EQ(f.txbUhr.text(), QStringLiteral("07:59"));
    ASSERT_TRUE(sim::waitUntil([&] { return sim->frames().size() >= 2; }, 4500));
    EXPECT_EQ(f.txbUhr.text(), QStringLiteral("08:00"));
    // Lower bounds are what the program keeps; the upper ones only catch a
    // missing step, since a loaded machine delays timers by far more than
    // the tolerances of an idle one.
    EXPECT_GE(achtUhr - start, 6'000'000 - 250'000);
    EXPECT_LT(achtUhr - start, 6'000'000 + 1'500'000);
    const auto frames = sim->frames();
    EXPECT_EQ(sim->hexFrames(), (Frames{QStringLiteral("52 02 88 D8"), QStringLiteral("52 02 80 D0")}));
    EXPECT_LT(frames[0].firstUs - achtUhr, 1'000'000);
    EXPECT_GE(frames[1].firstUs - frames[0].firstUs, 200'000 - 60'000);
    EXPECT_LT(frames[1].firstUs - frames[0].firstUs, 1'000'000);
}

TEST_F(EngineRoad, RefreshTimerAsksForArrowLocosDrivenElsewhere)
{
    Glob& g = G();
    for (int a : {9, 11}) {
        g.Mag_Tab(a).Art = 14;
        g.Mag_Tab(a).RichtungsLok = static_cast<int16_t>(a == 9 ? 5 : 6);
    }
    g.Lok_Tab(5).Abfragen = -1;
    g.Lok_Tab(6).Abfragen = 0;
    starten();
    frmKVL().trmTimer1.setEnabled(false);
    frmKVL().trmPrLok.setEnabled(true);
    frmKVL_trmPrLok_Timer();
    EXPECT_EQ(gesendet(1), (Frames{QStringLiteral("E3 00 00 05 E6")}));
    EXPECT_TRUE(frmKVL().trmPrLok.enabled());
    // On a 6050-family number nothing is asked and the timer stays on.
    sim->clear();
    g.DigSysNr = 6;
    frmKVL_trmPrLok_Timer();
    EXPECT_TRUE(gesendet().empty());
    EXPECT_TRUE(frmKVL().trmPrLok.enabled());
}

} // namespace
} // namespace kvl::testing
