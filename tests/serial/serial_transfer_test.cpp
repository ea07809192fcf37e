// Bytes crossing the pseudo-terminal in both directions, and the receive event.

#include "tests/serial/serial_fixture.h"
#include "tests/sim/pty_responder.h"

#include <QDeadlineTimer>
#include <QThread>

namespace serial_test {
namespace {

TEST_F(SerialControlTest, OutputArrivesAtTheOtherEnd)
{
    open();
    // Holds the bytes a terminal would treat specially: zero, 0xFF, carriage return, line feed and
    // the flow control codes 0x11 and 0x13. They arrive unchanged only if the line is in raw mode.
    const QByteArray frame = bytes({0x21, 0x81, 0xA0, 0x00, 0xFF, 0x0D, 0x0A, 0x11, 0x13});
    com.output(frame);
    EXPECT_EQ(pty.read(frame.size()), frame);
    EXPECT_TRUE(sim::waitUntil([&] { return com.outBufferCount() == 0; }));
}

TEST_F(SerialControlTest, BusyWaitOnInBufferCountSeesBytesWithoutEvents)
{
    open();
    const QByteArray answer = bytes({0x01, 0x04, 0x05, 0x00, 0xFF, 0x0D});
    ASSERT_TRUE(pty.write(answer));
    // As the link waits for a fixed-length answer: sleeping, no events run.
    QDeadlineTimer deadline(2000);
    // Only sleeps, so the count has to rise without the event loop. The deadline keeps a lost byte
    // from hanging the test.
    while (com.inBufferCount() < answer.size() && !deadline.hasExpired())
        QThread::msleep(2);
    ASSERT_EQ(com.inBufferCount(), answer.size());

    com.setInputLen(1);
    EXPECT_EQ(com.input(), answer.left(1));
    // The length applies to the next read: after 1 and 2 of the 6 bytes, 3 are left. Asking for 10
    // then returns those 3 instead of waiting or raising, and a further read gives an empty array.
    com.setInputLen(2);
    EXPECT_EQ(com.input(), answer.mid(1, 2));
    com.setInputLen(10);
    EXPECT_EQ(com.input(), answer.mid(3));
    EXPECT_EQ(com.input(), QByteArray());
    // Length 0 means everything that is waiting.
    com.setInputLen(0);
    ASSERT_TRUE(pty.write(bytes({7, 8, 9})));
    ASSERT_TRUE(sim::waitUntil([&] { return com.inBufferCount() == 3; }));
    EXPECT_EQ(com.input(), bytes({7, 8, 9}));
    EXPECT_EQ(com.inBufferCount(), 0);
}

TEST_F(SerialControlTest, StationAnswersWhileTheCallerWaitsWithoutEvents)
{
    open();
    // A feedback request (0xC1) is answered with the two bytes of one module.
    sim::PtyResponder station(pty, [](const QByteArray& in) {
        return in.contains(char(0xC1)) ? bytes({0x80, 0x01}) : QByteArray();
    });
    com.output(bytes({0xC1}));
    com.setInputLen(2);
    QDeadlineTimer deadline(2000);
    while (com.inBufferCount() < 2 && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_EQ(com.input(), bytes({0x80, 0x01}));
    // The station is stopped before its record is read, so the record can no longer grow during
    // the comparison.
    station.stop();
    EXPECT_EQ(station.received(), bytes({0xC1}));
}

TEST_F(SerialControlTest, ReceiveEventFiresWhenThresholdIsReached)
{
    open();
    com.setRThreshold(3);
    // Two bytes stay below the threshold of 3, so they may be counted but must not raise an event.
    ASSERT_TRUE(pty.write(bytes({1, 2})));
    ASSERT_TRUE(sim::waitUntil([&] { return com.inBufferCount() == 2; }));
    sim::runEventsFor(30);
    EXPECT_TRUE(events.empty());

    ASSERT_TRUE(pty.write(bytes({3})));
    ASSERT_TRUE(sim::waitUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events.front(), vb::comEvReceive);
    // The count seen by the handler covers all waiting bytes, the two earlier ones included, not
    // just the one that reached the threshold.
    EXPECT_EQ(countsAtEvent.front(), 3);
    EXPECT_EQ(com.commEvent(), vb::comEvReceive);
}

TEST_F(SerialControlTest, ThresholdZeroHoldsReceiveEventsUntilItIsSetAgain)
{
    open();
    com.setRThreshold(0);
    ASSERT_TRUE(pty.write(bytes({0x42, 0x43})));
    ASSERT_TRUE(sim::waitUntil([&] { return com.inBufferCount() == 2; }));
    sim::runEventsFor(30);
    EXPECT_TRUE(events.empty());

    // Two bytes already wait, so setting the threshold to 2 is enough to make the event due; no
    // new byte has to arrive.
    com.setRThreshold(2);
    // The event must come later from the event loop. Raised inside the setter, it would run the
    // handler in the middle of the caller's code.
    EXPECT_TRUE(events.empty()) << "the event came from inside the property";
    ASSERT_TRUE(sim::waitUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<int> {vb::comEvReceive});
    EXPECT_EQ(com.input(), bytes({0x42, 0x43}));
}

TEST_F(SerialControlTest, ReceiveEventIsDroppedWhenTheBytesWereReadBeforeIt)
{
    open();
    com.setRThreshold(1);
    ASSERT_TRUE(pty.write(bytes({5, 6, 7})));
    // Sleeps instead of using waitUntil, so that the event loop has no chance to deliver the event
    // before the bytes are read.
    QDeadlineTimer deadline(2000);
    while (com.inBufferCount() < 3 && !deadline.hasExpired())
        QThread::msleep(2);
    EXPECT_EQ(com.input(), bytes({5, 6, 7}));
    // By now the buffer is empty. An event delivered here would call a handler that finds nothing
    // to read.
    sim::runEventsFor(30);
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace serial_test
