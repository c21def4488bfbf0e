#pragma once
#include <QString>
#include <QStringList>

#include <functional>

// The meeting index (table KAISAI of data/Link.mdb) around a race-week download.

// Before the week's records are read: whether the data of race day NewYMD (yyyymmdd) open
// a new race week. If so, the current week (data/Data.mdb) is put aside by SaveMode
// (0 deleted, 2 archived in SaveDir, 1 or any other value copied there), its index rows
// name the saved database, and a fresh data/Data.mdb is made from the template. Data of a
// day the index knows, or of the current week by the user's answer, change nothing.
// False when a step failed: the failure was reported, the week's database and the index
// are as they were (or, when only the fresh week could not be put in place, the old week
// is saved and the next start puts it there), and the download must stop. The change is
// noted in the data folder before it touches a file, and the note goes once the fresh week
// stands. While another program holds data/Data.mdb open, or the saved week of the same
// name in SaveDir, nothing changes and the user is told which file to free.
// The saved weeks named in `otherWeeks` were read from another record folder: their days are
// no days the index knows for the data being read.
bool Link_Check(const QString& NewYMD, const QStringList& otherWeeks = {});

// At start-up, before a day is opened: a week change that a previous run did not finish is
// settled. Cut short before the index stopped listing the old week in data/Data.mdb, it
// changed nothing that is read (the old week is still there, and the next update changes
// the week again); cut short later, the week is saved and the fresh week is put in place.
// Told only when that cannot be done.
void finishWeekChange();

// The last day (yyyymmdd) of the weeks before the current one: the newest day of a saved
// week, or the day a week before the current week's newest, whichever is later; empty when
// the meeting index lists no day or cannot be read. Records of the entries or card stage
// up to that day belong to a week already saved or dropped. The saved weeks named in
// `otherWeeks`, read from another record folder, do not count.
QString earlierWeeksEnd(const QStringList& otherWeeks = {});

// The steps of a week change and of the index rebuild, each reached once it is done.
enum class WeekChangeStep {
    Indexing,       // the rebuild of the index begins
    Indexed,        // the rebuild of the index committed
    WeekFree,       // no other program holds a database that the change moves
    WeekCopying,    // the old week's copy into SaveDir begins
    WeekCopied,     // the old week's copy stands in SaveDir
    WeekArchived,   // its archive holds it (mode 2)
    RowsMoved,      // the index no longer lists the old week in data/Data.mdb
    FreshWeek,      // a fresh week is in place (at a week change, and where no week was held)
};
// Called at each step reached; for tests that cut a run short there.
void setWeekChangeWatch(std::function<void(WeekChangeStep)> watch);

// After the download: the current week's days, venues and main races from the races at
// the entries or card stage and the newest week's races at any stage up to final results
// (a result stage counts as a card day), the day states, and the removal of entry-stage runner rows
// of races past that stage. Days of saved weeks are left alone, but for those of the saved
// weeks named in `otherWeeks` (read from another record folder), which the current week
// takes over: the day list opens them from its database. False (reported, nothing
// changed) when a database step failed. DataCn and LinkCn go on where they are already
// open on the week's database and the index (the download hands its connection over),
// and are closed at the end.
bool Link_Edit(const QStringList& otherWeeks = {});

// Whether data/Data.mdb holds a race day that Link_Edit would list and the meeting index
// lacks (a rebuild cut short by a crash, a database put back by hand); true as well when
// either cannot be read, so that the rebuild tells the user why.
bool indexLacksWeekDays();

// The newest day (yyyymmdd) of the current week in the meeting index; empty when it lists
// none or cannot be read.
QString weekNewestDay();
