// The whole road through the real views, offscreen: a layout opened from
// the menu in start mode "G" on an XpressNet station simulated on a
// pseudo-terminal, the cycle on a real timer, the run menu's first start
// and stop, and F2 back to the editor.

#include "mainwindow_fixture.h"

#include "kvl2001/files/layout_file.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/mainwindow/frm_kvl_view.h"
#include "kvl2001/services/service_hooks.h"
#include "platform/file_table.h"
#include "platform/serial_ports.h"
#include "platform/vb_settings.h"
#include "tests/sim/pty_pair.h"
#include "tests/sim/station_sim.h"
#include "tests/sim/wait.h"

#include <QAction>
#include <QTemporaryDir>

#include <chrono>

namespace kvl::test {

class RunEndToEnd : public MainWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.isOpen()) << pty.error().toStdString();
        MainWindowTest::SetUp();
        vb::setSettingsFolder(dir.path());
        vb::mapSerialPort(7, pty.slavePath());
        view = std::make_unique<FrmKVLView>(frmKVL(), frmAbl());
        starten();
        // A layout for an LI101F on COM7 with one contact and one turnout.
        auto& g = G();
        g.DigSysNr = 9;
        g.ComPortNr = 7;
        g.BaudZahl = QStringLiteral("9600");
        g.Kont_Tab(1).Art = 3;
        g.Kont_Tab(1).X = 80;
        g.Kont_Tab(1).Y = 80;
        g.Kont_Tab(1).I_St = 3;
        g.Kont_Tab(1).Stat = 2;
        g.Kont_Tab(1).KontArt = 1;
        datei = dir.filePath(QStringLiteral("Lenz.kvl"));
        vb::files().open(datei, vb::OpenMode::Output, 1);
        Anlage_Schreiben();
        vb::files().close(1);
        g.Kont_Tab(1) = Kont_Satz{};
        g.DigSysNr = 1;
        g.ComPortNr = 0;
        station = std::make_unique<sim::StationSim>(pty, sim::StationFamily::XpressNet);
        station->setXpressNetVersion(3);
    }
    void TearDown() override
    {
        station.reset();
        try {
            frmKVL().trfCom.setPortOpen(false);
        } catch (...) {
        }
        view.reset();
        vb::files().abandonAll();
        vb::clearSerialPortMap();
        vb::setSettingsFolder(QString());
        EXPECT_EQ(port.unmet(), QString());
        MainWindowTest::TearDown();
    }

    void menue(const char* name)
    {
        auto* a = view->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }

    QTemporaryDir dir;
    QString datei;
    sim::PtyPair pty;
    std::unique_ptr<sim::StationSim> station;
    std::unique_ptr<FrmKVLView> view;
    vb::ScriptedUiPort port;
    vb::ScopedUi usePort{port};
};

TEST_F(RunEndToEnd, OpenInInitialStateFirstStartStopAndBackToTheEditor)
{
    FrmKVL& f = frmKVL();
    port.answerFileOpen(datei);
    port.answerModal(QStringLiteral("frmLaDat"), [] {
        frmLaDat().sevoptStart[1].click();
        frmLaDat().sevOK.click();
    });
    menue("EinlMen_0");
    EXPECT_EQ(G().DigSysNr, 9);
    EXPECT_EQ(G().Ablauf_Aktiv, -1);
    EXPECT_EQ(G().Kont_Tab(1).Stat, 3);
    EXPECT_TRUE(f.picTools[4].visible());
    EXPECT_TRUE(f.trmTimer1.enabled());
    EXPECT_TRUE(f.trfCom.portOpen());
    EXPECT_TRUE(f.picNotaus.visible());
    EXPECT_FALSE(f.picTools[1].visible());
    sim::runEventsFor(300);
    // The continue after opening starts the station: power on, version and
    // status requests.
    const std::vector<QString> start{QStringLiteral("21 81 A0"), QStringLiteral("21 21 00"),
                                     QStringLiteral("21 24 05")};
    EXPECT_EQ(station->hexFrames(), start);

    station->clear();
    menue("AblMen_0");
    sim::runEventsFor(300);
    // The first start sets the home position: occupied contact 1 falls free
    // at once, and under XpressNet its module is asked for both halves.
    std::vector<QString> ersterStart = start;
    ersterStart.push_back(QStringLiteral("42 00 80 C2"));
    ersterStart.push_back(QStringLiteral("42 00 81 C3"));
    EXPECT_EQ(station->hexFrames(), ersterStart);
    EXPECT_EQ(f.slbAblaufMeldung.caption(), QStringLiteral("Update OK"));
    EXPECT_EQ(f.picNotaus.tag(), QStringLiteral("0"));

    station->clear();
    const auto vorher = std::chrono::steady_clock::now();
    menue("AblMen_2");
    sim::runEventsFor(300);
    ASSERT_EQ(station->hexFrames(), std::vector<QString>{QStringLiteral("21 80 A1")});
    // Power goes off only after the two seconds for pending events.
    const int64_t abUs =
        std::chrono::duration_cast<std::chrono::microseconds>(vorher.time_since_epoch()).count();
    EXPECT_GE(station->frames().front().firstUs - abUs, 2'000'000);
    EXPECT_EQ(f.slbAblaufMeldung.caption(), QStringLiteral("STOP"));
    EXPECT_FALSE(f.picTools[4].enabled());
    EXPECT_FALSE(f.picTools[3].enabled());
    EXPECT_TRUE(f.picTools[4].visible());

    G().Palette_Index = 5;
    menue("DatMen_1");
    EXPECT_EQ(G().Palette_Index, 0);
    EXPECT_TRUE(f.sevKVLBez.caption().endsWith(f.Bef[0].toolTip()));
    EXPECT_TRUE(f.picTools[1].visible());
    EXPECT_TRUE(f.picTools[2].visible());
    EXPECT_FALSE(f.picTools[4].visible());
    EXPECT_EQ(G().Ablauf_Aktiv, 0);
}

TEST_F(RunEndToEnd, CloseBoxEndWithCheckPointStopsEveryDefinedLocoThenClosesThePort)
{
    FrmKVL& f = frmKVL();
    port.answerFileOpen(datei);
    port.answerModal(QStringLiteral("frmLaDat"), [] {
        frmLaDat().sevoptStart[1].click();
        frmLaDat().sevOK.click();
    });
    menue("EinlMen_0");
    ASSERT_TRUE(f.trfCom.portOpen());
    auto& g = G();
    g.Lok_Tab(3).Definiert = -1;
    g.Lok_Tab(3).Fahrtrichtung = 1;
    g.Lok_Tab(3).Licht = -1;
    g.Lok_Tab(3).Fahrstufen = 28;
    g.Lok_Tab(5).Definiert = -1;
    g.Lok_Tab(5).Fahrtrichtung = -1;
    g.Lok_Tab(5).Fahrstufen = 28;
    sim::runEventsFor(300);
    station->clear();

    int geschrieben = 0;
    int enden = 0;
    mainWindowHooks().Checkpoint_Schreiben = [&] { ++geschrieben; };
    diensteHooks().Prozess_Beenden = [&] { ++enden; };
    bool offenBeimSchreiben = false;
    port.answerModal(QStringLiteral("frmEnde"), [&] {
        offenBeimSchreiben = frmKVL().trfCom.portOpen();
        frmEnde().sevEnde[1].click();
    });
    view->close();
    sim::runEventsFor(300);
    // Power off before the dialog; then each defined loco at speed 0 in its
    // own direction (the link asks for the loco's state before driving it).
    const std::vector<QString> erwartet{QStringLiteral("21 80 A1"),       QStringLiteral("E3 00 00 03 E0"),
                                        QStringLiteral("E4 12 00 03 80 75"), QStringLiteral("E3 00 00 05 E6"),
                                        QStringLiteral("E4 12 00 05 00 F3")};
    EXPECT_EQ(station->hexFrames(), erwartet);
    EXPECT_TRUE(offenBeimSchreiben);
    EXPECT_EQ(geschrieben, 1);
    EXPECT_EQ(enden, 1);
    EXPECT_FALSE(f.trfCom.portOpen());
    resetDiensteHooks();
}

} // namespace kvl::test
