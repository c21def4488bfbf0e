/*
 * Finds one table's rows of the shown race by runner number: the constructor reads them in the
 * given order and keeps each number's first row index, and of moves the one open set there, so a
 * returned row holds only until the next call.
 */
#include "card/RaceRows.h"

#include "access/SharedState.h"
#include "platform/text/Text.h"

RaceRows::RaceRows(const QString& table, const QString& order)
{
    if (!DataCn.TableExists(table))
        return;
    rs_.Open(DataCn,
             "SELECT * FROM " + table + " WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ? ORDER BY "
                 + order,
             {NowRace.Year, NowRace.MonthDay, NowRace.JyoCD, NowRace.RaceNum});
    for (int row = 0; row < rs_.RecordCount(); ++row) {
        rs_.Move(row);
        const int umaban = static_cast<int>(Val(rs_.Text("Umaban")));
        // Later rows of a repeated number are skipped.
        if (!first_.contains(umaban))
            first_.insert(umaban, row);
    }
}

const Recordset* RaceRows::of(int umaban)
{
    const auto found = first_.constFind(umaban);
    if (found == first_.constEnd())
        return nullptr;
    rs_.Move(found.value());
    return &rs_;
}
