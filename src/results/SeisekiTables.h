#pragma once
#include "access/RaceRec.h"

#include <QString>

#include <array>
#include <vector>

// The texts of the result window: its header, the result table, the laps and corner
// orders and the payouts of one race.

struct SeisekiTitle {
    QString lblYMD, lblRNo, lblRnm, lblRnm3, lblRnm2, lblDataKubun, lblTenko;
};
// The header of the race; `meetingDate` is the main window's date text.
SeisekiTitle titleTexts(const RaceRec& race, const QString& meetingDate);

// The result table: row 0 the headings, then one row a runner, placed runners in place
// order and the runners without a placing last.
constexpr int kSeisekiCols = 17;
using SeisekiRow = std::array<QString, kSeisekiCols>;
struct SeisekiTable {
    std::vector<SeisekiRow> rows;
    int longestMark = 0;       // in characters, of the mark column
    bool wideMargin = false;   // a runner has a second margin code
};
// The runners of the race at the race's stage; no rows when there are none.
SeisekiTable seisekiTable(const RaceRec& race, const QString& JyoCD, const QString& RaceNum);
extern const SeisekiRow kSeisekiHeadings;

// Laps, half-race times and corner orders: title and text a row.
using HalonRow = std::array<QString, 2>;
std::vector<HalonRow> halonRows(const RaceRec& race);

// The payouts and refunds of the race: combination, amount and popularity a row, the
// bet type's title on its first row; `color` the background (24-bit, red low), -1 none.
struct RacePayoutRow {
    std::array<QString, 4> cells;
    long color = -1;
};
// False when the race has no payout row.
bool racePayoutRows(const QString& JyoCD, const QString& RaceNum, std::vector<RacePayoutRow>& rows);
