#pragma once
#include <QString>

// The meeting index (table KAISAI of data/Link.mdb) around a race-week download.

// Before the week's records are read: whether the data of race day NewYMD (yyyymmdd) open
// a new race week. If so, the current week (data/Data.mdb) is put aside by SaveMode
// (0 deleted, 2 archived in SaveDir, 1 or any other value copied there), its index rows
// name the saved database, and a fresh data/Data.mdb is made from the template. Data of a
// day the index knows, or of the current week by the user's answer, change nothing.
// False when a step failed: the failure was reported, the week's database and the index
// are as they were, and the download must stop.
bool Link_Check(const QString& NewYMD);

// After the download: the current week's days, venues and main races from the races at
// the entries or card stage and the newest week's races at any stage up to final results
// (a result stage counts as a card day), the day states, and the removal of entry-stage runner rows
// of races past that stage. Days of saved weeks are left alone. False (reported, nothing
// changed) when a database step failed. DataCn and LinkCn go on where they are already
// open on the week's database and the index (the download hands its connection over),
// and are closed at the end.
bool Link_Edit();

// Whether data/Data.mdb holds a race day that Link_Edit would list and the meeting index
// lacks (a rebuild cut short by a crash, a database put back by hand); true as well when
// either cannot be read, so that the rebuild tells the user why.
bool indexLacksWeekDays();

// The newest day (yyyymmdd) of the current week in the meeting index; empty when it lists
// none or cannot be read.
QString weekNewestDay();
