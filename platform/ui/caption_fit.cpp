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

bool showCaption(const Control& c, QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (c.picture().isEmpty())
            l->setText(captionLines(c.caption()));
        // An auto-sizing label grows to its one line, as the design's does.
        if (c.extra(QStringLiteral("AutoSize")).toBool() && !l->wordWrap())
            l->resize(l->sizeHint());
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

} // namespace vb
