// Discarding, full buffers, the send event, line and handler faults.

#include "tests/serial/serial_fixture.h"

namespace serial_test {
namespace {

TEST_F(SerialControlTest, SettingBufferCountsToZeroDiscards)
{
    open();
    ASSERT_TRUE(pty.write(bytes({1, 2, 3, 4})));
    // The bytes come in through the event loop, so the count must be awaited before it is cleared.
    ASSERT_TRUE(sim::waitUntil([&] { return com.inBufferCount() == 4; }));
    com.setInBufferCount(0);
    EXPECT_EQ(com.inBufferCount(), 0);
    EXPECT_EQ(com.input(), QByteArray());

    // Output held back by a low CTS line is what OutBufferCount := 0 drops.
    bool cts = false;
    com.setCtsSource([&] { return cts; });
    com.setHandshaking(vb::comRTS);
    com.output(bytes({0x60, 0x61}));
    EXPECT_EQ(com.outBufferCount(), 2);
    com.setOutBufferCount(0);
    EXPECT_EQ(com.outBufferCount(), 0);
    // With CTS raised, anything still buffered would now be sent; the empty read proves that the
    // two bytes were really dropped.
    cts = true;
    sim::runEventsFor(30);
    EXPECT_EQ(pty.readAvailable(), QByteArray());
}

TEST_F(SerialControlTest, FullBuffersLoseTheExcessWithAnEvent)
{
    com.setInBufferSize(8);
    com.setOutBufferSize(4);
    com.setCtsSource([] { return false; });
    com.setHandshaking(vb::comRTS);
    open();

    ASSERT_TRUE(pty.write(QByteArray(12, 'x')));
    // Twelve bytes meet room for eight, so four are lost. The overflow may be reported more than
    // once, depending on how the bytes are split into reads, hence at least one event.
    ASSERT_TRUE(sim::waitUntil([&] { return eventCount(vb::comEventRxOver) >= 1; }));
    EXPECT_EQ(com.inBufferCount(), 8);

    // CTS stays low, so nothing drains and only four of the six bytes fit.
    com.output(bytes({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(com.outBufferCount(), 4);
    ASSERT_TRUE(sim::waitUntil([&] { return eventCount(vb::comEventTxFull) == 1; }));
}

TEST_F(SerialControlTest, SendEventWhenOutputFallsBelowSThreshold)
{
    bool cts = false;
    com.setCtsSource([&] { return cts; });
    com.setHandshaking(vb::comRTS);
    open();
    // Three waiting bytes lie above the threshold of 2. The event is due only once CTS lets the
    // count fall below it.
    com.setSThreshold(2);
    com.output(bytes({1, 2, 3}));
    sim::runEventsFor(30);
    EXPECT_EQ(eventCount(vb::comEvSend), 0);
    cts = true;
    ASSERT_TRUE(sim::waitUntil([&] { return eventCount(vb::comEvSend) == 1; }));
    EXPECT_EQ(pty.read(3), bytes({1, 2, 3}));
}

TEST_F(SerialControlTest, LineEventsAreDeliveredOnlyWhileOpen)
{
    com.reportLineEvent(vb::comEventFrame);
    sim::runEventsFor(20);
    EXPECT_TRUE(events.empty());
    open();
    com.reportLineEvent(vb::comEventFrame);
    com.reportLineEvent(vb::comEventRxParity);
    // Reporting only queues an event; the handler runs later from the event loop. The final list
    // of two also shows that the event reported while closed was not kept for later.
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(sim::waitUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (std::vector<int> {vb::comEventFrame, vb::comEventRxParity}));
}

TEST_F(SerialControlTest, HandlerErrorDoesNotStopLaterEvents)
{
    open();
    // The event is recorded before the error is raised, so the failing call still appears in the
    // list and the order of both can be checked.
    com.setOnComm([this] {
        events.push_back(com.commEvent());
        if (com.commEvent() == vb::comEventFrame)
            vb::raise(9);
    });
    com.reportLineEvent(vb::comEventFrame);
    com.reportLineEvent(vb::comEventOverrun);
    ASSERT_TRUE(sim::waitUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (std::vector<int> {vb::comEventFrame, vb::comEventOverrun}));
}

} // namespace
} // namespace serial_test
