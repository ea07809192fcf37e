/*
 * Builds the state the panel tests share on top of the running link: hooks and panel state are
 * reset first, then the panel is connected, then the loco table is filled. A test that needs a
 * station calls station6050() and reads the traffic with gesendet().
 */
#pragma once
// The link's started program (pty and simulator) with the operating panel
// connected and a table of 14-step locos, loco 20 current.

#include "link/link_fixture.h"

#include "kvl2001/link/family.h"
#include "kvl2001/panel/connect_panel.h"
#include "kvl2001/panel/panel_data.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/mainwindow/main_window_hooks.h"

namespace kvl::testing {

class PanelTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        resetMainWindowHooks();
        Pult_Laufzustand_Ruecksetzen();
        Bedienpult_Verbinden();
        auto& g = G();
        g.MaxLok = 120;
        g.Lok_Tab.redimPreserve(g.MaxLok);
        // Index 0 is filled too, since loco 0 can be addressed.
        for (int i = 0; i <= g.MaxLok; ++i) {
            Lok_Satz& l = g.Lok_Tab(i);
            l = Lok_Satz{};
            l.Fahrstufen = 14;
            l.MinStufe = 1;
            l.MaxStufe = 14;
            l.Fahrtrichtung = 1;
            l.DoppelLok = DoppelLok_Keine;
            l.DimaxByte = -1;
        }
        g.Betriebs_Flags[0] = -1;
    }
    void TearDown() override
    {
        resetMainWindowHooks();
        LinkTest::TearDown();
    }
    // A 6050 station on the open port.
    void station6050()
    {
        station(1, 0, false);
        Interf_Einstellen();
        frmKVL().trfCom.setPortOpen(true);
    }
    std::vector<QString> gesendet()
    {
        // Lets events run for a moment so bytes still on the line reach the simulator; without a
        // simulator the list is empty.
        sim::runEventsFor(40);
        return sim ? sim->hexFrames() : std::vector<QString>{};
    }
    void aktuell(int lok) { frmKVL().lblLokNr.setCaption(QString::number(lok)); }
};

} // namespace kvl::testing
