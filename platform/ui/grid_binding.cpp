// The grid and masked-field bindings of the ControlBinder.
#include "platform/grid_state.h"
#include "platform/masked_edit.h"
#include "platform/ui/control_binder.h"
#include "platform/ui/focus_hold.h"

#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QValidator>

#include <cmath>
#include <limits>
#include <memory>

namespace vb {

namespace {

// Rounds to the nearest pixel instead of cutting off: 100 units at 15 per pixel are 6.67, so 7.
int toPx(int units, double unitsPerPixel) { return static_cast<int>(std::lround(units / unitsPerPixel)); }

Qt::Alignment qtAlignment(int a)
{
    switch (a) {
    case flexAlignCenterCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case flexAlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The fixed heading rows stay in view while the lines scroll: the table's
// own heading shows them (their lines joined), and their table rows stay
// hidden, so row numbers are the grid's.
void showHeading(Grid& g, QTableWidget* t, int c)
{
    QTableWidgetItem* heading = t->horizontalHeaderItem(c);
    if (!heading) {
        heading = new QTableWidgetItem;
        t->setHorizontalHeaderItem(c, heading);
    }
    // Fixed rows holding "A" and "B" make a heading of two lines, A above B.
    QStringList lines;
    for (int r = 0; r < g.fixedRows(); ++r)
        lines << g.textMatrix(r, c);
    heading->setText(lines.join(QLatin1Char('\n')));
    // Alignment, colours and weight come from row 0 alone, even where several fixed rows are
    // joined.
    heading->setTextAlignment(qtAlignment(g.cellAlignment(0, c)));
    heading->setForeground(toQColor(g.cellForeColor(0, c)));
    heading->setBackground(QColor(0xC0, 0xC0, 0xC0));
    QFont f = heading->font();
    f.setBold(g.cellFontBold(0, c));
    heading->setFont(f);
}

// Sets the hidden state of each row anew, so one that is no longer fixed comes back into view.
void showHeadingRows(Grid& g, QTableWidget* t)
{
    for (int r = 0; r < t->rowCount(); ++r)
        t->setRowHidden(r, r < g.fixedRows());
    t->horizontalHeader()->setVisible(g.fixedRows() > 0 && g.cols() > 0);
}

// Makes the item at first use and overwrites it afterwards, so it may be called again for the same
// cell. A cell in a fixed row refreshes its column's heading too, since its own table row is
// hidden.
void showCell(Grid& g, QTableWidget* t, int r, int c)
{
    QTableWidgetItem* item = t->item(r, c);
    if (!item) {
        item = new QTableWidgetItem;
        t->setItem(r, c, item);
    }
    const bool fixed = r < g.fixedRows() || c < g.fixedCols();
    // Enabled without selectable still lets Qt make a fixed cell current, which is why the handler
    // in bind checks against the fixed rows and columns.
    item->setFlags(fixed ? Qt::ItemIsEnabled : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    item->setText(g.textMatrix(r, c));
    item->setTextAlignment(qtAlignment(g.cellAlignment(r, c)));
    item->setForeground(toQColor(g.cellForeColor(r, c)));
    QFont f = item->font();
    f.setBold(g.cellFontBold(r, c));
    item->setFont(f);
    if (fixed)
        item->setBackground(QColor(0xC0, 0xC0, 0xC0));
    if (r < g.fixedRows())
        showHeading(g, t, c);
}

// Keys and double clicks of the table go to the grid's handlers. Keys reach
// the table; mouse events reach its viewport.
class GridInput : public QObject {
public:
    // The table is the parent and deletes the filter with itself. The grid is held by reference
    // and must stay alive as long as events can arrive.
    GridInput(Grid& g, QTableWidget* t)
        : QObject(t), grid_(g), tableWidget_(t), table_(t), viewport_(t->viewport())
    {
        t->installEventFilter(this);
        t->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == table_ && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // 0 stands for a key the grid is not told of; it goes on to the table, so the arrows
            // still move the current cell.
            int code = 0;
            switch (key->key()) {
            case Qt::Key_Backspace: code = 8; break;
            case Qt::Key_Return:
            case Qt::Key_Enter: code = 13; break;
            case Qt::Key_Escape: code = 27; break;
            default:
                // Control characters are left out: Tab brings the text 9 and stays with the table.
                if (!key->text().isEmpty() && key->text()[0].unicode() >= 32)
                    code = key->text()[0].unicode();
            }
            // Returning true keeps the key from the table, whose own search by typed letters would
            // otherwise move the current cell.
            if (code != 0) {
                grid_.keyPress(code);
                return true;
            }
        } else if (watched == viewport_ && event->type() == QEvent::MouseButtonDblClick) {
            // The cell under the pointer is current first, as a press makes
            // it, whether or not a press came before.
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // Past the last cell the index is invalid: the current cell stays and the double click
            // is still passed on. Otherwise the change of cell runs the handler in bind at once,
            // so the grid's row and column are moved before dblClick.
            const QModelIndex cell = tableWidget_->indexAt(at);
            if (cell.isValid() && cell != tableWidget_->currentIndex())
                tableWidget_->setCurrentCell(cell.row(), cell.column());
            grid_.dblClick();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Grid& grid_;
    QTableWidget* tableWidget_;
    // Compared only: while the table goes, its parts still send events.
    const QObject* table_;
    const QObject* viewport_;
};

// Answers only Acceptable or Invalid, so the field refuses an edit at once if the mask does not
// accept its result. Partly typed text must therefore be accepted by the mask as well.
class MaskValidator : public QValidator {
public:
    MaskValidator(const MaskedEdit& m, QObject* parent) : QValidator(parent), m_(m) {}
    State validate(QString& input, int&) const override { return m_.accepts(input) ? Acceptable : Invalid; }

private:
    const MaskedEdit& m_;
};

} // namespace

// Ties the two in both directions: the grid's changes reach the table through the listener and
// apply, the user's choice of a cell reaches the grid through currentCellChanged.
void ControlBinder::bind(Grid& g, QTableWidget* t, double unitsPerPixel)
{
    t->setObjectName(g.name());
    t->horizontalHeader()->hide();
    // Fixed sections cannot be dragged, so the widths stay those the grid sets.
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setSectionsClickable(false);
    t->horizontalHeader()->setHighlightSections(false);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    new GridInput(g, t);

    // Shared by the lambdas, which outlive this call. While it is true, a change of the current
    // cell is apply's own and must not be written back to the grid.
    auto updating = std::make_shared<bool>(false);
    Binding b;
    b.control = &g;
    b.target = t;
    QPointer<QTableWidget> guard(t);
    b.apply = [&g, guard, unitsPerPixel, updating](Prop p) {
        if (!guard)
            return;
        QTableWidget* tw = guard;
        *updating = true;
        switch (p) {
        case Prop::GridShape: {
            // Taken before the resize to tell new cells from old: grown from 3 to 5 rows, rows 3
            // and 4 are filled, while unfixed cells in rows 0 to 2 keep their items.
            const int oldRows = tw->rowCount();
            const int oldCols = tw->columnCount();
            tw->setColumnCount(g.cols());
            tw->setRowCount(g.rows());
            for (int c = 0; c < g.cols(); ++c) {
                // A negative width leaves the column as the table has it; 1500 becomes 100 pixels,
                // whatever unitsPerPixel is.
                const int w = g.colWidth(c);
                if (w >= 0)
                    tw->setColumnWidth(c, toPx(w, 15.0)); // column widths are twips
            }
            // New rows and columns, and the fixed ones, show their cells.
            for (int r = 0; r < g.rows(); ++r)
                for (int c = 0; c < g.cols(); ++c)
                    if (r >= oldRows || c >= oldCols || r < g.fixedRows() || c < g.fixedCols()
                        || !tw->item(r, c))
                        showCell(g, tw, r, c);
            showHeadingRows(g, tw);
            break;
        }
        case Prop::GridCell: {
            // A cell the table has no room for yet is passed over; GridShape fills it when the
            // table grows.
            const auto [r, c] = g.changedCell();
            if (r < tw->rowCount() && c < tw->columnCount())
                showCell(g, tw, r, c);
            break;
        }
        case Prop::GridCurrent:
            if (g.row() < tw->rowCount() && g.col() < tw->columnCount()) {
                // Making a cell current can scroll the table to it, so the grid's top row is
                // applied afterwards and has the last word.
                tw->setCurrentCell(g.row(), g.col());
                if (g.topRow() < tw->rowCount() && tw->item(g.topRow(), 0))
                    tw->scrollToItem(tw->item(g.topRow(), 0), QAbstractItemView::PositionAtTop);
            }
            break;
        case Prop::Visible:
            tw->setVisible(g.visible());
            break;
        case Prop::Enabled:
            setEnabledHoldingFocus(tw, g.enabled());
            break;
        case Prop::Geometry:
            if (!tw->isWindow())
                tw->setGeometry(toPx(g.left(), unitsPerPixel), toPx(g.top(), unitsPerPixel),
                                toPx(g.width(), unitsPerPixel), toPx(g.height(), unitsPerPixel));
            break;
        default:
            break;
        }
        *updating = false;
    };
    // The capture copies the earlier function before the assignment replaces it, so inner is the
    // switch above and not this wrapper calling itself.
    b.apply = [inner = b.apply, guard, updating](Prop p) {
        if (p != Prop::Design)
            return inner(p);
        if (!guard)
            return;
        // Every cell as the design gives it: the table is built anew.
        *updating = true;
        // Emptying the table deletes its items and headings. GridShape then finds old counts of 0
        // and makes each cell afresh, with no formatting left over.
        guard->setRowCount(0);
        guard->setColumnCount(0);
        *updating = false;
        // The shape comes first, as a current cell needs its row and column to exist.
        for (Prop q : {Prop::GridShape, Prop::GridCurrent, Prop::Visible, Prop::Enabled, Prop::Geometry})
            inner(q);
    };
    b.listenerId = g.listen([apply = b.apply](Control&, Prop p) { apply(p); });
    b.connections.push_back(QObject::connect(t, &QTableWidget::currentCellChanged, this,
                                             [&g, updating](int r, int c, int, int) {
        // Qt reports -1 when no cell is current.
        if (*updating || r < 0 || c < 0)
            return;
        // The user chose a cell: fixed cells cannot be current.
        if (r >= g.fixedRows() && r != g.row())
            g.setRow(r);
        // Row and column are tested apart: with one fixed column, a click on row 3, column 0 can
        // set the row but leaves the column alone.
        if (c >= g.fixedCols() && c != g.col())
            g.setCol(c);
    }));
    // b is moved away here, so the calls below go through the stored binding.
    add(std::move(b));
    // The binder's generic properties come from the shape once more, in order.
    for (Prop p : {Prop::GridShape, Prop::GridCurrent})
        bindings_.back().apply(p);
}

void ControlBinder::bind(MaskedEdit& m, QLineEdit* e, double unitsPerPixel)
{
    // The field does not own a validator it is given; being its child is what gets this one
    // deleted.
    auto* validator = new MaskValidator(m, e);
    e->setValidator(validator);
    // The casts choose the binding for any control; without them this overload would call itself
    // without end.
    bind(static_cast<Control&>(m), static_cast<QWidget*>(e), unitsPerPixel);
    QPointer<QLineEdit> guard(e);
    auto showMask = [&m, guard] {
        if (!guard)
            return;
        guard->setPlaceholderText(m.promptText());
        const int cap = m.capacity();
        // 32767 is Qt's own default limit, used when the mask sets none; a capacity of 8 stops the
        // field at 8 characters.
        guard->setMaxLength(cap == std::numeric_limits<int>::max() ? 32767 : cap);
        if (guard->hasFocus())
            guard->setSelection(m.selStart(), m.selLength());
    };
    // The binding's own listener ends with the binding; this one only looks
    // through the guard, so it is harmless after the field is gone.
    m.listen([showMask](Control&, Prop p) {
        if (p == Prop::Mask || p == Prop::Design)
            showMask();
    });
    // The listener acts on later changes only, so the first state is shown by hand.
    showMask();
}

} // namespace vb
