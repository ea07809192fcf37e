/*
 * Checks the replaceable clock that the vb time functions read and that vb::Sleep waits on. Up to
 * the scaled clock, the tests install a ScopedManualClock and move it by hand, so times come out
 * exact and waits cost no real time. An installed clock holds for its scope and then gives way to
 * the one before it. The last two tests run on real time and therefore compare with bounds instead
 * of exact moments.
 */
#include "platform/vb_clock.h"

#include <gtest/gtest.h>

#include <thread>

using vb::ManualClock;
using vb::ScopedManualClock;

TEST(Clock, TimerIsSecondsSinceMidnightOfTheInstalledClock)
{
    struct Case {
        QTime time;
        // These values have an exact float form, so they can be compared without a tolerance.
        float timer;
    } cases[] = {
        {QTime(0, 0), 0.0f},
        {QTime(0, 0, 1, 500), 1.5f},
        {QTime(12, 0), 43200.0f},
        {QTime(23, 59, 59, 500), 86399.5f},
    };
    ScopedManualClock clock;
    for (const Case& c : cases) {
        clock->set(QDateTime(QDate(2001, 5, 1), c.time));
        EXPECT_EQ(vb::Timer(), c.timer) << c.time.toString().toStdString();
        EXPECT_EQ(vb::Time(), c.time);
        EXPECT_EQ(vb::Date(), QDate(2001, 5, 1));
    }
}

TEST(Clock, AdvancingPastMidnightStartsTheNextDay)
{
    ScopedManualClock clock(QDateTime(QDate(2001, 12, 31), QTime(23, 59, 58)));
    // 58 s + 3.25 s is 61.25 s, which is 1.25 s into the new day and here also the new year.
    clock->advance(3.25);
    EXPECT_EQ(vb::Date(), QDate(2002, 1, 1));
    EXPECT_EQ(vb::Timer(), 1.25f);
    EXPECT_EQ(vb::Now(), QDateTime(QDate(2002, 1, 1), QTime(0, 0, 1, 250)));
}

TEST(Clock, SetTimerKeepsTheDate)
{
    ScopedManualClock clock(QDateTime(QDate(2001, 3, 4), QTime(8, 0)));
    clock->setTimer(86399.0);
    EXPECT_EQ(vb::Now(), QDateTime(QDate(2001, 3, 4), QTime(23, 59, 59)));
    clock->setTimer(0.5);
    EXPECT_EQ(vb::Now(), QDateTime(QDate(2001, 3, 4), QTime(0, 0, 0, 500)));
}

TEST(Clock, SmallStepsAddUpWithoutDrift)
{
    // 0.0555 s is the least gap between two accessory commands.
    ScopedManualClock clock(QDateTime(QDate(2001, 1, 1), QTime(10, 0)));
    // Twenty steps of 55.5 ms make 1110 ms. Rounding each step to whole milliseconds would end at
    // 1100 or 1120.
    for (int i = 0; i < 20; ++i)
        clock->sleep(0.0555);
    EXPECT_EQ(vb::Time(), QTime(10, 0, 1, 110));
    EXPECT_EQ(vb::GetTickCount(), 1110u);
}

TEST(Clock, BusyWaitOnTimerRunsThroughAtOnce)
{
    ScopedManualClock clock(QDateTime(QDate(2001, 1, 1), QTime(10, 0)));
    const float end = vb::Timer() + 5.0f;
    int sleeps = 0;
    // Ends only because Sleep moves the manual clock: 500 waits of 10 ms make the 5 s.
    while (vb::Timer() < end) {
        vb::Sleep(10);
        ++sleeps;
    }
    EXPECT_EQ(sleeps, 500);
    EXPECT_EQ(vb::Time(), QTime(10, 0, 5));
}

TEST(Clock, SleepHookSeesEveryWait)
{
    ScopedManualClock clock;
    std::vector<double> slept;
    // The hook gets seconds, so Sleep(3) arrives as 0.003, and a wait of zero length is reported
    // too.
    clock->onSleep([&](double s) { slept.push_back(s); });
    vb::Sleep(3);
    vb::Sleep(0);
    clock->advance(1.0); // a plain advance is no wait
    EXPECT_EQ(slept, (std::vector<double>{0.003, 0.0}));
}

TEST(Clock, TickCountWrapsAndIgnoresSettingTheTime)
{
    ScopedManualClock clock;
    // 16 ticks below the 32-bit limit, so 32 ms later the count stands at 16, 0x10.
    clock->setTickCount(0xFFFFFFF0u);
    clock->advance(0.032);
    EXPECT_EQ(vb::GetTickCount(), 0x10u);
    clock->set(QDateTime(QDate(2001, 1, 1), QTime(1, 0)));
    EXPECT_EQ(vb::GetTickCount(), 0x10u);
}

TEST(Clock, ScopedClockRestoresThePreviousOne)
{
    vb::Clock* before = &vb::clock();
    {
        ScopedManualClock outer;
        {
            ScopedManualClock inner;
            EXPECT_EQ(&vb::clock(), &*inner);
        }
        EXPECT_EQ(&vb::clock(), &*outer);
    }
    EXPECT_EQ(&vb::clock(), before);
}

TEST(Clock, ScaledClockStartsAtItsMomentAndASleepMovesItByItsLength)
{
    // One second before midnight, so a sleep of two must reach the 25th.
    const QDateTime start(QDate(2004, 12, 24), QTime(23, 59, 59));
    vb::ScopedScaledClock uhr(200.0, start);
    EXPECT_EQ(vb::clock().realTimeFactor(), 200.0);
    const QDateTime vorher = vb::Now();
    EXPECT_GE(vorher, start);
    vb::clock().sleep(2.0);
    // The wait lasted at least its two seconds of this clock, past midnight.
    EXPECT_GE(vorher.msecsTo(vb::Now()), 2000);
    EXPECT_EQ(vb::Date(), QDate(2004, 12, 25));
}

// The PC's clock gives the local date and time with the zone's offset of the
// moment, also in a zone far from UTC. A new thread finds the offset afresh.
TEST(Clock, SystemClockReadsTheLocalTimeOfTheZone)
{
    // An unset variable also reads as an empty array, so whether it was set is kept separately for
    // the restore.
    const QByteArray zoneBefore = qgetenv("TZ");
    const bool zoneWasSet = qEnvironmentVariableIsSet("TZ");
    // POSIX zone strings count westwards: "XYZ-5:30" lies 5:30 ahead of UTC and "ABC8" eight hours
    // behind.
    for (const char* zone : {"UTC0", "XYZ-5:30", "ABC8"}) {
        qputenv("TZ", zone);
        QDateTime read, local;
        std::thread([&] {
            vb::SystemClock pc;
            read = pc.now();
            local = QDateTime::currentDateTime();
        }).join();
        EXPECT_EQ(read.offsetFromUtc(), local.offsetFromUtc()) << zone;
        EXPECT_LE(std::abs(read.msecsTo(local)), 1000) << zone;
        // Rebuilt from the bare date and time, so a clock with the right offset but UTC digits
        // would be hours off here.
        const QDateTime wall(read.date(), read.time());
        EXPECT_LE(std::abs(wall.msecsTo(local)), 1000) << zone; // date and time are the local ones
    }
    if (zoneWasSet)
        qputenv("TZ", zoneBefore);
    else
        qunsetenv("TZ");
}
