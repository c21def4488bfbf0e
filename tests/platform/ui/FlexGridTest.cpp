/*
 * Exercises FlexGrid's grid behaviour: columns that outlive their rows, text-matrix bounds, widths
 * in units of 15 per pixel, cell colours and Clear, binding a Recordset, merging equal neighbours,
 * condensing text that is too wide, and when MouseUp fires. spanAt reads the span a merged cell
 * starts, and shownAt samples the colour actually painted. Tests that look at pixels first resize
 * and show the grid, so the viewport has something to grab.
 */
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PictureBox.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The cells a merged cell covers: (rows, columns) of the span that starts at (row, col).
std::pair<int, int> spanAt(const FlexGrid& g, int row, int col)
{
    // An unmerged cell reports (1, 1).
    return {g.rowSpan(row, col), g.columnSpan(row, col)};
}

// Samples 2 pixels inside the cell's top-left corner to stay clear of grid lines; the grid must be
// shown first.
QColor shownAt(FlexGrid& g, int row, int col)
{
    const QRect r = g.visualRect(g.model()->index(row, col));
    return g.viewport()->grab().toImage().pixelColor(r.topLeft() + QPoint(2, 2));
}

// A grid emptied of its rows keeps its columns: their widths, alignments and merging can
// be set, and a column outside the grid is still refused.
TEST(FlexGrid, ColumnsOfAGridWithoutRows)
{
    FlexGrid g;
    g.setCols(4);
    g.setRows(0);
    g.setColWidth(2, 1200);
    g.setColAlignment(2, flexAlignRightCenter);
    g.setMergeCol(1, true);
    EXPECT_EQ(g.ColWidth(2), 1200);
    EXPECT_EQ(g.ColAlignment(2), flexAlignRightCenter);
    EXPECT_TRUE(g.MergeCol(1));
    // With 4 columns the valid indexes are 0 to 3, so column 4 throws even when there are no rows.
    EXPECT_THROW(g.setColWidth(4, 100), std::out_of_range);
    g.setRows(2);
    g.setTextMatrix(1, 2, "12");
    // The alignment set while the grid had no rows still applies to cells added later.
    EXPECT_EQ(g.ColAlignment(2), flexAlignRightCenter);
}

TEST(FlexGrid, CellsWidthsAndAlignments)
{
    FlexGrid g;
    g.setRows(4);
    g.setCols(3);
    g.setFixedRows(1);
    // With no fixed columns, column 0 takes the general alignment rule tested below.
    g.setFixedCols(0);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Cols(), 3);

    g.setTextMatrix(2, 1, "abc");
    EXPECT_EQ(g.TextMatrix(2, 1), "abc");
    EXPECT_EQ(g.TextMatrix(3, 2), "");
    EXPECT_THROW(g.TextMatrix(4, 0), std::out_of_range);
    EXPECT_THROW(g.setTextMatrix(0, 3, "x"), std::out_of_range);

    g.setColWidth(1, 1650);
    EXPECT_EQ(g.ColWidth(1), 1650);
    // 1650 units at 15 per pixel give 110 pixels.
    EXPECT_EQ(g.columnWidth(1), 110);
    // A width of 0 hides the column, and any positive width shows it again.
    g.setColWidth(2, 0);
    EXPECT_TRUE(g.isColumnHidden(2));
    EXPECT_EQ(g.ColWidth(2), 0);
    g.setColWidth(2, 300);
    EXPECT_FALSE(g.isColumnHidden(2));

    // The general alignment puts numbers right and other text left; a column setting
    // holds below the fixed rows.
    g.setTextMatrix(1, 0, " .333");
    g.setTextMatrix(2, 0, " 5- 3");
    // " .333" reads as a number and aligns right; " 5- 3" does not and aligns left.
    EXPECT_EQ(g.item(1, 0)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(g.item(2, 0)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    g.setColAlignment(0, flexAlignCenterCenter);
    EXPECT_EQ(g.ColAlignment(0), flexAlignCenterCenter);
    EXPECT_EQ(g.item(2, 0)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    // Fixed row 0 keeps left alignment despite the column setting.
    EXPECT_EQ(g.item(0, 0)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));

    // Shrinking and growing again leaves the new cells empty.
    g.setRows(2);
    // Shrinking drops rows 2 and 3 with their text, so growing again gives empty cells.
    g.setRows(4);
    EXPECT_EQ(g.TextMatrix(2, 1), "");
}

TEST(FlexGrid, CurrentCellColoursAndClear)
{
    FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    g.setFixedCols(1);
    g.setColWidth(1, 900);
    // Both the fixed row and the fixed column report the fixed colour.
    EXPECT_EQ(g.cellBackColor(0, 1), FlexGrid::kBackColorFixed);
    EXPECT_EQ(g.cellBackColor(1, 0), FlexGrid::kBackColorFixed);
    EXPECT_EQ(g.cellBackColor(1, 1), FlexGrid::kBackColor);

    g.setRow(2);
    g.setCol(1);
    // The one-argument setters act on the current cell chosen by setRow and setCol. Colours are
    // written with red in the low byte, so 0xE0E0FF is painted as RGB(FF, E0, E0) below.
    g.setCellBackColor(0xE0E0FF);
    g.setCellForeColor(0x0000FF);
    g.setTextMatrix(2, 1, "R1.34.5");
    EXPECT_EQ(g.cellBackColor(2, 1), 0xE0E0FF);
    EXPECT_EQ(g.CellForeColor(), 0x0000FF);
    EXPECT_EQ(g.cellBackColor(2, 2), FlexGrid::kBackColor);

    g.resize(300, 100);
    g.show();
    EXPECT_EQ(shownAt(g, 2, 1), QColor(0xFF, 0xE0, 0xE0));
    EXPECT_EQ(shownAt(g, 2, 2), QColor(Qt::white));
    EXPECT_EQ(shownAt(g, 0, 2), QColor(0xF0, 0xF0, 0xF0));

    // Clear resets text and colours but keeps the row count and column widths.
    g.Clear();
    EXPECT_EQ(g.TextMatrix(2, 1), "");
    EXPECT_EQ(g.cellBackColor(2, 1), FlexGrid::kBackColor);
    EXPECT_EQ(g.cellForeColor(2, 1), FlexGrid::kForeColor);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.ColWidth(1), 900);
}

TEST(FlexGrid, BindsARecordsetWithItsNamesInRowZero)
{
    QTemporaryDir dir;
    Connection cn;
    // The database file lives in the temporary directory, which is removed when the test ends.
    cn.Create(dir.filePath("t.db"), "pw");
    cn.Execute("CREATE TABLE KAKO (走 TEXT, 年月日 TEXT, R TEXT)");
    cn.Execute("INSERT INTO KAKO VALUES ('12', '2026/ 1/ 5', ' 9'), ('11', '2025/12/20', NULL)");

    FlexGrid g;
    g.setRows(5);
    g.setCols(7);
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setColWidth(2, 0);
    g.setCellBackColor(1, 1, 0xC0FFFF);
    // Binding reshapes the grid: 3 fields give 3 columns, and 2 records plus the names row give 3
    // rows with 1 fixed row. Earlier cell colours are reset, a column hidden before stays hidden,
    // and NULL reads as "".
    g.setDataSource(Recordset(cn, "SELECT * FROM KAKO ORDER BY 走 DESC"));
    EXPECT_EQ(g.Cols(), 3);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.TextMatrix(0, 0), "走");
    EXPECT_EQ(g.TextMatrix(0, 1), "年月日");
    EXPECT_EQ(g.TextMatrix(1, 1), "2026/ 1/ 5");
    EXPECT_EQ(g.TextMatrix(2, 2), "");
    EXPECT_EQ(g.cellBackColor(1, 1), FlexGrid::kBackColor);
    EXPECT_TRUE(g.isColumnHidden(2));

    cn.Execute("DELETE FROM KAKO");
    // An empty result still leaves the names row and one empty row.
    g.setDataSource(Recordset(cn, "SELECT * FROM KAKO"));
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 0), "");
    cn.Close();
}

TEST(FlexGrid, MergesEqualNeighbours)
{
    // 4 × 4 cells:  A A B B / x A A y / x z z y / w w w w
    const char* texts[4][4] = {
        {"A", "A", "B", "B"}, {"x", "A", "A", "y"}, {"x", "z", "z", "y"}, {"w", "w", "w", "w"}};
    // Fills the 4 × 4 layout shown above; each block below builds a fresh grid from it.
    auto make = [&](FlexGrid& g) {
        g.setRows(4);
        g.setCols(4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                g.setTextMatrix(r, c, texts[r][c]);
    };
    {
        // Here only rows 0 and 2 merge, across; column 0 is marked but not merged vertically, so
        // the x's stay separate.
        SCOPED_TRACE("restricted to rows: only rows marked for merging");
        FlexGrid g;
        make(g);
        g.setMergeRow(0, true);
        g.setMergeRow(2, true);
        g.setMergeCol(0, true);
        g.setMergeCells(flexMergeRestrictRows);
        // Refresh recomputes the spans from the current texts and settings.
        g.Refresh();
        EXPECT_EQ(spanAt(g, 0, 0), std::make_pair(1, 2));
        EXPECT_EQ(spanAt(g, 0, 2), std::make_pair(1, 2));
        EXPECT_EQ(spanAt(g, 1, 1), std::make_pair(1, 1));
        EXPECT_EQ(spanAt(g, 2, 1), std::make_pair(1, 2));
        EXPECT_EQ(spanAt(g, 1, 0), std::make_pair(1, 1));
        EXPECT_EQ(spanAt(g, 3, 0), std::make_pair(1, 1));
    }
    {
        // Columns 0 and 3 join their x's and y's vertically; rows 2 and 3 then join z z and w w w
        // w. Row 0 is unmarked, so A A stays apart.
        SCOPED_TRACE("free: columns first, then rows around them");
        FlexGrid g;
        make(g);
        g.setMergeCol(0, true);
        g.setMergeCol(3, true);
        g.setMergeRow(2, true);
        g.setMergeRow(3, true);
        g.setMergeCells(flexMergeFree);
        g.Refresh();
        EXPECT_EQ(spanAt(g, 1, 0), std::make_pair(2, 1));
        EXPECT_EQ(spanAt(g, 1, 3), std::make_pair(2, 1));
        EXPECT_EQ(spanAt(g, 2, 1), std::make_pair(1, 2));
        EXPECT_EQ(spanAt(g, 3, 0), std::make_pair(1, 4));
        EXPECT_EQ(spanAt(g, 0, 0), std::make_pair(1, 1));
    }
    {
        SCOPED_TRACE("never, and redraw off keeps the old merge until it is on again");
        FlexGrid g;
        make(g);
        g.setMergeRow(3, true);
        g.setMergeCells(flexMergeRestrictRows);
        g.Refresh();
        EXPECT_EQ(spanAt(g, 3, 0), std::make_pair(1, 4));
        // With redraw off, spans are not recomputed: changing a cell and showing the grid leave
        // the old (1, 4) span in place.
        g.setRedraw(false);
        g.setTextMatrix(3, 3, "v");
        g.resize(200, 100);
        g.show();
        QApplication::processEvents();
        EXPECT_EQ(spanAt(g, 3, 0), std::make_pair(1, 4));
        // Turning redraw on recomputes: "w w w v" now merges only its first three cells.
        g.setRedraw(true);
        EXPECT_EQ(spanAt(g, 3, 0), std::make_pair(1, 3));
        g.setMergeCells(flexMergeNever);
        g.Refresh();
        EXPECT_EQ(spanAt(g, 3, 0), std::make_pair(1, 1));
    }
}

// A text wider than its cell is condensed to fit it, not cut at the cell's edge: of "■□□□"
// in a cell of 20 pixels the black square shrinks to a few pixels and the white ones follow
// it inside the cell; cut, the square would keep its 12 pixels and nothing would follow.
TEST(FlexGrid, TextWiderThanItsCellIsCondensedToFit)
{
    FlexGrid g;
    g.resize(400, 100);
    g.setRows(2);
    g.setCols(2);
    g.setColWidth(1, 300);   // 20 pixels
    g.setTextMatrix(1, 1, QStringLiteral("■□□□"));
    // A white background lets any pixel with gray below 235 count as ink.
    g.setCellBackColor(1, 1, 0xFFFFFF);
    g.show();
    const QImage shown = g.viewport()->grab().toImage();
    const QRect cell = g.visualRect(g.model()->index(1, 1));
    const int y = cell.center().y();
    int first = -1, solid = 0, last = -1;
    for (int x = cell.left(); x < cell.right(); ++x) {
        const int gray = qGray(shown.pixel(x, y));
        if (gray >= 235)
            continue;   // no ink
        if (first < 0)
            first = x;
        // solid counts the unbroken dark pixels from the first ink, which is the drawn width of
        // the black square.
        if (x == first + solid && gray < 128)
            ++solid;
        last = x;
    }
    ASSERT_GE(first, cell.left());
    // At most 5 pixels for the square shows it was condensed; at least 10 pixels of ink, ending
    // inside the cell, shows the white squares were drawn after it.
    EXPECT_LE(solid, 5);
    EXPECT_GE(last - first, 10);
    EXPECT_LT(last, cell.right());
}

TEST(FlexGrid, MouseUpComesAfterTheClickedCellIsCurrent)
{
    FlexGrid g;
    g.setRows(4);
    g.setCols(3);
    g.resize(300, 120);
    g.show();
    int seenRow = -1, seenCol = -1, seenButton = 0;
    QObject::connect(&g, &FlexGrid::MouseUp, [&](int button, int) {
        seenButton = button;
        seenRow = g.Row();
        seenCol = g.Col();
    });
    const QPoint at = g.visualRect(g.model()->index(2, 1)).center();
    // Positions are in viewport coordinates, and sendEvent delivers both events synchronously, so
    // the handler has run by the checks below.
    QMouseEvent press(QEvent::MouseButtonPress, at, g.viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, g.viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &press);
    QApplication::sendEvent(g.viewport(), &release);
    // The left button is reported as 1, and Row and Col already point at the clicked cell when
    // MouseUp fires.
    EXPECT_EQ(seenButton, 1);
    EXPECT_EQ(seenRow, 2);
    EXPECT_EQ(seenCol, 1);
}

} // namespace
