// The timer binding of the ControlBinder: a control's Enabled and Interval
// drive a QTimer, and each tick runs the control's click handlers.
//
// Code switches a running timer off and on around work that must not be
// cut by a tick (a receiver around a frame, the cycle around its own pass).
// Restarting the interval there would push every tick away while such work
// keeps coming, so switching off inside a handling only holds the timer:
// it keeps running at its pace, a tick that falls into the hold is owed,
// and switching on again within the same handling lets the next tick come
// as due, or at once when one is owed. A timer still off when the handling
// ends is stopped; switched on later, it starts its interval afresh.
#include "platform/handling.h"
#include "platform/ui/control_binder.h"

#include <QTimer>

#include <algorithm>
#include <memory>

namespace vb {

namespace {

struct Pace {
    int intervalMs = 0;    // the control's interval the timer was given
    bool held = false;     // off inside a handling, still running
    bool owed = false;     // a tick fell into the hold
    bool atOnce = false;   // started with interval 0 to pay an owed tick
    bool endQueued = false;
};

} // namespace

void ControlBinder::bind(Control& c, QTimer* t)
{
    t->setObjectName(c.name());
    // A coarse timer may fire up to 5 % early; the model clock and the
    // station's cycle must not.
    t->setTimerType(Qt::PreciseTimer);
    auto pace = std::make_shared<Pace>();
    pace->intervalMs = t->interval();
    Binding b;
    b.control = &c;
    b.target = t;
    QPointer<QTimer> guard(t);
    b.apply = [&c, guard, pace](Prop p) {
        if (!guard || (p != Prop::Interval && p != Prop::Enabled && p != Prop::Design))
            return;
        QTimer& timer = *guard;
        if (c.interval() != pace->intervalMs) {
            // A new interval starts afresh.
            pace->intervalMs = c.interval();
            pace->atOnce = false;
            timer.setInterval(std::max(c.interval(), 0));
        }
        // A timer runs while it is enabled and has an interval.
        if (c.interval() <= 0) {
            pace->held = pace->owed = pace->atOnce = false;
            timer.stop();
            return;
        }
        if (c.enabled()) {
            if (pace->held) {
                pace->held = false;
                if (pace->owed) {
                    pace->owed = false;
                    pace->atOnce = true;
                    timer.start(0);
                }
            }
            if (!timer.isActive())
                timer.start(c.interval());
            return;
        }
        if (!timer.isActive() || pace->held)
            return;
        if (Handling::active()) {
            if (!pace->endQueued) {
                pace->endQueued = true;
                Handling::afterwards([guard, pace] {
                    pace->endQueued = false;
                    if (!pace->held)
                        return;
                    pace->held = pace->owed = pace->atOnce = false;
                    if (guard)
                        guard->stop();
                });
            }
            pace->held = true;
            return;
        }
        pace->atOnce = false;
        timer.stop();
    };
    b.listenerId = c.listen([apply = b.apply](Control&, Prop p) { apply(p); });
    b.connections.push_back(QObject::connect(t, &QTimer::timeout, this, [&c, guard, pace] {
        if (pace->atOnce && guard) {
            // The owed tick is paid; the pace goes on from here.
            pace->atOnce = false;
            guard->setInterval(pace->intervalMs);
        }
        if (pace->held) {
            pace->owed = true;
            return;
        }
        if (c.enabled())
            c.click();
    }));
    add(std::move(b));
}

} // namespace vb
