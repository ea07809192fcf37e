// In run mode through the real views, on an XpressNet station simulated on a
// pseudo-terminal: a contact's report sets a route of two accessories at
// delay 0, and the station refuses the first set frame late, while the
// second accessory is held. The refused switching is repeated, not the one
// switched last.

#include "serial_run_fixture.h"

#include "kvl2001/link/link_data.h"
#include "tests/sim/wait.h"

namespace kvl::test {

class BusyRouteRun : public SerialRunTest {
protected:
    void SetUp() override
    {
        SerialRunTest::SetUp();
        auto& g = G();
        // Turnouts 1 and 2 standing straight; the first is held 50 ms, so
        // the second is due in the next pass, and held long enough for the
        // late answer to come during its hold.
        for (int n : {1, 2}) {
            Mag_Satz& m = g.Mag_Tab(n);
            m.Art = 6;
            m.X = 160 + 80 * n;
            m.Y = 160;
            m.Grundstellung = 2;
            m.Stellung = 2;
            m.Schaltdauer = static_cast<int16_t>(n == 1 ? 50 : 400);
        }
        FSt_Satz& r = g.FSt_Kopf(1);
        r.Definiert = -1;
        r.FStNr = 1;
        r.AnzEl = 2;
        for (int e : {1, 2}) {
            FSt_El_Satz& el = g.FSt_Elemente(e, 1);
            el.MagNr = static_cast<int16_t>(e);
            el.Art = 6;
            el.SollStellung = 3;
        }
        Kont_Aktion& a = g.Kont_Tab(1).Belegt;
        a.FStNr1 = 1;
        a.FStAktion1 = 3;
        a.FStNr2 = -1;
        a.MagArtikel = -1;
        a.LokNr = -1;
        // Contact 1 free at the start.
        lenzAnlageMitStation(7, 2);
    }

    // The accessory frames the station took, in order.
    std::vector<QString> magnetRahmen() const
    {
        std::vector<QString> v;
        for (const QString& h : station->hexFrames())
            if (h.startsWith(QStringLiteral("52")))
                v.push_back(h);
        return v;
    }
};

TEST_F(BusyRouteRun, ALateBusyAnswerRepeatsTheFirstSwitchingOfTheRouteNotTheSecond)
{
    oeffnen();
    menue("AblMen_0");
    sim::runEventsFor(800);
    ASSERT_EQ(G().Ablauf_Aktiv, -1);
    station->clear();
    // The first set frame from now is answered busy 300 ms late; the others
    // are accepted in order behind it.
    station->scriptAnswer(0x52, 1, {0x61, 0x81}, 300);
    station->sendXpressNet({0x42, 0x00, 0x41});  // contact 1 occupied
    ASSERT_TRUE(sim::waitUntil([&] { return magnetRahmen().size() >= 6; }, 6000)) << magnetRahmen().size();
    sim::runEventsFor(800);
    const QString ein1 = QStringLiteral("52 00 89 DB");
    const QString aus1 = QStringLiteral("52 00 81 D3");
    const QString ein2 = QStringLiteral("52 00 8B D9");
    const QString aus2 = QStringLiteral("52 00 83 D1");
    EXPECT_EQ(magnetRahmen(), (std::vector<QString>{ein1, aus1, ein2, aus2, ein1, aus1}));
    EXPECT_EQ(G().Mag_Tab(1).Stellung, 3);
    EXPECT_EQ(G().Mag_Tab(2).Stellung, 3);
    EXPECT_TRUE(L().Lenz_Offen.empty());
}

} // namespace kvl::test
