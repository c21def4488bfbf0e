#pragma once
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <vector>

// The payout list of one venue of the loaded day, built in the work table HARAI_JYO:
// three to seven rows a race, one text cell a bet type.

// Columns of HARAI_JYO in their order.
enum HaraiJyoColumn {
    colRace, colTansyo, colFukusyo, colWakuren, colUmaren, colWide, colUmatan, colSanrenpuku, colSanrentan,
    colHenkan, colRaceName, colRenban, kHaraiJyoColumns
};

// The quoted column names of HARAI_JYO in the layout with or without the trifecta column.
QStringList haraiJyoColumns(bool sanTan);

// One list row; a null cell is left unwritten.
using HaraiJyoRow = std::array<QVariant, kHaraiJyoColumns>;

// The rows of the current HARAI row: `raceName` the race's stored short name (empty when
// it has none), `sanTan` whether the trifecta column is written, `odd` the parity whose
// blanks its texts carry.
std::vector<HaraiJyoRow> haraiRaceRows(const Recordset& harai, const QString& raceName, bool sanTan, bool odd);
// Whether a race number is odd.
bool oddRace(const QString& raceNum);

// The race label: the number right-aligned in two full-width places and "Ｒ" ("　１Ｒ").
QString raceLabel(const QString& raceNum);

struct HaraiListHead {
    bool found = false;   // the venue has payout rows; without them HARAI_JYO is untouched
    QString Kaiji;        // of the first race
    QString Nichiji;
    bool sanTan = false;  // the day's database has the trifecta tables (layout A)
};

// Rebuilds HARAI_JYO from the venue's payout rows of the loaded day (one transaction) and
// sets HaraiRaceNum to the last race listed. Database failures throw DbError with the
// table left as it was.
HaraiListHead HaraiJyo_Build(const QString& JyoCD);

// The payout rows of the venue of the loaded day, by race number.
Recordset venuePayouts(const QString& JyoCD);
