#pragma once
// Checks a shown window as a user sees it: every caption of a label, button,
// option button, check box and list entry fits its control by the control's
// own wrap rule; no caption and no input control lies under a visible
// sibling; every control lies inside its window. Faults are named
// "form.control" with what is wrong.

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
};

QStringList captionFaults(QWidget* window);
QStringList coverFaults(QWidget* window, const Exemptions& ex);
QStringList insideFaults(QWidget* window, const Exemptions& ex);

} // namespace kvl::forms_test
