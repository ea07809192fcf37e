// The whole road over the pty: an XpressNet feedback report occupies a
// contact, the cycle on a real timer takes its event, the contact's OCCUPIED
// block switches an accessory or sets a route, and the accessory frames go
// out to the station. The cycle keeps its pace while reports keep coming.

#include "road_fixture.h"

#include <chrono>

namespace kvl::testing {
namespace {

class FeedbackRoad : public RoadTest {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        weiche(9);
        weiche(10);
    }
    // The frames the station took within the wait after a report.
    std::vector<QString> nachMeldung(std::initializer_list<int> meldung, int mindestens, int msRuhe = 600)
    {
        sim->clear();
        sim->sendXpressNet(meldung);
        sim::waitUntil([&] { return int(sim->frames().size()) >= mindestens; }, 4000);
        sim::runEventsFor(msRuhe);
        return sim->hexFrames();
    }
    void belegtUndFrei()
    {
        sim->sendXpressNet({0x42, 0x01, 0x40, 0x03});
        sim->sendXpressNet({0x42, 0x01, 0x48, 0x0B});
    }
};

using Frames = std::vector<QString>;

const QString Gruen = QStringLiteral("52 02 88 D8");  // accessory 9 set green
const QString GruenAus = QStringLiteral("52 02 80 D0");

int64_t jetztUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::vector<int64_t> zeitenVon(const std::vector<sim::Frame>& frames, const QString& hex)
{
    std::vector<int64_t> us;
    for (const sim::Frame& f : frames)
        if (sim::StationSim::hex(f.bytes) == hex)
            us.push_back(f.firstUs);
    return us;
}

TEST_F(FeedbackRoad, ReportSwitchesTheAccessoryOnceWithinTheBlockTime)
{
    Kont_Aktion& a = G().Kont_Tab(12).Belegt;
    a.MagArtikel = 9;
    a.MagStellung = 2;
    starten();
    EXPECT_EQ(nachMeldung({0x42, 0x01, 0x48, 0x0B}, 2),
              (Frames{QStringLiteral("52 02 88 D8"), QStringLiteral("52 02 80 D0")}));
    EXPECT_EQ(G().Mag_Tab(9).Stellung, 2);
    // Free and at once occupied again inside the block time: nothing.
    sim->clear();
    belegtUndFrei();
    sim::runEventsFor(1000);
    EXPECT_TRUE(sim->hexFrames().empty());
    // After the block time the same pair switches again.
    sim::runEventsFor(4200);
    sim->clear();
    belegtUndFrei();
    sim::waitUntil([&] { return sim->frames().size() >= 2; }, 4000);
    sim::runEventsFor(600);
    EXPECT_EQ(sim->hexFrames(), (Frames{QStringLiteral("52 02 88 D8"), QStringLiteral("52 02 80 D0")}));
}

TEST_F(FeedbackRoad, ReportSetsARouteWhoseSecondElementWaitsItsDelay)
{
    Glob& g = G();
    FSt_Satz& h = g.FSt_Kopf(3);
    h.Definiert = -1;
    h.AnzEl = 2;
    FSt_El_Satz& e1 = g.FSt_Elemente(1, 3);
    e1.MagNr = 9;
    e1.Art = 6;
    e1.SollStellung = 2;
    FSt_El_Satz& e2 = g.FSt_Elemente(2, 3);
    e2.MagNr = 10;
    e2.Art = 6;
    e2.SollStellung = 3;
    e2.Wartezeit = 1;
    g.Mag_Tab(10).Schaltdauer = 150;
    Kont_Aktion& a = g.Kont_Tab(12).Belegt;
    a.FStNr1 = 3;
    a.FStAktion1 = 3;
    starten();
    EXPECT_EQ(nachMeldung({0x42, 0x01, 0x48, 0x0B}, 4, 400),
              (Frames{QStringLiteral("52 02 88 D8"), QStringLiteral("52 02 80 D0"), QStringLiteral("52 02 8B DB"),
                      QStringLiteral("52 02 83 D3")}));
    EXPECT_EQ(g.FSt_Kopf(3).Aktiv, -1);
    // While the route stays set, a trigger after the block time sends nothing.
    sim::runEventsFor(5000);
    sim->clear();
    belegtUndFrei();
    sim::runEventsFor(1500);
    EXPECT_TRUE(sim->hexFrames().empty());
}

TEST_F(FeedbackRoad, LightSignalSendsItsTwoCommands)
{
    Glob& g = G();
    g.Magn_Pause = 9;
    Mag_Satz& m = g.Mag_Tab(9);
    m.Art = 11;
    m.Typ = 84; // diagonal home signal, light signal with four inputs
    Kont_Aktion& a = g.Kont_Tab(12).Belegt;
    a.MagArtikel = 9;
    a.MagStellung = 4;
    starten();
    EXPECT_EQ(nachMeldung({0x42, 0x01, 0x48, 0x0B}, 4),
              (Frames{QStringLiteral("52 02 88 D8"), QStringLiteral("52 02 80 D0"), QStringLiteral("52 02 8A DA"),
                      QStringLiteral("52 02 82 D2")}));
}

// Each report runs the receiver, which holds the cycle timer around the
// frame; reports of contacts without a contact track (25 and 26) at 20 a
// second must not hold back the cycle, so the used contact's switching goes
// out while they still come.
TEST_F(FeedbackRoad, AUsedContactSwitchesWhileUnusedContactsAreReportedTwentyTimesASecond)
{
    Kont_Aktion& a = G().Kont_Tab(12).Belegt;
    a.MagArtikel = 9;
    a.MagStellung = 2;
    starten();
    sim->clear();
    constexpr int MeldungMs = 1000;
    constexpr int FlutMs = 6000;
    const int64_t startUs = jetztUs();
    // The station writes its queue in order, so the used report is queued in
    // its place among the others.
    for (int ms = 0; ms < FlutMs; ms += 50) {
        if (ms == MeldungMs)
            sim->send(mitXor("42 01 48"), ms);
        sim->send(mitXor(ms % 100 ? "42 03 41" : "42 03 42"), ms);
    }
    ASSERT_TRUE(sim::waitUntil([&] { return !sim->frames().empty(); }, FlutMs - MeldungMs))
        << "no switching while the reports came";
    EXPECT_TRUE(sim->answersPending()) << "the switching waited for the reports to end";
    const int64_t verzugMs = (sim->frames().front().firstUs - startUs) / 1000 - MeldungMs;
    // Two intervals of the cycle (100 ms) as designed; the bound leaves room
    // for a loaded machine.
    EXPECT_LT(verzugMs, 1000) << "the switching came " << verzugMs << " ms after the report";
    ASSERT_TRUE(sim::waitUntil([&] { return !sim->answersPending(); }, 10000));
    sim::runEventsFor(500);
    EXPECT_EQ(sim->hexFrames(), (Frames{Gruen, GruenAus}));
}

// Contact 12 (a momentary contact with a block time of 5 s) reported
// occupied and free ten times a second for 10 s: it switches at the first
// report and once again after each block time, and nothing comes once the
// reports have stopped (no contact event left over from the chatter runs
// the activities again).
TEST_F(FeedbackRoad, AChatteringContactSwitchesOncePerBlockTimeAndNoMore)
{
    Kont_Aktion& a = G().Kont_Tab(12).Belegt;
    a.MagArtikel = 9;
    a.MagStellung = 2;
    starten();
    sim->clear();
    for (int ms = 0; ms < 10000; ms += 50)
        sim->send(mitXor(ms % 100 ? "42 01 40" : "42 01 48"), ms);
    ASSERT_TRUE(sim::waitUntil([&] { return !sim->answersPending(); }, 20000));
    sim::runEventsFor(1000);
    const size_t waehrend = sim->frames().size();
    sim::runEventsFor(6500);
    const std::vector<sim::Frame> frames = sim->frames();
    EXPECT_EQ(frames.size(), waehrend) << "a switching came after the reports had stopped";
    const std::vector<int64_t> gestellt = zeitenVon(frames, Gruen);
    EXPECT_GE(gestellt.size(), 2u) << "switched again after its block time";
    EXPECT_EQ(zeitenVon(frames, GruenAus).size(), gestellt.size());
    // The activities of a contact with a block time of 5 s wait 4.8 s.
    for (size_t i = 1; i < gestellt.size(); ++i)
        EXPECT_GE(gestellt[i] - gestellt[i - 1], 4'700'000) << "switching " << i + 1 << " inside the block time";
}

} // namespace
} // namespace kvl::testing
