// The program's requests to a window on the screen wait while the user
// holds a mouse button down, and the last one is made once it is let go.

#include "platform/ui/window_placer.h"
#include "platform/ui/wm_state.h"
#include "platform/ui/x11_watch.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace vb::placement {

// A request to a shown window waits while a mouse button is held; it is
// made once the button is let go and the window manager has handled
// everything up to then (the drag's last size is Qt's then).
bool Placer::waitForHand()
{
    if (!w_->isVisible() || !handle_ || !handle_->isExposed() || !x11ButtonHeld())
        return false;
    if (!handWait_) {
        handWait_ = true;
        QPointer<Placer> self(this);
        afterButtonsLetGo([self] {
            if (self)
                afterWindowManager(self->w_, [self] {
                    if (self)
                        self->letGo();
                });
        });
    }
    return true;
}

void Placer::letGo()
{
    handWait_ = false;
    const bool owed = placeOwed_;
    placeOwed_ = false;
    if (waiting_) {
        const Waiting r = *waiting_;
        waiting_.reset();
        request(r.art, r.at, r.owner);
    } else if (owed && w_->isVisible()) {
        place();
    }
}

// A request that waited for a button while the window was on the screen is
// the place it is shown at now.
void Placer::takeWaitingRequest()
{
    if (!waiting_)
        return;
    art_ = waiting_->art;
    at_ = waiting_->at;
    owner_ = waiting_->owner;
    movedByUser_ = false;
    placedAgain_ = false;
    waiting_.reset();
}

} // namespace vb::placement
