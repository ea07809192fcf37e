// The grid and masked-field control states and their Qt bindings.
#include "platform/grid_state.h"
#include "platform/masked_edit.h"
#include "platform/ui/control_binder.h"
#include "platform/vb_error.h"
#include "platform/vb_settings.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace vb;

// An empty mask limits nothing. Otherwise the text must fit place by place and be no longer than
// the mask: "##" refuses "123", and "A#" takes "N7" but not "7N", whose second place needs a
// digit.
TEST(MaskedEdit, EachMaskCharacterRefusesWhatItMust)
{
    struct Case {
        const char* mask;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"#", "5", true},     {"#", "a", false},  {"#", " ", false},  {"9", "5", true},
        {"9", " ", false},    {"?", "x", true},   {"?", "ä", true},   {"?", "1", false},
        {"A", "x", true},     {"A", "7", true},   {"A", "-", false},  {"a", "7", true},
        {"a", " ", false},    {"&", "-", true},   {"&", " ", true},   {"C", " ", true},
        {"C", "<", true},     {"##", "123", false}, {"A#", "N7", true}, {"A#", "7N", false},
        {"", "anything", true},
    };
    for (const Case& c : cases) {
        MaskedEdit m;
        // The mask and text are read as UTF-8 so that "ä" stays one character; read as two, it
        // would be too long for the one place of "?" and be refused for the wrong reason.
        m.setMask(QString::fromUtf8(c.mask));
        EXPECT_EQ(m.accepts(QString::fromUtf8(c.text)), c.accepted) << c.mask << " / " << c.text;
    }
    MaskedEdit shorter; // a length shorter than the mask limits the field
    shorter.setMask(QStringLiteral("A##"));
    shorter.setMaxLength(2);
    EXPECT_TRUE(shorter.accepts(QStringLiteral("P3")));
    // "P37" fits all three places of "A##", so only the length of 2 can refuse it.
    EXPECT_FALSE(shorter.accepts(QStringLiteral("P37")));
}

TEST(MaskedEdit, TypedCharactersAloneReadBackAndRefusedKeysChangeNothing)
{
    MaskedEdit m(QStringLiteral("mskTxt2"));
    m.setMask(QStringLiteral("####"));
    m.setMaxLength(4);
    QWidget window;
    // The window owns the edit. The binder is declared after both the state and the window, so it
    // is destroyed before either of them.
    QLineEdit& e = *new QLineEdit(&window);
    ControlBinder binder;
    binder.bind(m, &e);
    EXPECT_EQ(e.objectName(), QStringLiteral("mskTxt2"));
    // The empty field shows one underscore for each of the four mask places.
    EXPECT_EQ(e.placeholderText(), QStringLiteral("____"));
    // Keys are judged one at a time: "x" is dropped and the 2 after it still enters, giving "12".
    // Of "3456" below, 3 and 4 fill the last two places and 5 and 6 find none left.
    QTest::keyClicks(&e, QStringLiteral("1x2"));
    EXPECT_EQ(m.text(), QStringLiteral("12"));
    QTest::keyClicks(&e, QStringLiteral("3456"));
    EXPECT_EQ(m.text(), QStringLiteral("1234"));
    m.setText(QStringLiteral("!")); // the program's own text is taken as it is
    EXPECT_EQ(e.text(), QStringLiteral("!"));
}

TEST(Grid, KeepsCellsWhenResizedAndRaisesOutsideTheGrid)
{
    Grid g;
    g.setCols(2);
    g.setRows(3);
    g.setTextMatrix(2, 1, QStringLiteral("x"));
    g.setRows(5);
    EXPECT_EQ(g.textMatrix(2, 1), QStringLiteral("x"));
    EXPECT_EQ(g.textMatrix(4, 1), QString());
    // Five rows are numbered 0 to 4, so 5 is the first index outside, for reading a cell as for
    // moving the current one.
    EXPECT_THROW(g.textMatrix(5, 0), VbError);
    EXPECT_THROW(g.setRow(5), VbError);
    int changes = 0;
    g.onRowColChange([&] { ++changes; });
    g.setRow(3);
    g.setRow(3);
    g.setCol(0);
    // Three calls but two changes: the second setRow(3) leaves the current cell where it was and
    // raises nothing.
    EXPECT_EQ(changes, 2);
}

TEST(Grid, BindingShowsCellsAndHandsTheUsersChoiceBack)
{
    Grid g(QStringLiteral("grdFahrpl"));
    g.setCols(2);
    g.setRows(4);
    g.setColWidth(0, 900);
    QWidget window;
    QTableWidget& t = *new QTableWidget(&window);
    ControlBinder binder;
    binder.bind(g, &t);
    g.setTextMatrix(1, 1, QStringLiteral("L, 3"));
    // Colours are &HBBGGRR, so 0x0000FF is red, not blue, and the table's item must show
    // QColor(255, 0, 0).
    g.setCellForeColor(1, 0, 0x0000FF);
    EXPECT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.item(1, 1)->text(), QStringLiteral("L, 3"));
    EXPECT_EQ(t.item(1, 0)->foreground().color(), QColor(255, 0, 0));
    // Widths are held in twips, 15 to the pixel: 900 / 15 = 60. The width was set before binding,
    // so bind has to carry over existing state too.
    EXPECT_EQ(t.columnWidth(0), 60);
    g.setRows(6);
    EXPECT_EQ(t.rowCount(), 6);
    t.setCurrentCell(3, 1);
    // The current row goes both ways: the table's choice of row 3 reaches the grid, and the grid's
    // move to row 2 reaches the table.
    EXPECT_EQ(g.row(), 3);
    g.setRow(2);
    EXPECT_EQ(t.currentRow(), 2);
    int typed = 0;
    g.onKeyPress([&](int& k) { typed = k; });
    QTest::keyClick(&t, Qt::Key_A);
    // The handler gets the character code, not Qt's key code: Key_A without Shift arrives as a
    // small 'a'.
    EXPECT_EQ(typed, 'a');
}

// Each part between bars is a column: ^ centres, < aligns left, > aligns right, and no sign means
// left. The sign counts neither in the caption nor in the width.
TEST(Grid, FormatStringGivesColumnsAlignmentsCaptionsAndWidths)
{
    Grid g;
    g.setRows(1);
    g.setFormatString(QStringLiteral("^Nr.   |<Status|>Wert |Frei"));
    ASSERT_EQ(g.cols(), 4);
    struct Case {
        int col;
        const char* caption;
        int alignment;
        int chars;
    };
    for (const Case& c : {Case{0, "Nr.", flexAlignCenterCenter, 6}, Case{1, "Status", flexAlignLeftCenter, 6},
                          Case{2, "Wert", flexAlignRightCenter, 5}, Case{3, "Frei", flexAlignLeftCenter, 4}}) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(g.textMatrix(0, c.col), QString::fromLatin1(c.caption));
        EXPECT_EQ(g.colAlignment(c.col), c.alignment);
        // Comparing with column 3 cancels whatever padding the columns share. Column 0 has 6
        // characters against 4, so it must be two character widths wider.
        EXPECT_EQ(g.colWidth(c.col) - g.colWidth(3), (c.chars - 4) * g.charWidth());
    }
    // Trailing blanks widen: the six-character "Nr.   " is wider than "Frei".
    EXPECT_GT(g.colWidth(0), g.colWidth(3));
}

// The cell setters work on the current cell, here (2, 1), while the getters name theirs. A cell
// without its own alignment answers with its column's, left for "<B".
TEST(Grid, CellBoldAndAlignmentFollowTheCurrentCellAndGoWithTheirRow)
{
    Grid g;
    g.setFormatString(QStringLiteral("^A|<B"));
    g.setRows(3);
    g.setRow(2);
    g.setCol(1);
    g.setCellFontBold(true);
    g.setCellForeColor(0x8000);
    g.setCellAlignment(flexAlignCenterCenter);
    EXPECT_TRUE(g.cellFontBold(2, 1));
    EXPECT_FALSE(g.cellFontBold(1, 1));
    EXPECT_EQ(g.cellForeColor(2, 1), 0x8000u);
    EXPECT_EQ(g.cellAlignment(2, 1), flexAlignCenterCenter);
    EXPECT_EQ(g.cellAlignment(1, 1), flexAlignLeftCenter);
    EXPECT_THROW(g.setRow(3), VbError);
    EXPECT_THROW(g.setCol(2), VbError);
    // Dropping row 2 must drop its formatting as well; the row added next starts plain, with the
    // column's alignment again.
    g.setRows(2);
    g.setRows(3);
    EXPECT_FALSE(g.cellFontBold(2, 1));
    EXPECT_EQ(g.cellAlignment(2, 1), flexAlignLeftCenter);
}

TEST(Grid, BindingShowsBoldCellsAndCaptions)
{
    Grid g(QStringLiteral("fgrAnz_0"));
    g.setFormatString(QStringLiteral("^Nr.|<Status  "));
    g.setRows(2);
    QWidget window;
    QTableWidget& t = *new QTableWidget(&window);
    ControlBinder binder;
    binder.bind(g, &t);
    g.setRow(1);
    g.setCol(1);
    g.setCellFontBold(true);
    g.setCellText(QStringLiteral("Gerade"));
    EXPECT_EQ(t.columnCount(), 2);
    // The two trailing blanks of "Status  " are not part of the caption.
    EXPECT_EQ(t.item(0, 1)->text(), QStringLiteral("Status"));
    EXPECT_TRUE(t.item(0, 0)->textAlignment() & Qt::AlignHCenter);
    EXPECT_TRUE(t.item(1, 1)->font().bold());
    EXPECT_FALSE(t.item(1, 0)->font().bold());
    EXPECT_EQ(t.item(1, 1)->text(), QStringLiteral("Gerade"));
}

// A grid of many lines in a small window, as the views show their grids.
class BoundGrid : public ::testing::Test {
protected:
    // The table gets the same 300 by 200 pixels as the window, far too little for 99 lines, so the
    // tests have something to scroll. A failed wait for the window is fatal here and keeps the
    // test body from running on a layout that isn't there.
    void SetUp() override
    {
        g.setFormatString(QStringLiteral("^lfd.-Nr.|<Anweisungen"));
        g.setRows(100);
        for (int r = 1; r < g.rows(); ++r) {
            g.setTextMatrix(r, 0, QString::number(r));
            g.setTextMatrix(r, 1, QStringLiteral("L, %1").arg(r));
        }
        window.resize(300, 200);
        g.move(0, 0, 300 * 15, 200 * 15); // twips
        binder.bind(g, t);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    Grid g{QStringLiteral("grdFahrpl")};
    QWidget window;
    // Must stay below window, which it takes as parent and which deletes it.
    QTableWidget* t = new QTableWidget(&window);
    ControlBinder binder;
};

TEST_F(BoundGrid, FixedHeadingRowStaysInViewWhileTheLinesScroll)
{
    t->scrollToBottom();
    QApplication::processEvents();
    EXPECT_EQ(t->rowAt(t->viewport()->height() - 1), 99);
    // The top of the scrolled table is the heading, not line 0 or 1.
    QHeaderView* heading = t->horizontalHeader();
    ASSERT_TRUE(heading->isVisible());
    EXPECT_EQ(heading->mapTo(&window, QPoint(0, 0)).y(), t->mapTo(&window, QPoint(0, t->frameWidth())).y());
    EXPECT_LE(heading->geometry().bottom(), t->viewport()->geometry().top());
    EXPECT_EQ(t->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("lfd.-Nr."));
    EXPECT_EQ(t->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Anweisungen"));
    // Row 0 is hidden because the heading already shows its captions; otherwise they would appear
    // twice.
    EXPECT_TRUE(t->isRowHidden(0));
    EXPECT_FALSE(t->isRowHidden(1));
    // A caption changed by code shows in the heading.
    g.setTextMatrix(0, 1, QStringLiteral("Fahrplan"));
    EXPECT_EQ(t->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Fahrplan"));
    // Without fixed rows there is no heading.
    g.setFixedRows(0);
    EXPECT_FALSE(t->isRowHidden(0));
    EXPECT_FALSE(heading->isVisibleTo(&window));
}

TEST_F(BoundGrid, ADoubleClickOnALineChoosesItAndReachesTheHandler)
{
    int rowAtDoubleClick = -1;
    // Reads the row inside the handler, so the click must have moved the current row before the
    // handler runs; -1 would mean it never ran.
    g.onDblClick([&] { rowAtDoubleClick = g.row(); });
    const QRect cell = t->visualItemRect(t->item(4, 1));
    ASSERT_TRUE(t->viewport()->rect().contains(cell.center()));
    // An item view takes its mouse events on the viewport, and visualItemRect is in viewport
    // coordinates.
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(rowAtDoubleClick, 4);
    // Keys still reach the grid once, from the table.
    int keys = 0;
    g.onKeyPress([&](int&) { ++keys; });
    QTest::keyClick(t, Qt::Key_B);
    EXPECT_EQ(keys, 1);
}

TEST(Settings, KeepValuesPerApplicationSectionAndKey)
{
    QTemporaryDir dir;
    // Keeps the test's values in a temporary folder, away from the user's own settings.
    setSettingsFolder(dir.path());
    const QString app = QStringLiteral("KVL2001-Editor");
    const QString sec = QStringLiteral("Recent Schedules");
    EXPECT_EQ(GetSetting(app, sec, QStringLiteral("RecentSchedule1"), QStringLiteral("none")), QStringLiteral("none"));
    SaveSetting(app, sec, QStringLiteral("RecentSchedule1"), QStringLiteral("C:\\A B\\x.sfp"));
    SaveSetting(app, sec, QStringLiteral("RecentSchedule2"), QStringLiteral("y"));
    EXPECT_EQ(GetSetting(app, sec, QStringLiteral("RecentSchedule1")), QStringLiteral("C:\\A B\\x.sfp"));
    // The same section and key under another application find nothing, and without a default the
    // answer is empty.
    EXPECT_EQ(GetSetting(QStringLiteral("Other"), sec, QStringLiteral("RecentSchedule1")), QString());
    DeleteSetting(app, sec, QStringLiteral("RecentSchedule2"));
    // Deleting a key that was never saved raises nothing and leaves the others alone.
    DeleteSetting(app, sec, QStringLiteral("NotThere"));
    EXPECT_EQ(GetSetting(app, sec, QStringLiteral("RecentSchedule2")), QString());
    EXPECT_EQ(GetSetting(app, sec, QStringLiteral("RecentSchedule1")), QStringLiteral("C:\\A B\\x.sfp"));
    // The temporary folder is deleted with dir at the end of the test, so its path is given up
    // first.
    setSettingsFolder({});
}
