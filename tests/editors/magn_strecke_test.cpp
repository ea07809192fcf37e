// A turnout defined in the accessory dialog, saved and read back with the
// layout file, switched by clicks on the diagram in run mode: the frames of
// its number reach a 6050 station on the other end of a pty, the cycle on a
// real QTimer and the PC clock.

#include "editors_fixture.h"

#include "kvl2001/core/jobs.h"
#include "kvl2001/diagram/diagram_handlers.h"
#include "kvl2001/diagram/run_clicks.h"
#include "kvl2001/editors/magn_dialog.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/forms/frm_magn.h"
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

using MagnStrecke = EditorsTest;

// Runs in stages that build on each other: the dialog stores turnout 5, the layout goes through a
// file into reset globals, the station and the timer are wired up, and two clicks are compared
// with the frames received. The clicks use the position the turnout was placed at, x 104 and y 96.
TEST_F(MagnStrecke, DialogTurnoutSavedAndReadBackIsSwitchedByRunModeClicks)
{
    sim::PtyPair pty;
    ASSERT_TRUE(pty.isOpen()) << pty.error().toStdString();
    auto& g = G();
    g.Aufbau_Art = 6;
    g.Palette_Index = 41;
    g.Sym_Richtung = 3;
    ZG().Sym_PosX = 104;
    ZG().Sym_PosY = 96;
    ED().MagNr = 0;
    frmMagn_Laden();
    FrmMagn& f = frmMagn();
    f.show();
    f.activate();
    f.txbMNr[0].setText(u"5"_s);
    f.lstGrSt.setValue(0);
    ASSERT_TRUE(f.sevMOK.enabled());
    f.sevMOK.click();
    ASSERT_EQ(g.Mag_Tab(5).Art, 6);

    QTemporaryDir dir;
    const QString datei = dir.filePath(u"weiche.kvl"_s);
    vb::files().setPrintDecimalPoint(u'.');
    vb::files().open(datei, vb::OpenMode::Output, 1);
    Anlage_Schreiben();
    vb::files().close(1);
    // Kept in a local because resetGlobals() wipes the table before the record read back is
    // compared with it.
    const Mag_Satz gespeichert = g.Mag_Tab(5);

    resetGlobals();
    int16_t modus = 0;
    Initialize(modus);
    Texte_Deutsch();
    int16_t ergebnis = -1, flag = 0;
    vb::files().open(datei, vb::OpenMode::Input, 1);
    Anlage_Einlesen(ergebnis, flag, FD().Fehler_Zeile);
    vb::files().close(1);
    ASSERT_EQ(ergebnis, 0);
    ASSERT_EQ(G().Mag_Tab(5), gespeichert);

    vb::SystemClock pcUhr;
    vb::Clock* vorher = vb::installClock(&pcUhr);
    vb::mapSerialPort(7, pty.slavePath());
    Glob& h = G();
    h.DigSysNr = 1;
    h.MaxRM_real = 1;
    h.ComPortNr = 7;
    h.ComName = u"COM7"_s;
    h.AnlageVorhanden = -1;
    h.Raster_Breite = 396;
    h.Raster_Hoehe = 296;
    Auftraege_Init();
    FrmKVL& kvl = frmKVL();
    kvl.picTools[2].setVisible(false);
    kvl.picTools[3].setVisible(true);
    kvl.picAutomatik.setTag(u"True"_s);
    editorHooks().Klick_Ablauf = Klick_Ablauf;
    vb::SerialControl& com = kvl.trfCom;
    com.setCommPort(7);
    com.setSettings(u"2400,n,8,2"_s);
    // A pty has no CTS line, so the handshake is answered as ready.
    com.setCtsSource([] { return true; });
    com.setPortOpen(true);
    sim::StationSim station(pty, sim::StationFamily::M6050);
    // The length is given because the bytes are zero; a plain C string would end at the first one.
    station.setModuleImage(QByteArray("\x00\x00", 2));
    L().Mae_Bereit = -1;
    L().RM_Erhalten = -1;
    kvl.trmRMZeit.setInterval(150);
    QTimer zyklus;
    vb::ControlBinder binder;
    binder.bind(kvl.trmTimer1, &zyklus);
    kvl.trmTimer1.setInterval(100);
    kvl.trmTimer1.setEnabled(true);

    // Keeps the frames whose first byte has the top bit clear: 0x22 and 0x20 pass, one starting
    // with 0x80 or above is left out.
    const auto schaltungen = [&] {
        std::vector<QByteArray> s;
        for (const auto& fr : station.frames())
            if (!(static_cast<uint8_t>(fr.bytes.at(0)) & 0x80))
                s.push_back(fr.bytes);
        return s;
    };
    auto klick = [](int16_t knopf) {
        int16_t shift = 0;
        float x = 104, y = 96;
        picGlBild_MouseDown(knopf, shift, x, y);
    };
    klick(vb::vbLeftButton);
    // One click yields two frames, the switching command with number 5 and a lone 0x20, so the
    // second click waits for a total of four.
    const bool rot = sim::waitUntil([&] { return schaltungen().size() >= 2; }, 5000);
    klick(vb::vbRightButton);
    const bool gruen = sim::waitUntil([&] { return schaltungen().size() >= 4; }, 5000);
    // Gives surplus frames 300 ms to arrive, since the comparison below is with the exact list.
    sim::runEventsFor(300);
    // The QTimer and the binder are locals, so the form's timer control is stopped and unbound
    // before they go out of scope.
    kvl.trmTimer1.setEnabled(false);
    binder.unbind(kvl.trmTimer1);
    com.setPortOpen(false);
    vb::clearSerialPortMap();
    vb::installClock(vorher);
    // Checked after the port, the port map and the clock are put back; a failed ASSERT before that
    // would leave them changed for later tests.
    ASSERT_TRUE(rot);
    ASSERT_TRUE(gruen);
    EXPECT_EQ(schaltungen(), (std::vector<QByteArray>{QByteArray("\x22\x05", 2), QByteArray("\x20", 1),
                                                      QByteArray("\x21\x05", 2), QByteArray("\x20", 1)}));
    EXPECT_EQ(G().Mag_Tab(5).Stellung, 2);
}

} // namespace
} // namespace kvl::editors_test
