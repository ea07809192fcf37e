#pragma once
// The engine with its serial handler on port 7, the slave end of a pty pair:
// line events are raised with reportLineEvent, CTS moves with a CTS source
// the test holds, bytes arrive from the master end.

#include "engine_fixture.h"

#include "kvl2001/link/link_data.h"
#include "platform/serial_codes.h"
#include "platform/serial_ports.h"
#include "tests/sim/pty_pair.h"
#include "tests/sim/wait.h"

namespace kvl::engine_test {

class SerialTest : public EngineTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.isOpen()) << pty.error().toStdString();
        EngineTest::SetUp();
        vb::mapSerialPort(7, pty.slavePath());
        Glob& g = G();
        g.ComPortNr = 7;
        g.ComName = QStringLiteral("COM7");
        vb::SerialControl& com = frmKVL().trfCom;
        com.setCommPort(7);
        com.setSettings(QStringLiteral("2400,n,8,2"));
        com.setCtsSource([this] { return cts; });
        com.setPortOpen(true);
        sim::runEventsFor(30);
    }
    void TearDown() override
    {
        try {
            frmKVL().trfCom.setPortOpen(false);
        } catch (...) {
        }
        vb::clearSerialPortMap();
        EngineTest::TearDown();
    }

    // Bytes arrive and wait in the receive buffer (no receive event while
    // the threshold is 0).
    void bytesWarten(const QByteArray& bytes)
    {
        vb::SerialControl& com = frmKVL().trfCom;
        const int vorher = com.inBufferCount();
        ASSERT_TRUE(pty.write(bytes));
        ASSERT_TRUE(sim::waitUntil([&] { return com.inBufferCount() >= vorher + bytes.size(); }));
    }
    // Raises a line event and lets the handler run.
    static void ereignis(int code)
    {
        frmKVL().trfCom.reportLineEvent(code);
        sim::runEventsFor(30);
    }
    // CTS moves; the control sees the change within its poll.
    void ctsSetzen(bool an)
    {
        cts = an;
        // Several polls' worth: a loaded machine fires the 50 ms poll late.
        sim::runEventsFor(250);
    }

    sim::PtyPair pty;
    bool cts = true;
};

// The same on the PC clock, for the cycle on a real QTimer.
class PcUhrSerialTest : public SerialTest {
protected:
    void SetUp() override
    {
        SerialTest::SetUp();
        vorher = vb::installClock(&pcUhr);
    }
    void TearDown() override
    {
        vb::installClock(vorher);
        SerialTest::TearDown();
    }
    vb::SystemClock pcUhr;
    vb::Clock* vorher = nullptr;
};

} // namespace kvl::engine_test
