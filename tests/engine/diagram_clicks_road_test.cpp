// Clicks on the diagram in run mode, all the way to the station: a 6050
// simulator on the pty, the cycle on a real QTimer and the PC clock. The
// frames of a clicked turnout and of a contact triggered by two clicks go
// out byte for byte.

#include "serial_fixture.h"

#include "kvl2001/core/jobs.h"
#include "kvl2001/diagram/diagram_handlers.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/diagram/run_clicks.h"
#include "kvl2001/engine/routes.h"
#include "kvl2001/engine/run_cycle.h"
#include "platform/ui/control_binder.h"
#include "tests/sim/station_sim.h"

#include <QTimer>

namespace kvl::engine_test {
namespace {

// VB colours hold red in the lowest byte, so 0x0000FF is red and 0x00FF00 green.
constexpr uint32_t kRot = 0x0000FF;
constexpr uint32_t kGruen = 0x00FF00;

class DiagramClicksRoad : public PcUhrSerialTest {
protected:
    // The cycle timer is switched on last, once tables, hooks and link flags are in place. Passes
    // then run only while a test lets events through, in waitUntil() or runEventsFor().
    void SetUp() override
    {
        PcUhrSerialTest::SetUp();
        Glob& g = G();
        g.DigSysNr = 1;
        g.MaxRM_real = 1;
        g.AnlageVorhanden = -1;
        g.Raster_Breite = 396;
        g.Raster_Hoehe = 296;
        // As the run's start leaves them: every job table empty.
        Auftraege_Init();
        FrmKVL& f = frmKVL();
        // The run view: loco bar shown, palette hidden.
        f.picTools[2].setVisible(false);
        f.picTools[3].setVisible(true);
        f.picAutomatik.setTag(QStringLiteral("True"));
        editorHooks().Klick_Ablauf = Klick_Ablauf;
        L().Mae_Bereit = -1;
        L().RM_Erhalten = -1;
        f.trmRMZeit.setInterval(150);
        binder.bind(f.trmTimer1, &zyklus);
        f.trmTimer1.setInterval(100);
        f.trmTimer1.setEnabled(true);
    }
    void TearDown() override
    {
        // The control is stopped and unbound while the QTimer still exists, before the base class
        // resets the forms.
        frmKVL().trmTimer1.setEnabled(false);
        binder.unbind(frmKVL().trmTimer1);
        resetEditorHooks();
        PcUhrSerialTest::TearDown();
    }
    void klick(int16_t knopf, float x, float y)
    {
        int16_t shift = 0;
        picGlBild_MouseDown(knopf, shift, x, y);
    }
    // Places a turnout at rest in position 2. Tests that expect a switch to 2 must first set
    // Stellung to 3, so that the change can be seen.
    Mag_Satz& weiche(int n, int32_t x, int32_t y)
    {
        Mag_Satz& m = G().Mag_Tab(n);
        m.Art = 6;
        m.X = x;
        m.Y = y;
        m.Richtung = 3;
        m.Grundstellung = 2;
        m.Stellung = 2;
        m.Schaltdauer = 100;
        return m;
    }
    // Every frame but the feedback polls.
    std::vector<QByteArray> schaltungen() const
    {
        std::vector<QByteArray> b;
        // Polls have the top bit set, such as 0x81 for one module, while the switching frames
        // begin with 0x20, 0x21 or 0x22.
        for (const auto& fr : station.frames())
            if (!(static_cast<uint8_t>(fr.bytes.at(0)) & 0x80))
                b.push_back(fr.bytes);
        return b;
    }
    // One switching gives two frames, the command and the 0x20 that turns the coil off, so callers
    // wait for multiples of two. The result is false after five seconds without enough frames.
    bool warteAuf(size_t n) { return sim::waitUntil([&] { return schaltungen().size() >= n; }, 5000); }

    sim::StationSim station{pty, sim::StationFamily::M6050};
    QTimer zyklus;
    vb::ControlBinder binder;
};

TEST_F(DiagramClicksRoad, LeftAndRightClickOnATurnoutSwitchItThroughTheCycle)
{
    station.setModuleImage(QByteArray("\x00\x00", 2));
    weiche(5, 104, 96);
    // The click is 3 pixels off in both directions and must still find the turnout at 104, 96. The
    // left button asks for position 3 (0x22), the right for position 2 (0x21); the second byte is
    // the turnout number.
    klick(vb::vbLeftButton, 101, 99);
    EXPECT_EQ(frmKVL().lblMagnBez.foreColor(), kRot);
    ASSERT_TRUE(warteAuf(2));
    klick(vb::vbRightButton, 106, 93);
    EXPECT_EQ(frmKVL().lblMagnBez.foreColor(), kGruen);
    ASSERT_TRUE(warteAuf(4));
    // Waiting on after the expected frames lets a surplus one show up in the comparison.
    sim::runEventsFor(300);
    EXPECT_EQ(schaltungen(), (std::vector<QByteArray>{QByteArray("\x22\x05", 2), QByteArray("\x20", 1),
                                                      QByteArray("\x21\x05", 2), QByteArray("\x20", 1)}));
    EXPECT_EQ(G().Mag_Tab(5).Stellung, 2);

    // Nine pixels off after snapping: nothing.
    weiche(6, 199, 200);
    klick(vb::vbLeftButton, 208, 200);
    sim::runEventsFor(400);
    EXPECT_EQ(schaltungen().size(), 4u);
    EXPECT_EQ(G().Mag_Tab(6).Stellung, 2);
}

TEST_F(DiagramClicksRoad, ContactClickedTwiceRunsItsActivity)
{
    // With an all-zero feedback image the station never reports contact 12 as occupied, so the
    // activity can only come from the clicks.
    station.setModuleImage(QByteArray("\x00\x00", 2));
    Kont_Satz& k = kontakt(12, 1);
    k.WarteLok = -1;
    // The occupied activity switches turnout 9 to position 2; the -1 entries leave routes and loco
    // out of it.
    k.Belegt.MagArtikel = 9;
    k.Belegt.MagStellung = 2;
    k.Belegt.FStNr1 = -1;
    k.Belegt.FStNr2 = -1;
    k.Belegt.LokNr = -1;
    Mag_Satz& m = weiche(9, 300, 250);
    m.Stellung = 3;
    klick(vb::vbLeftButton, float(k.X), float(k.Y));
    sim::runEventsFor(300);
    EXPECT_TRUE(schaltungen().empty()) << "one click only arms the contact";
    klick(vb::vbLeftButton, float(k.X), float(k.Y));
    ASSERT_TRUE(warteAuf(2));
    sim::runEventsFor(300);
    EXPECT_EQ(schaltungen(), (std::vector<QByteArray>{QByteArray("\x21\x09", 2), QByteArray("\x20", 1)}));
    EXPECT_EQ(G().Mag_Tab(9).Stellung, 2);
}

TEST_F(DiagramClicksRoad, ReservedTurnoutIsRefusedAndAFullChainFires)
{
    station.setModuleImage(QByteArray("\x00\x00", 2));
    weiche(5, 104, 96).Reserviert = -1;
    klick(vb::vbLeftButton, 104, 96);
    EXPECT_EQ(frmKVL().lblMagnBez.caption(),
              QStringLiteral("Magnetartikel-Nr. 5 verriegelt (für manuelles Schalten)!"));
    EXPECT_EQ(frmKVL().lblMagnBez.foreColor(), kRot);
    EXPECT_EQ(port.beeps(), 1);

    // Chain mode: 20 turnouts are collected, one of them clicked twice; the
    // 21st click fires the chain and switches the clicked turnout with its
    // stored state.
    int gefeuert = 0;
    frmKVL().picAuslKette.onClick([&gefeuert] { ++gefeuert; });
    frmKVL().picAuslKette.setVisible(true);
    // Turnouts 21 to 41 stand 16 pixels apart, so turnout 20 + n is hit at x = 16 * n.
    for (int n = 1; n <= 21; ++n)
        weiche(20 + n, 16 * n, 200);
    for (int n = 1; n <= 20; ++n) {
        klick(vb::vbLeftButton, float(16 * n), 200);
        if (n == 2)
            klick(vb::vbRightButton, 32, 200);
    }
    sim::runEventsFor(400);
    EXPECT_TRUE(schaltungen().empty());
    EXPECT_EQ(gefeuert, 0);
    // Turnout 22 was clicked twice, yet the 20th entry is turnout 40: the second click took no row
    // of its own.
    EXPECT_EQ(G().Schaltkette(20).MagNr, 40);
    // The right button would normally ask for position 2. Storing 3 here makes the expected 0x22
    // 0x29 (turnout 41) prove that the stored state is used.
    G().Mag_Tab(41).Stellung = 3;
    klick(vb::vbRightButton, 336, 200);
    EXPECT_EQ(gefeuert, 1);
    ASSERT_TRUE(warteAuf(2));
    sim::runEventsFor(300);
    EXPECT_EQ(schaltungen(), (std::vector<QByteArray>{QByteArray("\x22\x29", 2), QByteArray("\x20", 1)}));
}

TEST_F(DiagramClicksRoad, TwoRouteSymbolsClickedSetTheRoute)
{
    station.setModuleImage(QByteArray("\x00\x00", 2));
    resetFStDaten();
    Glob& g = G();
    g.Betriebs_Flags[0] = -1;
    // The two symbols sit exactly on the start and target coordinates of route 1 below; the
    // clicked symbols are matched to the route through these positions.
    for (int s : {1, 2}) {
        Sym_Satz& sym = g.Sym_Tab(s);
        sym.Art = 17;
        sym.CodeNr = 133;
        sym.Richtung = 3;
        sym.Laenge = 2;
        sym.X = s == 1 ? 40 : 200;
        sym.Y = 64;
    }
    g.Sym_Anzahl = 2;
    FSt_Satz& r = g.FSt_Kopf(1);
    r.Definiert = -1;
    r.FStNr = 1;
    r.StartX = 40;
    r.StartY = 64;
    r.ZielX = 200;
    r.ZielY = 64;
    r.AnzEl = 1;
    FSt_El_Satz& e = g.FSt_Elemente(1, 1);
    e.MagNr = 7;
    e.Art = 6;
    e.SollStellung = 3;
    weiche(7, 120, 200);
    // Start first, then target, each click slightly off the symbol. The route's single element
    // then moves turnout 7 from 2 to 3, which gives 0x22 0x07.
    klick(vb::vbLeftButton, 41, 62);
    klick(vb::vbLeftButton, 199, 66);
    ASSERT_TRUE(warteAuf(2));
    sim::runEventsFor(300);
    EXPECT_EQ(schaltungen(), (std::vector<QByteArray>{QByteArray("\x22\x07", 2), QByteArray("\x20", 1)}));
    EXPECT_EQ(g.FSt_Kopf(1).Aktiv, -1);
    EXPECT_EQ(g.Mag_Tab(7).Stellung, 3);
}

} // namespace
} // namespace kvl::engine_test
