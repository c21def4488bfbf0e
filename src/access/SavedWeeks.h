#pragma once
#include <QString>

class DbError;

// Saved weeks in SaveDir: copies of a week's database and LHA archives of them.

// Whether `name` is the file name of a saved week: "Data", eight digits and `extension`
// (".mdb" or ".lzh").
bool isSavedWeekName(const QString& name, const QString& extension);

// Whether the archive beside a saved week's database (the same name with ".lzh") holds
// that database whole, so that the database may go; false while a connection of this
// process holds the database, whose bytes only the engine then reads.
bool archiveHoldsWeek(const QString& databasePath);

// The file beside a database extracted for reading that tells which archive it came from.
QString extractionMark(const QString& databasePath);

// The saved weeks' databases in SaveDir that a process cut short while they were open left
// with their log files beside them are opened and closed once, so that what the logs hold
// is in the databases and the logs go. A week that does not open stays as it is.
void settleSavedWeeks();

// Whether the saved week `databaseName` (a file name in SaveDir) is kept as an archive, so
// that opening it extracts it there and the exit removes the extracted copy: every saved
// week in archive mode, and with saving stopped a week whose archive was kept in SaveDir.
bool isArchivedWeek(const QString& databaseName);

// The exit step of archive mode, and of saving stopped with archives kept (nothing in copy
// mode; the weeks settled first): the saved weeks' databases in SaveDir that their archives
// hold whole go, and so do those extracted for reading from an archive that is still, byte
// for byte, the one they came from (the work rows written into them are no week data). A
// copy of which neither holds (no archive, a damaged one, another week's, one that changed)
// is a week of its own and stays.
void removeExtractedWeeks();

// Makes the saved week DBFileName available in SaveDir: true when it is there already,
// or when the archive ArchiveName (a file of SaveDir) holds it and it was extracted.
// Only that member is written, and only into SaveDir; an extraction is marked beside it.
// Nothing is extracted into a SaveDir that serves another program folder.
bool Lzh_Kaito(const QString& ArchiveName);

// Adds the database FilePath to the archive ArchiveName in SaveDir (archiveWeekDatabase);
// true once the archive, read back, holds it whole, false when archiving failed (the file
// is then still needed).
bool Lzh_Assyuku(const QString& ArchiveName, const QString& FilePath);

// ---- a week's file on its way into a saved-data folder -------------------------------------
// The week change of a download and the conversions of the saved-data folder make their
// saved weeks through these alone, so that a run cut short never leaves a part of a file
// standing for a week.

// What became of a step on a week's file: done, or the file that stopped it and why, in
// the user's words.
struct WeekFileResult {
    QString path;     // the file that stopped the step; empty when it was done
    QString reason;   // why, with the engine's or the system's own text
    explicit operator bool() const { return path.isEmpty(); }
    // The file (in the system's form) and the reason, on lines of their own.
    QString text() const;
};

// The reason of a failed file step in the user's words, by the system's error number.
QString fileFailureReason(int error);

// The reason of a failed database step in the user's words: a full disk, a folder or file
// that cannot be written, a file another program holds; the engine's text follows.
QString databaseFailureReason(const DbError& e);

// Makes the new file `fresh` as a whole copy of the week's file `source`: a database
// through the engine (copyDatabaseFile: every row committed in it goes along, also those
// its log holds, and nothing is written beside a source that nobody holds), any other file
// byte for byte; readable by the user alone. Nothing is left at `fresh` when it fails, nor
// for a database that a connection of this process holds.
WeekFileResult makeWeekCopy(const QString& source, const QString& fresh);

// Copies the file `source` to `target` (makeWeekCopy): the copy is written beside the
// target under the target's name with ".part" and renamed over the target once it is
// whole. On a failure nothing is left behind and the target is as it was; so too for a
// target database that is held (databaseFileHeld).
WeekFileResult copyWeekFile(const QString& source, const QString& target);

// Adds the database to the archive (under the database's file name); done once the
// archive, read back, holds it whole. The database stays. Refused for a database that is
// held (databaseFileHeld).
WeekFileResult archiveWeekDatabase(const QString& database, const QString& archive);

// Extracts the week's database `member` of the archive into the new file `fresh`, once its
// data have matched their CRC; nothing is left at `fresh` when it fails.
WeekFileResult extractWeekDatabase(const QString& archive, const QString& member, const QString& fresh);

// Removes a database with the log files and the extraction mark beside it; false when the
// database itself stays, as while it is held (databaseFileHeld).
bool removeWeekDatabase(const QString& path);

// The exit step of copy mode: every saved copy is a plain week there, so the marks of
// extractions beside the copies (weeks extracted for reading while archives were read) go;
// those of a SaveDir that serves another program folder stay.
void removeCopyModeMarks();
