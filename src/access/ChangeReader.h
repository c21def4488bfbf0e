#pragma once
#include "access/SharedState.h"

// Fills HassoChange and CourseChange for the chosen day (KaisaiYear, KaisaiMonthDay) from
// the start-time and course changes in the database of DataCn: per race the change of
// the latest announcement. A table that an older saved week lacks leaves its array
// empty; other database failures reach the caller, with both arrays emptied.
void Change_Read();

// Keeps `value` as the change of race `raceNum` of venue `jyoCD` (both taken as numbers);
// a row outside venues 1 to 10 or races 1 to 12 is passed over.
void setRaceChange(ChangeTable& changes, const QString& jyoCD, const QString& raceNum, const QString& value);
