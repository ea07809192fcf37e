// The built programs, each started as a user starts it, on the wrapper's
// virtual X server with the server's own key repeat on (660 ms, 25 a
// second): a key held down for a second through the X server (xdotool's
// keydown and keyup, as a user's finger) presses a button or answers a
// dialog once. The X server repeats a held key as a release and a press; a
// program reads many of those pairs unmarked as repeats. What the program
// did is read from the X server: the windows of its process mapped, as its
// own events report them; once the program has answered two pings sent
// after the key's release, it has handled every key before them.
// Without a window manager each program takes the keys at its start, also
// beside KVL2001.
// Run by ctest under mit_fenstermanager.sh (KVL_TESTFENSTERMANAGER names
// the display it prepared); the programs' paths are built in.

#include "tasten_wiederholung.h"
#include "x_sicht.h"
#include "tests/sim/wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int Frist = 60000;
// A program's start on a busy machine (the programs are built with the
// sanitizers).
constexpr int StartFrist = 180000;

// What the programs' main windows' titles hold.
const QString kvl2001Titel = QStringLiteral("K A R V I N D O L");
const QString kvlEditTitel = QStringLiteral("E D I T O R");
const QString kvlConvTitel = QStringLiteral("K V L W I N");

QString xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(Frist) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("?");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

using kvl::forms_test::XSicht;

class GehalteneTasten : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("KVL_TESTFENSTERMANAGER"))
            GTEST_SKIP() << "types through the X server: only on the display mit_fenstermanager.sh prepares";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(x.da()) << "no X server";
        // An X server without a window manager resets as its last client
        // leaves, and refuses connections meanwhile: one connection stays
        // open from the first test to the end.
        static xcb_connection_t* bleibt = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(bleibt));
        ASSERT_TRUE(kvl::forms_test::tastenWiederholungEin()) << "the X server's key repeat";
        ohneFenstermanager = qEnvironmentVariable("KVL_FENSTERMANAGER") == QLatin1String("none");
    }
    void TearDown() override
    {
        for (auto& p : programme)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(Frist);
            }
    }

    struct Gestartet {
        QProcess* prozess = nullptr;
        uint32_t pid = 0;
        xcb_window_t fenster = XCB_NONE;
    };

    // The program started, once its window whose title holds the text is on
    // the screen and it has handled the events up to then.
    Gestartet starten(const QString& programm, const QString& titel)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        // No print server: the program sees none of the machine's queues.
        env.insert(QStringLiteral("CUPS_SERVER"), dir.filePath(QStringLiteral("cups.sock")));
        env.remove(QStringLiteral("PRINTER"));
        env.remove(QStringLiteral("LPDEST"));
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(dir.path());
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(programm, QStringList());
        Gestartet g;
        g.prozess = p.get();
        programme.push_back(std::move(p));
        if (!g.prozess->waitForStarted(Frist))
            return g;
        g.pid = uint32_t(g.prozess->processId());
        sim::waitUntil(
            [&] {
                for (xcb_window_t w : x.sichtbar(g.pid))
                    if (x.titel(w).contains(titel)) {
                        g.fenster = w;
                        return true;
                    }
                return g.prozess->state() == QProcess::NotRunning;
            },
            StartFrist);
        EXPECT_NE(g.fenster, XCB_NONE) << "pid " << g.pid << ", windows mapped:" << x.liste();
        if (g.fenster && !x.gehandelt(g.fenster)) {
            ADD_FAILURE() << "the program answers no ping";
            g.fenster = XCB_NONE;
        }
        return g;
    }

    // The window of the program whose title holds the text, once it is on the
    // screen and the program has handled what came before.
    xcb_window_t fensterMit(const Gestartet& g, const QString& text)
    {
        xcb_window_t gefunden = XCB_NONE;
        sim::waitUntil(
            [&] {
                for (xcb_window_t w : x.sichtbar(g.pid))
                    if (x.titel(w).contains(text))
                        gefunden = w;
                return gefunden != XCB_NONE || g.prozess->state() == QProcess::NotRunning;
            },
            Frist);
        if (gefunden && !x.gehandelt(gefunden))
            return XCB_NONE;
        return gefunden;
    }

    // The key held down for a second, as a user's finger holds it: the X
    // server repeats it meanwhile. The titles of the windows the program
    // opened while the key was down, once it has handled every repeat, and
    // of all it opened, once it has handled the release too.
    struct Gehalten {
        QStringList waehrend;
        QStringList alle;
    };
    Gehalten halten(const Gestartet& g, const QString& taste)
    {
        const size_t vorher = x.abbildungen(g.pid).size();
        Gehalten h;
        xdotool({QStringLiteral("keydown"), taste});
        sim::runEventsFor(1000);
        EXPECT_TRUE(g.prozess->state() != QProcess::Running || x.gehandelt(g.fenster))
            << "the program answers no ping";
        h.waehrend = neueTitel(g, vorher);
        xdotool({QStringLiteral("keyup"), taste});
        // The key's window may come once a dialog it closed has left (the
        // leave waits for the window manager): the first is waited for, and
        // what came with it is read once the program has handled it.
        sim::waitUntil([&] { return !neueTitel(g, vorher).isEmpty() || g.prozess->state() != QProcess::Running; },
                       Frist);
        EXPECT_TRUE(g.prozess->state() != QProcess::Running || x.gehandelt(g.fenster))
            << "the program answers no ping";
        h.alle = neueTitel(g, vorher);
        return h;
    }

    // A press on the window's point that gives the control there the keys
    // and presses nothing: the pointer leaves it before the button goes up.
    void fokusAuf(xcb_window_t fenster, int px, int py)
    {
        const QString id = QString::number(fenster);
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QString::number(px),
                 QString::number(py)});
        xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QString::number(px),
                 QString::number(py + 200)});
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    }

    // The windows of the program mapped since the given count, by title.
    QStringList neueTitel(const Gestartet& g, size_t seit)
    {
        QStringList t;
        const auto a = x.abbildungen(g.pid);
        for (size_t i = seit; i < a.size(); ++i)
            t << a[i].titel;
        return t;
    }

    QTemporaryDir dir;
    XSicht x;
    bool ohneFenstermanager = false;
    std::vector<std::unique_ptr<QProcess>> programme;
};

std::string ausgabe(QProcess* p)
{
    return p ? QString::fromLocal8Bit(p->readAll()).toStdString() : std::string();
}

// Return presses at the press, Space at the release; while the key is down
// its repeats open nothing more.
struct Taste {
    QString name;
    int offenBeimHalten;
};
const Taste tasten[] = {{QStringLiteral("Return"), 1}, {QStringLiteral("space"), 0}};

std::string titelText(const QStringList& t)
{
    return "[" + t.join(QStringLiteral("] [")).toStdString() + "]";
}

// Kvl_Conv's START focused, Return or Space held: one file dialog, which
// stays open, and the program runs on.
TEST_F(GehalteneTasten, KvlConvsStartHeldOpensOneFileDialogAndTheProgramStays)
{
    for (const Taste& t : tasten) {
        SCOPED_TRACE(t.name.toStdString());
        const Gestartet conv = starten(QStringLiteral(KVL_CONV_PROGRAMM), kvlConvTitel);
        ASSERT_NE(conv.fenster, XCB_NONE) << ausgabe(conv.prozess);
        xdotool({QStringLiteral("windowfocus"), QString::number(conv.fenster)});
        // START stands at 5100, 3840 twips (1800 x 540) under the menu bar.
        const QString hoehe = xdotool({QStringLiteral("getwindowgeometry"), QString::number(conv.fenster)});
        const int h = hoehe.section(u'x', -1).trimmed().toInt();
        ASSERT_GT(h, 356) << hoehe.toStdString();
        fokusAuf(conv.fenster, 400, h - 356 + 274);
        ASSERT_TRUE(x.gehandelt(conv.fenster));
        const Gehalten g = halten(conv, t.name);
        EXPECT_EQ(conv.prozess->state(), QProcess::Running) << ausgabe(conv.prozess);
        EXPECT_EQ(g.waehrend.size(), t.offenBeimHalten) << "opened while held: " << titelText(g.waehrend);
        EXPECT_EQ(g.alle.size(), 1) << "opened: " << titelText(g.alle);
        EXPECT_EQ(x.sichtbar(conv.pid).size(), 2u) << "the main window and the file dialog stay";
        conv.prozess->kill();
        conv.prozess->waitForFinished(Frist);
    }
}

// KVL2001's end dialog (Ctrl+E), "Datei-Sicherung und Ende" focused, Return
// or Space held: one save dialog, and the program runs on.
TEST_F(GehalteneTasten, KVL2001sSaveAndEndHeldOpensOneSaveDialog)
{
    for (const Taste& t : tasten) {
        SCOPED_TRACE(t.name.toStdString());
        const Gestartet kvl = starten(QStringLiteral(KVL2001_PROGRAMM), kvl2001Titel);
        ASSERT_NE(kvl.fenster, XCB_NONE) << ausgabe(kvl.prozess);
        xcb_window_t ende = XCB_NONE;
        xdotool({QStringLiteral("windowfocus"), QString::number(kvl.fenster)});
        ASSERT_TRUE(x.gehandelt(kvl.fenster));
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+e")});
        ende = fensterMit(kvl, QStringLiteral("Beendigung"));
        ASSERT_NE(ende, XCB_NONE) << "no end dialog:" << x.liste();
        // "Datei-Sicherung und Ende" stands at 960, 2040 twips (3480 x 420).
        fokusAuf(ende, 180, 150);
        ASSERT_TRUE(x.gehandelt(kvl.fenster));
        const Gehalten g = halten(kvl, t.name);
        EXPECT_EQ(kvl.prozess->state(), QProcess::Running) << ausgabe(kvl.prozess);
        EXPECT_EQ(g.waehrend.size(), t.offenBeimHalten) << "opened while held: " << titelText(g.waehrend);
        EXPECT_EQ(g.alle.size(), 1) << "opened: " << titelText(g.alle);
        kvl.prozess->kill();
        kvl.prozess->waitForFinished(Frist);
    }
}

// KVL2001's loco editor (Datei, Erstellen/Verändern Loks, by keys), "Laden
// Lokbild" focused, Return or Space held: one file dialog, and the program
// runs on.
TEST_F(GehalteneTasten, KVL2001sLocoPictureLoadHeldOpensOneFileDialog)
{
    for (const Taste& t : tasten) {
        SCOPED_TRACE(t.name.toStdString());
        const Gestartet kvl = starten(QStringLiteral(KVL2001_PROGRAMM), kvl2001Titel);
        ASSERT_NE(kvl.fenster, XCB_NONE) << ausgabe(kvl.prozess);
        xdotool({QStringLiteral("windowfocus"), QString::number(kvl.fenster)});
        ASSERT_TRUE(x.gehandelt(kvl.fenster));
        for (const char* k : {"alt", "Down", "Down", "Down", "Return"}) {
            xdotool({QStringLiteral("key"), QString::fromLatin1(k)});
            ASSERT_TRUE(x.gehandelt(kvl.fenster));
        }
        const xcb_window_t lok = fensterMit(kvl, QStringLiteral("Lokdaten"));
        ASSERT_NE(lok, XCB_NONE) << "no loco editor:" << x.liste();
        // "Laden Lokbild" stands at 4920, 4920 twips (1800 x 375).
        fokusAuf(lok, 388, 340);
        ASSERT_TRUE(x.gehandelt(kvl.fenster));
        const Gehalten g = halten(kvl, t.name);
        EXPECT_EQ(kvl.prozess->state(), QProcess::Running) << ausgabe(kvl.prozess);
        EXPECT_EQ(g.waehrend.size(), t.offenBeimHalten) << "opened while held: " << titelText(g.waehrend);
        EXPECT_EQ(g.alle.size(), 1) << "opened: " << titelText(g.alle);
        kvl.prozess->kill();
        kvl.prozess->waitForFinished(Frist);
    }
}

// KVLEdit's search window opened by keys (Bearbeiten, Suchen), a text the
// schedule does not hold typed by a letter held a second (many letters: the
// X server did repeat), "(Weiter)Suchen" focused (Tab), Return held: one
// "not found" box, and the program runs on.
TEST_F(GehalteneTasten, KVLEditsSearchHeldOpensOneBox)
{
    const Gestartet ed = starten(QStringLiteral(KVLEDIT_PROGRAMM), kvlEditTitel);
    ASSERT_NE(ed.fenster, XCB_NONE) << ausgabe(ed.prozess);
    xdotool({QStringLiteral("windowfocus"), QString::number(ed.fenster)});
    ASSERT_TRUE(x.gehandelt(ed.fenster));
    size_t vorher = x.abbildungen(ed.pid).size();
    for (const char* t : {"alt", "Right", "Down", "Return"}) {
        xdotool({QStringLiteral("key"), QString::fromLatin1(t)});
        ASSERT_TRUE(x.gehandelt(ed.fenster));
    }
    ASSERT_TRUE(sim::waitUntil([&] { return x.abbildungen(ed.pid).size() > vorher; }, Frist)) << "no search window";
    const xcb_window_t suche = x.abbildungen(ed.pid).back().fenster;
    ASSERT_TRUE(x.gehandelt(suche));
    // A letter held a second: the X server repeats it, and each repeat types
    // it again (else no row here holds a key that repeats).
    xdotool({QStringLiteral("keydown"), QStringLiteral("q")});
    sim::runEventsFor(1000);
    xdotool({QStringLiteral("keyup"), QStringLiteral("q")});
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    ASSERT_TRUE(x.gehandelt(suche));
    const QString getippt = x.zwischenablage();
    EXPECT_GE(getippt.size(), 5) << "\"Suchen nach:\" holds \"" << getippt.toStdString() << "\"";
    EXPECT_EQ(getippt, QString(getippt.size(), u'q'));
    xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
    ASSERT_TRUE(x.gehandelt(suche));
    const Gehalten g = halten(ed, QStringLiteral("Return"));
    EXPECT_EQ(ed.prozess->state(), QProcess::Running) << ausgabe(ed.prozess);
    EXPECT_EQ(g.alle.size(), 1) << "opened: " << titelText(g.alle);
}

// Without a window manager, KVLEdit and Kvl_Conv started while KVL2001 has
// the keys take them: once the new program has handled its start, the X
// focus, where the keys typed go, is in its window.
TEST_F(GehalteneTasten, WithoutAWindowManagerAProgramStartedBesideKVL2001TakesTheKeys)
{
    if (!ohneFenstermanager)
        GTEST_SKIP() << "a window manager gives the keys";
    struct Fall {
        const char* name;
        QString programm;
        QString titel;
    };
    const Fall faelle[] = {
        {"KVLEdit", QStringLiteral(KVLEDIT_PROGRAMM), kvlEditTitel},
        {"Kvl_Conv", QStringLiteral(KVL_CONV_PROGRAMM), kvlConvTitel},
    };
    const Gestartet kvl = starten(QStringLiteral(KVL2001_PROGRAMM), kvl2001Titel);
    ASSERT_NE(kvl.fenster, XCB_NONE) << ausgabe(kvl.prozess);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The user clicks into KVL2001: it has the keys.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(kvl.fenster),
                 QStringLiteral("600"), QStringLiteral("500")});
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        ASSERT_TRUE(x.gehandelt(kvl.fenster));
        ASSERT_EQ(x.pidVon(x.oben(x.fokus())), kvl.pid) << "KVL2001 has the keys";
        const Gestartet neu = starten(f.programm, f.titel);
        ASSERT_NE(neu.fenster, XCB_NONE) << ausgabe(neu.prozess);
        EXPECT_TRUE(sim::waitUntil([&] { return x.pidVon(x.oben(x.fokus())) == neu.pid; }, 5000))
            << "the X focus is in " << x.titel(x.oben(x.fokus())).toStdString();
        neu.prozess->kill();
        neu.prozess->waitForFinished(Frist);
    }
}

} // namespace
