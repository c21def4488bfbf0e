/*
 * Implements the flex grid over QTableWidget. Per-column settings sit in lists that setCols keeps
 * as long as the column count. Each cell's text and colours sit in a lazily made item whose flags,
 * brushes and alignment styleCell rebuilds after each change. Changes to texts, sizes or merge
 * settings only mark the merges dirty; applyMerges rebuilds the spans at the next Refresh or paint
 * while Redraw is on. FittingDelegate draws each cell's shown text, condensing the font where the
 * text is too wide.
 */
#include "platform/ui/FlexGrid.h"

#include "platform/db/Recordset.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <stdexcept>

namespace {

// Explicit cell colours; a cell without one shows the default of its kind.
constexpr int kBackRole = Qt::UserRole + 1;
constexpr int kForeRole = Qt::UserRole + 2;

constexpr int kRowHeightPixels = 15;

// A text counts as a number when, trimmed, all of it parses as a double: " 12.5 " does, while
// "12abc" and the empty text do not.
bool isNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// alignment / 3 picks the horizontal flag and alignment % 3 the vertical one, so 7 gives 2 (right)
// and 1 (centre). Only 0..8 arrive here, because alignmentOf handles flexAlignGeneral first.
Qt::Alignment qtAlignment(int alignment)
{
    static constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[alignment / 3] | vertical[alignment % 3];
}

// Draws what a cell shows of its text, condensed just enough to fit its cell where it is
// wider; a text that fits is drawn as the style draws it.
class FittingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The text is swapped for the column's shown text before measuring, so the fit is judged
        // on what is actually drawn.
        QStyledItemDelegate::initStyleOption(option, index);
        if (const auto* grid = qobject_cast<const FlexGrid*>(option->widget))
            option->text = grid->shownText(index.row(), index.column(), option->text);
        if (option->text.isEmpty())
            return;
        const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
        // The margin is the focus-frame metric plus one, taken off both sides: a 100-pixel cell
        // with a metric of 2 leaves 94 pixels of room.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
        const double room = option->rect.width() - 2 * margin;
        const double width = QFontMetricsF(option->font).horizontalAdvance(option->text);
        option->font = condensedToFit(option->font, option->text, width, room);
        // The metrics are rebuilt from the new font so the style measures what it draws.
        option->fontMetrics = QFontMetrics(option->font);
    }
};

} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
    setItemDelegate(new FittingDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kRowHeightPixels);
    horizontalHeader()->setMinimumSectionSize(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    // Mirrors Qt's current cell into row_ and col_, ignoring the negative values reported when no
    // cell is current.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (row >= 0 && col >= 0) {
            row_ = row;
            col_ = col;
        }
    });
    // With the default single fixed row and column, the starting 2 by 2 grid has one normal cell.
    setRows(2);
    setCols(2);
}

void FlexGrid::checkCell(int row, int col) const
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        throw std::out_of_range("Subscript out of range");
}

// A column's settings hold whether or not the grid has rows.
void FlexGrid::checkCol(int col) const
{
    if (col < 0 || col >= columnCount())
        throw std::out_of_range("Subscript out of range");
}

// Items are made on first write. A cell never written has no item, and the getters then report
// empty text and default colours.
QTableWidgetItem* FlexGrid::cell(int row, int col)
{
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
    }
    return it;
}

// New rows are styled at once so fixed and normal cells get their colours and flags, and mergeRow_
// grows with false entries. row_ is clamped into range, to 0 when no rows remain.
void FlexGrid::setRows(int rows)
{
    const int before = rowCount();
    setRowCount(std::max(rows, 0));
    mergeRow_.resize(rowCount());
    for (int r = before; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            styleCell(r, c);
    row_ = std::clamp(row_, 0, std::max(rowCount() - 1, 0));
    layoutChanged();
}

void FlexGrid::setCols(int cols)
{
    const int before = columnCount();
    setColumnCount(std::max(cols, 0));
    // The lists follow the column count: new columns get general alignment, width -1 (never set)
    // and no merging, and removed columns lose their settings.
    colAlignment_.resize(columnCount(), flexAlignGeneral);
    colWidth_.resize(columnCount(), -1);
    mergeCol_.resize(columnCount());
    for (int c = before; c < columnCount(); ++c)
        for (int r = 0; r < rowCount(); ++r)
            styleCell(r, c);
    col_ = std::clamp(col_, 0, std::max(columnCount() - 1, 0));
    layoutChanged();
}

void FlexGrid::setFixedRows(int rows)
{
    // styleAll restyles every cell, since a new count moves cells between fixed and normal.
    fixedRows_ = std::max(rows, 0);
    styleAll();
}

void FlexGrid::setFixedCols(int cols)
{
    fixedCols_ = std::max(cols, 0);
    styleAll();
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    cell(row, col)->setText(text);
    // Restyling is needed because general alignment depends on whether the new text reads as a
    // number.
    styleCell(row, col);
    layoutChanged();
}

int FlexGrid::ColWidth(int col) const
{
    checkCol(col);
    const int twips = colWidth_.at(col);
    // An unset width reports the current pixel width times kTwipsPerPixel; a set one, 0 included,
    // reports as stored.
    return twips >= 0 ? twips : columnWidth(col) * kTwipsPerPixel;
}

void FlexGrid::setColShownText(int col, std::function<QString(const QString&)> shown)
{
    checkCol(col);
    colShownText_.insert(col, std::move(shown));
    viewport()->update();
}

QString FlexGrid::shownText(int row, int col, const QString& text) const
{
    const auto shown = colShownText_.constFind(col);
    // Fixed rows always show the whole text, so headers bypass the column's function.
    return shown == colShownText_.cend() || row < fixedRows_ ? text : (*shown)(text);
}

void FlexGrid::setColWidth(int col, int twips)
{
    checkCol(col);
    colWidth_[col] = std::max(twips, 0);
    // Negative widths are stored as 0. A hidden column keeps its last pixel width until a later
    // positive width replaces it.
    setColumnHidden(col, twips <= 0);
    if (twips > 0)
        setColumnWidth(col, twipsToPixels(twips));
}

int FlexGrid::ColAlignment(int col) const
{
    checkCol(col);
    return colAlignment_.at(col);
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    checkCol(col);
    // Out-of-range values are clamped, so 12 becomes 9 (general) and -1 becomes 0 (left-top).
    colAlignment_[col] = std::clamp(alignment, 0, static_cast<int>(flexAlignGeneral));
    for (int r = 0; r < rowCount(); ++r)
        styleCell(r, col);
}

void FlexGrid::setRow(int row)
{
    // The row is checked together with the current column, so a grid without columns rejects every
    // row.
    checkCell(row, col_);
    row_ = row;
    selectionModel()->setCurrentIndex(model()->index(row_, col_), QItemSelectionModel::NoUpdate);
}

void FlexGrid::setCol(int col)
{
    checkCell(row_, col);
    col_ = col;
    selectionModel()->setCurrentIndex(model()->index(row_, col_), QItemSelectionModel::NoUpdate);
}

void FlexGrid::setColSel(int col)
{
    checkCell(row_, col);
    // Either order gives the same span: Col 5 with ColSel 2 selects columns 2 to 5 of the current
    // row, replacing any earlier selection.
    const QItemSelection cells(model()->index(row_, std::min(col_, col)), model()->index(row_, std::max(col_, col)));
    selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
}

long FlexGrid::cellBackColor(int row, int col) const
{
    checkCell(row, col);
    const QTableWidgetItem* it = item(row, col);
    const QVariant v = it ? it->data(kBackRole) : QVariant();
    // Without an explicit colour, a fixed cell reports kBackColorFixed and any other cell reports
    // kBackColor.
    return v.isValid() ? v.toLongLong() : (isFixed(row, col) ? kBackColorFixed : kBackColor);
}

void FlexGrid::setCellBackColor(int row, int col, long color)
{
    checkCell(row, col);
    // Storing the colour under the role changes nothing on screen until styleCell copies it into
    // the item's brush.
    cell(row, col)->setData(kBackRole, static_cast<qlonglong>(color));
    styleCell(row, col);
}

long FlexGrid::cellForeColor(int row, int col) const
{
    checkCell(row, col);
    const QTableWidgetItem* it = item(row, col);
    const QVariant v = it ? it->data(kForeRole) : QVariant();
    return v.isValid() ? v.toLongLong() : kForeColor;
}

void FlexGrid::setCellForeColor(int row, int col, long color)
{
    checkCell(row, col);
    cell(row, col)->setData(kForeRole, static_cast<qlonglong>(color));
    styleCell(row, col);
}

Qt::Alignment FlexGrid::alignmentOf(int row, int col, const QString& text) const
{
    // Fixed rows ignore the column setting and sit left-centred. Under general alignment, "42"
    // goes right and "abc" goes left.
    if (row < fixedRows_)
        return qtAlignment(flexAlignLeftCenter);
    const int a = colAlignment_.at(col);
    if (a == flexAlignGeneral)
        return (isNumber(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    return qtAlignment(a);
}

void FlexGrid::styleCell(int row, int col)
{
    QTableWidgetItem* it = cell(row, col);
    // Fixed cells lose ItemIsSelectable, so the user's selection cannot include them.
    it->setFlags(isFixed(row, col) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    it->setBackground(QColor(toQRgb(cellBackColor(row, col))));
    it->setForeground(QColor(toQRgb(cellForeColor(row, col))));
    it->setTextAlignment(alignmentOf(row, col, it->text()));
}

void FlexGrid::styleAll()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            styleCell(r, c);
}

void FlexGrid::setRedraw(bool on)
{
    redraw_ = on;
    setUpdatesEnabled(on);
    // Turning Redraw on runs Refresh, so merges left pending while it was off apply and show at
    // once.
    if (on)
        Refresh();
}

void FlexGrid::Refresh()
{
    if (mergesDirty_)
        applyMerges();
    viewport()->update();
    // Only a visible grid paints now; a hidden one keeps the queued update.
    if (isVisible())
        viewport()->repaint();
}

void FlexGrid::Clear()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* it = cell(r, c);
            it->setText({});
            // Clearing the colour roles sends styleCell back to the default colours.
            it->setData(kBackRole, {});
            it->setData(kForeRole, {});
            styleCell(r, c);
        }
    layoutChanged();
}

void FlexGrid::setDataSource(const Recordset& source)
{
    Recordset rs = source;
    const bool was = redraw_;
    // Redraw is off while filling, so no cell change paints or merges; setRows(0) drops the old
    // rows before the columns change.
    setRedraw(false);
    setRows(0);
    setCols(rs.FieldCount());
    // An empty recordset still gets one empty data row: max(0, 1) + 1 gives 2 rows.
    setRows(std::max(rs.RecordCount(), 1) + 1);
    setFixedRows(1);
    Clear();
    for (int c = 0; c < rs.FieldCount(); ++c)
        setTextMatrix(0, c, rs.FieldName(c));
    int r = 1;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++r)
        for (int c = 0; c < rs.FieldCount(); ++c)
            setTextMatrix(r, c, rs.Text(c));
    // Restoring Redraw to on refreshes once, merging the whole filled grid.
    setRedraw(was);
}

void FlexGrid::setMergeCells(int mode)
{
    mergeCells_ = mode;
    layoutChanged();
}

bool FlexGrid::MergeRow(int row) const
{
    checkCell(row, 0);
    return mergeRow_.at(row);
}

void FlexGrid::setMergeRow(int row, bool on)
{
    checkCell(row, 0);
    mergeRow_[row] = on;
    layoutChanged();
}

bool FlexGrid::MergeCol(int col) const
{
    checkCol(col);
    return mergeCol_.at(col);
}

void FlexGrid::setMergeCol(int col, bool on)
{
    checkCol(col);
    mergeCol_[col] = on;
    layoutChanged();
}

void FlexGrid::layoutChanged()
{
    // Only a flag is set here. applyMerges runs lazily, so many changes in a row cost a single
    // merge.
    mergesDirty_ = true;
}

// Equal neighbours become one spanned cell: under free merging first down the merging
// columns, then along the merging rows over the cells that no column span took.
void FlexGrid::applyMerges()
{
    mergesDirty_ = false;
    // Spans are rebuilt from nothing each time, and taken marks the cells inside a column span so
    // that row merging never overlaps them.
    clearSpans();
    const int rows = rowCount();
    const int cols = columnCount();
    std::vector<std::vector<bool>> taken(rows, std::vector<bool>(cols, false));
    if (mergeCells_ == flexMergeFree) {
        for (int c = 0; c < cols; ++c) {
            if (!mergeCol_[c])
                continue;
            for (int r = 0; r < rows;) {
                int end = r + 1;
                // A run grows while the next row equals its first: the texts A, A, B give a
                // two-row span from row 0, then B stands alone.
                while (end < rows && TextMatrix(end, c) == TextMatrix(r, c))
                    ++end;
                if (end - r > 1) {
                    setSpan(r, c, end - r, 1);
                    for (int k = r; k < end; ++k)
                        taken[k][c] = true;
                }
                r = end;
            }
        }
    }
    if (mergeCells_ == flexMergeFree || mergeCells_ == flexMergeRestrictRows) {
        for (int r = 0; r < rows; ++r) {
            if (!mergeRow_[r])
                continue;
            for (int c = 0; c < cols;) {
                int end = c + 1;
                // A taken cell stands alone, and a run along the row stops at the first taken cell
                // or at a different text.
                if (!taken[r][c])
                    while (end < cols && !taken[r][end] && TextMatrix(r, end) == TextMatrix(r, c))
                        ++end;
                if (end - c > 1)
                    setSpan(r, c, 1, end - c);
                c = end;
            }
        }
    }
}

bool FlexGrid::event(QEvent* event)
{
    if (event->type() != QEvent::Show)
        return QTableWidget::event(event);
    // A grid shows where it was scrolled to, as the program's grids do; the view would
    // scroll to a current cell set while it was hidden.
    const int left = horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();
    const bool handled = QTableWidget::event(event);
    horizontalScrollBar()->setValue(left);
    verticalScrollBar()->setValue(top);
    return handled;
}

bool FlexGrid::viewportEvent(QEvent* event)
{
    // Pending merges apply just before a paint. While Redraw is off they wait, and setRedraw(true)
    // applies them through Refresh.
    if (event->type() == QEvent::Paint && mergesDirty_ && redraw_)
        applyMerges();
    return QTableWidget::viewportEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handling runs first. mouseRow_ is stored before the signal, so handlers read this
    // release's row, or -1 below the last row.
    QTableWidget::mouseReleaseEvent(event);
    mouseRow_ = rowAt(qRound(event->position().y()));
    emit MouseUp(vbButton(event->button()), vbShift(event->modifiers()));
}
