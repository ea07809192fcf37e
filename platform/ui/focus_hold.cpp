#include "platform/ui/focus_hold.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace vb {

namespace {

// On the window: the control whose focus the window holds.
const char* const heldFocusProperty = "vbHeldFocus";

bool holds(const QWidget* w, const QWidget* focus) { return focus && (focus == w || w->isAncestorOf(focus)); }

} // namespace

void setEnabledHoldingFocus(QWidget* w, bool enabled)
{
    QWidget* window = w->window();
    if (window == w) {
        w->setEnabled(enabled);
        return;
    }
    if (!enabled && w->isEnabled()) {
        QWidget* focus = window->focusWidget();
        if (holds(w, focus)) {
            // A window with a rule of its own for a focus taken from its
            // control places it as the focus leaves (the run's diagram);
            // otherwise the window holds it.
            focus->clearFocus();
            if (!window->focusWidget())
                window->setFocus(Qt::OtherFocusReason);
            window->setProperty(heldFocusProperty, QVariant::fromValue(QPointer<QWidget>(focus)));
        }
    }
    w->setEnabled(enabled);
    if (!enabled)
        return;
    const QPointer<QWidget> held = window->property(heldFocusProperty).value<QPointer<QWidget>>();
    if (!holds(w, held))
        return;
    window->setProperty(heldFocusProperty, QVariant());
    if (window->focusWidget() == window && held->isEnabled())
        held->setFocus(Qt::OtherFocusReason);
}

} // namespace vb
