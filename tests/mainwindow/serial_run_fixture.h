#pragma once
// The main window on its real views with COM7 mapped to a pseudo-terminal,
// whose other end a simulated station (made by the test) works; recent
// lists and settings in the test's own folder. At the end the port is
// closed and every scripted answer must have been used.

#include "mainwindow_fixture.h"

#include "kvl2001/files/layout_file.h"
#include "kvl2001/mainwindow/frm_kvl_view.h"
#include "platform/file_table.h"
#include "platform/serial_ports.h"
#include "platform/vb_settings.h"
#include "tests/sim/pty_pair.h"
#include "tests/sim/station_sim.h"

#include <QAction>
#include <QTemporaryDir>

#include <memory>

namespace kvl::test {

class SerialRunTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.isOpen()) << pty.error().toStdString();
        MainWindowTest::SetUp();
        vb::setSettingsFolder(dir.path());
        vb::mapSerialPort(7, pty.slavePath());
        view = std::make_unique<FrmKVLView>(frmKVL(), frmAbl());
        starten();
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

    // Contact 1 placed at (80, 80), a feedback contact in the given input
    // state.
    static void einKontakt(int16_t iSt)
    {
        Kont_Satz& k = G().Kont_Tab(1);
        k.Art = 3;
        k.X = 80;
        k.Y = 80;
        k.I_St = iSt;
        k.Stat = 2;
        k.KontArt = 1;
    }
    // Writes the globals as the layout file of that name in the test folder
    // (datei).
    void anlageSchreiben(const QString& name)
    {
        datei = dir.filePath(name);
        vb::files().open(datei, vb::OpenMode::Output, 1);
        Anlage_Schreiben();
        vb::files().close(1);
    }
    // "Lenz.kvl": an LI101F on the given port with contact 1 in the given
    // input state; the globals are back at their defaults afterwards and an
    // XpressNet station (version 3) answers on the pseudo-terminal.
    void lenzAnlageMitStation(int16_t comPort, int16_t iSt)
    {
        auto& g = G();
        g.DigSysNr = 9;
        g.ComPortNr = comPort;
        g.BaudZahl = QStringLiteral("9600");
        einKontakt(iSt);
        anlageSchreiben(QStringLiteral("Lenz.kvl"));
        g.Kont_Tab(1) = Kont_Satz{};
        g.DigSysNr = 1;
        g.ComPortNr = 0;
        station = std::make_unique<sim::StationSim>(pty, sim::StationFamily::XpressNet);
        station->setXpressNetVersion(3);
    }
    // Opens the layout (datei) from the menu in start mode "G" (with the home
    // position): its continue is the change to run mode.
    void oeffnen()
    {
        port.answerFileOpen(datei);
        port.answerModal(QStringLiteral("frmLaDat"), [] {
            frmLaDat().sevoptStart[1].click();
            frmLaDat().sevOK.click();
        });
        menue("EinlMen_0");
    }
    // Triggers a menu item of the real view, which must be enabled.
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

} // namespace kvl::test
