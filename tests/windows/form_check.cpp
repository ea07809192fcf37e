/*
 * Measures the widgets of a shown window and returns each departure as one line of text, so an
 * empty list means that nothing was found. `controls` picks the widgets that count, `mustShow` and
 * `labelTextRect` give the rectangle of each that has to be seen, and the fault functions compare
 * these with the control itself, its siblings, its container, the window, the screen or a second
 * window. Nothing is kept between calls, so the functions may run in any order once the window has
 * been laid out.
 */
#include "form_check.h"

#include "platform/ui/caption_fit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QWindow>

namespace kvl::forms_test {

namespace {

QString nameOf(QWidget* window, QWidget* w) { return window->objectName() + u'.' + w->objectName(); }

// The widgets that stand for controls: named, and shown.
QList<QWidget*> controls(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Qt gives its own inner widgets names beginning with "qt_". The window tests drop dialogs
        // that are children of this window, together with their contents. `isVisibleTo` also drops
        // a control whose container is hidden.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) || w->isWindow()
            || w->window() != window || !w->isVisibleTo(window))
            continue;
        // Scroll bars and viewports inside lists, grids and combo boxes are theirs.
        bool inner = false;
        // The walk starts at the parent, so a list or combo box itself stays in while its contents
        // at any depth drop out. It stops short of the window, whose own class does not matter.
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QComboBox*>(p))
                inner = true;
        if (!inner)
            out << w;
    }
    return out;
}

// A group box counts even when empty, a scroll area or combo box never, and another widget once it
// has a named child widget, hidden or not. `coverFaults` leaves containers out on both sides,
// since a frame behind its neighbours hides no caption.
bool isContainer(QWidget* w)
{
    if (qobject_cast<QGroupBox*>(w))
        return true;
    if (qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QComboBox*>(w))
        return false;
    for (QObject* o : w->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow() && !c->objectName().isEmpty()
                                                 && !c->objectName().startsWith(QLatin1String("qt_")))
            return true;
    return false;
}

// `QAbstractSlider` takes in scroll bars too, so one that stands alone in the window counts as an
// input.
bool isInput(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSlider*>(w) || qobject_cast<QAbstractButton*>(w)
           || qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QComboBox*>(w);
}

// Without the wrap flag a caption of several wrapped lines would be measured as one long line and
// reported as too wide.
int flagsOf(const QLabel* l)
{
    int f = int(l->alignment());
    if (l->wordWrap())
        f |= Qt::TextWordWrap;
    return f;
}

// Where a label's caption is drawn, in the label's coordinates.
QRect labelTextRect(const QLabel* l)
{
    const QRect area = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    // The result may be larger than the area passed in; `captionFaults` looks for just that
    // excess.
    return l->fontMetrics().boundingRect(area, flagsOf(l), l->text());
}

bool showsCaption(const QLabel* l)
{
    return !l->text().trimmed().isEmpty() && l->pixmap().isNull();
}

// The part of a control that must stay uncovered, in its parent's coordinates.
QRect mustShow(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (!showsCaption(l))
            return {};
        // Text beyond the label's edge is not drawn, so it cannot be covered; `captionFaults`
        // reports it instead. The shift by `pos` makes the rectangle comparable with the siblings'
        // geometry.
        return labelTextRect(l).intersected(l->rect()).translated(l->pos());
    }
    if (isInput(w))
        return w->geometry();
    return {};
}

} // namespace

// Labels are measured as a block, buttons line by line and list entries by width alone. Other
// controls pass unmeasured. Exemptions go by the bare object name, without the window's name.
QStringList captionFaults(QWidget* window, const Exemptions& ex)
{
    QStringList faults;
    for (QWidget* w : controls(window)) {
        if (ex.captionWider.contains(w->objectName()))
            continue;
        const QFontMetrics fm = w->fontMetrics();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!showsCaption(l))
                continue;
            const QRect area = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            const QRect need = labelTextRect(l);
            if (need.width() > area.width() || need.height() > area.height())
                faults << QStringLiteral("%1: caption \"%2\" needs %3x%4, has %5x%6")
                              .arg(nameOf(window, w), l->text())
                              .arg(need.width()).arg(need.height()).arg(area.width()).arg(area.height());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().trimmed().isEmpty())
                continue;
            // A tool button with an icon shows only the icon by default, so its text needs no
            // room.
            if (auto* t = qobject_cast<QToolButton*>(w); t && !t->icon().isNull())
                continue;
            const QRect area = vb::captionArea(*b);
            const QStringList lines = b->text().split(u'\n');
            int breit = 0;
            for (const QString& line : lines)
                breit = std::max(breit, fm.size(Qt::TextShowMnemonic, line).width());
            const int hoch = int(lines.size()) * fm.lineSpacing() - fm.leading();
            // One line may fill a low box to its edges; it is drawn whole.
            const int platz = area.height() + (lines.size() == 1 ? fm.descent() : 0);
            if (breit > area.width() || hoch > platz)
                faults << QStringLiteral("%1: caption \"%2\" needs %3x%4, has %5x%6")
                              .arg(nameOf(window, w), b->text())
                              .arg(breit).arg(hoch).arg(area.width()).arg(area.height());
        } else if (auto* lw = qobject_cast<QListWidget*>(w)) {
            // Item views keep the focus margin plus one pixel free on both sides of the text: a
            // viewport 120 wide with a margin of 2 leaves 114.
            const int platz = lw->viewport()->width() - 2 * (lw->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
            for (int i = 0; i < lw->count(); ++i) {
                const int breit = lw->fontMetrics().horizontalAdvance(lw->item(i)->text());
                if (breit > platz)
                    faults << QStringLiteral("%1: entry \"%2\" needs %3, has %4")
                                  .arg(nameOf(window, w), lw->item(i)->text()).arg(breit).arg(platz);
            }
        }
    }
    return faults;
}

QStringList coverFaults(QWidget* window, const Exemptions& ex)
{
    QStringList faults;
    const QList<QWidget*> all = controls(window);
    for (QWidget* a : all) {
        if (isContainer(a))
            continue;
        const QRect need = mustShow(a);
        if (need.isEmpty())
            continue;
        // Siblings later in the stacking order are drawn above.
        const QObjectList& sib = a->parentWidget()->children();
        // Qt keeps children in stacking order, so only those after `a` can lie above it. Each pair
        // is thus looked at once from the lower control's side. A control under another parent is
        // not compared.
        for (qsizetype i = sib.indexOf(a) + 1; i < sib.size(); ++i) {
            auto* b = qobject_cast<QWidget*>(sib[i]);
            if (!b || !all.contains(b) || isContainer(b))
                continue;
            if (ex.stacked.contains(a->objectName() + u'|' + b->objectName())
                || ex.stacked.contains(b->objectName() + u'|' + a->objectName()))
                continue;
            // Touching edges are no cover.
            if (need.adjusted(1, 1, -1, -1).intersects(b->geometry()))
                faults << QStringLiteral("%1: covered by %2").arg(nameOf(window, a), b->objectName());
        }
    }
    return faults;
}

QStringList insideFaults(QWidget* window, const Exemptions& ex)
{
    QStringList faults;
    QRect inner = window->rect();
    for (QWidget* w : controls(window)) {
        if (ex.outside.contains(w->objectName()))
            continue;
        // A control may stand several containers deep, so its place is mapped to the window. One
        // pixel over the edge is let through: in a window 300 wide, a control at 290 may be 11
        // wide but not 12.
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!inner.adjusted(-1, -1, 1, 1).contains(r))
            faults << QStringLiteral("%1: at %2,%3 %4x%5 outside the window's %6x%7")
                          .arg(nameOf(window, w))
                          .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                          .arg(inner.width()).arg(inner.height());
    }
    return faults;
}

QStringList containerFaults(QWidget* window, const Exemptions& ex)
{
    QStringList faults;
    for (QWidget* w : controls(window)) {
        // Only the direct parent is looked at. A control standing in the window itself is left to
        // `insideFaults`.
        QWidget* holder = w->parentWidget();
        if (!holder || holder == window || ex.outside.contains(w->objectName()))
            continue;
        // Only the window's own containers: frames and picture boxes, not
        // the client widget of a main window or a scroll area's viewport.
        if (holder->objectName().isEmpty() || holder->objectName().startsWith(QLatin1String("qt_"))
            || !controls(window).contains(holder))
            continue;
        // `geometry` is already in the holder's coordinates, so nothing is mapped here.
        if (!holder->rect().adjusted(-1, -1, 1, 1).contains(w->geometry()))
            faults << QStringLiteral("%1: at %2,%3 %4x%5 cut by its container %6 of %7x%8")
                          .arg(nameOf(window, w))
                          .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                          .arg(holder->objectName())
                          .arg(holder->width()).arg(holder->height());
    }
    return faults;
}

// Before the window is first exposed its handle may be missing or know no real frame yet, so the
// widget's own value serves until then.
QRect frameOf(const QWidget* window)
{
    const QWindow* h = window->windowHandle();
    return h && h->isExposed() ? h->frameGeometry() : window->frameGeometry();
}

QStringList screenFaults(QWidget* window, QRect screen)
{
    // No pixel of slack here, unlike the checks inside the window: a frame one pixel off the
    // screen is a fault.
    const QRect frame = frameOf(window);
    if (screen.contains(frame))
        return {};
    return {QStringLiteral("%1: frame at %2,%3 %4x%5 reaches beyond the screen of %6x%7")
                .arg(window->objectName())
                .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                .arg(screen.width()).arg(screen.height())};
}

QStringList overlapFaults(QWidget* window, QWidget* beside)
{
    const QRect a = frameOf(window);
    const QRect b = frameOf(beside);
    // Frames that only touch share no pixel: one at 0 with width 400 ends at 399, so a neighbour
    // at 400 passes, and one at 390 overlaps by 10.
    if (!a.intersects(b))
        return {};
    const QRect both = a.intersected(b);
    return {QStringLiteral("%1: frame at %2,%3 %4x%5 overlaps %6's frame at %7,%8 %9x%10 by %11x%12")
                .arg(window->objectName())
                .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
                .arg(beside->objectName())
                .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height())
                .arg(both.width()).arg(both.height())};
}

} // namespace kvl::forms_test
