// A placed window minimised and given back by the window manager: a place
// asked for meanwhile is taken once it is back, and its watches hear so.

#include "platform/ui/window_placer.h"
#include "platform/ui/x11_link.h"

#include <QMetaObject>
#include <QWidget>

namespace vb::placement {

// The window manager's state of the window, taken as Qt's window takes it:
// at its report, read as the report is handled.
void Placer::iconicReported()
{
    iconic_ = x11Iconic(w_);
    lookLater();
}

bool Placer::keptIconic() const
{
    return w_->isVisible() && (iconic_ || (w_->windowState() & Qt::WindowMinimized));
}

// A window minimised before it got its place gets it once the window
// manager shows it again.
void Placer::placeWhenBack()
{
    if (iconic_ || (w_->windowState() & Qt::WindowMinimized))
        owed_ = true;
}

// The window's minimise is known to Qt's window at the window manager's
// report and to the widget at its state's event, in either order: each
// is looked at once its event is handled, and the window is back when
// neither keeps it iconic any more.
void Placer::lookLater()
{
    QMetaObject::invokeMethod(this, [this] { look(); }, Qt::QueuedConnection);
}

void Placer::look()
{
    if (keptIconic()) {
        kept_ = true;
        return;
    }
    if (!kept_)
        return;
    kept_ = false;
    if (!w_->isVisible())
        return;
    if (owed_ && free())
        place();
    for (const auto& f : back_)
        f();
}

} // namespace vb::placement
