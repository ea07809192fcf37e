#pragma once
// Checks a shown window as a user sees it: every caption of a label, button,
// option button, check box and list entry fits its control by the control's
// own wrap rule; no caption and no input control lies under a visible
// sibling; every control lies inside its window and inside the frame or
// picture box that holds it; the window's outer frame, title bar included,
// lies on the screen and off the frames of the windows placed beside it.
// Faults are named "form.control" with what is wrong.

#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace kvl::forms_test {

struct Exemptions {
    // Controls the window places outside its inner area on purpose.
    QSet<QString> outside;
    // Pairs "a|b" the window stacks on purpose (either order).
    QSet<QString> stacked;
    // Controls whose caption is wider than their designed box.
    QSet<QString> captionWider;
};

// A window's outer frame as the window system last reported it: the
// widget's own copy of the frame can lag behind the window manager's.
QRect frameOf(const QWidget* window);

QStringList captionFaults(QWidget* window, const Exemptions& ex = {});
QStringList coverFaults(QWidget* window, const Exemptions& ex);
QStringList insideFaults(QWidget* window, const Exemptions& ex);
// Controls that reach beyond the frame or picture box they stand in: the
// container cuts them off.
QStringList containerFaults(QWidget* window, const Exemptions& ex);
// The window's outer frame must lie on the screen.
QStringList screenFaults(QWidget* window, QRect screen);
// Two windows set side by side: their outer frames must not overlap.
QStringList overlapFaults(QWidget* window, QWidget* beside);

} // namespace kvl::forms_test
