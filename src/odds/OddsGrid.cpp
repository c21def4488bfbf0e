/*
 * A grid of cells whose accessors all pass through cell(), which throws std::out_of_range outside
 * Rows × Cols. Widths, alignments and merge flags are checked with vector::at. fromRecordset fills
 * a new grid with a header row followed by the record rows.
 */
#include "odds/OddsGrid.h"

#include "platform/db/Recordset.h"

#include <stdexcept>

namespace {
constexpr int kDefaultWidth = 960;
}

// New columns start 960 twips wide, left-centred and not merging, and every cell starts with
// default colours.
OddsGrid::OddsGrid(int rows, int cols, int fixedRows)
    : rows_(rows), cols_(cols), fixedRows_(fixedRows),
      cells_(rows, std::vector<Cell>(cols)), widths_(cols, kDefaultWidth), alignments_(cols, LeftCenter),
      mergeRows_(rows, false), mergeCols_(cols, false)
{
}

// The row count is unchanged. Cells of cut columns are lost, and the settings of added columns use
// the defaults.
void OddsGrid::setCols(int cols)
{
    cols_ = cols;
    for (auto& row : cells_)
        row.resize(cols);
    widths_.resize(cols, kDefaultWidth);
    alignments_.resize(cols, LeftCenter);
    mergeCols_.resize(cols, false);
}

const OddsGrid::Cell& OddsGrid::cell(int row, int col) const
{
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        throw std::out_of_range("grid cell");
    return cells_[row][col];
}

OddsGrid::Cell& OddsGrid::cellRef(int row, int col)
{
    // Reuses the bounds check of cell().
    return const_cast<Cell&>(cell(row, col));
}

const QString& OddsGrid::TextMatrix(int row, int col) const
{
    return cell(row, col).text;
}

void OddsGrid::setTextMatrix(int row, int col, const QString& text)
{
    cellRef(row, col).text = text;
}

void OddsGrid::setPairText(int row, int col, const QString& text)
{
    setTextMatrix(row, col, text);
    // col + 1 must exist, otherwise the throw comes after the first cell has already been written.
    setTextMatrix(row, col + 1, text);
}

void OddsGrid::colorOdds(int row, int col, bool trifecta)
{
    const QString& text = TextMatrix(row, col);
    // Cells whose text isTorikesiText accepts keep their current fore colour.
    if (!isTorikesiText(text))
        setCellForeColor(row, col, oddsColor(text, trifecta));
}

OddsGrid OddsGrid::fromRecordset(Recordset& rs)
{
    // One extra row, the only fixed row, holds the field names, so RecordCount must give the exact
    // number of records.
    OddsGrid grid(rs.RecordCount() + 1, rs.FieldCount(), 1);
    for (int c = 0; c < rs.FieldCount(); ++c)
        grid.setTextMatrix(0, c, rs.FieldName(c));
    int r = 1;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++r)
        for (int c = 0; c < rs.FieldCount(); ++c)
            grid.setTextMatrix(r, c, rs.Text(c));
    return grid;
}
