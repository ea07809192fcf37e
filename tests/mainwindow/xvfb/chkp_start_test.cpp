// The real program started with "CHKP" under a virtual X server: a check
// point taken in run mode (an XpressNet station on a pseudo-terminal, loco 3
// moving, loco 5 moving reversed) is read at the start, the run goes on with
// the port active, the locos stand until the start-up's GO sends their saved
// speeds, and the program ends through its own end dialog. A schedule held
// by the check point inside its repeat loop goes on at its line.
// Run by ctest inside xvfb-run; KVL2001_PROGRAM names the program.

#include "../mainwindow_fixture.h"

#include "kvl2001/files/checkpoint_file.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/forms/frm_fpl.h"
#include "kvl2001/forms/frm_fpl_st.h"
#include "kvl2001/mainwindow/file_menu.h"
#include "kvl2001/mainwindow/frm_kvl_view.h"
#include "platform/file_table.h"
#include "platform/serial_ports.h"
#include "platform/win1252.h"
#include "tests/sim/pty_pair.h"
#include "tests/sim/station_sim.h"
#include "tests/sim/wait.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace kvl::test {
namespace {

// The speed byte of an XpressNet drive frame ("E4 12 00 AA SS CS") for the
// loco, -1 for every other frame.
int fahrstufe(const QString& frame, int lok)
{
    const QStringList b = frame.split(u' ');
    if (b.size() != 6 || b[0] != u"E4" || b[3].toInt(nullptr, 16) != lok)
        return -1;
    return b[4].toInt(nullptr, 16);
}

// xdotool against the virtual display; its output, empty when it failed.
QString xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

class ChkpStart : public MainWindowTest {
protected:
    void SetUp() override
    {
        programm = qEnvironmentVariable("KVL2001_PROGRAM");
        if (programm.isEmpty() || qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "needs KVL2001_PROGRAM and a display (ctest runs it in xvfb-run)";
        ASSERT_TRUE(pty.isOpen()) << pty.error().toStdString();
        MainWindowTest::SetUp();
        vb::setSettingsFolder(dir.filePath(QStringLiteral("config")));
        vb::mapSerialPort(7, pty.slavePath());
        view = std::make_unique<FrmKVLView>(frmKVL(), frmAbl());
        starten();
        station = std::make_unique<sim::StationSim>(pty, sim::StationFamily::XpressNet);
        station->setXpressNetVersion(3);
    }
    void TearDown() override
    {
        if (programm.isEmpty() || qEnvironmentVariableIsEmpty("DISPLAY"))
            return;
        if (kvl.state() != QProcess::NotRunning) {
            kvl.kill();
            kvl.waitForFinished(5000);
        }
        station.reset();
        try {
            frmKVL().trfCom.setPortOpen(false);
        } catch (...) {
        }
        view.reset();
        vb::files().abandonAll();
        vb::clearSerialPortMap();
        vb::setSettingsFolder(QString());
        MainWindowTest::TearDown();
    }

    // A layout for an LI101F on COM7 with one contact, opened in run mode;
    // loco 3 forwards at 10, loco 5 backwards at 6; the check point of that
    // run goes to the folder's user data. With a schedule (schedule control
    // and its trace on): by default one that loops four times, waiting a
    // second each time, is opened into slot 1 and started, and the check
    // point is taken while the loop waits in the given pass (0 the first).
    void pruefpunktSchreiben(bool mitFahrplan = false, const QByteArray& zeilen = "W, 4\r\nZ, 10\r\nE, W\r\nE\r\n",
                             int runde = 1)
    {
        auto& g = G();
        const QString fahrplan = dir.filePath(QStringLiteral("RUNDE.SFP"));
        if (mitFahrplan) {
            QFile sfp(fahrplan);
            ASSERT_TRUE(sfp.open(QIODevice::WriteOnly));
            sfp.write(zeilen);
            sfp.close();
            g.Fpl_Betrieb = 1;
            g.Trace_FplNr = 1;
        }
        g.DigSysNr = 9;
        g.ComPortNr = 7;
        g.BaudZahl = QStringLiteral("9600");
        Kont_Satz& k = g.Kont_Tab(1);
        k.Art = 3;
        k.X = 80;
        k.Y = 80;
        k.I_St = 3;
        k.Stat = 2;
        k.KontArt = 1;
        const QString anlage = dir.filePath(QStringLiteral("Lenz.kvl"));
        vb::files().open(anlage, vb::OpenMode::Output, 1);
        Anlage_Schreiben();
        vb::files().close(1);
        g.Kont_Tab(1) = Kont_Satz{};
        g.DigSysNr = 1;
        g.ComPortNr = 0;

        port.answerFileOpen(anlage);
        port.answerModal(QStringLiteral("frmLaDat"), [] {
            frmLaDat().sevoptStart[1].click();
            frmLaDat().sevOK.click();
        });
        auto* laden = view->findChild<QAction*>(QStringLiteral("EinlMen_0"));
        ASSERT_NE(laden, nullptr);
        laden->trigger();
        ASSERT_TRUE(frmKVL().trfCom.portOpen());
        for (int lok : {3, 5}) {
            Lok_Satz& l = g.Lok_Tab(lok);
            l.Definiert = -1;
            l.Fahrstufen = 28;
            l.MaxStufe = 28;
            l.Fahrstufe = lok == 3 ? 10 : 6;
            l.Fahrtrichtung = lok == 3 ? 1 : -1;
        }
        sim::runEventsFor(300);
        const auto sichern = [this] {
            const QByteArray alt = qgetenv("XDG_DATA_HOME");
            qputenv("XDG_DATA_HOME", daten().toUtf8());
            frmKVL_chkpMen_Click(2);
            chk = Checkpoint_Datei();
            qputenv("XDG_DATA_HOME", alt);
        };
        if (mitFahrplan) {
            // Opened through the schedule menu into slot 1.
            port.answerFileOpen(fahrplan);
            port.answerModal(QStringLiteral("frmFpl"), [] { frmFpl().sevFOK.click(); });
            auto* oeffnen = view->findChild<QAction*>(QStringLiteral("EinlMen_2"));
            ASSERT_NE(oeffnen, nullptr);
            ASSERT_TRUE(oeffnen->isEnabled());
            oeffnen->trigger();
            ASSERT_EQ(g.Fpl_Tab(1).Status, FplStatus_Geladen) << "the schedule in slot 1";
            port.answerModal(QStringLiteral("frmFPL_St"), [] {
                frmFPL_St().sevStart.click();
                frmFPL_St().sevForts.click();
            });
            // The operator takes the check point during the wait, then the
            // run here stops (it goes on in the restarted program).
            QTimer bediener;
            bediener.setInterval(20);
            QElapsedTimer seit;
            seit.start();
            QObject::connect(&bediener, &QTimer::timeout, [&] {
                const bool wartet = g.Fpl_WdhLauf(1) == runde && g.Fpl_Tab(1).WarteZeile != 0;
                if (!wartet && seit.elapsed() < 20000)
                    return;
                bediener.stop();
                if (wartet)
                    sichern();
                g.Fpl_Aktiv = 0;
            });
            bediener.start();
            frmKVL().picFpl.click();
            ASSERT_FALSE(chk.isEmpty()) << "no wait in pass " << runde;
        } else {
            sichern();
        }
        frmKVL().trfCom.setPortOpen(false);
        sim::runEventsFor(100);
    }

    QString daten() const { return dir.filePath(QStringLiteral("data")); }

    void starteProgramm()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), daten());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("KVL_COM7"), pty.slavePath());
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        // No print server: the program sees none of the machine's queues.
        env.insert(QStringLiteral("CUPS_SERVER"), dir.filePath(QStringLiteral("cups.sock")));
        env.remove(QStringLiteral("PRINTER"));
        env.remove(QStringLiteral("LPDEST"));
        kvl.setProcessEnvironment(env);
        kvl.setWorkingDirectory(dir.path());
        kvl.setProcessChannelMode(QProcess::MergedChannels);
        kvl.start(programm, {QStringLiteral("CHKP")});
    }

    // The main window of the program, once it is shown.
    QString hauptfenster()
    {
        QString id;
        sim::waitUntil(
            [&] {
                id = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                              QStringLiteral("K A R V I N D O L")})
                         .section(u'\n', 0, 0);
                return !id.isEmpty();
            },
            30000);
        return id;
    }

    QString programm;
    QTemporaryDir dir;
    QString chk;
    sim::PtyPair pty;
    std::unique_ptr<sim::StationSim> station;
    std::unique_ptr<FrmKVLView> view;
    vb::ScriptedUiPort port;
    vb::ScopedUi usePort{port};
    QProcess kvl;
};

} // namespace

TEST_F(ChkpStart, TheRunGoesOnWithThePortActiveAndTheProgramEndsThroughItsDialog)
{
    pruefpunktSchreiben();
    ASSERT_TRUE(QFile::exists(chk)) << chk.toStdString();
    ASSERT_TRUE(chk.startsWith(daten()));
    station->clear();

    starteProgramm();
    ASSERT_TRUE(kvl.waitForStarted(10000)) << kvl.errorString().toStdString();
    // The start-up's GO sends the saved speeds of both locos.
    const auto gefahren = [this] {
        int n = 0;
        for (const QString& frame : station->hexFrames())
            for (int lok : {3, 5})
                if (const int s = fahrstufe(frame, lok); s > 0 && (s & 0x7F) != 0)
                    ++n;
        return n;
    };
    const bool fahrt = sim::waitUntil([&] { return gefahren() >= 2 || kvl.state() == QProcess::NotRunning; }, 60000);
    const std::vector<QString> frames = station->hexFrames();
    ASSERT_TRUE(fahrt && kvl.state() == QProcess::Running)
        << "program output: " << kvl.readAll().toStdString() << "frames: " << frames.size();

    // Until the first saved speed every loco frame is a stop (loco 5 turned
    // to its reversed direction); that speed follows the start-up's GO (power
    // on, 21 81).
    size_t erste = frames.size();
    for (size_t i = 0; i < frames.size() && erste == frames.size(); ++i)
        for (int lok : {3, 5})
            if (const int s = fahrstufe(frames[i], lok); s > 0 && (s & 0x7F) != 0)
                erste = i;
    ASSERT_LT(erste, frames.size());
    int stopp3 = -1;
    int stopp5 = -1;
    for (size_t i = 0; i < erste; ++i) {
        if (const int s = fahrstufe(frames[i], 3); s >= 0)
            stopp3 = s;
        if (const int s = fahrstufe(frames[i], 5); s >= 0)
            stopp5 = s;
    }
    const std::string alle = QStringList(frames.begin(), frames.end()).join(u' ').toStdString();
    EXPECT_EQ(stopp3, 0x80) << "loco 3 stands, forwards: " << alle;
    EXPECT_EQ(stopp5, 0x00) << "loco 5 stands, backwards: " << alle;
    EXPECT_TRUE(std::find(frames.begin() + 1, frames.begin() + erste, QStringLiteral("21 81 A0")) !=
                frames.begin() + erste)
        << "GO before the speeds: " << alle;
    int fahrt3 = 0;
    int fahrt5 = 0;
    for (size_t i = erste; i < frames.size(); ++i) {
        if (const int s = fahrstufe(frames[i], 3); s > 0)
            fahrt3 = s;
        if (const int s = fahrstufe(frames[i], 5); s >= 0)
            fahrt5 = s;
    }
    EXPECT_NE(fahrt3 & 0x7F, 0);
    EXPECT_NE(fahrt3 & 0x80, 0) << "loco 3 forwards";
    EXPECT_NE(fahrt5 & 0x7F, 0);
    EXPECT_EQ(fahrt5 & 0x80, 0) << "loco 5 backwards";

    const QString fenster = hauptfenster();
    ASSERT_FALSE(fenster.isEmpty()) << xdotool({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("."),
                                                QStringLiteral("getwindowname"), QStringLiteral("%@")})
                                           .toStdString();

    sim::runEventsFor(1000);
    EXPECT_EQ(kvl.state(), QProcess::Running) << "the run goes on";

    // Ctrl+E: the end dialog (asked again until the window takes keys); its
    // first button ends normally. The picture for the artefacts shows the
    // window just before.
    const QString bild = qEnvironmentVariable("KVL_SHOT_OUT");
    if (!bild.isEmpty() && QDir().mkpath(QFileInfo(bild).path()))
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), bild});
    station->clear();
    QString ende;
    for (int versuch = 0; versuch < 15 && ende.isEmpty(); ++versuch) {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), fenster, QStringLiteral("300"),
                 QStringLiteral("300")});
        xdotool({QStringLiteral("windowfocus"), fenster});
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+e")});
        sim::waitUntil(
            [&] {
                ende = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                QStringLiteral("Beendigung")})
                           .section(u'\n', 0, 0);
                return !ende.isEmpty();
            },
            3000);
    }
    ASSERT_FALSE(ende.isEmpty()) << "the end dialog";
    for (int versuch = 0; versuch < 10 && kvl.state() != QProcess::NotRunning; ++versuch) {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), ende, QStringLiteral("20"),
                 QStringLiteral("20")});
        xdotool({QStringLiteral("windowfocus"), ende});
        xdotool({QStringLiteral("key"), QStringLiteral("space")});
        sim::waitUntil([&] { return kvl.state() == QProcess::NotRunning; }, 6000);
    }
    ASSERT_EQ(kvl.state(), QProcess::NotRunning);
    const QString ausgabe = QString::fromLocal8Bit(kvl.readAll());
    EXPECT_EQ(kvl.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kvl.exitCode(), 0) << ausgabe.toStdString();
    EXPECT_FALSE(ausgabe.contains(QStringLiteral("AddressSanitizer")) || ausgabe.contains(QStringLiteral("runtime error")))
        << ausgabe.toStdString();
    // The port was active to the end: the end switched the track power off.
    const std::vector<QString> schluss = station->hexFrames();
    EXPECT_NE(std::find(schluss.begin(), schluss.end(), QStringLiteral("21 80 A1")), schluss.end());
}

TEST_F(ChkpStart, TheHeldScheduleGoesOnWithItsLoop)
{
    pruefpunktSchreiben(true);
    ASSERT_TRUE(QFile::exists(chk)) << chk.toStdString();

    starteProgramm();
    ASSERT_TRUE(kvl.waitForStarted(10000)) << kvl.errorString().toStdString();
    // The restarted program's trace: slot 1 goes on with the loop's last
    // three passes (its first one was before the check point) and ends.
    QFile datei(daten() + QStringLiteral("/KVL2001/KVLTRACE.DAT"));
    QStringList zeilen;
    const auto lesen = [&] {
        zeilen.clear();
        if (datei.open(QIODevice::ReadOnly)) {
            zeilen = vb::fromWin1252(datei.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            datei.close();
        }
        return std::any_of(zeilen.begin(), zeilen.end(), [](const QString& z) { return z.startsWith(u"[1:4]"); });
    };
    const bool ende = sim::waitUntil([&] { return lesen() || kvl.state() == QProcess::NotRunning; }, 60000);
    const std::string alles = zeilen.join(u'\n').toStdString();
    ASSERT_TRUE(ende && kvl.state() == QProcess::Running)
        << "program output: " << kvl.readAll().toStdString() << "trace: " << alles;
    // It resumes at its wait, or at the line before when the check point
    // came between two visits of the wait (the wait steps back a line; the
    // loop's head leaves the count as it is).
    QStringList saetze;
    QStringList enden;
    for (const QString& z : zeilen) {
        if (!z.startsWith(u"[1:"))
            continue;
        saetze << z.left(5);
        if (z.startsWith(u"[1:3]") || z.startsWith(u"[1:4]")) {
            const qsizetype runde = z.indexOf(u'<');
            enden << z.left(5) + (runde > 0 ? z.mid(runde, 3) : QString());
        }
    }
    ASSERT_FALSE(saetze.isEmpty()) << alles;
    EXPECT_TRUE(saetze.first() == u"[1:2]" || saetze.first() == u"[1:1]") << alles;
    EXPECT_EQ(enden.join(u' ').toStdString(), "[1:3]<2. [1:3]<3. [1:3]<4. [1:4]") << alles;
    EXPECT_EQ(kvl.state(), QProcess::Running) << "the run goes on";
}

TEST_F(ChkpStart, TheMainWindowShowsTheLayoutWhileTheHeldScheduleWaits)
{
    // Ten passes of a wait of 99.9 s: the check point is taken in the first
    // one, and the restarted schedule waits for minutes.
    pruefpunktSchreiben(true, "W, 10\r\nZ, 999\r\nE, W\r\nE\r\n", 0);
    ASSERT_TRUE(QFile::exists(chk)) << chk.toStdString();

    starteProgramm();
    ASSERT_TRUE(kvl.waitForStarted(10000)) << kvl.errorString().toStdString();
    const QString fenster = hauptfenster();
    ASSERT_FALSE(fenster.isEmpty()) << "program output: " << kvl.readAll().toStdString();
    // The title names the restored layout, as after opening it.
    const QString titel = xdotool({QStringLiteral("getwindowname"), fenster});
    EXPECT_TRUE(titel.endsWith(QStringLiteral("Lenz.kvl"))) << titel.toStdString();

    // The schedule button was pressed after the window came up: the trace
    // is opened again, and the schedule waits in its first pass.
    QFile datei(daten() + QStringLiteral("/KVL2001/KVLTRACE.DAT"));
    QStringList zeilen;
    const auto lesen = [&] {
        zeilen.clear();
        if (datei.open(QIODevice::ReadOnly)) {
            zeilen = vb::fromWin1252(datei.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            datei.close();
        }
        return std::any_of(zeilen.begin(), zeilen.end(), [](const QString& z) { return z.startsWith(u"*****"); });
    };
    ASSERT_TRUE(sim::waitUntil([&] { return lesen() || kvl.state() == QProcess::NotRunning; }, 30000) &&
                kvl.state() == QProcess::Running)
        << "program output: " << kvl.readAll().toStdString();
    sim::runEventsFor(2000);
    lesen();
    const std::string alles = zeilen.join(u'\n').toStdString();
    for (const QString& z : zeilen) {
        EXPECT_FALSE(z.startsWith(u"[1:3]")) << "the wait ended: " << alles;
        EXPECT_FALSE(z.contains(QStringLiteral("End of TRACE"))) << alles;
    }
    const QString sichtbar = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--name"), QStringLiteral("K A R V I N D O L")});
    EXPECT_TRUE(sichtbar.split(u'\n').contains(fenster)) << "the main window stays shown while the schedule waits";
    EXPECT_EQ(kvl.state(), QProcess::Running);

    QString bild = qEnvironmentVariable("KVL_SHOT_OUT");
    if (!bild.isEmpty() && QDir().mkpath(QFileInfo(bild).path())) {
        bild.replace(QStringLiteral(".png"), QStringLiteral("-fahrplan.png"));
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), bild});
    }
}

} // namespace kvl::test
