#pragma once
// The whole road over the pty with an XpressNet station: the engine
// connected, the cycle on a real timer, contact 12 placed as a free reed
// contact whose OCCUPIED block does nothing until a test fills it.

#include "xpressnet_fixture.h"

#include "kvl2001/engine/connect_engine.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/engine/engine_hooks.h"
#include "kvl2001/engine/routes.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/interface_start.h"
#include "platform/ui/control_binder.h"

#include <QTimer>

namespace kvl::testing {

class RoadTest : public XpressNetTest {
protected:
    void SetUp() override
    {
        XpressNetTest::SetUp();
        resetEngineHooks();
        resetEngineDaten();
        resetFStDaten();
        Engine_Verbinden();
        binder.bind(frmKVL().trmTimer1, &zyklus);
        frmKVL().picAutomatik.setTag(QStringLiteral("True"));
        Glob& g = G();
        g.Ablauf_Aktiv = -1;
        g.RMAbfr = 150;
        Kont_Satz& k = g.Kont_Tab(12);
        k.Art = 3;
        k.Stat = 2;
        k.I_St = 2;
        k.KontArt = 1;
        k.Sperrzeit = 5;
        k.Loco = -1;
        k.WarteLok = -1;
        k.Belegt.FStNr1 = -1;
        k.Belegt.FStNr2 = -1;
        k.Belegt.LokNr = -1;
        k.Belegt.MagArtikel = -1;
    }
    void TearDown() override
    {
        frmKVL().trmTimer1.setEnabled(false);
        binder.unbind(frmKVL().trmTimer1);
        resetEngineHooks();
        resetEngineDaten();
        XpressNetTest::TearDown();
    }
    // An LI100F with the station of version 3 started; the cycle runs.
    void starten()
    {
        station(8);
        Interf_Einstellen();
        int16_t ergebnis = 0;
        Interf_Start(ergebnis);
        ASSERT_EQ(ergebnis, -1);
        Glob& g = G();
        g.Betriebs_Flags[0] = ergebnis;
        g.BufTr = g.BufTrn = g.BufTra = g.BufRM = g.BufRMa = QByteArray(2 * g.MaxRM + 1, '\0');
        sim::runEventsFor(50);
        sim->clear();
        frmKVL().trmTimer1.setInterval(100);
        frmKVL().trmTimer1.setEnabled(true);
    }
    // Accessory n a turnout standing at 3 with a switching time of 200 ms.
    static Mag_Satz& weiche(int n)
    {
        Mag_Satz& m = G().Mag_Tab(n);
        m.Art = 6;
        m.Grundstellung = 2;
        m.Stellung = 3;
        m.Schaltdauer = 200;
        return m;
    }

    vb::ControlBinder binder;
    QTimer zyklus;
};

} // namespace kvl::testing
