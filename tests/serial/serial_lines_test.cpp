// Handshake and modem lines: the pluggable CTS source, held output, CTS time-out.

#include "tests/serial/serial_fixture.h"

namespace serial_test {
namespace {

TEST_F(SerialControlTest, LineControlsWorkOnADeviceWithoutModemLines)
{
    open();
    // The walk ends on comNone again, so leaving the handshake modes is tested as well as entering
    // them.
    for (int h : {vb::comNone, vb::comXOnXoff, vb::comRTS, vb::comRTSXOnXOff, vb::comNone}) {
        SCOPED_TRACE(h);
        com.setHandshaking(h);
        com.setRtsEnable(true);
        com.setDtrEnable(true);
        // RTS is switched by hand in each mode, including those where the handshake uses the line
        // itself; none of these calls may raise on a device without modem lines.
        com.setRtsEnable(false);
        EXPECT_EQ(com.handshaking(), h);
    }
    com.setBreak(true);
    EXPECT_TRUE(com.breakState());
    com.setBreak(false);
    // Without a plugged source a pseudo-terminal's CTS counts as holding.
    EXPECT_TRUE(com.ctsHolding());
    // Sending after the break was ended shows that neither the modes nor the break left the line
    // blocked.
    com.output(bytes({0x61}));
    EXPECT_EQ(pty.read(1), bytes({0x61}));
}

TEST_F(SerialControlTest, CtsSourceChangesFireCtsEvents)
{
    bool cts = true;
    // The source captures the variable by reference. The test moves the line by assigning to cts,
    // and the control has to notice without being called.
    com.setCtsSource([&] { return cts; });
    open();
    EXPECT_TRUE(com.ctsHolding());
    // The first reading on opening is no change, so a steady line must stay silent.
    sim::runEventsFor(30);
    EXPECT_TRUE(events.empty());

    cts = false;
    ASSERT_TRUE(sim::waitUntil([&] { return eventCount(vb::comEvCTS) == 1; }));
    EXPECT_FALSE(com.ctsHolding());
    cts = true;
    ASSERT_TRUE(sim::waitUntil([&] { return eventCount(vb::comEvCTS) == 2; }));
    EXPECT_TRUE(com.ctsHolding());

    // Plugging in a source that reads differently is a change of the line too.
    com.setCtsSource([] { return false; });
    ASSERT_TRUE(sim::waitUntil([&] { return eventCount(vb::comEvCTS) == 3; }));
    EXPECT_FALSE(com.ctsHolding());
    // The new source keeps reading false, so the count must settle at 3 and not grow with each
    // further look at it.
    sim::runEventsFor(30);
    EXPECT_EQ(eventCount(vb::comEvCTS), 3);
}

TEST_F(SerialControlTest, RtsCtsHandshakeHoldsOutputUntilCtsHolds)
{
    bool cts = false;
    com.setCtsSource([&] { return cts; });
    com.setHandshaking(vb::comRTS);
    open();
    com.output(bytes({0x61, 0x01}));
    // Held bytes count as waiting output: output returns at once and leaves both in the buffer.
    EXPECT_EQ(com.outBufferCount(), 2);
    sim::runEventsFor(30);
    EXPECT_EQ(pty.readAvailable(), QByteArray());

    // Raising the line is enough to release the bytes; no second output call pushes them.
    cts = true;
    EXPECT_EQ(pty.read(2), bytes({0x61, 0x01}));
    EXPECT_TRUE(sim::waitUntil([&] { return com.outBufferCount() == 0; }));
    EXPECT_EQ(eventCount(vb::comEventCTSTO), 0);

    // Without handshaking CTS does not matter.
    cts = false;
    // CTS went down first, so the next byte can only get through because the handshake is off.
    com.setHandshaking(vb::comNone);
    com.output(bytes({0x62}));
    EXPECT_EQ(pty.read(1), bytes({0x62}));
}

TEST_F(SerialControlTest, OutputWaitingLongerThanCtsTimeoutIsDroppedWithAnEvent)
{
    com.setCtsSource([] { return false; });
    com.setHandshaking(vb::comRTS);
    com.setCtsTimeout(20);
    open();
    com.output(bytes({0x60}));
    ASSERT_TRUE(sim::waitUntil([&] { return eventCount(vb::comEventCTSTO) == 1; }));
    // The whole list is compared: a source that is false from the start must not add a CTS event
    // beside the time-out.
    EXPECT_EQ(events, std::vector<int> {vb::comEventCTSTO});
    EXPECT_EQ(com.outBufferCount(), 0);
    // Waiting for longer than the time-out again shows that it fires once for each dropped output,
    // and that the byte is not sent late.
    sim::runEventsFor(40);
    EXPECT_EQ(eventCount(vb::comEventCTSTO), 1);
    EXPECT_EQ(pty.readAvailable(), QByteArray());
}

} // namespace
} // namespace serial_test
