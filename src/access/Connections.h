#pragma once
#include <QString>

// The connections of the data access: closing them, the table checks for older saved
// weeks and the odds checks of the race in NowRace.

// The message that another program holds the database file at `path` open (databaseFileHeld):
// which file, and that the user closes that program and then runs `again` once more.
QString heldDatabaseText(const QString& path, const QString& again);

// Closes DataCn / LinkCn when open; never reports anything.
void DB_Close();
void LinkDB_Close();

// The file DataCn opens for the chosen meeting day: a saved week (KaisaiDataKubun "9")
// is SaveDir/DBFileName, any other day data/DBFileName. Empty when DBFileName is no name
// that the meeting index can hold ("Data.mdb", or "Data" with eight digits and ".mdb").
QString dayDatabasePath();
// Opens DataCn on the chosen day's database (closing it first). A saved week stored as
// an archive (SaveMode 2) is extracted into SaveDir first when its database is missing.
// Throws DbError when the database cannot be opened; a missing file is never created.
void openDayDatabase();

// Whether the tables that older saved weeks lack exist in the database of DataCn.
// These checks and the odds checks pass database errors to the caller.
bool SanTanTbl_Check();
bool CourseTbl_Check();
bool HassouTbl_Check();

// Whether the race in NowRace has trifecta odds, and quinella and wide odds whose head
// row does not mark them as missing (flag "0").
bool SanTanOdds_Check();
bool UmarenOdds_Check();
bool WideOdds_Check();
