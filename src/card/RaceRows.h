#pragma once
#include "platform/db/Recordset.h"

#include <QHash>
#include <QString>

// Rows of one table for the race in NowRace, found by runner number: the first row of
// each number in the query's order. A table the week's database lacks holds no rows; any
// other failure of the database throws DbError, so no card passes without its changes.
class RaceRows {
public:
    RaceRows(const QString& table, const QString& order);

    bool empty() const { return first_.isEmpty(); }
    // The row of runner number `umaban` as the current row, or null.
    const Recordset* of(int umaban);

private:
    Recordset rs_;
    QHash<int, int> first_;
};
