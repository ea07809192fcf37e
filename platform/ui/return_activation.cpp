/*
 * Runs a window's activation when its view becomes active after a deactivation, or first of all
 * for ByTheUser; the view's events and the window's Front notice share one flag, so an activation
 * is not run twice.
 */
#include "platform/ui/return_activation.h"

#include <QEvent>
#include <QWidget>

namespace vb {

ReturnActivation::ReturnActivation(DesignedWindow& window, QWidget* view, First first)
    : QObject(view), window_(window), view_(view), left_(first == First::ByTheUser)
{
    view->installEventFilter(this);
    listener_ = window.listen([this](Control&, Prop p) {
        if (p == Prop::Front)
            left_ = false;
    });
}

ReturnActivation::~ReturnActivation() { window_.unlisten(listener_); }

bool ReturnActivation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_) {
        if (event->type() == QEvent::WindowDeactivate) {
            left_ = true;
        } else if (event->type() == QEvent::WindowActivate && left_) {
            // Cleared before activate(), so an activation event arriving while that runs does not
            // start another.
            left_ = false;
            if (window_.loaded() && window_.visible())
                window_.activate();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vb
