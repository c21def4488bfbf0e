#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QString>

// The horse master UMA as the readers of a card or list use it: opened once before a
// series of Uma_Read calls and closed after it; each horse is one keyed lookup.
class HorseMasterSet {
public:
    // Opens the set on table UMA of `cn`; a database without it throws DbError.
    void Open(Connection& cn);
    void Close();
    bool IsOpen() const { return cn_ != nullptr; }
    // Reads at once the rows of every horse of the race's runners, so that their lookups
    // ask the database nothing; other horses are still looked up one by one.
    void ReadRace(const QString& year, const QString& monthDay, const QString& jyoCD, const QString& raceNum);

    // Makes the row of the horse the current row; false when the horse has none.
    // Throws DbError when the set is not open or the lookup fails.
    bool Filter(const QString& kettoNum);
    // The current row.
    const Recordset& Current() const { return *shown_; }

private:
    Connection* cn_ = nullptr;
    Recordset current_;
    Recordset race_;
    QHash<QString, int> raceRows_;  // row of race_ by KettoNum
    const Recordset* shown_ = &current_;
};
