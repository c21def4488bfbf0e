#pragma once
#include <QHash>
#include <QTableWidget>

#include <functional>

class Recordset;

// Cell alignments of the grid: horizontal (left, centre, right) by vertical (top, centre,
// bottom), and the general alignment: numbers right, other text left, both centred.
enum FlexAlignment : int {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9,
};

// How equal neighbouring texts merge into one cell: never; freely (down the columns whose
// MergeCol is set, then along the rows whose MergeRow is set); only along the rows.
enum FlexMerge : int {
    flexMergeNever = 0,
    flexMergeFree = 1,
    flexMergeRestrictRows = 2,
};

// The flex grid of the program's windows, over a QTableWidget, usable without being shown.
// Rows and columns count from 0; the first FixedRows rows and FixedCols columns are fixed
// cells (button-face background, not selectable). Texts are read-only for the user.
// Colours are the program's 24-bit values (red in the low byte); widths are in twips.
// Row, Col is the current cell, the one CellBackColor and CellForeColor set.
// Out-of-range rows or columns throw std::out_of_range ("Subscript out of range").
class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const { return rowCount(); }
    void setRows(int rows);
    int Cols() const { return columnCount(); }
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int rows);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // Column width in twips; 0 hides the column. A column never set reports its shown width.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // What the cells of a column show of their texts below the fixed rows; TextMatrix still
    // reads the whole text. A column without one shows its texts whole.
    void setColShownText(int col, std::function<QString(const QString&)> shown);
    QString shownText(int row, int col, const QString& text) const;
    // Alignment of the column's cells below the fixed rows (a FlexAlignment value).
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    // The current cell.
    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    // The row under the pointer when a mouse button was last released over the grid (-1
    // below the rows): a click on a merged cell makes its first row current, not this one.
    int MouseRow() const { return mouseRow_; }
    // Selects the cells of the current row from Col to ColSel.
    void setColSel(int col);

    long CellBackColor() const { return cellBackColor(row_, col_); }
    void setCellBackColor(long color) { setCellBackColor(row_, col_, color); }
    long CellForeColor() const { return cellForeColor(row_, col_); }
    void setCellForeColor(long color) { setCellForeColor(row_, col_, color); }
    long cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, long color);
    long cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, long color);

    // While Redraw is off the grid neither paints nor merges; switching it on shows the
    // changes at once.
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);
    // Repaints now, merges included.
    void Refresh();

    // Empties every cell: texts and cell colours; rows, columns, widths and alignments stay.
    void Clear();
    bool Visible() const { return !isHidden(); }

    // Shows the recordset: one column per field in field order, one fixed header row with
    // the field names, one row per record (one empty row when there is none). Cell colours
    // go; column widths and alignments stay.
    void setDataSource(const Recordset& rs);

    int MergeCells() const { return mergeCells_; }
    void setMergeCells(int mode);
    bool MergeRow(int row) const;
    void setMergeRow(int row, bool on);
    bool MergeCol(int col) const;
    void setMergeCol(int col, bool on);

    // Default colours of the cells.
    static constexpr long kBackColor = 0xFFFFFF;
    static constexpr long kBackColorFixed = 0xF0F0F0;
    static constexpr long kForeColor = 0x000000;

signals:
    // A mouse button was released over the grid, after the press made its cell current
    // (the program's button and shift values: 1 left, 2 right, 4 middle; shift 1, ctrl 2,
    // alt 4).
    void MouseUp(int Button, int Shift);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void checkCell(int row, int col) const;
    void checkCol(int col) const;
    bool isFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }
    QTableWidgetItem* cell(int row, int col);
    void styleCell(int row, int col);
    void styleAll();
    void layoutChanged();
    void applyMerges();
    Qt::Alignment alignmentOf(int row, int col, const QString& text) const;

    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 0;
    int col_ = 0;
    int mouseRow_ = -1;
    bool redraw_ = true;
    bool mergesDirty_ = false;
    int mergeCells_ = flexMergeNever;
    QList<int> colAlignment_;   // per column; flexAlignGeneral when never set
    QList<int> colWidth_;       // per column in twips; -1 when never set
    QHash<int, std::function<QString(const QString&)>> colShownText_;
    QList<bool> mergeRow_;
    QList<bool> mergeCol_;
};
