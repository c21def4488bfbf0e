#pragma once
#include "access/RaceRec.h"

#include <QString>

class Recordset;

// Readers of one race into the shared race records, from the database of DataCn.
// Database failures (a closed DataCn, a missing table) reach the caller.

// The RACE row of the race (the one of the highest DataKubun) into NowRace. RaceFound
// tells whether there is one; without one NowRace keeps the race it held.
void Race_Read(const QString& Year, const QString& MonthDay, const QString& JyoCD, const QString& RaceNum);

// The race's RACE row (the one of the highest DataKubun, a cancelled race's "9" first) into
// a record of the caller's; false, the record unchanged, without one.
bool RaceRec_Read(RaceRec& target, const QString& Year, const QString& MonthDay, const QString& JyoCD,
                  const QString& RaceNum);

// The RACE row at the recordset's current row.
RaceRec raceOf(const Recordset& rs);

// The TOKU_RACE row of a special race into NowRace, every member that table lacks empty.
// Without a row NowRace is unchanged.
void TokuRace_Read(const QString& Year, const QString& MonthDay, const QString& JyoCD, const QString& RaceNum);

// A past race, as Race_Read, into KakoRace; KakoRaceFound tells whether there is one,
// and without one KakoRace is empty.
void KakoRace_Read(const QString& Year, const QString& MonthDay, const QString& JyoCD, const QString& RaceNum);
