// A DIMAX central on a pseudo-terminal through the real views: the change to
// run mode after opening a layout starts the central at the first try, and
// the change back to build mode registers the locos the central reported.

#include "serial_run_fixture.h"

#include "kvl2001/link/link_data.h"
#include "tests/sim/wait.h"

#include <algorithm>

namespace kvl::test {

class DimaxRun : public SerialRunTest {
protected:
    void SetUp() override
    {
        SerialRunTest::SetUp();
        auto& g = G();
        g.DigSysNr = 11;
        g.ComPortNr = 7;
        g.BaudZahl = QStringLiteral("9600");
        einKontakt(2);
        anlageSchreiben(QStringLiteral("Dimax.kvl"));
        g.Kont_Tab(1) = Kont_Satz{};
        g.DigSysNr = 1;
        g.ComPortNr = 0;
        // A central that has never answered this program.
        L().Dimax_Erstantwort = 0;
        station = std::make_unique<sim::StationSim>(pty, sim::StationFamily::Dimax);
    }
    int anzahl(const char* frame) const
    {
        const std::vector<QString> v = station->hexFrames();
        return static_cast<int>(std::count(v.begin(), v.end(), QString::fromLatin1(frame)));
    }
};

TEST_F(DimaxRun, FirstChangeToRunModeSendsTheSetUpWithoutABoxAndBuildModeRegistersTheReportedLocosOnce)
{
    oeffnen();
    ASSERT_EQ(G().DigSysNr, 11);
    ASSERT_EQ(G().Ablauf_Aktiv, -1);
    sim::runEventsFor(300);
    // An unexpected box would have failed the test already.
    const std::vector<QString> frames = station->hexFrames();
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0], QStringLiteral("10 10"));
    EXPECT_EQ(frames[1], QStringLiteral("B8 CC 01 00 00 12 67")) << "the system data are asked for at once";
    EXPECT_EQ(frames[2], QStringLiteral("B8 CD 00 00 00 12 67"));
    EXPECT_EQ(L().Dimax_Erstantwort, -1);
    EXPECT_EQ(G().Betriebs_Flags[0], -1);
    EXPECT_EQ(L().Dimax_Loks_Offen, -1);

    // Locos 5 and 6 defined, their step modes reported by the central (6 is
    // registered there as well); loco 7 defined, never reported.
    auto& g = G();
    for (int lok : {5, 6, 7}) {
        g.Lok_Tab(lok).Definiert = -1;
        g.Lok_Tab(lok).StufenCodeZentrale = -1;
    }
    station->sendDimax({0x40, 0x08, 0x00, 0x05, 0x01, 190, 0, 0, 0, 100});
    station->sendDimax({0x40, 0x08, 0x00, 0x06, 0x02, 190, 0, 0, 0, 100});
    station->sendDimax({0x40, 0x04, 0x81, 0x00, 0x06, 100});
    ASSERT_TRUE(sim::waitUntil([&] { return g.Lok_Tab(6).DimaxFlag == -1; }));
    ASSERT_EQ(g.Lok_Tab(5).StufenCodeZentrale, 2);
    ASSERT_EQ(g.Lok_Tab(7).StufenCodeZentrale, -1);

    station->clear();
    menue("DatMen_1");
    sim::runEventsFor(300);
    EXPECT_EQ(G().Ablauf_Aktiv, 0);
    EXPECT_EQ(anzahl("64 A1 00 05 C0"), 1);
    EXPECT_EQ(anzahl("64 A2 00 06 C0"), 1);
    EXPECT_EQ(anzahl("45 43 00 06"), 1) << "the loco the central registered gets its second frame";
    EXPECT_EQ(anzahl("45 40 00 05"), 0);
    for (const QString& f : station->hexFrames())
        EXPECT_FALSE(f.endsWith(QStringLiteral(" 00 07 C0"))) << "loco 7 was never reported";
    EXPECT_EQ(L().Dimax_Loks_Offen, 0);
}

} // namespace kvl::test
