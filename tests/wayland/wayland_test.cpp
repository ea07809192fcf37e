// The programs in a Wayland session, against weston (headless, its desktop
// shell and panel), as a session sets it up: XDG_SESSION_TYPE=wayland, no
// QT_QPA_PLATFORM, a private runtime folder. With an X server beside the
// compositor (as GNOME and Plasma provide one) every program runs on X,
// where its window rules hold; with the compositor alone KVL2001 starts,
// shows its main window maximised at the size the compositor gives and ends
// through its own end command, with no protocol error; so it does where
// DISPLAY names an X server that does not answer and the compositor listens
// on its default socket, which no WAYLAND_DISPLAY names. Weston and the
// programs end with the test, also when it dies.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int Frist = 60000;

struct Groesse {
    int breite = 0;
    int hoehe = 0;
    bool gelesen = false;
};

// "WxH" after the line's key, the first such line of the output.
Groesse gelesen(const QString& ausgabe, const QString& schluessel)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^%1 (\\d+)x(\\d+)").arg(schluessel), QRegularExpression::MultilineOption)
            .match(ausgabe);
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toInt(), m.captured(2).toInt(), true};
}

// Qt's Wayland platform plugin, without which a program never takes the
// compositor, whatever it asks for.
QStringList waylandPlugins()
{
    return QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"))
        .entryList({QStringLiteral("libqwayland*.so")}, QDir::Files);
}

// The process ends when the test's process does, however that ends (a
// crash, ctest's time-out): no compositor is left running headless.
void endetMitDemTest(QProcess& p)
{
    const pid_t test = getpid();
    p.setChildProcessModifier([test] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The test ended before the signal was asked for.
        if (getppid() != test)
            _exit(1);
    });
}

// A display number no X server has: none has left its lock file there.
QString toteAnzeige()
{
    int n = 250;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
           || QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
        ++n;
    return QStringLiteral(":%1").arg(n);
}

class Wayland : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(waylandPlugins().isEmpty())
            << "Qt's Wayland platform plugin is missing in "
            << QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() << "/platforms (package qt6-wayland)";
        ASSERT_TRUE(laufzeit.isValid() && heim.isValid());
        // The compositor refuses a runtime folder others may read.
        ASSERT_TRUE(QFile::setPermissions(laufzeit.path(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit.path());
        weston.setProcessEnvironment(env);
        weston.setProcessChannelMode(QProcess::MergedChannels);
        endetMitDemTest(weston);
        weston.start(QStringLiteral("weston"),
                     {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + socket,
                      QStringLiteral("--width=1280"), QStringLiteral("--height=1024"), QStringLiteral("--idle-time=0"),
                      QStringLiteral("--no-config")});
        ASSERT_TRUE(weston.waitForStarted(Frist)) << weston.errorString().toStdString();
        // The compositor serves a client once it listens on its socket: its
        // globals are all there by the time it answers the client.
        const QString pfad = QDir(laufzeit.path()).filePath(socket);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QFileInfo::exists(pfad) || weston.state() == QProcess::NotRunning; }, Frist));
        ASSERT_TRUE(QFileInfo::exists(pfad)) << "weston did not start: " << weston.readAll().toStdString();
    }

    void TearDown() override
    {
        for (QProcess* p : {&programm, &weston})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(Frist))
                    p->kill();
                p->waitForFinished();
            }
    }

    // A program as a Wayland session starts it; DISPLAY is kept when the
    // test has one, or set to xAnzeige.
    void starten(const QString& pfad, const QStringList& argumente)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
        env.remove(QStringLiteral("XDG_SESSION_DESKTOP"));
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit.path());
        if (socketGenannt)
            env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
        else
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (!xAnzeige.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), xAnzeige);
        env.insert(QStringLiteral("HOME"), heim.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), heim.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), heim.filePath(QStringLiteral("data")));
        // No print server: the program sees none of the machine's queues.
        env.insert(QStringLiteral("CUPS_SERVER"), heim.filePath(QStringLiteral("cups.sock")));
        env.remove(QStringLiteral("PRINTER"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        programm.setProcessEnvironment(env);
        programm.setWorkingDirectory(heim.path());
        programm.setProcessChannelMode(QProcess::MergedChannels);
        endetMitDemTest(programm);
        programm.start(pfad, argumente);
    }

    // KVL2001 with a layout on the command line, on the compositor: it shows
    // the start dialog and its main window maximised at the compositor's
    // size, and ends through its end command.
    void kvl2001AufDemCompositor();

    // The compositor's socket in the runtime folder, and whether the
    // program is told it by WAYLAND_DISPLAY (else it is the default one).
    QString socket = QStringLiteral("kvl-test");
    bool socketGenannt = true;
    QString xAnzeige;
    QTemporaryDir laufzeit;
    QTemporaryDir heim;
    QProcess weston;
    QProcess programm;
};

// What xdotool prints for the request on the X display, empty when it failed.
QString xdotool(const QStringList& argumente)
{
    QProcess x;
    x.start(QStringLiteral("xdotool"), argumente);
    if (!x.waitForFinished(Frist) || x.exitStatus() != QProcess::NormalExit || x.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(x.readAllStandardOutput()).trimmed();
}

// The process's windows shown on the X display.
QString xFenster(qint64 pid)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(pid)});
}

TEST_F(Wayland, WithAnXServerBesideTheCompositorEveryProgramRunsOnX)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "runs on a virtual X server (ctest -R Wayland)";
    // The display xvfb-run hands over may not answer yet.
    ASSERT_TRUE(QTest::qWaitFor([] { return !xdotool({QStringLiteral("getdisplaygeometry")}).isEmpty(); }, Frist))
        << "the X server does not answer";
    const std::vector<std::pair<const char*, QString>> programme{
        {"KVL2001", QStringLiteral(KVL2001_PROGRAMM)},
        {"KVLEdit", QStringLiteral(KVLEDIT_PROGRAMM)},
        {"Kvl_Conv", QStringLiteral(KVL_CONV_PROGRAMM)},
    };
    for (const auto& [name, pfad] : programme) {
        SCOPED_TRACE(name);
        starten(pfad, {});
        ASSERT_TRUE(programm.waitForStarted(Frist)) << programm.errorString().toStdString();
        QString fenster;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !(fenster = xFenster(programm.processId())).isEmpty() || programm.state() != QProcess::Running; },
            Frist));
        EXPECT_FALSE(fenster.isEmpty()) << "no window of " << name << " on the X server; it said: "
                                        << programm.readAll().toStdString();
        EXPECT_EQ(programm.state(), QProcess::Running) << programm.readAll().toStdString();
        if (programm.state() != QProcess::NotRunning) {
            programm.terminate();
            ASSERT_TRUE(programm.waitForFinished(Frist));
        }
    }
}

void Wayland::kvl2001AufDemCompositor()
{
    // A layout on the command line: the start dialog asks how to start it.
    QFile::copy(QStringLiteral(KVL_SOURCE_DIR "/tests/kvlconv/fixtures/erwartet_ini_sgb.kvl"),
                heim.filePath(QStringLiteral("Anlage.kvl")));
    ASSERT_TRUE(QFileInfo::exists(heim.filePath(QStringLiteral("Anlage.kvl"))));
    starten(QStringLiteral(KVL2001_AUF_WAYLAND), {heim.filePath(QStringLiteral("Anlage"))});
    ASSERT_TRUE(programm.waitForStarted(Frist)) << programm.errorString().toStdString();
    const bool beendet = programm.waitForFinished(3 * Frist);
    const QString ausgabe = QString::fromLocal8Bit(programm.readAll());
    ASSERT_TRUE(beendet) << "the program did not end; it said:\n" << ausgabe.toStdString();

    // The compositor's panel takes a strip: a maximised window is smaller
    // than the output, and a window sized to the output is refused.
    const Groesse ausgabeFlaeche = gelesen(ausgabe, QStringLiteral("Ausgabe"));
    const Groesse maximiert = gelesen(ausgabe, QStringLiteral("Maximiert"));
    ASSERT_TRUE(ausgabeFlaeche.gelesen && maximiert.gelesen) << ausgabe.toStdString();
    ASSERT_LT(maximiert.hoehe, ausgabeFlaeche.hoehe) << "the compositor's maximised area is its whole output:\n"
                                                      << ausgabe.toStdString();

    EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit) << ausgabe.toStdString();
    EXPECT_EQ(programm.exitCode(), 0) << ausgabe.toStdString();
    EXPECT_FALSE(ausgabe.contains(QLatin1String("rotocol error")) || ausgabe.contains(QLatin1String("fatal error")))
        << ausgabe.toStdString();
    EXPECT_FALSE(ausgabe.contains(QLatin1String("Unerwartet"))) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains(QLatin1String("Dialog frmLaDat"))) << "no start dialog:\n" << ausgabe.toStdString();
    // Painted maximised at the compositor's size, and never at another
    // size after that.
    const QString maximiertGemalt =
        QStringLiteral("Hauptfenster %1x%2 maximiert").arg(maximiert.breite).arg(maximiert.hoehe);
    const QStringList gemalt = ausgabe.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^Hauptfenster ")));
    EXPECT_TRUE(gemalt.contains(maximiertGemalt) && gemalt.last() == maximiertGemalt)
        << "the main window did not stay painted maximised at the compositor's size:\n" << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains(QLatin1String("Dialog frmEnde"))) << "no end dialog:\n" << ausgabe.toStdString();
}

TEST_F(Wayland, KVL2001OnTheCompositorAloneShowsItsMainWindowMaximisedAndEndsThroughItsEndCommand)
{
    kvl2001AufDemCompositor();
}

// A Wayland session whose X server is gone (DISPLAY left behind), with its
// compositor on the default socket.
class WaylandOhneXServer : public Wayland {
protected:
    WaylandOhneXServer()
    {
        socket = QStringLiteral("wayland-0");
        socketGenannt = false;
        xAnzeige = toteAnzeige();
    }
};

TEST_F(WaylandOhneXServer, KVL2001WithADisplayNoXServerAnswersRunsOnTheCompositorsDefaultSocket)
{
    kvl2001AufDemCompositor();
}

} // namespace
