#include "settings/SavedData.h"

#include "access/Connections.h"
#include "access/SavedWeeks.h"
#include "access/SharedState.h"
#include "platform/db/Recordset.h"
#include "platform/lha/Unlha.h"
#include "platform/ui/MsgBoxHook.h"
#include "platform/ui/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <filesystem>

namespace {

const QString kWeekDb = QStringLiteral("Data.mdb");

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString inFolder(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

// A database goes with the journal files beside it.
bool removeDatabase(const QString& path)
{
    if (!QFile::remove(path))
        return false;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(path + suffix);
    return true;
}

bool removeSavedFile(const QString& path)
{
    return path.endsWith(".mdb") ? removeDatabase(path) : QFile::remove(path);
}

// Copies the file into the folder under a temporary name and renames it over the file of
// its name there once the copy is whole; a database is settled first, so that what its
// journal holds goes with it. False, with nothing left behind, when it cannot be done.
bool copyInto(const QString& source, const QString& folder)
{
    const QString target = inFolder(folder, QFileInfo(source).fileName());
    const QString partial = target + ".part";
    try {
        if (source.endsWith(".mdb"))
            settleDatabaseFile(source);
    } catch (const DbError&) {
        return false;
    }
    QFile::remove(partial);
    bool whole = QFile::copy(source, partial) && QFileInfo(partial).size() == QFileInfo(source).size();
    if (whole) {
        std::error_code error;
        std::filesystem::rename(fsPath(partial), fsPath(target), error);
        whole = !error;
    }
    if (!whole)
        QFile::remove(partial);
    return whole;
}

// Moves the file into the folder: copied whole first, then removed where it was.
bool moveInto(const QString& source, const QString& folder)
{
    if (sameFolder(QFileInfo(source).absolutePath(), folder))
        return true;
    return copyInto(source, folder) && removeSavedFile(source);
}

// Files converted in the new folder go back into the stored one.
void bringBack(const QStringList& converted, const QString& newDir)
{
    if (sameFolder(newDir, SaveDir))
        return;
    for (const QString& path : converted)
        moveInto(path, SaveDir);
}

void reportFailed(const char* what, const QStringList& names)
{
    if (!names.isEmpty())
        CoreMsgBox(QString::fromUtf8(what) + "\r" + names.join("\r"), vbOKOnly | vbExclamation);
}

// The meeting-index rows of saved weeks go, but those of the weeks still kept.
void deleteSavedRows(const QSet<QString>& kept)
{
    LinkDB_Close();
    try {
        LinkCn.Open(dataPath("Link.mdb"));
        QStringList names;
        {
            Recordset rs(LinkCn, "SELECT DISTINCT LinkDB FROM KAISAI WHERE LinkDB <> ?", {kWeekDb});
            for (; !rs.Eof(); rs.MoveNext())
                names << rs.Text("LinkDB");
        }
        for (const QString& name : names)
            if (!kept.contains(name))
                LinkCn.Execute("DELETE FROM KAISAI WHERE LinkDB = ?", {name});
    } catch (const DbError&) {
        CoreMsgBox("開催日の一覧から保存データを削除できません。\r" + dataPath("Link.mdb"), vbOKOnly | vbExclamation);
    }
    LinkDB_Close();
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
    QStringList moved;
    for (const char* extension : {".mdb", ".lzh"}) {
        for (const QString& name : savedWeekFiles(SaveDir, extension)) {
            if (moveInto(inFolder(SaveDir, name), newDir))
                moved << inFolder(newDir, name);
            else
                result.failed << name;
        }
    }
    if (!result.failed.isEmpty()) {
        bringBack(moved, newDir);
        result.stopped = true;
        reportFailed("次の保存データを移動できません。保存先は変更しません。", result.failed);
    }
    reopenCurrentWeek();
    return result;
}

SavedDataResult SaveFile_Kill()
{
    LinkDB_Close();
    DB_Close();
    SavedDataResult result;
    QSet<QString> kept;
    for (const char* extension : {".mdb", ".lzh"}) {
        for (const QString& name : savedWeekFiles(SaveDir, extension)) {
            if (!removeSavedFile(inFolder(SaveDir, name))) {
                result.failed << name;
                kept.insert(name.left(12) + ".mdb");
            }
        }
    }
    reportFailed("次の保存データを削除できません。", result.failed);
    deleteSavedRows(kept);
    return result;
}

SavedDataResult SaveFile_Assyuku(const QString& newDir)
{
    DB_Close();
    SavedDataResult result;
    QStringList archived;
    for (const QString& name : savedWeekFiles(SaveDir, ".mdb")) {
        const QString database = inFolder(SaveDir, name);
        const QString archive = inFolder(newDir, name.left(12) + ".lzh");
        bool done = false;
        try {
            settleDatabaseFile(database);
            LzhBuffer = QString(256, ' ');
            done = UnlhaAdd(archive, {database}, &LzhBuffer) == UnlhaOk;
        } catch (const DbError&) {
            done = false;
        }
        if (!done) {
            CoreMsgBox("圧縮中にエラーが発生しました。処理を中断します！", vbOKOnly | vbCritical);
            result.failed << name;
            result.stopped = true;
            bringBack(archived, newDir);
            break;
        }
        archived << archive;
        if (!removeDatabase(database))
            result.failed << name;   // archived, and still there as a plain copy
    }
    reopenCurrentWeek();
    return result;
}

SavedDataResult SaveFile_Kaito(const QString& newDir)
{
    DB_Close();
    SavedDataResult result;
    QStringList extracted;
    for (const QString& name : savedWeekFiles(SaveDir, ".lzh")) {
        const QString archive = inFolder(SaveDir, name);
        const QString database = inFolder(newDir, name.left(12) + ".mdb");
        LzhBuffer = QString(256, ' ');
        const bool done = UnlhaExtract(archive, newDir, {}, &LzhBuffer) == UnlhaOk && QFileInfo(database).isFile();
        if (!done) {
            CoreMsgBox("解凍中にエラーが発生しました。処理を中断します！", vbOKOnly | vbCritical);
            result.failed << name;
            result.stopped = true;
            bringBack(extracted, newDir);
            break;
        }
        extracted << database;
        if (!QFile::remove(archive))
            result.failed << name;
    }
    reopenCurrentWeek();
    return result;
}

void reopenCurrentWeek()
{
    DB_Close();
    try {
        DataCn.Open(dataPath(kWeekDb));
    } catch (const DbError&) {
        // the next meeting day chosen opens it again
    }
}
