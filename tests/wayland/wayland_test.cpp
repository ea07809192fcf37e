// The programs in a Wayland session, against weston (headless, its desktop
// shell and panel), as a session sets it up: XDG_SESSION_TYPE=wayland, no
// QT_QPA_PLATFORM, a private runtime folder. With an X server beside the
// compositor (as GNOME and Plasma provide one) every program runs on X,
// where its window rules hold; with the compositor alone KVL2001 starts,
// shows its main window maximised at the size the compositor gives and ends
// through its own end command, with no protocol error.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int Frist = 60000;
const QString Socket = QStringLiteral("kvl-test");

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

class Wayland : public ::testing::Test {
protected:
    void SetUp() override
    {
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
        weston.start(QStringLiteral("weston"),
                     {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + Socket,
                      QStringLiteral("--width=1280"), QStringLiteral("--height=1024"), QStringLiteral("--idle-time=0"),
                      QStringLiteral("--no-config")});
        ASSERT_TRUE(weston.waitForStarted(Frist)) << weston.errorString().toStdString();
        // The compositor serves a client once it listens on its socket: its
        // globals are all there by the time it answers the client.
        const QString socket = QDir(laufzeit.path()).filePath(Socket);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QFileInfo::exists(socket) || weston.state() == QProcess::NotRunning; }, Frist));
        ASSERT_TRUE(QFileInfo::exists(socket)) << "weston did not start: " << weston.readAll().toStdString();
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
    // test has one.
    void starten(const QString& pfad, const QStringList& argumente)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
        env.remove(QStringLiteral("XDG_SESSION_DESKTOP"));
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit.path());
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), Socket);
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
        programm.start(pfad, argumente);
    }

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

TEST_F(Wayland, KVL2001OnTheCompositorAloneShowsItsMainWindowMaximisedAndEndsThroughItsEndCommand)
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

} // namespace
