#pragma once
// Labels that show a file's full path (the chosen old files, the new file).
// A path rarely fits such a label's one line, and wrapped at its blanks and
// separators the line with the file's name gets cut off at the label's
// foot. So the label draws the path on one line, shortened in its folder
// part, and the file's name stays readable; the control's caption keeps the
// full path, and the label's tool tip shows it whole.

#include <QString>

class QFontMetrics;
class QLabel;

namespace vb {
class Control;
}

namespace kvlconv {

// The path as it fits width on one line: whole when it fits; else the
// folder shortened in its middle with the file's name whole; and where not
// even the name fits, the name shortened in its middle.
QString elidePath(const QString& path, const QFontMetrics& fm, int width);

// Makes the label, already bound to the control, show the control's caption
// as a path: one line, shortened by elidePath to the label's width anew
// whenever caption, font or size change, with the full path as tool tip.
void showAsPath(vb::Control& control, QLabel* label);

} // namespace kvlconv
