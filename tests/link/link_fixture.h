#pragma once
// A started program for the link tests: fresh globals, windows, texts and
// link state, the services and the link connected, Initialize run, German
// texts, a scripted UI and the serial control's port 7 on the slave end of a
// pty pair. A test starts the simulator of its family with station(); the
// serial control's receive event runs the dispatcher, as the engine's
// handler will.

#include "support/fixed_environment.h"
#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/connect_link.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_table.h"
#include "platform/scripted_ui_port.h"
#include "platform/serial_codes.h"
#include "platform/serial_ports.h"
#include "platform/vb_clock.h"
#include "tests/sim/pty_pair.h"
#include "tests/sim/station_sim.h"
#include "tests/sim/wait.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <thread>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kvl::testing {

inline constexpr int linkPort = 7;

inline void resetLinkAll()
{
    vb::files().abandonAll();
    resetGlobals();
    resetForms();
    Texte_Zuruecksetzen();
    resetCoreHooks();
    resetDiensteHooks();
    resetDiensteDaten();
    resetDrawingHooks();
    resetLinkHooks();
    resetLinkDaten();
    setStartEnvironment(fixedEnvironment());
}

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.isOpen()) << pty.error().toStdString();
        ASSERT_TRUE(dataHome.isValid());
        oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        resetLinkAll();
        connectServices();
        connectLink();
        int16_t mode = 0;
        Initialize(mode);
        Texte_Deutsch();
        vb::mapSerialPort(linkPort, pty.slavePath());
        auto& g = G();
        g.ComPortNr = linkPort;
        g.ComName = QStringLiteral("COM7");
        vb::SerialControl& com = frmKVL().trfCom;
        com.setCommPort(linkPort);
        com.setOnComm([&com] {
            L().Com_Ereignis = static_cast<int16_t>(com.commEvent());
            if (com.commEvent() == vb::comEvReceive)
                Interf_Input();
        });
        frmKVL().trmTimer1.setInterval(100);
        port.clearRecord();
    }
    void TearDown() override
    {
        sim.reset();
        try {
            frmKVL().trfCom.setPortOpen(false);
        } catch (...) {
        }
        resetLinkAll();
        vb::clearSerialPortMap();
        if (oldDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldDataHome);
        EXPECT_EQ(port.unmet(), QString());
        EXPECT_TRUE(port.failures().isEmpty()) << port.failures().join(u'\n').toStdString();
    }

    // Station type and syntax, the simulator of the family and an open port.
    sim::StationSim& station(int digSys, int16_t ibSyntax = 0, bool open = true)
    {
        auto& g = G();
        g.DigSysNr = static_cast<int16_t>(digSys);
        g.IB_Syntax = ibSyntax;
        sim::StationFamily f = sim::StationFamily::M6050;
        if (digSys == 3 || (digSys >= 7 && digSys <= 10))
            f = sim::StationFamily::XpressNet;
        else if (digSys == 11)
            f = sim::StationFamily::Dimax;
        else if (digSys >= 4 && digSys <= 6 && ibSyntax == -1)
            f = sim::StationFamily::P50X;
        sim = std::make_unique<sim::StationSim>(pty, f);
        if (open) {
            vb::SerialControl& com = frmKVL().trfCom;
            if (f == sim::StationFamily::P50X)
                g.BaudZahl = QStringLiteral("19200");
            else if (f != sim::StationFamily::M6050)
                g.BaudZahl = QStringLiteral("9600");
            com.setSettings(g.BaudZahl + (digSys == 1 || digSys == 2 || digSys == 4 || digSys == 5
                                              ? QStringLiteral(",n,8,2")
                                              : QStringLiteral(",n,8,1")));
            com.setPortOpen(true);
        }
        return *sim;
    }

    // Waits until the simulator has received n frames.
    bool framesArrive(size_t n, int timeoutMs = 3000)
    {
        return sim::waitUntil([&] { return sim->frames().size() >= n; }, timeoutMs);
    }

    QTemporaryDir dataHome;
    QByteArray oldDataHome;
    vb::ScriptedUiPort port;
    vb::ScopedUi usePort{port};
    sim::PtyPair pty;
    std::unique_ptr<sim::StationSim> sim;
};

// Timed tests run on a manual clock shortly after midnight, where the Single
// timer the link counts with has steps far below a millisecond; a minimum
// gap allows for the rounding of the waits.
inline QDateTime kurzNachMitternacht() { return QDateTime(QDate(2004, 12, 25), QTime(0, 10)); }
inline constexpr double gapSlackMs = 1.0;

// Send times of the frames on a manual clock: every time the link sleeps,
// the frames the simulator has received by then went out before the sleep,
// at the clock's reading when the sleep began. The recorder waits (really)
// until the simulator holds every byte the port has handed over, so the
// times are the link's own and exact, whatever the machine's load.
class Sendezeiten {
public:
    Sendezeiten(vb::ManualClock& uhr, sim::StationSim& station)
        : uhr_(uhr), sim_(station), vorher_(gesendet() - station.receivedTotal())
    {
        uhr_.onSleep([this](double sekunden) { stempeln(jetztMs() - sekunden * 1000.0); });
    }
    ~Sendezeiten() { uhr_.onSleep({}); }
    // Stamps what came after the last sleep with the clock's reading now.
    void abschliessen() { stempeln(jetztMs()); }
    // Milliseconds between the sending of frames a and b.
    double gapMs(size_t a, size_t b)
    {
        abschliessen();
        return zeiten_.at(b) - zeiten_.at(a);
    }
    size_t anzahl() const { return zeiten_.size(); }

private:
    double jetztMs() const { return static_cast<double>(uhr_.now().toMSecsSinceEpoch()); }
    // What the port has passed on to the device so far.
    static qint64 gesendet()
    {
        const vb::SerialControl& com = frmKVL().trfCom;
        return com.bytesHandedOver() - com.outBufferCount();
    }
    // No events run here: the link is in the middle of a sleep. After every
    // byte has arrived, a few quiet milliseconds of real time let the
    // simulator answer, as a station would during the sleep.
    void stempeln(double ms)
    {
        const qint64 ziel = gesendet() - vorher_;
        for (int i = 0; i < 5000 && sim_.receivedTotal() < ziel; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (int i = 0; i < 2000 && sim_.answersPending(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        int gleich = 0;
        qint64 vorher = -1;
        for (int i = 0; i < 200 && gleich < 2; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const qint64 n = sim_.receivedTotal();
            gleich = n == vorher ? gleich + 1 : 0;
            vorher = n;
        }
        while (zeiten_.size() < sim_.frames().size())
            zeiten_.push_back(ms);
    }
    vb::ManualClock& uhr_;
    sim::StationSim& sim_;
    qint64 vorher_;  // bytes the port handed over before this simulator took any
    std::vector<double> zeiten_;
};

inline std::vector<QString> hexList(std::initializer_list<const char*> frames)
{
    std::vector<QString> v;
    for (const char* f : frames)
        v.push_back(QString::fromLatin1(f));
    return v;
}

} // namespace kvl::testing
