// The built Kvl_Conv, started as a user starts it, on the wrapper's virtual
// X server: START pressed by Return or Space, its file dialog cancelled by
// Escape, then the same key twice. The first presses "Neustart", the second
// START again, whose file dialog opens; "Abbruch", which ends the program,
// never takes the keys meant for START. A whole conversion by keyboard, then
// Return: ENDE has the keys and ends the program. What the program did is read from
// the X server: its windows on the screen, and once it has answered two
// pings sent after a key, it has handled the key.
// Run by ctest under mit_fenstermanager.sh (KVL_TESTFENSTERMANAGER names
// the display it prepared); the program's path is built in.

#include "tests/sim/wait.h"
#include "x_sicht.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int Frist = 60000;
// A start on a busy machine (the program is built with the sanitizers).
constexpr int StartFrist = 180000;

bool xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    return p.waitForFinished(Frist) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

using kvl::forms_test::XSicht;

class KvlConvStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("KVL_TESTFENSTERMANAGER"))
            GTEST_SKIP() << "types through the X server: only on the display mit_fenstermanager.sh prepares";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(x.da()) << "no X server";
        // An X server without a window manager resets as its last client
        // leaves: one connection stays open from the first test to the end.
        static xcb_connection_t* bleibt = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(bleibt));
    }
    void TearDown() override
    {
        if (conv.state() != QProcess::NotRunning) {
            conv.kill();
            conv.waitForFinished(Frist);
        }
    }

    // Kvl_Conv started, once its window is on the screen and it has handled
    // the events up to then.
    xcb_window_t starten()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        conv.setProcessEnvironment(env);
        conv.setWorkingDirectory(dir.path());
        conv.setProcessChannelMode(QProcess::MergedChannels);
        conv.start(QStringLiteral(KVL_CONV_PROGRAMM), QStringList());
        if (!conv.waitForStarted(Frist))
            return XCB_NONE;
        pid = uint32_t(conv.processId());
        xcb_window_t fenster = XCB_NONE;
        sim::waitUntil(
            [&] {
                const auto s = x.sichtbar(pid);
                fenster = s.empty() ? xcb_window_t(XCB_NONE) : s.front();
                return fenster != XCB_NONE || conv.state() == QProcess::NotRunning;
            },
            StartFrist);
        return fenster && x.gehandelt(fenster) ? fenster : xcb_window_t(XCB_NONE);
    }

    // Waits until the program has so many windows on the screen (or has ended).
    bool fenster(size_t anzahl)
    {
        return sim::waitUntil(
                   [&] { return x.sichtbar(pid).size() == anzahl || conv.state() == QProcess::NotRunning; }, Frist)
            && conv.state() == QProcess::Running;
    }

    // The key typed; true once the program has handled it (false when it ended).
    bool tippen(const QString& taste, xcb_window_t haupt)
    {
        if (!xdotool({QStringLiteral("key"), taste}))
            return false;
        return x.gehandelt(haupt, [&] { return conv.state() != QProcess::Running; });
    }

    std::string ausgabe() { return QString::fromLocal8Bit(conv.readAll()).toStdString(); }

    // START gets the keys: it stands at 5100, 3840 twips (1800 x 540) under
    // the menu bar; a press there gives it the keys, and the pointer leaves
    // it before the button goes up, so nothing is pressed.
    void startMitDenTasten(xcb_window_t haupt)
    {
        const QString id = QString::number(haupt);
        xdotool({QStringLiteral("windowfocus"), id});
        QProcess geometrie;
        geometrie.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), id});
        ASSERT_TRUE(geometrie.waitForFinished(Frist));
        const QString groesse = QString::fromUtf8(geometrie.readAllStandardOutput()).trimmed();
        const int h = groesse.section(u'x', -1).trimmed().toInt();
        ASSERT_GT(h, 356) << groesse.toStdString();
        const QString y = QString::number(h - 356 + 274);
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("400"), y});
        xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("400"),
                 QString::number(h - 356 + 474)});
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        ASSERT_TRUE(x.gehandelt(haupt));
        ASSERT_EQ(x.fokusFenster(), haupt) << "Kvl_Conv has the keys";
    }

    // The next dialog of the program once `vorher` has left the screen (the
    // program may give the next one the same X window): on the screen, with
    // the keys, its events handled.
    xcb_window_t naechsterDialog(xcb_window_t haupt, xcb_window_t vorher)
    {
        const auto da = [&](xcb_window_t w) {
            const std::vector<xcb_window_t> s = x.sichtbar(pid);
            return std::find(s.begin(), s.end(), w) != s.end();
        };
        if (vorher != XCB_NONE
            && !sim::waitUntil([&] { return !da(vorher) || conv.state() != QProcess::Running; }, Frist))
            return XCB_NONE;
        xcb_window_t dialog = XCB_NONE;
        sim::waitUntil(
            [&] {
                dialog = XCB_NONE;
                for (const xcb_window_t w : x.sichtbar(pid))
                    if (w != haupt)
                        dialog = w;
                return (dialog != XCB_NONE && x.fokusFenster() == dialog) || conv.state() != QProcess::Running;
            },
            Frist);
        return dialog != XCB_NONE && x.gehandelt(dialog) ? dialog : xcb_window_t(XCB_NONE);
    }

    // A name typed into the file dialog's name field over its preset, then
    // Return.
    bool nameEingeben(const QString& name)
    {
        return xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")})
            && xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), name})
            && xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    }

    QTemporaryDir dir;
    XSicht x;
    QProcess conv;
    uint32_t pid = 0;
};

TEST_F(KvlConvStart, AReturnOrSpaceAfterStartsDialogWasCancelledPressesNeustartAndThenStartNeverAbbruch)
{
    for (const char* name : {"Return", "space"}) {
        SCOPED_TRACE(name);
        const QString taste = QString::fromLatin1(name);
        const xcb_window_t haupt = starten();
        ASSERT_NE(haupt, XCB_NONE) << ausgabe();
        startMitDenTasten(haupt);
        ASSERT_FALSE(HasFatalFailure());

        // START: its first file dialog.
        ASSERT_TRUE(tippen(taste, haupt)) << ausgabe();
        ASSERT_TRUE(fenster(2)) << "START opened no file dialog " << ausgabe();
        const auto s = x.sichtbar(pid);
        const xcb_window_t dialog = s.front() == haupt ? s.back() : s.front();
        ASSERT_TRUE(x.gehandelt(dialog));
        ASSERT_TRUE(sim::waitUntil([&] { return x.fokusFenster() == dialog; }, Frist)) << "the dialog has the keys";
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        ASSERT_TRUE(fenster(1)) << "the file dialog stays " << ausgabe();
        ASSERT_TRUE(x.gehandelt(haupt));
        ASSERT_TRUE(sim::waitUntil([&] { return x.fokusFenster() == haupt; }, Frist)) << "Kvl_Conv has the keys";

        // "Neustart", then START again.
        EXPECT_TRUE(tippen(taste, haupt)) << "Kvl_Conv ended: the key pressed Abbruch " << ausgabe();
        if (conv.state() != QProcess::Running)
            continue; // the next key's row still runs
        EXPECT_EQ(x.sichtbar(pid).size(), 1u) << "Neustart opens nothing";
        EXPECT_TRUE(tippen(taste, haupt)) << "Kvl_Conv ended: the key pressed Abbruch " << ausgabe();
        EXPECT_TRUE(fenster(2)) << "START has not the keys: no file dialog " << ausgabe();
        conv.kill();
        conv.waitForFinished(Frist);
    }
}

// The old files beside the program, a conversion by keyboard alone: START
// by Return, the two file dialogs answered by their names, the layout's
// box by Return, the new file named in the save dialog. Then "UMSETZUNG
// ERFOLGREICH !" stands, START is disabled, and ENDE has the keys: Return
// ends the program.
TEST_F(KvlConvStart, AfterAConversionByKeyboardReturnPressesEnde)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVL_SOURCE_DIR "/tests/kvlconv/fixtures/KVLWIN.ini"),
                            dir.filePath(QStringLiteral("KVLWIN.ini"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVL_SOURCE_DIR "/tests/kvlconv/fixtures/anlage.sgb"),
                            dir.filePath(QStringLiteral("ANLAGE.SGB"))));
    const xcb_window_t haupt = starten();
    ASSERT_NE(haupt, XCB_NONE) << ausgabe();
    startMitDenTasten(haupt);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    xcb_window_t dialog = naechsterDialog(haupt, XCB_NONE);
    ASSERT_NE(dialog, XCB_NONE) << "START opened no file dialog with the keys " << ausgabe();
    ASSERT_TRUE(nameEingeben(QStringLiteral("KVLWIN.ini")));
    dialog = naechsterDialog(haupt, dialog);
    ASSERT_NE(dialog, XCB_NONE) << "no file dialog for the layout " << ausgabe();
    ASSERT_TRUE(nameEingeben(QStringLiteral("ANLAGE.SGB")));
    dialog = naechsterDialog(haupt, dialog);
    ASSERT_NE(dialog, XCB_NONE) << "the layout's box did not come " << ausgabe();
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    dialog = naechsterDialog(haupt, dialog);
    ASSERT_NE(dialog, XCB_NONE) << "no save dialog " << ausgabe();
    ASSERT_TRUE(nameEingeben(QStringLiteral("neu.kvl")));
    ASSERT_TRUE(fenster(1)) << "the save dialog stays " << ausgabe();
    ASSERT_TRUE(sim::waitUntil([&] { return x.fokusFenster() == haupt; }, Frist)) << "Kvl_Conv has the keys";
    ASSERT_TRUE(sim::waitUntil([&] { return QFile::exists(dir.filePath(QStringLiteral("neu.kvl"))); }, Frist))
        << "no new file written " << ausgabe();
    ASSERT_TRUE(x.gehandelt(haupt));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    EXPECT_TRUE(conv.waitForFinished(Frist)) << "the Return after the conversion did not end Kvl_Conv";
}

} // namespace
