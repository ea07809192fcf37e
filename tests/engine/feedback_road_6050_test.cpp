// The whole road on a 6050 station over the pty: the poll answer occupies
// contact 12, the cycle takes its event, the contact's OCCUPIED block switches
// accessory 9, and its two bytes and the switch-off go out.

#include "serial_fixture.h"

#include "kvl2001/engine/run_cycle.h"
#include "platform/ui/control_binder.h"
#include "tests/sim/station_sim.h"

#include <QTimer>

namespace kvl::engine_test {
namespace {

class FeedbackRoad6050 : public PcUhrSerialTest {};

TEST_F(FeedbackRoad6050, PolledContactSwitchesItsAccessory)
{
    Glob& g = G();
    g.DigSysNr = 1;
    g.MaxRM_real = 1;
    frmKVL().picAutomatik.setTag(QStringLiteral("True"));
    Kont_Satz& k = kontakt(12, 1);
    k.WarteLok = -1;
    k.Belegt.MagArtikel = 9;
    k.Belegt.MagStellung = 2;
    k.Belegt.FStNr1 = -1;
    k.Belegt.FStNr2 = -1;
    k.Belegt.LokNr = -1;
    Mag_Satz& m = g.Mag_Tab(9);
    m.Art = 6;
    m.Stellung = 3;
    m.Schaltdauer = 200;
    sim::StationSim station(pty, sim::StationFamily::M6050);
    station.setModuleImage(QByteArray("\x00\x10", 2));

    L().Mae_Bereit = -1;
    L().RM_Erhalten = -1;
    FrmKVL& f = frmKVL();
    f.trmRMZeit.setInterval(150);
    QTimer zyklus;
    vb::ControlBinder binder;
    binder.bind(f.trmTimer1, &zyklus);
    f.trmTimer1.setInterval(100);
    f.trmTimer1.setEnabled(true);

    // Everything but the polls.
    const auto schaltungen = [&] {
        std::vector<QByteArray> b;
        for (const auto& fr : station.frames())
            if (!(static_cast<uint8_t>(fr.bytes.at(0)) & 0x80))
                b.push_back(fr.bytes);
        return b;
    };
    ASSERT_TRUE(sim::waitUntil([&] { return schaltungen().size() >= 2; }, 5000));
    sim::runEventsFor(400);
    f.trmTimer1.setEnabled(false);
    EXPECT_EQ(schaltungen(), (std::vector<QByteArray>{QByteArray("\x21\x09", 2), QByteArray("\x20", 1)}));
    EXPECT_EQ(g.Mag_Tab(9).Stellung, 2);
}

} // namespace
} // namespace kvl::engine_test
