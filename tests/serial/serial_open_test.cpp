// Opening and closing the port, and the errors of a port that cannot be used.

#include "tests/serial/serial_fixture.h"

#include <QTemporaryFile>

namespace serial_test {
namespace {

TEST_F(SerialControlTest, ClosedPortRefusesTransferAndReportsNothingWaiting)
{
    EXPECT_FALSE(com.portOpen());
    // Output, input and break need an open port and raise 8018, whereas the counts and the CTS
    // state below answer 0 or false without an error.
    EXPECT_EQ(errorOf([&] { com.output(bytes({0x60})); }), 8018);
    EXPECT_EQ(errorOf([&] { com.input(); }), 8018);
    EXPECT_EQ(errorOf([&] { com.setBreak(true); }), 8018);
    EXPECT_EQ(com.inBufferCount(), 0);
    EXPECT_EQ(com.outBufferCount(), 0);
    EXPECT_FALSE(com.ctsHolding());
    // Clearing the buffers and closing are allowed on a closed port, so a caller can clean up
    // without asking for the state first.
    com.setInBufferCount(0);
    com.setOutBufferCount(0);
    com.setPortOpen(false);
    EXPECT_EQ(pty.readAvailable(), QByteArray());
}

TEST_F(SerialControlTest, ClosingDiscardsReceivedBytes)
{
    open();
    ASSERT_TRUE(pty.write(bytes({1, 2, 3})));
    // The bytes must have reached the control before it closes; otherwise there would be nothing
    // to discard and the test would prove nothing.
    ASSERT_TRUE(sim::waitUntil([&] { return com.inBufferCount() == 3; }));
    com.setPortOpen(false);
    EXPECT_EQ(com.inBufferCount(), 0);
    // The master end stayed open, so the same slave path can be opened again, and bytes from
    // before the close must not turn up.
    open();
    EXPECT_EQ(com.inBufferCount(), 0);
    com.output(bytes({9}));
    EXPECT_EQ(pty.read(1), bytes({9}));
}

TEST_F(SerialControlTest, OpeningFailuresRaiseTheControlsErrors)
{
    // Paths that are no serial device.
    QTemporaryFile plainFile;
    ASSERT_TRUE(plainFile.open());
    // A missing path and a directory both count as no device (68). A plain file can be opened but
    // does not take serial settings, hence 8015.
    const struct {
        QString path;
        int error;
    } cases[] = {
        {"/dev/kvl-no-such-port", 68},
        {"/", 68},
        {plainFile.fileName(), 8015},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The cases use port 8, which leaves the mapping of the test port to the pty intact for
        // the second half.
        vb::mapSerialPort(testPort + 1, c.path);
        com.setCommPort(testPort + 1);
        try {
            com.setPortOpen(true);
            // ADD_FAILURE records the failure and goes on, so the remaining paths are still tried.
            ADD_FAILURE() << "no error";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), c.error);
            EXPECT_EQ(e.description(), vb::errorDescription(c.error));
        }
        // A failed open must leave the control closed, as the next round changes the port number
        // and that raises 8000 on an open port.
        EXPECT_FALSE(com.portOpen());
    }

    // Open already in this control, and in a second one.
    com.setCommPort(testPort);
    open();
    EXPECT_EQ(errorOf([&] { com.setPortOpen(true); }), 8005);
    // The refused second open must not disturb the port that is already open.
    EXPECT_TRUE(com.portOpen());
    // The port is taken for other controls too: a second one gets the same 8005 and stays closed.
    vb::SerialControl other;
    other.setCommPort(testPort);
    EXPECT_EQ(errorOf([&] { other.setPortOpen(true); }), 8005);
    EXPECT_FALSE(other.portOpen());

    // The port number cannot change under an open port.
    EXPECT_EQ(errorOf([&] { com.setCommPort(1); }), 8000);
    // The size of the input buffer is fixed while the port is open, with the same error as the
    // port number.
    EXPECT_EQ(errorOf([&] { com.setInBufferSize(64); }), 8000);
    EXPECT_EQ(com.commPort(), testPort);

    // After closing, the other control gets the port.
    com.setPortOpen(false);
    other.setPortOpen(true);
    EXPECT_TRUE(other.portOpen());
}

TEST_F(SerialControlTest, SettingsChangeWhileOpen)
{
    open();
    com.setSettings("9600,n,8,1");
    EXPECT_EQ(com.settings(), "9600,n,8,1");
    // The text lacks its fourth field. It is refused as a whole, and the settings of the last
    // valid text stay in force.
    EXPECT_EQ(errorOf([&] { com.setSettings("9600,n,8"); }), 380);
    EXPECT_EQ(com.settings(), "9600,n,8,1");
    com.output(bytes({0x55}));
    EXPECT_EQ(pty.read(1), bytes({0x55}));
}

TEST_F(SerialControlTest, DeviceThatGoesAwayMakesOutputRaise68)
{
    open();
    pty.closeMaster();
    int error = 0;
    // The loss need not show on the first output, so sending is repeated until a call raises. The
    // wait's own result is not needed, because error stays 0 if no call raised.
    sim::waitUntil([&] {
        error = errorOf([&] { com.output(bytes({0x60})); });
        return error != 0;
    });
    EXPECT_EQ(error, 68);
    // The error does not close the port; the caller still has to do that.
    EXPECT_TRUE(com.portOpen());
    com.setPortOpen(false);
    EXPECT_FALSE(com.portOpen());
}

TEST_F(SerialControlTest, WithoutDeviceTheLineIsFedByHandAndOutputIsDropped)
{
    // No device behind the port number at all.
    vb::clearSerialPortMap();
    EXPECT_EQ(errorOf([&] { com.setPortOpen(true); }), 68);
    // Has to be set before opening: with the map cleared, the same open has just failed with 68.
    com.setWithoutDevice(true);
    open();
    com.setRThreshold(2);
    // The counter is compared with its value from before the output, so the test does not depend
    // on where it starts.
    const qint64 before = com.bytesHandedOver();
    com.output(bytes({0x21, 0x24, 0x05}));
    EXPECT_EQ(com.outBufferCount(), 0);
    EXPECT_EQ(com.bytesHandedOver(), before + 3);
    // One byte stays below the threshold of 2. The next two bring the count to 3, which must give
    // a single event, not one for each byte.
    com.injectReceived(bytes({0x61}));
    com.deliverPendingEvents();
    EXPECT_TRUE(events.empty());
    com.injectReceived(bytes({0x01, 0x60}));
    com.deliverPendingEvents();
    ASSERT_EQ(events, std::vector<int>{vb::comEvReceive});
    // InputLen 1 takes the oldest of the three bytes and leaves two in the buffer.
    com.setInputLen(1);
    EXPECT_EQ(com.input(), bytes({0x61}));
    EXPECT_EQ(com.inBufferCount(), 2);
    EXPECT_TRUE(com.ctsHolding());
    // A break is accepted without a device and must not raise.
    com.setBreak(true);
    // Switched only while closed; closed, it is an ordinary port again.
    EXPECT_EQ(errorOf([&] { com.setWithoutDevice(false); }), vb::comPortOpen);
    com.setPortOpen(false);
    com.setWithoutDevice(false);
    // The map was cleared at the start of the test, so the pty has to be entered again before the
    // port can be opened as a real one.
    vb::mapSerialPort(testPort, pty.slavePath());
    open();
    com.output(bytes({9}));
    EXPECT_EQ(pty.read(1), bytes({9}));
}

} // namespace
} // namespace serial_test

namespace serial_test {
namespace {

TEST(SerialErrors, EveryNumberTheControlRaisesHasADescription)
{
    // The list is kept by hand: a new error number is checked only once it is added here.
    for (int n : std::initializer_list<int> {vb::comInvalidPropertyValue, vb::comPortOpen, vb::comPortInvalid, vb::comPortAlreadyOpen,
                  vb::comNoOpen, vb::comSetCommStateFailed, vb::comPortNotOpen, vb::comReadError, vb::comDCBError,
                  int(vb::errDeviceUnavailable), int(vb::errPermissionDenied)}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(vb::errorDescription(n).isEmpty());
    }
    EXPECT_EQ(vb::errorDescription(vb::comPortInvalid), "Invalid port number");
    EXPECT_EQ(vb::errorDescription(vb::comPortAlreadyOpen), "Port already open");
}

} // namespace
} // namespace serial_test
