// The whole road over the pty: an XpressNet feedback report occupies a
// contact, the cycle on a real timer takes its event, the contact's OCCUPIED
// block switches an accessory or sets a route, and the accessory frames go
// out to the station.

#include "road_fixture.h"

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

} // namespace
} // namespace kvl::testing
