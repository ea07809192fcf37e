#pragma once
// The state of a grid control (the FlexGrid of the original): a table of text
// cells with fixed heading rows and columns, a current cell, a top row,
// column widths and alignments, and per-cell text colours. The grid's view
// (ControlBinder, QTableWidget) shows every change; changing the current row
// or column by code or by the user runs the grid's RowColChange handlers.

#include "platform/control_state.h"

#include <functional>
#include <map>
#include <vector>

namespace vb {

// Column alignments as the grid numbers them.
inline constexpr int flexAlignLeftCenter = 1;
inline constexpr int flexAlignCenterCenter = 4;
inline constexpr int flexAlignRightCenter = 7;

class Grid : public Control {
public:
    explicit Grid(QString name = {});

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // Resizing keeps the cells of the rows and columns that remain.
    void setRows(int n);
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixedRows(int n);
    void setFixedCols(int n);

    // TextMatrix(row, col); outside the grid is error 381 (invalid row or
    // column), as the control raises it.
    const QString& textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Text of the current cell.
    const QString& cellText() const { return textMatrix(row_, col_); }
    void setCellText(const QString& text) { setTextMatrix(row_, col_, text); }

    // Text colour of one cell (&HBBGGRR); the grid's fore colour when unset.
    uint32_t cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, uint32_t colour);

    // Current-cell forms of the cell properties, as the control offers them.
    uint32_t cellForeColor() const { return cellForeColor(row_, col_); }
    void setCellForeColor(uint32_t colour) { setCellForeColor(row_, col_, colour); }

    // Bold text of one cell; not bold unless set.
    bool cellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool bold);
    bool cellFontBold() const { return cellFontBold(row_, col_); }
    void setCellFontBold(bool bold) { setCellFontBold(row_, col_, bold); }

    // Alignment of one cell (flexAlign...); the column's alignment when unset.
    int cellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, int alignment);
    int cellAlignment() const { return cellAlignment(row_, col_); }
    void setCellAlignment(int alignment) { setCellAlignment(row_, col_, alignment); }

    // FormatString: the captions of row 0 separated by "|"; a leading "^"
    // centres the column, "<" aligns it left, ">" right; a caption's blanks
    // at the end widen the column by that many characters of the grid's font.
    // The grid gets as many columns as captions.
    void setFormatString(const QString& format);
    const QString& formatString() const { return format_; }
    // The average character width of the grid's font, in twips.
    int charWidth() const { return charWidth_; }
    void setCharWidth(int twips) { charWidth_ = twips; }

    int row() const { return row_; }
    int col() const { return col_; }
    // Outside the grid is error 381. A real change runs RowColChange.
    void setRow(int r);
    void setCol(int c);
    int topRow() const { return topRow_; }
    void setTopRow(int r);

    int colWidth(int col) const;          // twips; -1 = default width
    void setColWidth(int col, int twips);
    int colAlignment(int col) const;      // flexAlign...; left by default
    void setColAlignment(int col, int alignment);

    // The cell that the last GridCell announcement is about.
    std::pair<int, int> changedCell() const { return changed_; }

    // RowColChange: runs after every change of the current row or column.
    int onRowColChange(std::function<void()> handler);
    // KeyPress (the character code, which a handler may set to 0) and
    // DblClick, raised by the view or by a test standing in for the user.
    int onKeyPress(std::function<void(int&)> handler);
    int onDblClick(std::function<void()> handler);
    void keyPress(int keyAscii);
    void dblClick();

    // The grid's design holds its shape, cells and columns too.
    void keepDesign() override;
    void restoreDesign() override;

private:
    void checkCell(int row, int col) const;
    void announceCurrent();

    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 1, col_ = 1, topRow_ = 1;
    std::vector<std::vector<QString>> cells_;
    std::map<std::pair<int, int>, uint32_t> cellColours_;
    std::map<std::pair<int, int>, bool> cellBold_;
    std::map<std::pair<int, int>, int> cellAlign_;
    QString format_;
    int charWidth_ = 90; // MS Sans Serif 8 averages 6 pixels
    std::vector<int> widths_, alignments_;
    std::pair<int, int> changed_{0, 0};
    std::map<int, std::function<void()>> rowColHandlers_;
    std::map<int, std::function<void(int&)>> keyHandlers_;
    std::map<int, std::function<void()>> dblClickHandlers_;
    int nextHandler_ = 1;
    struct Gestalt;
    std::shared_ptr<const Gestalt> gestalt_;
};

} // namespace vb
