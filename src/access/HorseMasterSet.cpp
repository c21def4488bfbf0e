/*
 * Keeps one connection to the horse master and serves lookups from one of two places. Rows
 * preloaded for a race answer first; otherwise a single-row query does. Current exposes whichever
 * recordset answered.
 */
#include "access/HorseMasterSet.h"

void HorseMasterSet::Open(Connection& cn)
{
    Close();
    // The probe throws on a database without UMA before cn_ is set, leaving the set closed.
    Recordset probe(cn, "SELECT KettoNum FROM UMA LIMIT 1");
    cn_ = &cn;
}

void HorseMasterSet::Close()
{
    cn_ = nullptr;
    current_.Close();
    race_.Close();
    raceRows_.clear();
    shown_ = &current_;
}

void HorseMasterSet::ReadRace(const QString& year, const QString& monthDay, const QString& jyoCD,
                              const QString& raceNum)
{
    if (!cn_)
        throw DbError(DbError::Kind::Other, "UMA", "the horse master is not open");
    raceRows_.clear();
    race_.Open(*cn_,
               "SELECT * FROM UMA WHERE KettoNum IN (SELECT KettoNum FROM UMA_RACE WHERE Year = ? AND MonthDay = ?"
               " AND JyoCD = ? AND RaceNum = ?)",
               {year, monthDay, jyoCD, raceNum});
    for (int row = 0; row < race_.RecordCount(); ++row) {
        race_.Move(row);
        // A KettoNum that appears twice keeps its last row.
        raceRows_.insert(race_.Text("KettoNum"), row);
    }
}

bool HorseMasterSet::Filter(const QString& kettoNum)
{
    if (!cn_)
        throw DbError(DbError::Kind::Other, "UMA", "the horse master is not open");
    if (const auto row = raceRows_.constFind(kettoNum); row != raceRows_.constEnd()) {
        race_.Move(row.value());
        shown_ = &race_;
        return true;
    }
    // Falls back to a one-row query; Current then shows that recordset even when it is empty.
    shown_ = &current_;
    current_.Open(*cn_, "SELECT * FROM UMA WHERE KettoNum = ?", {kettoNum});
    return !current_.Eof();
}
