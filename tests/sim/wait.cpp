/*
 * Waits by running the calling thread's Qt events in short slices with a 1 ms sleep between them.
 */
#include "tests/sim/wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace sim {

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Tested before the deadline, so done() runs at least once, even with a timeout of 0.
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
}

void runEventsFor(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

} // namespace sim
