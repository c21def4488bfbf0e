/*
 * Turns a special race's stored fields into display texts and prepares the read-only grids the
 * lists show them in. The text functions each take one race row and map its codes to names through
 * CodeConv. The grid functions run in order: setUpGrid once, setGridRow for each row, then
 * finishGrid. finishGrid must come last because it can only centre cells that already exist.
 */
#include "mainwin/TokuRaceTexts.h"

#include "access/SharedState.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QTableWidget>

namespace tokurace {

namespace {

QString code(const char* table, const Recordset& race, const char* column, int name)
{
    return CodeConv.GetCodeName(QLatin1String(table), race.Text(QLatin1String(column)), name);
}

} // namespace

QString plain(const QString& stored)
{
    // Val's value is truncated to long long, so "05" gives "5" and a fraction loses its decimals.
    return QString::number(static_cast<long long>(Val(stored)));
}

QString dateText(const Recordset& race)
{
    const QString monthDay = race.Text("MonthDay");
    return plain(monthDay.left(2)).rightJustified(2, QLatin1Char(' ')) + "/"
           + plain(monthDay.right(2)).rightJustified(2, QLatin1Char(' ')) + "(" + code("2002", race, "YoubiCD", 2) + ")";
}

QString venueText(const Recordset& race)
{
    return plain(race.Text("Kaiji")) + code("2001", race, "JyoCD", 3) + plain(race.Text("Nichiji"));
}

QString countText(const QString& torokuTosu)
{
    const long long count = static_cast<long long>(Val(torokuTosu));
    // Zero is shown as blank but still padded to three places: "00" gives "   頭".
    return (count == 0 ? QString() : QString::number(count)).rightJustified(3, QLatin1Char(' ')) + "頭";
}

QString distanceText(const Recordset& race)
{
    return code("2009", race, "TrackCD", 2).left(1) + "・" + race.Text("Kyori") + "m";
}

QString conditionText(const Recordset& race)
{
    QString kind = code("2005", race, "SyubetuCD", 3);
    if (kind.startsWith("サラ系"))
        kind = kind.mid(3);
    return " " + kind + code("2007", race, "JyokenCD5", 1) + "  " + code("2006", race, "KigoCD", 1)
           + code("2008", race, "JyuryoCD", 1);
}

QString headerConditionText(const Recordset& race)
{
    return code("2005", race, "SyubetuCD", 3) + code("2007", race, "JyokenCD5", 1) + " " + code("2006", race, "KigoCD", 1)
           + " " + code("2008", race, "JyuryoCD", 1);
}

void setUpGrid(QTableWidget& grid)
{
    grid.setFont(programFont("ＭＳ Ｐゴシック", 9.75));
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setTextElideMode(Qt::ElideNone);
    grid.setWordWrap(false);
    grid.setStyleSheet("QTableWidget::item { padding: 0px; }");
    grid.setSelectionMode(QAbstractItemView::NoSelection);
    grid.verticalHeader()->hide();
    // Rows and the horizontal header share one height of 238 twips, converted to pixels.
    grid.verticalHeader()->setDefaultSectionSize(twipsToPixels(238));
    grid.horizontalHeader()->setFixedHeight(twipsToPixels(238));
    grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void setGridRow(QTableWidget& grid, int row, const QStringList& texts)
{
    for (int c = 0; c < texts.size(); ++c)
        grid.setItem(row, c, new QTableWidgetItem(texts[c]));
    // The first cell takes the button colour so it looks like a fixed column. The cell item(row,
    // 0) must exist here: row must lie inside the grid and, unless that cell was set before, texts
    // must not be empty.
    grid.item(row, 0)->setBackground(grid.palette().button());
}

void finishGrid(QTableWidget& grid, std::span<const GridColumn> columns)
{
    QStringList header;
    for (const GridColumn& c : columns)
        header << QString::fromUtf8(c.header);
    grid.setHorizontalHeaderLabels(header);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        grid.setColumnWidth(c, twipsToPixels(columns[c].width));
        // A width of 0 hides the column but still sets it, so later indexes stay aligned with the
        // columns.
        grid.setColumnHidden(c, columns[c].width == 0);
        // Only cells already created are centred; for an uncentred column the loop ends at once.
        for (int r = 0; r < grid.rowCount() && columns[c].centred; ++r)
            if (QTableWidgetItem* cell = grid.item(r, c))
                cell->setTextAlignment(Qt::AlignCenter);
    }
}

} // namespace tokurace
