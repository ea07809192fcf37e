#pragma once
// The one clock of the program. Every reading of the time (Timer, Now, Date,
// Time, GetTickCount) and every wait goes through the installed clock, so tests
// can install a manual clock and run due times, ramps, block times and
// midnight instantly and exactly.

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>
#include <functional>

namespace vb {

class Clock {
public:
    virtual ~Clock() = default;
    // The local date and time.
    virtual QDateTime now() const = 0;
    // Milliseconds of a monotonic counter that wraps at 2^32, as GetTickCount.
    virtual uint32_t tickCount() const = 0;
    // Waits this many seconds (a manual clock moves on instead).
    virtual void sleep(double seconds) = 0;
    // How many of its seconds pass in one real second; 0 for a clock that
    // moves only when told to (waits then cannot block in the event loop).
    virtual double realTimeFactor() const { return 0; }
};

// The PC's own clock; waits really sleep. Its now() is the local date and
// time with the local offset from UTC of that moment (Qt::OffsetFromUTC), so
// a reading costs no look-up of the time-zone rules.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    uint32_t tickCount() const override;
    void sleep(double seconds) override;
    double realTimeFactor() const override { return 1; }
};

// The PC's clock run faster by a factor: its time starts at the given
// moment and passes factor times as fast as real time, and a wait of s
// seconds sleeps s / factor. Tests of waits of whole seconds run on it in
// real time, with events and serial answers arriving as they would.
class ScaledClock final : public Clock {
public:
    explicit ScaledClock(double factor, QDateTime start = QDateTime::currentDateTime());

    QDateTime now() const override;
    uint32_t tickCount() const override;
    void sleep(double seconds) override;
    double realTimeFactor() const override { return factor_; }

private:
    double elapsedMs() const;
    double factor_;
    QDateTime start_;
    qint64 startNs_ = 0;
};

// Installs a scaled clock for the lifetime of this object (tests).
class ScopedScaledClock {
public:
    explicit ScopedScaledClock(double factor, QDateTime start = QDateTime::currentDateTime());
    ~ScopedScaledClock();
    ScopedScaledClock(const ScopedScaledClock&) = delete;
    ScopedScaledClock& operator=(const ScopedScaledClock&) = delete;

private:
    ScaledClock clock_;
    Clock* previous_;
};

// A clock that moves only when told to. Sleeping advances it, so a busy wait
// that sleeps between its checks runs through at once. Both counters start
// at the given moment and tick count 0 unless set.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2001, 1, 1), QTime(12, 0)));

    QDateTime now() const override;
    uint32_t tickCount() const override;
    void sleep(double seconds) override;

    // Sets the date and time; the tick count is not touched (like a user
    // setting the PC's clock).
    void set(const QDateTime& moment);
    // Sets the time of day of the current date, seconds since midnight.
    void setTimer(double secondsSinceMidnight);
    void setTickCount(uint32_t ms) { ticks_ = ms; }
    // Moves both counters on; crossing midnight moves the date on.
    void advance(double seconds);

    // Runs after every sleep, with the seconds slept: lets a test make
    // something happen while the code under test waits (bytes arrive, ...).
    void onSleep(std::function<void(double)> hook) { sleepHook_ = std::move(hook); }

private:
    QDateTime moment_;
    double pendingMs_ = 0; // fraction of a millisecond not yet added
    uint32_t ticks_ = 0;
    double pendingTickMs_ = 0;
    std::function<void(double)> sleepHook_;
};

// The installed clock; the system clock unless one was installed.
Clock& clock();
// Installs a clock (nullptr: the system clock again) and returns the one
// that was installed before. The caller keeps ownership.
Clock* installClock(Clock* clock);

// Installs a manual clock for the lifetime of this object (tests).
class ScopedManualClock {
public:
    explicit ScopedManualClock(QDateTime start = QDateTime(QDate(2001, 1, 1), QTime(12, 0)));
    ~ScopedManualClock();
    ScopedManualClock(const ScopedManualClock&) = delete;
    ScopedManualClock& operator=(const ScopedManualClock&) = delete;
    ManualClock& operator*() { return clock_; }
    ManualClock* operator->() { return &clock_; }

private:
    ManualClock clock_;
    Clock* previous_;
};

// Seconds since midnight, single precision, as the original's Timer.
float Timer();
QDateTime Now();
QDate Date();
QTime Time();
// Milliseconds since an arbitrary start, wrapping at 2^32 (Windows' GetTickCount).
uint32_t GetTickCount();
// Windows' Sleep: waits ms milliseconds without letting events run.
void Sleep(uint32_t ms);

} // namespace vb
