#pragma once
#include "oddstext/OddsText.h"

#include <QString>
#include <QStringList>

#include <vector>

class Recordset;

// What a flex grid of the odds window shows: its cells' texts and colours, fixed rows,
// column widths (twips) and alignments, and which rows or columns merge equal neighbours.
// The grid routines fill one; the window shows it, the prints read it cell by cell.
class OddsGrid {
public:
    // Alignment codes as the grid names them.
    enum Alignment { LeftCenter = 1, CenterCenter = 4, RightCenter = 7 };
    // Merging: none, down the marked columns (and along the marked rows), along the marked rows.
    enum Merge { MergeNever = 0, MergeFree = 1, MergeRestrictRows = 2 };

    OddsGrid() = default;
    OddsGrid(int rows, int cols, int fixedRows = 0);

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    int FixedRows() const { return fixedRows_; }
    // Cuts or extends the columns; the remaining cells keep their content.
    void setCols(int cols);

    const QString& TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Both cells of a column pair.
    void setPairText(int row, int col, const QString& text);

    long CellBackColor(int row, int col) const { return cell(row, col).back; }
    long CellForeColor(int row, int col) const { return cell(row, col).fore; }
    void setCellBackColor(int row, int col, long color) { cellRef(row, col).back = color; }
    void setCellForeColor(int row, int col, long color) { cellRef(row, col).fore = color; }
    // The odds colour of the cell's text, unless it reads ﾄﾘｹｼ.
    void colorOdds(int row, int col, bool trifecta = false);

    int ColWidth(int col) const { return widths_.at(col); }
    void setColWidth(int col, int twips) { widths_.at(col) = twips; }
    int ColAlignment(int col) const { return alignments_.at(col); }
    void setColAlignment(int col, int code) { alignments_.at(col) = code; }

    int MergeCells() const { return merge_; }
    void setMergeCells(int merge) { merge_ = merge; }
    bool MergeRow(int row) const { return mergeRows_.at(row); }
    void setMergeRow(int row, bool on) { mergeRows_.at(row) = on; }
    bool MergeCol(int col) const { return mergeCols_.at(col); }
    void setMergeCol(int col, bool on) { mergeCols_.at(col) = on; }

    // A grid bound to a recordset: one fixed row of the field names, then its rows.
    static OddsGrid fromRecordset(Recordset& rs);

private:
    struct Cell {
        QString text;
        long back = kDefaultColor;
        long fore = kDefaultColor;
    };
    const Cell& cell(int row, int col) const;
    Cell& cellRef(int row, int col);

    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 0;
    std::vector<std::vector<Cell>> cells_;   // by row
    std::vector<int> widths_;
    std::vector<int> alignments_;
    std::vector<bool> mergeRows_;
    std::vector<bool> mergeCols_;
    int merge_ = MergeNever;
};
