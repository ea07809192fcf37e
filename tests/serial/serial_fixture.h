#pragma once
// A serial control on a pseudo-terminal: port 7 is mapped to the slave end of
// a fresh pty pair, the test works the master end.

#include "platform/serial_control.h"
#include "platform/serial_ports.h"
#include "platform/vb_error.h"
#include "tests/sim/pty_pair.h"
#include "tests/sim/wait.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

namespace serial_test {

inline constexpr int testPort = 7;

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// The number of the run-time error f raises; 0 when it raises none.
inline int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::VbError& e) {
        return e.number();
    }
    return 0;
}

class SerialControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.isOpen()) << pty.error().toStdString();
        vb::mapSerialPort(testPort, pty.slavePath());
        com.setCommPort(testPort);
        com.setSettings("2400,n,8,2");
        com.setOnComm([this] {
            events.push_back(com.commEvent());
            countsAtEvent.push_back(com.inBufferCount());
        });
    }
    void TearDown() override { vb::clearSerialPortMap(); }

    void open()
    {
        com.setPortOpen(true);
        ASSERT_TRUE(com.portOpen());
    }

    int eventCount(int code) const { return int(std::count(events.begin(), events.end(), code)); }

    sim::PtyPair pty;
    vb::SerialControl com;
    std::vector<int> events;         // CommEvent of every OnComm, in order
    std::vector<int> countsAtEvent;  // InBufferCount seen by each OnComm
};

} // namespace serial_test
