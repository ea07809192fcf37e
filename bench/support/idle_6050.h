#pragma once
// Run mode against a 6050 simulated on a pseudo-terminal, as the idle
// benchmarks need it: 16 feedback contacts in a row on the diagram, one
// feedback module whose contacts all stay free, COM7 open at 2400 baud and
// the feedback poll armed. The cycle's timer is bound by the benchmark.

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/link_data.h"
#include "platform/serial_ports.h"
#include "tests/sim/pty_pair.h"
#include "tests/sim/station_sim.h"

#include <memory>

namespace bench {

inline std::unique_ptr<sim::StationSim> sechzigerImLeerlauf(sim::PtyPair& pty)
{
    kvl::Glob& g = kvl::G();
    g.DigSysNr = 1;
    g.MaxRM_real = 1;
    g.ComPortNr = 7;
    g.ComName = QStringLiteral("COM7");
    g.Ablauf_Aktiv = -1;
    for (int k = 1; k <= 16; ++k) {
        kvl::Kont_Satz& c = g.Kont_Tab(k);
        c.Art = 3;
        c.X = 16 + 40 * k;
        c.Y = 40;
        c.Richtung = 3;
        c.Laenge = 2;
        c.Stat = 2;
        c.KontArt = 3;
        c.Loco = -1;
    }
    vb::mapSerialPort(7, pty.slavePath());
    auto station = std::make_unique<sim::StationSim>(pty, sim::StationFamily::M6050);
    station->setModuleImage(QByteArray(2, '\0'));
    kvl::FrmKVL& f = kvl::frmKVL();
    f.trfCom.setCommPort(7);
    f.trfCom.setSettings(QStringLiteral("2400,n,8,2"));
    f.trfCom.setPortOpen(true);
    kvl::L().Mae_Bereit = -1;
    kvl::L().RM_Erhalten = -1;
    f.trmRMZeit.setInterval(g.RMAbfr);
    return station;
}

} // namespace bench
