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

#include <filesystem>
#include <optional>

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

// Moves the file into the folder: copied whole first, then removed where it was. A
// database extracted for reading keeps its mark, since its archive goes along.
bool moveInto(const QString& source, const QString& folder)
{
    if (sameFolder(QFileInfo(source).absolutePath(), folder))
        return true;
    if (!copyWeekFile(source, inFolder(folder, QFileInfo(source).fileName())))
        return false;
    if (source.endsWith(".mdb")) {
        const QString mark = extractionMark(inFolder(folder, QFileInfo(source).fileName()));
        QFile::remove(mark);
        QFile::copy(extractionMark(source), mark);
    }
    return removeSavedFile(source);
}

// Moves a week that is an archive alone into the folder. A whole archive of its week there
// already (made from the week's database by a run cut short) is the week: it stays, and
// the old archive goes instead of replacing it.
bool moveArchiveInto(const QString& archive, const QString& folder)
{
    const QString name = QFileInfo(archive).fileName();
    const QString target = inFolder(folder, name);
    if (QFileInfo(target).isFile() && archiveHoldsWhole(target, name.left(12) + ".mdb"))
        return QFile::remove(archive);
    return moveInto(archive, folder);
}

// The name of the file that stopped a week: whatever stands in the way of its target in
// the new folder, or else its source.
QString stoppingName(const QString& source, const QString& target)
{
    const QFileInfo inTheWay(target);
    return QFileInfo(inTheWay.exists() && !inTheWay.isFile() ? target : source).fileName();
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

// A change and the saved weeks ("Data" and eight digits) of its old folder when it began.
struct Journal {
    SavedDataChange change;
    QStringList weeks;
};

// Written whole or not at all: a new file renamed over the old one.
bool writeJournal(const Journal& journal)
{
    const SavedDataChange& c = journal.change;
    const QJsonObject o{{"oldMode", c.oldMode}, {"oldDir", c.oldDir},
                        {"newMode", c.newMode}, {"newDir", c.newDir},
                        {"step", int(c.step)},  {"weeks", QJsonArray::fromStringList(journal.weeks)}};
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
    return Journal{{o.value("oldMode").toInt(), o.value("oldDir").toString(), o.value("newMode").toInt(),
                    o.value("newDir").toString(), SavePendingStep(step)},
                   weeks};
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
    // The new folder serves this program folder from now on, unless it serves another.
    if (journalled && change.newMode != 0 && !claimSaveDir(change.newDir)) {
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
        result = runStep(change);
    }
    bool stored = true;
    if (!result.stopped) {
        stored = storeMode(change.newMode, change.newDir);
    } else {
        bringBackWeeks(journal);
        if (change.step == SaveNothing || change.step == SaveKill)
            stored = storeMode(change.oldMode, change.oldDir);   // every week is back in (or still in) the old folder
        else
            stored = storeMode(2, change.oldDir);                // the old folder holds archives and copies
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
    SavedDataResult result;
    for (const char* extension : {".mdb", ".lzh"})
        for (const QString& name : savedWeekFiles(SaveDir, extension))
            if (!moveInto(inFolder(SaveDir, name), newDir))
                result.failed << name;
    if (!result.failed.isEmpty()) {
        result.stopped = true;
        tellStopped("次の保存データを移動できません。保存先は変更しません。\r" + result.failed.join("\r"),
                    vbOKOnly | vbExclamation);
    }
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
    SavedDataResult result;
    const bool otherFolder = !sameFolder(newDir, SaveDir);
    for (const QString& week : weeksIn(SaveDir)) {
        const QString database = inFolder(SaveDir, week + ".mdb");
        const QString oldArchive = inFolder(SaveDir, week + ".lzh");
        const QString archive = inFolder(newDir, week + ".lzh");
        const bool hasDatabase = QFileInfo(database).isFile();
        bool done = true;
        if (hasDatabase)
            done = archiveWeekDatabase(database, archive);
        else if (otherFolder)
            done = moveArchiveInto(oldArchive, newDir);   // a week that is an archive already goes along
        if (!done) {
            tellStopped("圧縮中にエラーが発生しました。処理を中断します！", vbOKOnly | vbCritical);
            result.failed << stoppingName(hasDatabase ? database : oldArchive, archive);
            result.stopped = true;
            break;
        }
        if (!hasDatabase)
            continue;
        // The old archive goes first: until the database goes, it is the week, so that a
        // run cut short between the two never leaves that archive to stand for the week.
        if (otherFolder && QFileInfo::exists(oldArchive) && !QFile::remove(oldArchive))
            result.failed << week + ".lzh";   // archived; the database stays beside it
        else if (!removeWeekDatabase(database))
            result.failed << week + ".mdb";   // archived, and still there as a plain copy
    }
    reopenCurrentWeek();
    return result;
}

SavedDataResult SaveFile_Kaito(const QString& newDir)
{
    DB_Close();
    SavedDataResult result;
    const bool otherFolder = !sameFolder(newDir, SaveDir);
    for (const QString& week : weeksIn(SaveDir)) {
        const QString archive = inFolder(SaveDir, week + ".lzh");
        const QString oldDatabase = inFolder(SaveDir, week + ".mdb");
        const QString database = inFolder(newDir, week + ".mdb");
        const bool hasDatabase = QFileInfo(oldDatabase).isFile();
        bool done = true;
        if (hasDatabase) {
            // The database is the week: its archive holds it, or it is a week of its own. The
            // archive goes first, so that a run cut short finds the week as a database alone.
            if (QFileInfo::exists(archive) && !QFile::remove(archive))
                result.failed << week + ".lzh";
            done = !otherFolder || moveInto(oldDatabase, newDir);
        } else {
            LzhBuffer = QString(256, ' ');
            // Only the archive's own week, and only once its data have matched their CRC.
            done = UnlhaExtract(archive, newDir, {week + ".mdb"}, &LzhBuffer) == UnlhaOk && QFileInfo(database).isFile();
            if (done && !QFile::remove(archive))
                result.failed << week + ".lzh";
        }
        if (!done) {
            tellStopped("解凍中にエラーが発生しました。処理を中断します！", vbOKOnly | vbCritical);
            result.failed << stoppingName(hasDatabase ? oldDatabase : archive, database);
            result.stopped = true;
            break;
        }
        // A plain database from now on, not one extracted for reading.
        QFile::remove(extractionMark(oldDatabase));
        QFile::remove(extractionMark(database));
    }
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
