#pragma once
#include "access/RaceUmaRec.h"
#include "platform/db/Recordset.h"

#include <QString>

// Readers of one runner into NowUma, from the database of DataCn. Without a row NowUma
// keeps what it held; database failures reach the caller.

// The runner of the shown race (KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum) with
// post position `key` (two digits); on an entries list (CardKubun "1") the entry row
// (DataKubun "1") of the shown race for the horse whose KettoNum is `key`.
void RaceUma_Read(const QString& key);

// The registration `Num` of the shown special race (TokuYear, TokuMonthDay, TokuJyoCD,
// TokuRaceNum): fills only the members a registration carries (Koryu into
// KyakusituKubun) and leaves the others as they were.
void TokuUma_Read(const QString& Num);

// The UMA_RACE row at the recordset's current row.
RaceUmaRec raceUmaOf(const Recordset& rs);

// The past runs of a horse: its UMA_RACE rows of a central (DataKubun "7"), local ("A")
// or overseas ("B") result, newest first.
Recordset pastRunsOf(const QString& KettoNum);
