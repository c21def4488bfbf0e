/*
 * Copies an OddsGrid onto a FlexGrid. Merging and fixed counts are reset, the grid is sized,
 * column settings, row merges and cell texts are copied, then the merge mode is restored last.
 */
#include "odds/GridView.h"

#include "odds/OddsGrid.h"
#include "platform/ui/FlexGrid.h"

void showGrid(FlexGrid& flex, const OddsGrid& grid)
{
    flex.setRedraw(false);
    flex.Clear();
    flex.setMergeCells(flexMergeNever);
    flex.setFixedCols(0);
    flex.setFixedRows(0);
    flex.setRows(grid.Rows());
    flex.setCols(grid.Cols());
    flex.setFixedRows(grid.FixedRows());
    for (int c = 0; c < grid.Cols(); ++c) {
        flex.setColWidth(c, grid.ColWidth(c));
        flex.setColAlignment(c, grid.ColAlignment(c));
        flex.setMergeCol(c, grid.MergeCol(c));
    }
    for (int r = 0; r < grid.Rows(); ++r) {
        flex.setMergeRow(r, grid.MergeRow(r));
        for (int c = 0; c < grid.Cols(); ++c) {
            flex.setTextMatrix(r, c, grid.TextMatrix(r, c));
            // Only colours that are not default are written. Other cells keep what the flex grid
            // gives them after Clear.
            if (grid.CellBackColor(r, c) != kDefaultColor)
                flex.setCellBackColor(r, c, grid.CellBackColor(r, c));
            if (grid.CellForeColor(r, c) != kDefaultColor)
                flex.setCellForeColor(r, c, grid.CellForeColor(r, c));
        }
    }
    // The merge mode is applied only after every text is in place.
    flex.setMergeCells(grid.MergeCells());
    flex.setRow(0);
    flex.setCol(0);
    flex.setRedraw(true);
}
