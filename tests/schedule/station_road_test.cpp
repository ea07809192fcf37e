// A schedule over a pseudo-terminal: the 6050 station simulator reports a
// contact, the interpreter runs on the PC clock with the run-time cycle on a
// real QTimer, and the frames reach the station in the schedule's order.

#include "schedule_fixture.h"

#include "kvl2001/engine/run_cycle.h"
#include "kvl2001/services/waits.h"
#include "platform/serial_ports.h"
#include "platform/ui/control_binder.h"
#include "tests/sim/pty_pair.h"
#include "tests/sim/station_sim.h"
#include "tests/sim/wait.h"

#include <QTimer>

namespace kvl::schedule_test {

namespace {

// The fixture swaps the base's manual clock and scripted wait for the PC clock and a wait that
// processes events, so timers and serial traffic advance while the interpreter is inside its loop.
// The base set-up resets all globals, forms and hooks, so everything specific to the port has to
// be set after it.
class StationRoad : public ScheduleTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.isOpen()) << pty.error().toStdString();
        ScheduleTest::SetUp();
        vb::mapSerialPort(7, pty.slavePath());
        Glob& g = G();
        g.ComPortNr = 7;
        g.ComName = QStringLiteral("COM7");
        vb::SerialControl& com = frmKVL().trfCom;
        com.setCommPort(7);
        com.setSettings(QStringLiteral("2400,n,8,2"));
        com.setCtsSource([] { return true; });
        com.setPortOpen(true);
        sim::runEventsFor(30);
        // The clock installed until now is kept in vorher, because TearDown has to put it back
        // before the base class cleans up.
        vorher = vb::installClock(&pcUhr);
        FL().Warten = [](float s) { Ereignisse_Abwarten(s); };
    }
    void TearDown() override
    {
        vb::installClock(vorher);
        // An error while closing must not skip the remaining steps, or the port mapping and the
        // global tables would carry over into the next test.
        try {
            frmKVL().trfCom.setPortOpen(false);
        } catch (...) {
        }
        vb::clearSerialPortMap();
        ScheduleTest::TearDown();
    }
    sim::PtyPair pty;
    vb::SystemClock pcUhr;
    vb::Clock* vorher = nullptr;
};

} // namespace

TEST_F(StationRoad, ScheduleWaitsForTheContactThenDrivesWaitsAndSwitches)
{
    Glob& g = G();
    g.DigSysNr = 1;
    g.MaxRM_real = 1;
    kontakt(12, 1);
    Mag_Satz& m = g.Mag_Tab(20);
    m.Art = 6;
    m.Stellung = 2;
    m.Grundstellung = 2;
    m.Schaltdauer = 110;
    Lok_Satz& l = g.Lok_Tab(5);
    l.Definiert = -1;
    l.MinStufe = 1;
    l.MaxStufe = 14;
    l.Fahrstufen = 14;
    l.Fahrtrichtung = 1;

    sim::StationSim station(pty, sim::StationFamily::M6050);
    // Two bytes hold the 16 contacts of one module, highest bit first. Contact 12 is the fourth of
    // the second byte, 0x80 >> 3 = 0x10, so the later image 00 10 reports just that contact.
    station.setModuleImage(QByteArray("\x00\x00", 2));
    L().Mae_Bereit = -1;
    L().RM_Erhalten = -1;
    FrmKVL& f = frmKVL();
    f.trmRMZeit.setInterval(150);
    QTimer zyklus;
    vb::ControlBinder binder;
    // The form's timer gets a real QTimer behind it, so the run-time cycle fires from the event
    // loop while ablauf() is still busy waiting.
    binder.bind(f.trmTimer1, &zyklus);
    f.trmTimer1.setInterval(100);
    f.trmTimer1.setEnabled(true);

    fahrplan({QStringLiteral("K, 12, B"), QStringLiteral("L, 5, S, 10"), QStringLiteral("Z, 5"),
              QStringLiteral("M, 20, R"), QStringLiteral("Z, 5"), QStringLiteral("E")});
    // The train reaches contact 12 while the schedule waits.
    QTimer::singleShot(600, [&] { station.setModuleImage(QByteArray("\x00\x10", 2)); });
    g.Fpl_StartStop(1) = 1;
    ablauf();
    f.trmTimer1.setEnabled(false);

    std::vector<QString> ohneAbfragen;
    // The number of 81 polls depends on timing, so they are dropped before the exact comparison.
    for (const QString& frame : station.hexFrames())
        if (frame != QStringLiteral("81"))
            ohneAbfragen.push_back(frame);
    // Speed 10 is 0A, followed by loco 5. Then 22 switches address 20 (hex 14) to red, and the
    // single 20 turns the coil off again.
    EXPECT_EQ(ohneAbfragen, (std::vector<QString>{QStringLiteral("0A 05"), QStringLiteral("22 14"),
                                                  QStringLiteral("20")}));
    EXPECT_EQ(g.Fpl_Tab(1).Status, FplStatus_Beendet);
    EXPECT_EQ(g.Mag_Tab(20).Stellung, 3);
}

TEST_F(StationRoad, RetryAfterAnErrorInTheDisplayDoesNotDriveTheLocoTwice)
{
    // The L line first sends the drive frame, then shows the new speed in
    // the loco bar; the bar fails once and the operator answers Retry.
    Glob& g = G();
    g.DigSysNr = 1;
    Lok_Satz& l = g.Lok_Tab(5);
    l.Definiert = -1;
    l.MinStufe = 1;
    l.MaxStufe = 14;
    l.Fahrstufen = 14;
    l.Fahrtrichtung = 1;
    sim::StationSim station(pty, sim::StationFamily::M6050);
    int anzeigen = 0;
    linkHooks().Lokleiste_Stand = [&](int16_t& lok, int16_t& stufe, int16_t&) {
        ++anzeigen;
        EXPECT_EQ(lok, 5);
        EXPECT_EQ(stufe, 10);
        // Only the first call fails. The counter is raised beforehand, so the repeated call gets
        // through.
        if (anzeigen == 1)
            vb::raise(vb::errOverflow);
    };
    // The D line sets marker 1, which shows later that the run got past the failed line.
    fahrplan({QStringLiteral("L, 5, S, 10"), QStringLiteral("D, 1, 1"), QStringLiteral("E")});
    // The answer must be queued before the run, since the message box is asked for inside
    // ablauf().
    port.answerMsgBox(vb::vbRetry);
    g.Fpl_StartStop(1) = 1;
    ablauf();
    // A second drive frame still on its way would arrive in this time and be counted below.
    sim::runEventsFor(100);

    ASSERT_EQ(port.asked().size(), 1u);
    EXPECT_TRUE(port.last().prompt.endsWith(QStringLiteral("AblaufFahrplan"))) << port.last().prompt.toStdString();
    EXPECT_EQ(anzeigen, 2) << "the failed display again, once";
    std::vector<QString> ohneAbfragen;
    for (const QString& frame : station.hexFrames())
        if (frame != QStringLiteral("81"))
            ohneAbfragen.push_back(frame);
    EXPECT_EQ(ohneAbfragen, (std::vector<QString>{QStringLiteral("0A 05")})) << "one drive frame";
    EXPECT_EQ(g.Lok_Tab(5).Fahrstufe, 10);
    EXPECT_EQ(g.Marker_Tab(1), 1) << "the schedule went on with its next line";
    EXPECT_EQ(g.Fpl_Tab(1).Status, FplStatus_Beendet);
}

} // namespace kvl::schedule_test
