#include "platform/ui/focus_hold.h"

#include <QAbstractButton>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace vb {

namespace {

// On the window: the control whose focus the window holds.
const char* const heldFocusProperty = "vbHeldFocus";
// On the window: the command button the program enabled while the window
// held the focus, which takes it once the step is done.
const char* const offeredFocusProperty = "vbOfferedFocus";

bool holds(const QWidget* w, const QWidget* focus) { return focus && (focus == w || w->isAncestorOf(focus)); }

QPointer<QWidget> pointerOn(const QWidget* window, const char* property)
{
    return window->property(property).value<QPointer<QWidget>>();
}

// The window still holds the focus for a control that is disabled.
bool holdsForDisabled(QWidget* window)
{
    const QPointer<QWidget> held = pointerOn(window, heldFocusProperty);
    return held && !held->isEnabled() && window->focusWidget() == window;
}

// Once the step that enabled the button is done: the button takes the keys
// when the held control has stayed disabled and nothing else took them.
void handOver(QWidget* window)
{
    const QPointer<QWidget> offered = pointerOn(window, offeredFocusProperty);
    window->setProperty(offeredFocusProperty, QVariant());
    if (!offered || !holdsForDisabled(window) || offered->window() != window || !offered->isEnabled()
        || !offered->isVisibleTo(window))
        return;
    window->setProperty(heldFocusProperty, QVariant());
    offered->setFocus(Qt::OtherFocusReason);
}

} // namespace

void offerHeldFocus(QWidget* w)
{
    QWidget* window = w->window();
    if (window == w || !qobject_cast<QAbstractButton*>(w) || !w->isEnabled() || !holdsForDisabled(window))
        return;
    // The first button the step enables; the hand-over is asked for once.
    if (pointerOn(window, offeredFocusProperty))
        return;
    window->setProperty(offeredFocusProperty, QVariant::fromValue(QPointer<QWidget>(w)));
    QMetaObject::invokeMethod(window, [window] { handOver(window); }, Qt::QueuedConnection);
}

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
    const QPointer<QWidget> held = pointerOn(window, heldFocusProperty);
    if (!holds(w, held)) {
        offerHeldFocus(w);
        return;
    }
    window->setProperty(heldFocusProperty, QVariant());
    window->setProperty(offeredFocusProperty, QVariant());
    if (window->focusWidget() == window && held->isEnabled())
        held->setFocus(Qt::OtherFocusReason);
}

} // namespace vb
