/*
 * Holds a grid's state: a table of cell texts, a width and an alignment for each column, and maps
 * that store colour, bold and alignment only for cells given their own. Getters fall back from a
 * missing cell entry to the column's or grid's value. Setters of cells and columns check the
 * position, return early when nothing changes, then store and announce. For a single cell,
 * changed_ is filled before announce(), so a listener can tell which one it was. Moving the
 * current cell also runs the row/column handlers. restoreDesign() does nothing unless keepDesign()
 * came before it.
 */
#include "platform/grid_state.h"

#include "platform/vb_error.h"

#include <QStringList>

#include <algorithm>

namespace vb {

namespace {
constexpr int errInvalidRowCol = 381;
// Padding of a column beside its caption's characters: the cell's margins.
constexpr int captionMarginTwips = 120;

template <typename Map>
void dropRowsFrom(Map& m, int firstRow)
{
    for (auto it = m.begin(); it != m.end();)
        it = it->first.first >= firstRow ? m.erase(it) : std::next(it);
}
} // namespace

// checkCell() tests against rows_ and cols_, not the vectors, so these sizes have to match the
// counts from the start and after every resize.
Grid::Grid(QString name)
    : Control(std::move(name))
{
    cells_.assign(static_cast<std::size_t>(rows_), std::vector<QString>(static_cast<std::size_t>(cols_)));
    widths_.assign(static_cast<std::size_t>(cols_), -1);
    alignments_.assign(static_cast<std::size_t>(cols_), flexAlignLeftCenter);
}

void Grid::setRows(int n)
{
    n = std::max(n, 0);
    if (n == rows_)
        return;
    rows_ = n;
    cells_.resize(static_cast<std::size_t>(n), std::vector<QString>(static_cast<std::size_t>(cols_)));
    // A row that goes takes its cell properties along, so a row made anew is plain.
    dropRowsFrom(cellColours_, n);
    dropRowsFrom(cellBold_, n);
    dropRowsFrom(cellAlign_, n);
    bool moved = false;
    // A current row that is cut off moves to the last one left: going from 5 rows to 3 with row_
    // at 4 gives 2. The handlers wait until the new shape has been announced.
    if (row_ >= n && n > 0) {
        row_ = n - 1;
        moved = true;
    }
    if (topRow_ >= n && n > 0)
        topRow_ = std::max(fixedRows_, n - 1);
    announce(Prop::GridShape);
    if (moved)
        announceCurrent();
}

void Grid::setCols(int n)
{
    n = std::max(n, 0);
    if (n == cols_)
        return;
    cols_ = n;
    for (auto& r : cells_)
        r.resize(static_cast<std::size_t>(n));
    widths_.resize(static_cast<std::size_t>(n), -1);
    alignments_.resize(static_cast<std::size_t>(n), flexAlignLeftCenter);
    bool moved = false;
    if (col_ >= n && n > 0) {
        col_ = n - 1;
        moved = true;
    }
    announce(Prop::GridShape);
    if (moved)
        announceCurrent();
}

void Grid::setFixedRows(int n)
{
    if (n == fixedRows_)
        return;
    // A count beyond the grid is cut to fit: 9 fixed rows in a grid of 5 are stored as 5.
    fixedRows_ = std::clamp(n, 0, rows_);
    announce(Prop::GridShape);
}

void Grid::setFixedCols(int n)
{
    if (n == fixedCols_)
        return;
    fixedCols_ = std::clamp(n, 0, cols_);
    announce(Prop::GridShape);
}

void Grid::checkCell(int row, int col) const
{
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        throw VbError(errInvalidRowCol, QStringLiteral("Invalid Row value"));
}

// The reference points into cells_, so it must not be kept across a call that resizes or restores
// the grid.
const QString& Grid::textMatrix(int row, int col) const
{
    checkCell(row, col);
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void Grid::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    QString& cell = cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    if (cell == text)
        return;
    cell = text;
    changed_ = {row, col};
    announce(Prop::GridCell);
}

uint32_t Grid::cellForeColor(int row, int col) const
{
    checkCell(row, col);
    auto it = cellColours_.find({row, col});
    return it == cellColours_.end() ? foreColor() : it->second;
}

// A colour equal to the grid's still gets an entry, so the cell no longer follows foreColor().
void Grid::setCellForeColor(int row, int col, uint32_t colour)
{
    checkCell(row, col);
    auto it = cellColours_.find({row, col});
    if (it != cellColours_.end() && it->second == colour)
        return;
    cellColours_[{row, col}] = colour;
    changed_ = {row, col};
    announce(Prop::GridCell);
}

bool Grid::cellFontBold(int row, int col) const
{
    checkCell(row, col);
    auto it = cellBold_.find({row, col});
    return it != cellBold_.end() && it->second;
}

void Grid::setCellFontBold(int row, int col, bool bold)
{
    checkCell(row, col);
    if (cellFontBold(row, col) == bold)
        return;
    cellBold_[{row, col}] = bold;
    changed_ = {row, col};
    announce(Prop::GridCell);
}

int Grid::cellAlignment(int row, int col) const
{
    checkCell(row, col);
    auto it = cellAlign_.find({row, col});
    return it == cellAlign_.end() ? alignments_[static_cast<std::size_t>(col)] : it->second;
}

void Grid::setCellAlignment(int row, int col, int alignment)
{
    checkCell(row, col);
    // An alignment the cell merely inherits from its column is stored all the same; this pins it,
    // and a later setColAlignment() leaves the cell alone.
    if (cellAlignment(row, col) == alignment && cellAlign_.count({row, col}))
        return;
    cellAlign_[{row, col}] = alignment;
    changed_ = {row, col};
    announce(Prop::GridCell);
}

// Each caption between bars makes one column, so an empty format still leaves one. There is no
// early return for an unchanged format: setting it again resets widths and alignments altered
// since.
void Grid::setFormatString(const QString& format)
{
    format_ = format;
    const QStringList captions = format.split(QLatin1Char('|'));
    // Captions go into row 0, so that row must exist before they are written.
    if (rows_ < 1)
        setRows(1);
    setCols(static_cast<int>(captions.size()));
    for (int c = 0; c < cols_; ++c) {
        QString caption = captions[c];
        int alignment = flexAlignLeftCenter;
        if (caption.startsWith(QLatin1Char('^'))) {
            alignment = flexAlignCenterCenter;
            caption.remove(0, 1);
        } else if (caption.startsWith(QLatin1Char('<'))) {
            caption.remove(0, 1);
        } else if (caption.startsWith(QLatin1Char('>'))) {
            alignment = flexAlignRightCenter;
            caption.remove(0, 1);
        }
        alignments_[static_cast<std::size_t>(c)] = alignment;
        // The width counts trailing blanks, which the shown text then loses, so blanks in the
        // format widen a column: "Qty" and two blanks with charWidth_ at 100 give 5 * 100 + 120 =
        // 620 twips.
        widths_[static_cast<std::size_t>(c)] = static_cast<int>(caption.size()) * charWidth_ + captionMarginTwips;
        QString shown = caption;
        while (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        cells_[0][static_cast<std::size_t>(c)] = shown;
    }
    announce(Prop::GridShape);
}

void Grid::setRow(int r)
{
    // Only r is in question; the current column completes the pair. A grid without columns
    // therefore rejects every row.
    checkCell(r, std::max(col_, 0));
    if (r == row_)
        return;
    row_ = r;
    announceCurrent();
}

void Grid::setCol(int c)
{
    checkCell(std::max(row_, 0), c);
    if (c == col_)
        return;
    col_ = c;
    announceCurrent();
}

void Grid::setTopRow(int r)
{
    checkCell(r, std::max(col_, 0));
    if (r == topRow_)
        return;
    topRow_ = r;
    // Scrolling leaves the current cell alone, so the row/column handlers do not run.
    announce(Prop::GridCurrent);
}

int Grid::colWidth(int col) const
{
    checkCell(std::max(row_, 0), col);
    return widths_[static_cast<std::size_t>(col)];
}

void Grid::setColWidth(int col, int twips)
{
    checkCell(std::max(row_, 0), col);
    if (widths_[static_cast<std::size_t>(col)] == twips)
        return;
    widths_[static_cast<std::size_t>(col)] = twips;
    announce(Prop::GridShape);
}

int Grid::colAlignment(int col) const
{
    checkCell(std::max(row_, 0), col);
    return alignments_[static_cast<std::size_t>(col)];
}

void Grid::setColAlignment(int col, int alignment)
{
    checkCell(std::max(row_, 0), col);
    if (alignments_[static_cast<std::size_t>(col)] == alignment)
        return;
    alignments_[static_cast<std::size_t>(col)] = alignment;
    announce(Prop::GridShape);
}

int Grid::onRowColChange(std::function<void()> handler)
{
    const int id = nextHandler_++;
    rowColHandlers_.emplace(id, std::move(handler));
    return id;
}

int Grid::onKeyPress(std::function<void(int&)> handler)
{
    const int id = nextHandler_++;
    keyHandlers_.emplace(id, std::move(handler));
    return id;
}

int Grid::onDblClick(std::function<void()> handler)
{
    const int id = nextHandler_++;
    dblClickHandlers_.emplace(id, std::move(handler));
    return id;
}

void Grid::keyPress(int keyAscii)
{
    // The copy lets a handler add or remove handlers while the loop runs. Each gets keyAscii by
    // reference, so what one changes the next receives; the final value is not handed back to the
    // caller.
    auto handlers = keyHandlers_;
    for (auto& [id, h] : handlers)
        h(keyAscii);
}

void Grid::dblClick()
{
    auto handlers = dblClickHandlers_;
    for (auto& [id, h] : handlers)
        h();
}

void Grid::announceCurrent()
{
    announce(Prop::GridCurrent);
    auto handlers = rowColHandlers_;
    for (auto& [id, h] : handlers)
        h();
}

// keepDesign() fills this by position, and neighbouring ints can be swapped without a compile
// error, so the order here and there must stay the same. A field that joins the design has to be
// added here, there and in restoreDesign().
struct Grid::Gestalt {
    int rows, cols, fixedRows, fixedCols, row, col, topRow;
    std::vector<std::vector<QString>> cells;
    std::map<std::pair<int, int>, uint32_t> cellColours;
    std::map<std::pair<int, int>, bool> cellBold;
    std::map<std::pair<int, int>, int> cellAlign;
    QString format;
    int charWidth;
    std::vector<int> widths, alignments;
};

void Grid::keepDesign()
{
    Control::keepDesign();
    gestalt_ = std::make_shared<const Gestalt>(Gestalt{rows_, cols_, fixedRows_, fixedCols_, row_, col_, topRow_,
                                                       cells_, cellColours_, cellBold_, cellAlign_, format_,
                                                       charWidth_, widths_, alignments_});
}

void Grid::restoreDesign()
{
    if (!gestalt_ || !design())
        return;
    const Gestalt& g = *gestalt_;
    // Direct assignment instead of the setters keeps announcements and handlers out while the
    // fields are half restored; giveBack() comes once they agree.
    rows_ = g.rows;
    cols_ = g.cols;
    fixedRows_ = g.fixedRows;
    fixedCols_ = g.fixedCols;
    row_ = g.row;
    col_ = g.col;
    topRow_ = g.topRow;
    cells_ = g.cells;
    cellColours_ = g.cellColours;
    cellBold_ = g.cellBold;
    cellAlign_ = g.cellAlign;
    format_ = g.format;
    charWidth_ = g.charWidth;
    widths_ = g.widths;
    alignments_ = g.alignments;
    giveBack(*design(), true);
}

} // namespace vb
