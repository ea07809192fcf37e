#include "platform/ui/caption_fit.h"

#include "platform/control_state.h"
#include "platform/vb_font.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

#include <algorithm>

namespace vb {

QFont controlFont(const Control& c)
{
    QFont f = screenFont(c.fontName().isEmpty() ? QStringLiteral("MS Sans Serif") : c.fontName(),
                         c.fontSize() > 0 ? c.fontSize() : 8.25, c.fontBold());
    // Widgets draw their text smoothly; only the drawing surface needs text
    // that leaves nothing behind when printed again.
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

QString captionLines(QString caption)
{
    caption.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    caption.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    caption.remove(QLatin1Char('\r'));
    return caption;
}

QString wrapCaption(const QString& caption, const QFontMetrics& fm, int width)
{
    auto breite = [&fm](const QString& s) { return fm.size(Qt::TextShowMnemonic, s).width(); };
    QStringList out;
    for (const QString& zeile : captionLines(caption).split(QLatin1Char('\n'))) {
        if (breite(zeile) <= width) {
            out << zeile;
            continue;
        }
        // Greedy at blanks; the blanks at a break go, as the design font's
        // controls drop them.
        QString laufend;
        for (const QString& wort : zeile.split(QLatin1Char(' '))) {
            if (laufend.isEmpty()) {
                laufend = wort;
                continue;
            }
            const QString versuch = laufend + QLatin1Char(' ') + wort;
            if (breite(versuch) <= width || laufend.trimmed().isEmpty()) {
                laufend = versuch;
            } else {
                out << laufend;
                laufend = wort;
            }
        }
        out << laufend;
    }
    return out.join(QLatin1Char('\n'));
}

QRect captionArea(const QAbstractButton& b)
{
    if (qobject_cast<const QToolButton*>(&b))
        return b.rect().adjusted(3, 3, -3, -3);
    QStyleOptionButton opt;
    opt.initFrom(&b);
    opt.rect = b.rect();
    opt.text = b.text();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QRadioButton*>(&b))
        element = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QCheckBox*>(&b))
        element = QStyle::SE_CheckBoxContents;
    return b.style()->subElementRect(element, &opt, &b);
}

namespace {

// A line whose messages can be longer than its box ("ShrinkToFit") shows
// them whole in smaller type: the font shrinks by half points until the
// caption, wrapped at blanks, fits the box. The text keeps the breaks found.
QString fitInBox(const Control& c, QLabel* l)
{
    QFont f = controlFont(c);
    const QString text = captionLines(c.caption());
    const QRect box = l->contentsRect();
    QString wrapped = text;
    if (!box.isEmpty()) {
        // The stand-in fonts are sized in pixels; others in points.
        const bool pixels = f.pixelSize() > 0;
        const double least = pixels ? kSmallestFitPixels : kSmallestFitPoints;
        for (double size = pixels ? f.pixelSize() : f.pointSizeF(); size >= least; size -= pixels ? 1.0 : 0.5) {
            if (pixels)
                f.setPixelSize(static_cast<int>(size));
            else
                f.setPointSizeF(size);
            const QFontMetrics fm(f);
            wrapped = wrapCaption(text, fm, box.width());
            const QStringList lines = wrapped.split(QLatin1Char('\n'));
            int widest = 0;
            for (const QString& line : lines)
                widest = std::max(widest, fm.horizontalAdvance(line));
            const int high = fm.height() + static_cast<int>(lines.size() - 1) * fm.lineSpacing();
            if (widest <= box.width() && high <= box.height())
                break;
        }
    }
    if (l->font() != f)
        l->setFont(f);
    return wrapped;
}

// A line wider than the label may grow ends in an ellipsis: the longest
// start of it that, with the ellipsis, keeps the label within its maximum
// width (the room beside the next control). True when it was shortened.
bool shortenToWidest(QLabel* l)
{
    const int widest = l->maximumWidth();
    if (widest >= QWIDGETSIZE_MAX || l->sizeHint().width() <= widest)
        return false;
    const QString whole = l->text();
    const QFontMetrics fm = l->fontMetrics();
    // The label's frame, margins and indent take their share first.
    const int around = l->sizeHint().width() - fm.horizontalAdvance(whole);
    for (int room = widest - around; room > 0; --room) {
        l->setText(fm.elidedText(whole, Qt::ElideRight, room, Qt::TextShowMnemonic));
        if (l->sizeHint().width() <= widest)
            break;
    }
    return true;
}

const char* const kShortened = "vbShortened";

} // namespace

bool showCaption(const Control& c, QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (c.picture().isEmpty())
            l->setText(c.extra(ShrinkToFitExtra).toBool() ? fitInBox(c, l) : captionLines(c.caption()));
        // An auto-sizing label grows to its one line, as the design's does,
        // up to the room its form leaves it.
        if (c.extra(QStringLiteral("AutoSize")).toBool() && !l->wordWrap()) {
            const bool shortened = c.picture().isEmpty() && shortenToWidest(l);
            l->resize(l->sizeHint());
            // The tool tip follows a shortened caption and gives the
            // control's own back once the caption fits.
            if (shortened || l->property(kShortened).toBool()) {
                l->setProperty(kShortened, shortened);
                const QString tip = shownToolTip(c, l);
                if (l->toolTip() != tip)
                    l->setToolTip(tip);
            }
        }
        return true;
    }
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b)
        return false;
    const QString text = wrapCaption(c.caption(), b->fontMetrics(), captionArea(*b).width());
    if (b->text() != text)
        b->setText(text);
    return true;
}

QString shownToolTip(const Control& c, const QWidget* w)
{
    if (w && w->property(kShortened).toBool())
        return captionLines(c.caption());
    return c.toolTip();
}

} // namespace vb
