// A route defined in the dialog, saved and read back with the layout file,
// set in run mode by clicks on its two route symbols: a 6050 station on the
// other end of a pty receives its accessories' frames in element order; the
// cycle runs on a real QTimer and the PC clock.

#include "editors_fixture.h"

#include "kvl2001/diagram/diagram_handlers.h"
#include "kvl2001/diagram/run_clicks.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/editors/fst_dialog.h"
#include "kvl2001/engine/routes.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/link/link_data.h"
#include "platform/file_table.h"
#include "platform/serial_ports.h"
#include "platform/ui/control_binder.h"
#include "platform/vb_clock.h"
#include "tests/sim/pty_pair.h"
#include "tests/sim/station_sim.h"
#include "tests/sim/wait.h"

#include <QTemporaryDir>
#include <QTimer>

namespace kvl::editors_test {
namespace {

using FStStrecke = EditorsTest;

// Plays a pick on the diagram: number, kind and position go into the shared search state, then the
// hook lets the dialog read them. A positive number is an accessory, a negative one a symbol. The
// test uses it to define a route, sends that route through the layout file, and then runs it
// against a simulated station. The order matters: the tables are emptied between writing and
// reading, and the port, station and timer stand ready before the two clicks start the route.
void pick(int16_t nr, int16_t art, int32_t x = 0, int32_t y = 0)
{
    PZ().Such_Nr = nr;
    PZ().Such_Art = art;
    ED().Such_X = x;
    ED().Such_Y = y;
    ED().Such_Gewaehlt = -1;
    ED().FSt_OhneWahl = 0;
    editorHooks().FSt_Dialog();
}

TEST_F(FStStrecke, DialogRouteSavedAndReadBackIsSetByTwoClicksInRunMode)
{
    sim::PtyPair pty;
    ASSERT_TRUE(pty.isOpen()) << pty.error().toStdString();
    auto& g = G();
    // Both symbols differ in X alone. The picks below repeat these positions exactly, while the
    // later clicks lie a few pixels beside them.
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
    for (int n : {7, 8}) {
        Mag_Satz& m = g.Mag_Tab(n);
        m.Art = 6;
        m.Typ = 41;
        m.X = 80 + 40 * n;
        m.Y = 200;
        m.Richtung = 3;
        // Both turnouts start in position 2, and list entry 1 asks for position 3, so each of them
        // has to be switched.
        m.Grundstellung = 2;
        m.Stellung = 2;
        m.Schaltdauer = 100;
    }

    // Start, end, turnout 8 diverging, then turnout 7 diverging after 1 s.
    ED().FSt_SymNr = 1;
    ED().Akt_FStNr = -1;
    g.FSt_Schritt = 0;
    pick(-1, 17, 40, 64);
    frmFSt().sevFAcc.click();
    pick(-2, 17, 200, 64);
    frmFSt().sevFAcc.click();
    // Accessory 8 is taken before 7, so element order differs from number order and the frames
    // show which one the engine follows.
    pick(8, 6);
    frmFSt().lstStel.setValue(1);
    frmFSt().sevFAcc.click();
    pick(7, 6);
    frmFSt().lstStel.setValue(1);
    frmFSt().txtWZeit.setText(u"1"_s);
    frmFSt().sevFAcc.click();
    frmFSt().sevFOK.click();
    ASSERT_EQ(g.FSt_Kopf(1).AnzEl, 2);

    g.AnlageVorhanden = -1;
    QTemporaryDir dir;
    const QString datei = dir.filePath(u"route.kvl"_s);
    vb::files().setPrintDecimalPoint(u'.');
    vb::files().open(datei, vb::OpenMode::Output, 1);
    Anlage_Schreiben();
    vb::files().close(1);

    // From here the tables hold only what Initialize and the file put there, so the route found
    // below was really read back.
    resetGlobals();
    int16_t modus = 0;
    Initialize(modus);
    Texte_Deutsch();
    int16_t ergebnis = -1, flag = 0;
    vb::files().open(datei, vb::OpenMode::Input, 1);
    Anlage_Einlesen(ergebnis, flag, FD().Fehler_Zeile);
    vb::files().close(1);
    ASSERT_EQ(ergebnis, 0);
    ASSERT_EQ(G().FSt_Kopf(1).AnzEl, 2);
    ASSERT_EQ(G().FSt_Elemente(1, 1).MagNr, 8);
    ASSERT_EQ(G().FSt_Elemente(2, 1).Wartezeit, 1);

    vb::SystemClock pcUhr;
    vb::Clock* vorher = vb::installClock(&pcUhr);
    vb::mapSerialPort(7, pty.slavePath());
    resetFStDaten();
    G().DigSysNr = 1;
    G().MaxRM_real = 1;
    G().ComPortNr = 7;
    G().ComName = u"COM7"_s;
    G().Ablauf_Aktiv = -1;
    G().Betriebs_Flags[0] = -1;
    G().AnlageVorhanden = -1;
    G().Raster_Breite = 396;
    G().Raster_Hoehe = 296;
    ASSERT_EQ(G().Sym_Anzahl, 2);
    ASSERT_EQ(G().Sym_Tab(2).X, 200);
    FrmKVL& kvl = frmKVL();
    kvl.picTools[2].setVisible(false);
    kvl.picTools[3].setVisible(true);
    kvl.picAutomatik.setTag(u"True"_s);
    vb::SerialControl& com = kvl.trfCom;
    com.setCommPort(7);
    com.setSettings(u"2400,n,8,2"_s);
    // A pty has no handshake lines, so CTS is reported as set.
    com.setCtsSource([] { return true; });
    com.setPortOpen(true);
    sim::StationSim station(pty, sim::StationFamily::M6050);
    // The length is given because the text would otherwise end at its first zero byte.
    station.setModuleImage(QByteArray("\x00\x00", 2));
    L().Mae_Bereit = -1;
    L().RM_Erhalten = -1;
    kvl.trmRMZeit.setInterval(150);
    QTimer zyklus;
    vb::ControlBinder binder;
    // The form's timer now runs on a real QTimer and advances only while events are processed, as
    // waitUntil and runEventsFor do.
    binder.bind(kvl.trmTimer1, &zyklus);
    kvl.trmTimer1.setInterval(100);
    kvl.trmTimer1.setEnabled(true);

    int16_t links = vb::vbLeftButton, shift = 0;
    // One pixel right of and two above the first symbol at 40, 64; the second click is one left of
    // and two below 200, 64.
    float x = 41, y = 62;
    picGlBild_MouseDown(links, shift, x, y);
    x = 199;
    y = 66;
    picGlBild_MouseDown(links, shift, x, y);

    const auto schaltungen = [&] {
        std::vector<QByteArray> s;
        for (const auto& fr : station.frames())
            if (!(static_cast<uint8_t>(fr.bytes.at(0)) & 0x80))
                s.push_back(fr.bytes);
        return s;
    };
    // Two frames belong to each turnout, so four end the wait; the 8 seconds leave room for the 1
    // second wait of the second element.
    const bool geschaltet = sim::waitUntil([&] { return schaltungen().size() >= 4; }, 8000);
    // The extra time lets a surplus frame arrive, which the comparison of the whole list would
    // then show.
    sim::runEventsFor(300);
    // The cleanup comes before ASSERT_TRUE, since a failing ASSERT leaves the function at once and
    // the clock and port map would stay changed for later tests.
    kvl.trmTimer1.setEnabled(false);
    com.setPortOpen(false);
    vb::clearSerialPortMap();
    vb::installClock(vorher);
    ASSERT_TRUE(geschaltet);
    // The second byte of the longer frames is the accessory number, 8 and then 7.
    EXPECT_EQ(schaltungen(), (std::vector<QByteArray>{QByteArray("\x22\x08", 2), QByteArray("\x20", 1),
                                                      QByteArray("\x22\x07", 2), QByteArray("\x20", 1)}));
    EXPECT_EQ(G().FSt_Kopf(1).Aktiv, -1);
}

} // namespace
} // namespace kvl::editors_test
