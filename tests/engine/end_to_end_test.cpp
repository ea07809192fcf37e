#include "serial_fixture.h"

#include "kvl2001/engine/run_cycle.h"
#include "platform/ui/control_binder.h"
#include "tests/sim/station_sim.h"

#include <QTimer>

namespace kvl::engine_test {
namespace {

// The cycle on a real QTimer and the PC clock, a 6050 station simulator with
// one feedback module on the other end of the pty.
class EndToEnd : public PcUhrSerialTest {};

TEST_F(EndToEnd, PolledContactIsOccupiedDrawnAndTakenByTheNextPass)
{
    Glob& g = G();
    g.DigSysNr = 1;
    g.MaxRM_real = 1;
    kontakt(12, 1);
    sim::StationSim station(pty, sim::StationFamily::M6050);
    station.setModuleImage(QByteArray("\x00\x10", 2));
    std::vector<std::pair<int, int>> aktivitaeten;
    engineHooks().Kont_Aktivitaeten = [&](int16_t k, int16_t m) { aktivitaeten.emplace_back(k, m); };

    L().Mae_Bereit = -1;
    L().RM_Erhalten = -1;
    FrmKVL& f = frmKVL();
    f.trmRMZeit.setInterval(150);
    QTimer zyklus;
    vb::ControlBinder binder;
    binder.bind(f.trmTimer1, &zyklus);
    f.trmTimer1.setInterval(100);
    f.trmTimer1.setEnabled(true);

    ASSERT_TRUE(sim::waitUntil([&] { return !aktivitaeten.empty(); }, 5000));
    f.trmTimer1.setEnabled(false);
    EXPECT_EQ(station.frames().front().bytes, QByteArray("\x81", 1));
    EXPECT_EQ(aktivitaeten.front(), (std::pair<int, int>{12, 0}));
    EXPECT_EQ(g.Kont_Tab(12).Stat, 3);
    EXPECT_TRUE(kontaktBitGesetzt(12));
    const Kont_Satz& k = g.Kont_Tab(12);
    EXPECT_EQ(static_cast<uint32_t>(diagramm->point(k.X + 5, k.Y)), 0x0000FFu);
}

TEST_F(EndToEnd, CycleTimerRunsAtTheDesignIntervalOrThePollingSetting)
{
    // RMAbfr 0 (automatic) leaves the designed 100 ms; a setting of 150
    // (the layout reader sets it) makes the timer run every 150 ms.
    struct Fall {
        int interval;
        int erwartet;
    };
    for (const Fall& f : {Fall{0, 100}, Fall{150, 150}}) {
        SCOPED_TRACE(f.interval);
        resetForms();
        Engine_Verbinden();
        QTimer zyklus;
        vb::ControlBinder binder;
        binder.bind(frmKVL().trmTimer1, &zyklus);
        if (f.interval != 0)
            frmKVL().trmTimer1.setInterval(f.interval);
        frmKVL().trmTimer1.setEnabled(true);
        EXPECT_TRUE(zyklus.isActive());
        EXPECT_EQ(zyklus.interval(), f.erwartet);
        // Each pass switches the timer off and on again at its end.
        frmKVL().trmTimer1.click();
        EXPECT_TRUE(zyklus.isActive());
        EXPECT_EQ(zyklus.interval(), f.erwartet);
        frmKVL().trmTimer1.setEnabled(false);
    }
}

} // namespace
} // namespace kvl::engine_test
