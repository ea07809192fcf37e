// Bound timers and handlings: a bound timer runs while its control is
// enabled and each tick runs the click handlers; switching a running timer
// off and on inside one handling (as a receiver does around a frame) does
// not move its next tick, and a tick that fell due meanwhile comes at once
// afterwards, never inside the handling.
#include "platform/control_state.h"
#include "platform/handling.h"
#include "platform/ui/control_binder.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vb;

namespace {

// A cycle timer bound as the program binds it, off at first.
struct BoundTimer {
    explicit BoundTimer(int ms)
    {
        c.setEnabled(false);
        c.setInterval(ms);
        binder.bind(c, &t);
        c.onClick([this] { ++ticks; });
    }
    Control c{QStringLiteral("trmTimer1")};
    QTimer t;
    ControlBinder binder;
    int ticks = 0;
};

} // namespace

TEST(Handling, WhatWaitsForTheEndRunsWhenTheOutermostHandlingEnds)
{
    EXPECT_FALSE(Handling::active());
    EXPECT_FALSE(Handling::afterwards([] {})) << "no handling runs";
    int ran = 0;
    {
        Handling outer;
        {
            Handling inner; // an event let run from inside the outer one
            EXPECT_TRUE(Handling::afterwards([&ran] { ++ran; }));
        }
        EXPECT_EQ(ran, 0);
    }
    EXPECT_EQ(ran, 1);
    // A click and an event of a control are handlings.
    Control c(QStringLiteral("cmdOK"));
    bool aktiv = false;
    c.onClick([&aktiv] { aktiv = Handling::active(); });
    c.click();
    EXPECT_TRUE(aktiv);
    aktiv = false;
    c.events.DblClick = [&aktiv] { aktiv = Handling::active(); };
    c.dblClick();
    EXPECT_TRUE(aktiv);
    EXPECT_FALSE(Handling::active());
}

TEST(TimerBinding, OffAndOnInsideAHandlingKeepsTheNextTick)
{
    BoundTimer b(10000);
    b.c.setEnabled(true);
    EXPECT_EQ(b.t.timerType(), Qt::PreciseTimer);
    QTest::qWait(300);
    {
        Handling h;
        b.c.setEnabled(false);
        b.c.setEnabled(true);
    }
    EXPECT_TRUE(b.t.isActive());
    EXPECT_LE(b.t.remainingTime(), 9800) << "the interval was not started afresh";
    EXPECT_EQ(b.ticks, 0);
}

TEST(TimerBinding, APeriodicPassKeepsItsPaceUnderHandlingsThatSwitchItOffAndOn)
{
    BoundTimer b(400);
    // A receive event every 25 ms that holds the timer around its work.
    Control empfang(QStringLiteral("trfCom"));
    int waehrendDesHaltens = 0;
    empfang.onClick([&] {
        b.c.setEnabled(false);
        const int vorher = b.ticks;
        QCoreApplication::processEvents();
        waehrendDesHaltens += b.ticks - vorher;
        b.c.setEnabled(true);
    });
    QTimer verkehr;
    QObject::connect(&verkehr, &QTimer::timeout, [&empfang] { empfang.click(); });
    verkehr.start(25);
    b.c.setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&b] { return b.ticks >= 3; }, 20000)) << b.ticks << " ticks";
    EXPECT_EQ(waehrendDesHaltens, 0) << "no tick inside a handling that holds the timer";
}

TEST(TimerBinding, ATickDueInsideTheHoldComesAtOnceAfterIt)
{
    BoundTimer b(200);
    b.c.setEnabled(true);
    {
        Handling h;
        b.c.setEnabled(false);
        QTest::qWait(500); // events run inside the handling; the tick falls due
        EXPECT_EQ(b.ticks, 0);
        b.c.setEnabled(true);
        EXPECT_EQ(b.t.remainingTime(), 0) << "due at once";
        EXPECT_EQ(b.ticks, 0);
    }
    EXPECT_TRUE(QTest::qWaitFor([&b] { return b.ticks >= 1; }, 10000));
    EXPECT_EQ(b.t.interval(), 200) << "then the interval goes on";
    EXPECT_TRUE(b.t.isActive());
}

TEST(TimerBinding, ATimerLeftOffStopsAndStartsItsIntervalAfreshLater)
{
    BoundTimer b(300);
    b.c.setEnabled(true);
    {
        Handling h;
        b.c.setEnabled(false);
    }
    EXPECT_FALSE(b.t.isActive()) << "stopped when the handling ended";
    QTest::qWait(500);
    EXPECT_EQ(b.ticks, 0);
    b.c.setEnabled(true);
    EXPECT_GT(b.t.remainingTime(), 150) << "a new start waits its interval";
    // Outside any handling the timer stops at once; so does interval 0.
    b.c.setEnabled(false);
    EXPECT_FALSE(b.t.isActive());
    b.c.setEnabled(true);
    {
        Handling h;
        b.c.setInterval(0);
        EXPECT_FALSE(b.t.isActive());
    }
    b.c.setInterval(300);
    EXPECT_TRUE(b.t.isActive());
    EXPECT_EQ(b.t.interval(), 300);
}
