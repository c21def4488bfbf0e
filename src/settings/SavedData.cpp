#include "settings/SavedData.h"

#include "access/Connections.h"
#include "access/SaveDirOwner.h"
#include "access/SavedWeeks.h"
#include "access/SharedState.h"
#include "platform/db/Recordset.h"
#include "platform/lha/Unlha.h"
#include "platform/ui/DbErrorReport.h"
#include "platform/ui/MsgBoxHook.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

const QString kWeekDb = QStringLiteral("Data.mdb");

// While start-up finishes an interrupted change, a step that stops stays silent: the finish
// tells the outcome in one message of its own, naming what stopped it.
bool FinishingAtStart = false;

// Holds FinishingAtStart set for its lifetime, however the finish ends.
struct FinishingAtStartScope {
    FinishingAtStartScope() { FinishingAtStart = true; }
    ~FinishingAtStartScope() { FinishingAtStart = false; }
    FinishingAtStartScope(const FinishingAtStartScope&) = delete;
    FinishingAtStartScope& operator=(const FinishingAtStartScope&) = delete;
};

void tellStopped(const QString& prompt, int buttons)
{
    if (!FinishingAtStart)
        CoreMsgBox(prompt, buttons);
}

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString inFolder(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

bool removeSavedFile(const QString& path)
{
    return path.endsWith(".mdb") ? removeWeekDatabase(path) : QFile::remove(path);
}

// Whether the file and the folder lie on one file system, where a rename moves the file.
bool onOneFileSystem(const QString& file, const QString& folder)
{
    struct stat a, b;
    return ::stat(QFile::encodeName(file).constData(), &a) == 0
        && ::stat(QFile::encodeName(folder).constData(), &b) == 0 && a.st_dev == b.st_dev;
}

// Renames the week's file into the place of `target` on one file system: a database only
// while nobody holds it, and with its log folded into it first. False when it cannot be.
bool renameWeekFile(const QString& source, const QString& target)
{
    if (source.endsWith(".mdb")) {
        try {
            settleDatabaseFile(source);
        } catch (const DbError&) {
            return false;
        }
        return replaceDatabaseFile(source, target);
    }
    std::error_code error;
    std::filesystem::rename(fsPath(source), fsPath(target), error);
    return !error;
}

// The mark of a database extracted for reading goes along with it, since its archive does.
void carryMark(const QString& source, const QString& target)
{
    if (!source.endsWith(".mdb"))
        return;
    QFile::remove(extractionMark(target));
    if (QFileInfo::exists(extractionMark(source)))
        QFile::copy(extractionMark(source), extractionMark(target));
}

// Moves the file into the folder: renamed on one file system, else copied whole first and
// then removed where it was.
bool moveInto(const QString& source, const QString& folder)
{
    if (sameFolder(QFileInfo(source).absolutePath(), folder))
        return true;
    const QString target = inFolder(folder, QFileInfo(source).fileName());
    if (onOneFileSystem(source, folder) && !QFileInfo::exists(target)) {
        carryMark(source, target);
        if (renameWeekFile(source, target)) {
            QFile::remove(extractionMark(source));
            return true;
        }
    }
    if (!copyWeekFile(source, target))
        return false;
    carryMark(source, target);
    return removeSavedFile(source);
}

void reportFailed(const char* what, const QStringList& names)
{
    if (!names.isEmpty())
        CoreMsgBox(QString::fromUtf8(what) + "\r" + names.join("\r"), vbOKOnly | vbExclamation);
}

// The saved weeks that this folder's meeting index lists (by their database's name), or
// nothing when the index cannot be read.
std::optional<QStringList> listedWeeks()
{
    QStringList names;
    try {
        LinkCn.Open(dataPath("Link.mdb"));
        for (Recordset rs(LinkCn, "SELECT DISTINCT LinkDB FROM KAISAI WHERE LinkDB <> ?", {kWeekDb}); !rs.Eof();
             rs.MoveNext())
            names << rs.Text("LinkDB");
    } catch (const DbError&) {
        LinkDB_Close();
        return std::nullopt;
    }
    return names;
}

// Deletes the database and the archive of each saved week (by its database's name) from
// SaveDir; the weeks whose files are all gone, and in `failed` the files that stay.
QStringList deleteWeeks(const QStringList& databases, QStringList& failed)
{
    QStringList deleted;
    for (const QString& database : databases) {
        if (!isSavedWeekName(database, ".mdb"))
            continue;
        bool gone = true;
        for (const QString& name : {database, database.left(12) + ".lzh"}) {
            const QString path = inFolder(SaveDir, name);
            if (!SaveDir.isEmpty() && QFileInfo::exists(path) && !removeSavedFile(path)) {
                failed << name;
                gone = false;
            }
        }
        if (gone)
            deleted << database;
    }
    return deleted;
}

// The meeting-index rows of these saved weeks go. LinkCn ends closed.
void deleteSavedRows(const QStringList& names)
{
    try {
        if (!LinkCn.IsOpen())
            LinkCn.Open(dataPath("Link.mdb"));
        for (const QString& name : names)
            LinkCn.Execute("DELETE FROM KAISAI WHERE LinkDB = ?", {name});
    } catch (const DbError&) {
        CoreMsgBox("開催日の一覧から保存データを削除できません。\r" + dataPath("Link.mdb"), vbOKOnly | vbExclamation);
    }
    LinkDB_Close();
}

// ---- the journal of a change -------------------------------------------------------------

QString journalPath()
{
    return dataPath("SavedDataChange.json");
}

// How far a conversion has come: its new files under way (none of them in its place yet),
// being put in their places, or all standing whole in their places, so that only the old
// ones are left to go.
enum class Phase : int { Making = 0, Placing = 1, Made = 2 };

// A change, the saved weeks ("Data" and eight digits) of its old folder when it began, and
// how far it has come.
struct Journal {
    SavedDataChange change;
    QStringList weeks;
    Phase phase = Phase::Making;
};

// The journal of the change under way, which the conversion brings up to date as it goes.
Journal* RunningJournal = nullptr;

// Written whole or not at all: a new file renamed over the old one.
bool writeJournal(const Journal& journal)
{
    const SavedDataChange& c = journal.change;
    const QJsonObject o{{"oldMode", c.oldMode}, {"oldDir", c.oldDir},
                        {"newMode", c.newMode}, {"newDir", c.newDir},
                        {"step", int(c.step)},  {"weeks", QJsonArray::fromStringList(journal.weeks)},
                        {"phase", int(journal.phase)}};
    QSaveFile file(journalPath());
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(o).toJson()) > 0 && file.commit();
}

std::optional<Journal> readJournal()
{
    QFile file(journalPath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    const int step = o.value("step").toInt(-1);
    if (o.isEmpty() || step < SaveNothing || step > SaveKaito)
        return std::nullopt;
    QStringList weeks;
    for (const QJsonValue& week : o.value("weeks").toArray())
        weeks << week.toString();
    const int phase = std::clamp(o.value("phase").toInt(0), int(Phase::Making), int(Phase::Made));
    return Journal{{o.value("oldMode").toInt(), o.value("oldDir").toString(), o.value("newMode").toInt(),
                    o.value("newDir").toString(), SavePendingStep(step)},
                   weeks, Phase(phase)};
}

// Whether the change touches files: every step but an unchanged folder.
bool touchesFiles(const SavedDataChange& c)
{
    return c.step != SaveNothing || (c.newMode != 0 && !sameFolder(c.newDir, c.oldDir));
}

// Files that a copy, an archive or an extraction cut short left beside their targets.
void removePartFiles(const QString& folder)
{
    if (folder.isEmpty() || servesOtherProgram(folder))   // a part there is another program folder's copy under way
        return;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({"Data20*.mdb*.part", "Data20*.lzh*.part"}, QDir::Files))
        QFile::remove(dir.filePath(name));
}

// The weeks of a folder, by the name without its extension.
QStringList weeksIn(const QString& folder)
{
    QStringList weeks;
    for (const char* extension : {".mdb", ".lzh"})
        for (const QString& name : savedWeekFiles(folder, extension))
            weeks << name.left(12);
    weeks.removeDuplicates();
    return weeks;
}

// ---- a conversion: every new file made before an old one goes ------------------------------

// A file that a conversion makes in the new folder, and what it is made from.
struct NewWeekFile {
    enum class How { Copy, Archive, Extract } how;
    QString source;   // in the old folder
    QString target;   // in the new folder
};

// What a conversion does: the files it makes, then the old files that go once all of them
// stand whole, and the marks of extractions that go with them (the weeks become plain ones).
struct Conversion {
    std::vector<NewWeekFile> files;
    QStringList removals;
    QStringList droppedMarks;
};

QString partOf(const QString& target)
{
    return target + ".part";
}

// The new file made, under the target's name with ".part"; or moved later by a rename, on one
// file system, when it is a copy (`renamed`).
WeekFileResult makeNewFile(const NewWeekFile& file, bool& renamed)
{
    const QString part = partOf(file.target);
    QFile::remove(part);
    renamed = false;
    if (file.how == NewWeekFile::How::Copy && onOneFileSystem(file.source, QFileInfo(file.target).absolutePath())
        && !(file.source.endsWith(".mdb") && databaseFileHeld(file.source))) {
        renamed = true;
        return {};
    }
    switch (file.how) {
    case NewWeekFile::How::Copy:
        return makeWeekCopy(file.source, part);
    case NewWeekFile::How::Archive:
        return archiveWeekDatabase(file.source, part);
    case NewWeekFile::How::Extract:
        return extractWeekDatabase(file.source, QFileInfo(file.target).fileName(), part);
    }
    return {};
}

// The file in its place: the one made renamed over the target, or the old file renamed there.
bool placeNewFile(const NewWeekFile& file, bool renamed)
{
    const QString from = renamed ? file.source : partOf(file.target);
    if (file.how == NewWeekFile::How::Copy)
        carryMark(file.source, file.target);
    if (!renameWeekFile(from, file.target))
        return false;
    if (renamed)
        QFile::remove(extractionMark(file.source));
    return true;
}

// What stands in the way of a new file before anything is made: a folder of its name, or a
// database of its name that is held.
WeekFileResult obstacleOf(const NewWeekFile& file)
{
    const QFileInfo target(file.target);
    if (target.exists() && !target.isFile())
        return {file.target, "同じ名前のフォルダがあります。"};
    if (file.target.endsWith(".mdb") && target.isFile() && databaseFileHeld(file.target))
        return {file.target, "別のプログラムが開いています。"};
    return {};
}

// The old folder must let its files go once the new ones stand: one that cannot be written
// stops the conversion before it makes anything.
WeekFileResult removalsBlocked(const Conversion& conversion)
{
    for (const QString& old : conversion.removals) {
        const QString folder = QFileInfo(old).absolutePath();
        if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
            return {folder, "元のフォルダから保存データを削除できません。" + fileFailureReason(errno)};
    }
    return {};
}

bool notePhase(Phase phase)
{
    if (!RunningJournal)
        return true;
    RunningJournal->phase = phase;
    return writeJournal(*RunningJournal);
}

// Whether a run cut short made every file of the conversion and put it in its place.
bool madeBefore(const Conversion& conversion)
{
    if (!RunningJournal || RunningJournal->phase != Phase::Made)
        return false;
    for (const NewWeekFile& file : conversion.files)
        if (!QFileInfo(file.target).isFile())
            return false;
    return true;
}

// Runs the conversion: every new file is made (a stop removes what was made, nothing else
// changed), then all are put in their places, then the old files go. A stop is told with
// `stopText`, the file that stopped it and why.
SavedDataResult runConversion(const Conversion& conversion, const char* stopText)
{
    SavedDataResult result;
    const auto stop = [&](const WeekFileResult& why) {
        tellStopped(QString::fromUtf8(stopText) + "\r" + why.text(), vbOKOnly | vbCritical);
        result.failed << QFileInfo(why.path).fileName();
        result.stopped = true;
        return result;
    };
    if (!madeBefore(conversion)) {
        for (const NewWeekFile& file : conversion.files)
            if (const WeekFileResult obstacle = obstacleOf(file); !obstacle)
                return stop(obstacle);
        if (const WeekFileResult blocked = removalsBlocked(conversion); !blocked)
            return stop(blocked);
        std::vector<bool> renamed(conversion.files.size(), false);
        const auto removeParts = [&] {
            for (const NewWeekFile& file : conversion.files)
                QFile::remove(partOf(file.target));
        };
        for (std::size_t i = 0; i < conversion.files.size(); ++i) {
            bool byRename = false;
            WeekFileResult made = makeNewFile(conversion.files[i], byRename);
            renamed[i] = byRename;
            if (!made) {
                removeParts();
                if (made.path == partOf(conversion.files[i].target))
                    made.path = conversion.files[i].target;
                return stop(made);
            }
        }
        if (!notePhase(Phase::Placing)) {
            removeParts();
            return stop({journalPath(), "書き込めません。"});
        }
        for (std::size_t i = 0; i < conversion.files.size(); ++i) {
            if (!placeNewFile(conversion.files[i], renamed[i])) {
                // What was put in place goes: a week renamed goes back, a file made is removed.
                for (std::size_t j = 0; j < i; ++j) {
                    const NewWeekFile& placed = conversion.files[j];
                    if (renamed[j])
                        renameWeekFile(placed.target, placed.source);
                    else
                        removeSavedFile(placed.target);
                }
                removeParts();
                return stop({conversion.files[i].target, "置けません。"});
            }
        }
        if (!notePhase(Phase::Made))
            return stop({journalPath(), "書き込めません。"});
    }
    // Every week stands whole in its new place: an old file that cannot go only stays behind.
    QStringList stayed;
    for (const QString& old : conversion.removals)
        if (QFileInfo::exists(old) && !removeSavedFile(old))
            stayed << QFileInfo(old).fileName();
    for (const QString& database : conversion.droppedMarks)
        QFile::remove(extractionMark(database));
    reportFailed("次の保存データを元のフォルダから削除できません。", stayed);
    result.failed = stayed;
    return result;
}

// After a stopped step: the files of the change's weeks that stand in the new folder go
// back into the old one, where no file of their name is, whichever run put them there.
void bringBackWeeks(const Journal& journal)
{
    const SavedDataChange& c = journal.change;
    if (c.newDir.isEmpty() || sameFolder(c.newDir, c.oldDir))
        return;
    for (const char* extension : {".mdb", ".lzh"})
        for (const QString& name : savedWeekFiles(c.newDir, extension))
            if (journal.weeks.contains(name.left(12)) && !QFileInfo::exists(inFolder(c.oldDir, name)))
                moveInto(inFolder(c.newDir, name), c.oldDir);
}

// The mode that opens every week of the change in its old folder after a stop: the old one,
// or archive mode where a compression of an earlier build, cut short, left a week there as
// an archive alone, which copy mode cannot open.
int modeOpeningEveryWeek(const Journal& journal)
{
    const SavedDataChange& c = journal.change;
    if (c.oldMode != 1 || c.step != SaveAssyuku)
        return c.oldMode;
    for (const QString& week : journal.weeks)
        if (!QFileInfo(inFolder(c.oldDir, week + ".mdb")).isFile() && QFileInfo(inFolder(c.oldDir, week + ".lzh")).isFile())
            return 2;
    return c.oldMode;
}

SavedDataResult runStep(const SavedDataChange& c)
{
    switch (c.step) {
    case SaveNothing:
        return SaveFile_Move(c.newDir);
    case SaveKill:
        return SaveFile_Kill();
    case SaveAssyuku:
        return SaveFile_Assyuku(c.newDir);
    case SaveKaito:
        return SaveFile_Kaito(c.newDir);
    }
    return {};
}

// Only a folder the user chose is stored: the program folder's data folder, which an empty
// value stands for, stays empty while it is kept. SaveMode and SaveDir name where the weeks
// are, also when the settings file did not take them (false).
bool storeMode(int mode, const QString& folder)
{
    const bool kept = GetSetting("File", "SaveDir").isEmpty() && sameFolder(folder, SaveDir);
    const bool stored =
        SaveSettings("File", {{"SaveKubun", QString::number(mode)}, {"SaveDir", kept ? QString() : folder}});
    SaveMode = mode;
    SaveDir = folder;
    return stored;
}

// The settings file of the mode and folder, as the user is told it.
QString modeSettingsFile()
{
    return QDir::toNativeSeparators(settingsFile("File", "SaveDir"));
}

// The first database of the change's weeks, in the old folder or the new one, that another
// program holds open; empty when there is none. DataCn is closed first, so that the week
// shown is not taken for another program's.
QString heldWeekDatabase(const SavedDataChange& c, const QStringList& weeks)
{
    DB_Close();
    for (const QString& week : weeks)
        for (const QString& dir : {c.oldDir, c.newDir})
            if (!dir.isEmpty() && databaseFileHeld(inFolder(dir, week + ".mdb")))
                return inFolder(dir, week + ".mdb");
    return {};
}

SavedDataResult runChange(const Journal& journal)
{
    const SavedDataChange& change = journal.change;
    SavedDataResult result;
    if (!unwritableSettingsFile({settingsFile("File", "SaveDir")}).isEmpty()) {
        tellStopped("設定を保存できません。保存データは変更しません。\r" + modeSettingsFile(), vbOKOnly | vbExclamation);
        result.settingsFile = modeSettingsFile();
        result.stopped = true;
        return result;
    }
    const bool journalled = touchesFiles(change);
    // The new folder serves this program folder once the weeks stand there, unless it serves
    // another; a step that stops leaves it as it was.
    const bool claims = journalled && change.newMode != 0;
    if (claims && servesOtherProgram(change.newDir)) {
        tellStopped(otherProgramText(change.newDir), vbOKOnly | vbExclamation);
        result.failed << QDir::toNativeSeparators(change.newDir);
        result.stopped = true;
        return result;
    }
    if (journalled && servesOtherProgram(change.oldDir)) {
        // None of the weeks there is this folder's to move, convert or delete: they stay,
        // and a deletion only forgets the days that this folder's index lists.
        tellStopped(othersWeeksStayText(change.oldDir), vbOKOnly | vbExclamation);
        if (change.step == SaveKill)
            deleteSavedRows(listedWeeks().value_or(QStringList()));
    } else if (journalled) {
        if (!writeJournal(journal)) {
            tellStopped("保存データの変換を記録できません。保存データは変更しません。\r" + journalPath(),
                        vbOKOnly | vbCritical);
            result.stopped = true;
            return result;
        }
        Journal running = journal;
        RunningJournal = &running;
        result = runStep(change);
        RunningJournal = nullptr;
    }
    bool stored = true;
    if (!result.stopped) {
        if (claims)
            claimSaveDir(change.newDir);
        stored = storeMode(change.newMode, change.newDir);
    } else {
        // A stop removed what it made and no old file went; the weeks that a run cut short
        // had moved by a rename go back.
        bringBackWeeks(journal);
        stored = storeMode(modeOpeningEveryWeek(journal), change.oldDir);
    }
    if (!stored) {
        // The journal stays: the next start runs the change again and stores where it left the weeks.
        tellStopped(QString(journalled ? "設定を保存できません。保存データの変更は次回の起動時に完了します。\r"
                                       : "設定を保存できません。保存データは変更しません。\r")
                        + modeSettingsFile(),
                    vbOKOnly | vbExclamation);
        result.settingsFile = modeSettingsFile();
        result.stopped = true;
        return result;
    }
    if (journalled)
        QFile::remove(journalPath());
    return result;
}

} // namespace

SavePendingStep savedDataStep(int storedMode, int chosenMode, bool deleteAnswered)
{
    if (storedMode == chosenMode)
        return SaveNothing;
    if (chosenMode == 0)
        return storedMode != 0 && deleteAnswered ? SaveKill : SaveNothing;
    if (storedMode == 1 && chosenMode == 2)
        return SaveAssyuku;
    if (storedMode == 2 && chosenMode == 1)
        return SaveKaito;
    return SaveNothing;
}

bool sameFolder(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() && b.isEmpty();
    std::error_code error;
    const bool same = std::filesystem::equivalent(fsPath(a), fsPath(b), error);
    if (!error)
        return same;
    return QDir::cleanPath(QDir(a).absolutePath()) == QDir::cleanPath(QDir(b).absolutePath());
}

QStringList savedWeekFiles(const QString& folder, const QString& extension)
{
    if (folder.isEmpty())
        return {};
    QStringList names;
    const QStringList found = QDir(folder).entryList({"Data20*" + extension}, QDir::Files, QDir::Name);
    for (const QString& name : found)
        if (isSavedWeekName(name, extension))
            names << name;
    return names;
}

SavedDataResult SaveFile_Move(const QString& newDir)
{
    DB_Close();
    Conversion conversion;
    if (!SaveDir.isEmpty() && !sameFolder(newDir, SaveDir)) {
        for (const char* extension : {".mdb", ".lzh"}) {
            for (const QString& name : savedWeekFiles(SaveDir, extension)) {
                conversion.files.push_back({NewWeekFile::How::Copy, inFolder(SaveDir, name), inFolder(newDir, name)});
                conversion.removals << inFolder(SaveDir, name);
            }
        }
    }
    const SavedDataResult result = runConversion(conversion, "次の保存データを移動できません。保存先は変更しません。");
    reopenCurrentWeek();
    return result;
}

SavedDataResult SaveFile_Kill()
{
    LinkDB_Close();
    DB_Close();
    SavedDataResult result;
    // Only the weeks of this folder's own index: a folder that another program folder saves
    // into as well keeps that folder's weeks.
    const std::optional<QStringList> listed = listedWeeks();
    if (!listed) {
        tellStopped("開催日の一覧を読めません。保存データは削除しません。\r" + dataPath("Link.mdb"),
                    vbOKOnly | vbExclamation);
        result.failed << "Link.mdb";
        result.stopped = true;
    } else {
        const QStringList deleted = deleteWeeks(*listed, result.failed);
        reportFailed("次の保存データを削除できません。", result.failed);
        deleteSavedRows(deleted);
    }
    reopenCurrentWeek();   // nothing reads through a closed connection afterwards
    return result;
}

SavedDataResult SaveFile_Assyuku(const QString& newDir)
{
    DB_Close();
    Conversion conversion;
    const bool otherFolder = !sameFolder(newDir, SaveDir);
    for (const QString& week : weeksIn(SaveDir)) {
        const QString database = inFolder(SaveDir, week + ".mdb");
        const QString oldArchive = inFolder(SaveDir, week + ".lzh");
        const QString archive = inFolder(newDir, week + ".lzh");
        if (QFileInfo(database).isFile()) {
            conversion.files.push_back({NewWeekFile::How::Archive, database, archive});
            if (otherFolder && QFileInfo::exists(oldArchive))
                conversion.removals << oldArchive;
            conversion.removals << database;
        } else if (otherFolder) {
            // A week that is an archive already goes along; a whole archive of it in the new
            // folder (made from its database by a run cut short) is the week already.
            if (!(QFileInfo(archive).isFile() && archiveHoldsWhole(archive, week + ".mdb")))
                conversion.files.push_back({NewWeekFile::How::Copy, oldArchive, archive});
            conversion.removals << oldArchive;
        }
    }
    const SavedDataResult result = runConversion(conversion, "圧縮中にエラーが発生しました。処理を中断します！");
    reopenCurrentWeek();
    return result;
}

SavedDataResult SaveFile_Kaito(const QString& newDir)
{
    DB_Close();
    Conversion conversion;
    const bool otherFolder = !sameFolder(newDir, SaveDir);
    for (const QString& week : weeksIn(SaveDir)) {
        const QString archive = inFolder(SaveDir, week + ".lzh");
        const QString oldDatabase = inFolder(SaveDir, week + ".mdb");
        const QString database = inFolder(newDir, week + ".mdb");
        if (QFileInfo(oldDatabase).isFile()) {
            // The database is the week: its archive holds it, or it is a week of its own.
            if (otherFolder) {
                conversion.files.push_back({NewWeekFile::How::Copy, oldDatabase, database});
                conversion.removals << oldDatabase;
            }
        } else {
            // Only the archive's own week, and only once its data have matched their CRC.
            conversion.files.push_back({NewWeekFile::How::Extract, archive, database});
        }
        if (QFileInfo::exists(archive))
            conversion.removals << archive;
        // A plain database from now on, not one extracted for reading.
        conversion.droppedMarks << database;
    }
    const SavedDataResult result = runConversion(conversion, "解凍中にエラーが発生しました。処理を中断します！");
    reopenCurrentWeek();
    return result;
}

void reopenCurrentWeek()
{
    DB_Close();
    if (QFileInfo::exists(dataPath(kWeekDb)))   // a start-up finishing a conversion makes it later
        reportingDbErrors([] { DataCn.Open(dataPath(kWeekDb)); });
}

SavedDataResult applySavedDataChange(const SavedDataChange& change)
{
    SavedDataChange c = change;
    // Weeks kept when saving stops stay where they are, and the stored folder still names
    // them; only a deletion leaves no folder.
    if (c.newMode == 0)
        c.newDir = c.step == SaveKill ? QString() : c.oldDir;
    // Weeks kept as archives while nothing was saved are extracted on their way into copy
    // mode, which reads no archives; a copy extracted for reading becomes a plain week.
    if (c.oldMode == 0 && c.newMode == 1)
        c.step = SaveKaito;
    const QStringList weeks = weeksIn(c.oldDir);
    // A week that another program holds open is neither moved nor converted: nothing changes.
    if (const QString held = touchesFiles(c) ? heldWeekDatabase(c, weeks) : QString(); !held.isEmpty()) {
        tellStopped(heldDatabaseText(held, "保存データの設定"), vbOKOnly | vbExclamation);
        reopenCurrentWeek();
        return {{QFileInfo(held).fileName()}, true, {}};
    }
    return runChange({c, weeks});
}

void finishSavedDataChange()
{
    removePartFiles(SaveDir);
    settleSavedWeeks();
    if (!QFileInfo::exists(journalPath()))
        return;
    const std::optional<Journal> journal = readJournal();
    if (!journal) {
        QFile::remove(journalPath());
        return;
    }
    removePartFiles(journal->change.oldDir);
    removePartFiles(journal->change.newDir);
    SaveMode = journal->change.oldMode;
    SaveDir = journal->change.oldDir;
    SavedDataResult result;
    {
        const FinishingAtStartScope silent;
        result = runChange(*journal);
    }
    DB_Close();
    if (!result.settingsFile.isEmpty())
        CoreMsgBox("前回中断された保存データの変換を完了できません。設定を保存できません。\r" + result.settingsFile,
                   vbOKOnly | vbExclamation);
    else if (result.stopped)
        CoreMsgBox("前回中断された保存データの変換を完了できませんでした。保存データは元の保存先で開けます。\r"
                       + result.failed.join("\r"),
                   vbOKOnly | vbExclamation);
    else
        CoreMsgBox("前回中断された保存データの変換を完了しました。", vbOKOnly | vbInformation);
}
