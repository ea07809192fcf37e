#pragma once
// Fonts named as the original names them ("Small Fonts", "MS Sans Serif",
// "Arial", ...) turned into the nearest free font of this system, sized as the
// window system sizes them: points at 96 pixels per inch, rounded to whole
// pixels of character height. Text drawn in it is not antialiased, so text
// printed again in the background colour leaves nothing behind.

#include <QFont>
#include <QString>

class QFontMetricsF;

namespace vb {

QFont screenFont(const QString& name, double points, bool bold);

// Character height in pixels for a size in points (at least 1).
int fontPixelSize(double points);

// A font's average character width, the unit of printed character columns:
// the advances of the lower-case letters and the space weighted by how often
// they occur in text, the definition the window system's font files were
// made by. Today's files may hold the mean over all their glyphs instead:
// Liberation Sans, which has Arial's advances, says a third more than Arial,
// so columns measured by it run off the sheet. Computed from the advances of
// the font itself (any font, in the metrics' own units).
double averageCharWidth(const QFontMetricsF& metrics);

} // namespace vb
