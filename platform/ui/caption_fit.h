#pragma once
// Captions shown as the design font's controls show them. The windows are
// laid out in twips for a font whose labels and buttons wrap their captions
// at blanks: a label breaks its caption into the lines its box is wide
// enough for (unless it sizes itself to one line, "AutoSize"), and a command
// button, option button or check box does the same inside the area beside
// its frame or mark. Line breaks written into a caption (CR LF, LF CR or LF)
// stay.

#include <QFont>
#include <QRect>
#include <QString>

class QAbstractButton;
class QFontMetrics;
class QWidget;

namespace vb {

class Control;

// The design font ("MS Sans Serif" 8.25) or the control's own, as the
// screen's stand-in font (platform/vb_font.h).
QFont controlFont(const Control& c);

// The caption's own line breaks as single line feeds.
QString captionLines(QString caption);
// The text broken at blanks so that every line fits the width (a word wider
// than the width keeps a line of its own). "&" marks a mnemonic and takes no
// room.
QString wrapCaption(const QString& caption, const QFontMetrics& fm, int width);
// The area in which a button, option button or check box draws its caption.
QRect captionArea(const QAbstractButton& b);

// A label with this extra set shows its caption whole in its box, in a
// smaller font where the caption needs it (never below 7 pixels or 5.5
// points).
inline const QString ShrinkToFitExtra = QStringLiteral("ShrinkToFit");
inline constexpr double kSmallestFitPixels = 7;
inline constexpr double kSmallestFitPoints = 5.5;

// An auto-sizing label grows no wider than this extra gives (in its
// container's units, like its place; the binder makes it the widget's
// maximum width): the room its form leaves it beside the next control. A
// longer caption ends in an ellipsis and shows whole as the tool tip.
inline const QString AutoSizeMaxExtra = QStringLiteral("AutoSizeMax");

// Shows the control's caption on its label or button with the wrap rule of
// its kind; true when the widget is one that shows captions.
bool showCaption(const Control& c, QWidget* w);
// The tool tip the control's widget shows: the control's own, or the whole
// caption of a label that shows it shortened.
QString shownToolTip(const Control& c, const QWidget* w);

} // namespace vb
