#pragma once
#include <QString>

#include <QStringList>

#include <span>

class QTableWidget;
class Recordset;

// The texts of a special race (a row with the columns of TOKU_RACE) as the special races
// list, the list of horses entered in several of them and the main window's header show
// them.
namespace tokurace {

// A stored number without its leading zeros: "05" -> "5".
QString plain(const QString& stored);
// " 1/ 5(日)": month and day right-aligned in two, the weekday of YoubiCD.
QString dateText(const Recordset& race);
// "1中山2": meeting number, venue name, day number.
QString venueText(const Recordset& race);
// "  7頭" (three blanks for none).
QString countText(const QString& torokuTosu);
// "芝・2000m": the first character of the track name, the distance as stored.
QString distanceText(const Recordset& race);
// " 3歳オープン  (国際)(指定)定量": race kind without a leading "サラ系", condition, symbol,
// weight rule.
QString conditionText(const Recordset& race);
// The race kind as the header shows it, "サラ系" kept.
QString headerConditionText(const Recordset& race);

// The lists' grids: one fixed row and one fixed column in "ＭＳ Ｐゴシック" 9.75 pt, rows of
// 238 twips, read-only.
void setUpGrid(QTableWidget& grid);
// A grid column: its header, width in twips (0 hidden) and whether its cells are centred.
struct GridColumn {
    const char* header;
    int width;
    bool centred = false;
};
// One row of texts, the first in the fixed column.
void setGridRow(QTableWidget& grid, int row, const QStringList& texts);
// The header row, the column widths and the centred cells, after the rows are in.
void finishGrid(QTableWidget& grid, std::span<const GridColumn> columns);

} // namespace tokurace
