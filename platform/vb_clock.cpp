#include "platform/vb_clock.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <cmath>
#include <limits>

namespace vb {

namespace {

SystemClock& systemClock()
{
    static SystemClock instance;
    return instance;
}

std::atomic<Clock*> installed = nullptr;

} // namespace

namespace {

// The local time's offset from UTC, in seconds, for the minute of UTC it was
// found in. Looking it up reads the time-zone rules (glibc checks the zone
// file on every call when TZ is unset), so it is looked up once per minute
// per thread: zone changes fall on whole minutes, so within one minute the
// offset cannot change, and a jump of the wall clock lands in another minute
// and finds the offset afresh. A zone setting changed by the user is seen
// from the next minute on.
struct LocalOffset {
    qint64 minute = std::numeric_limits<qint64>::min();
    int seconds = 0;
};

int localOffsetAt(qint64 utcMs)
{
    thread_local LocalOffset cached;
    const qint64 minute = utcMs >= 0 ? utcMs / 60000 : (utcMs - 59999) / 60000;
    if (minute != cached.minute) {
        cached.seconds = QDateTime::fromMSecsSinceEpoch(utcMs, Qt::LocalTime).offsetFromUtc();
        cached.minute = minute;
    }
    return cached.seconds;
}

} // namespace

QDateTime SystemClock::now() const
{
    // The local date and time, carried with its offset from UTC instead of
    // the zone, so reading its date or time looks up no zone rules.
    const qint64 utcMs = QDateTime::currentMSecsSinceEpoch();
    return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::OffsetFromUTC, localOffsetAt(utcMs));
}

uint32_t SystemClock::tickCount() const
{
    static QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<uint32_t>(static_cast<uint64_t>(since.elapsed()));
}

void SystemClock::sleep(double seconds)
{
    if (!(seconds > 0))
        return;
    QThread::usleep(static_cast<unsigned long>(std::llround(seconds * 1e6)));
}

namespace {

qint64 monotonicNs()
{
    static QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return since.nsecsElapsed();
}

} // namespace

ScaledClock::ScaledClock(double factor, QDateTime start)
    : factor_(factor > 0 ? factor : 1), start_(std::move(start)), startNs_(monotonicNs())
{
}

double ScaledClock::elapsedMs() const
{
    return static_cast<double>(monotonicNs() - startNs_) / 1e6 * factor_;
}

QDateTime ScaledClock::now() const
{
    return start_.addMSecs(static_cast<qint64>(elapsedMs()));
}

uint32_t ScaledClock::tickCount() const
{
    return static_cast<uint32_t>(static_cast<uint64_t>(elapsedMs()));
}

void ScaledClock::sleep(double seconds)
{
    if (!(seconds > 0))
        return;
    QThread::usleep(static_cast<unsigned long>(std::llround(seconds / factor_ * 1e6)));
}

ScopedScaledClock::ScopedScaledClock(double factor, QDateTime start)
    : clock_(factor, std::move(start)), previous_(installClock(&clock_))
{
}

ScopedScaledClock::~ScopedScaledClock()
{
    installClock(previous_);
}

ManualClock::ManualClock(QDateTime start) : moment_(std::move(start)) {}

QDateTime ManualClock::now() const
{
    return moment_;
}

uint32_t ManualClock::tickCount() const
{
    return ticks_;
}

void ManualClock::sleep(double seconds)
{
    if (seconds > 0)
        advance(seconds);
    if (sleepHook_)
        sleepHook_(seconds > 0 ? seconds : 0);
}

void ManualClock::set(const QDateTime& moment)
{
    moment_ = moment;
    pendingMs_ = 0;
}

void ManualClock::setTimer(double secondsSinceMidnight)
{
    const auto ms = static_cast<qint64>(std::floor(secondsSinceMidnight * 1000.0));
    moment_ = moment_.addMSecs(ms - moment_.time().msecsSinceStartOfDay());
    pendingMs_ = secondsSinceMidnight * 1000.0 - static_cast<double>(ms);
}

void ManualClock::advance(double seconds)
{
    if (!(seconds > 0))
        return;
    // Fractions of a millisecond are carried, so many small steps add up exactly.
    pendingMs_ += seconds * 1000.0;
    const double whole = std::floor(pendingMs_);
    pendingMs_ -= whole;
    moment_ = moment_.addMSecs(static_cast<qint64>(whole));

    pendingTickMs_ += seconds * 1000.0;
    const double wholeTicks = std::floor(pendingTickMs_);
    pendingTickMs_ -= wholeTicks;
    ticks_ += static_cast<uint32_t>(static_cast<uint64_t>(wholeTicks));
}

Clock& clock()
{
    Clock* c = installed.load();
    return c ? *c : systemClock();
}

Clock* installClock(Clock* c)
{
    return installed.exchange(c);
}

ScopedManualClock::ScopedManualClock(QDateTime start)
    : clock_(std::move(start)), previous_(installClock(&clock_))
{
}

ScopedManualClock::~ScopedManualClock()
{
    installClock(previous_);
}

float Timer()
{
    return static_cast<float>(clock().now().time().msecsSinceStartOfDay() / 1000.0);
}

QDateTime Now()
{
    return clock().now();
}

QDate Date()
{
    return clock().now().date();
}

QTime Time()
{
    return clock().now().time();
}

uint32_t GetTickCount()
{
    return clock().tickCount();
}

void Sleep(uint32_t ms)
{
    clock().sleep(ms / 1000.0);
}

} // namespace vb
