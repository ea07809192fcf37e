#pragma once
// Fonts named as the original names them ("Small Fonts", "MS Sans Serif",
// "Arial", ...) turned into the nearest free font of this system, sized as the
// window system sizes them: points at 96 pixels per inch, rounded to whole
// pixels of character height. Text drawn in it is not antialiased, so text
// printed again in the background colour leaves nothing behind.

#include <QFont>
#include <QString>

namespace vb {

QFont screenFont(const QString& name, double points, bool bold);

// Character height in pixels for a size in points (at least 1).
int fontPixelSize(double points);

} // namespace vb
