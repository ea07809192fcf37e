// A contact defined in the dialog, saved and read back with the layout file,
// switches its accessory on a 6050 station on the other end of a pty when
// the station reports the contact occupied: the cycle runs on a real QTimer
// and the PC clock.

#include "editors_fixture.h"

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

using KontStrecke = EditorsTest;

// Defines contact 12 in the dialog, writes the layout file, clears the globals and reads the file
// back, so what runs afterwards comes from the file alone. The second half joins the program to a
// simulated 6050 over a pty and lets a QTimer drive trmTimer1 until the station has received two
// frames that are not polls. The clock, the port map and the port are global state and are put
// back before the final checks.
TEST_F(KontStrecke, DialogContactSavedAndReadBackSwitchesItsAccessoryOnFeedback)
{
    sim::PtyPair pty;
    ASSERT_TRUE(pty.isOpen()) << pty.error().toStdString();
    auto& g = G();
    g.DigSysNr = 1;
    g.MaxRM_real = 1;
    Mag_Satz& m = g.Mag_Tab(9);
    m.Art = 6;
    m.Typ = 41;
    m.X = 160;
    m.Y = 40;
    m.Richtung = 3;
    m.Grundstellung = 3;
    m.Stellung = 3;
    m.Schaltdauer = 200;

    // Contact 12, its page OCCUPIED switching accessory 9 to green.
    FrmKont& f = neuOeffnen();
    f.txbKNr.setText(u"12"_qs);
    f.lstGrSt.setValue(0);
    f.lstKArt.setValue(0);
    KontSeite& b = f.seite[0];
    b.chkStell[3].setChecked(true);
    b.txbStell[3].setText(u"9"_qs);
    Option_Waehlen(b.sevoptMag[0]);
    f.sevKOK.click();
    // Checked before the file is written, so a dialog that stored nothing is told apart from a
    // file that lost the value.
    ASSERT_EQ(g.Kont_Tab(12).Belegt.MagArtikel, 9);

    QTemporaryDir dir;
    const QString datei = dir.filePath(u"strecke.kvl"_qs);
    vb::files().setPrintDecimalPoint(u'.');
    vb::files().open(datei, vb::OpenMode::Output, 1);
    Anlage_Schreiben();
    vb::files().close(1);

    resetGlobals();
    int16_t modus = 0;
    Initialize(modus);
    Texte_Deutsch();
    int16_t ergebnis = -1, flag = 0;
    vb::files().open(datei, vb::OpenMode::Input, 1);
    Anlage_Einlesen(ergebnis, flag, FD().Fehler_Zeile);
    vb::files().close(1);
    ASSERT_EQ(ergebnis, 0);
    ASSERT_EQ(G().Kont_Tab(12).Belegt.MagArtikel, 9);
    ASSERT_EQ(G().Kont_Tab(12).Belegt.MagStellung, 2);

    // pcUhr is a local of this test, so the previous clock has to be installed again before the
    // test returns.
    vb::SystemClock pcUhr;
    vb::Clock* vorher = vb::installClock(&pcUhr);
    vb::mapSerialPort(7, pty.slavePath());
    G().DigSysNr = 1;
    G().MaxRM_real = 1;
    G().ComPortNr = 7;
    G().ComName = u"COM7"_qs;
    G().Ablauf_Aktiv = -1;
    FrmKVL& kvl = frmKVL();
    kvl.picAutomatik.setTag(u"True"_qs);
    vb::SerialControl& com = kvl.trfCom;
    com.setCommPort(7);
    com.setSettings(u"2400,n,8,2"_qs);
    com.setCtsSource([] { return true; });
    com.setPortOpen(true);
    sim::StationSim station(pty, sim::StationFamily::M6050);
    // The explicit length 2 is needed because the data starts with a zero byte. The second byte
    // covers contacts 9 to 16 from its highest bit down, so 0x10 is contact 12.
    station.setModuleImage(QByteArray("\x00\x10", 2));
    L().Mae_Bereit = -1;
    L().RM_Erhalten = -1;
    kvl.trmRMZeit.setInterval(150);
    QTimer zyklus;
    vb::ControlBinder binder;
    binder.bind(kvl.trmTimer1, &zyklus);
    kvl.trmTimer1.setInterval(100);
    kvl.trmTimer1.setEnabled(true);

    // Everything the station received but its polls.
    const auto schaltungen = [&] {
        std::vector<QByteArray> s;
        for (const auto& fr : station.frames())
            if (!(static_cast<uint8_t>(fr.bytes.at(0)) & 0x80))
                s.push_back(fr.bytes);
        return s;
    };
    const bool geschaltet = sim::waitUntil([&] { return schaltungen().size() >= 2; }, 5000);
    // Another 400 ms of events, so a repeated or surplus switching command would turn up in the
    // exact comparison below.
    sim::runEventsFor(400);
    // Everything is shut down before the ASSERT, which would otherwise leave the test early with
    // the local clock still installed.
    kvl.trmTimer1.setEnabled(false);
    com.setPortOpen(false);
    vb::clearSerialPortMap();
    vb::installClock(vorher);
    ASSERT_TRUE(geschaltet);
    EXPECT_EQ(schaltungen(), (std::vector<QByteArray>{QByteArray("\x21\x09", 2), QByteArray("\x20", 1)}));
    EXPECT_EQ(G().Kont_Tab(12).Stat, 3);
    // The accessory started in position 3, so 2 can only come from the contact.
    EXPECT_EQ(G().Mag_Tab(9).Stellung, 2);
}

} // namespace
} // namespace kvl::editors_test
