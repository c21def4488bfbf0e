#include "access/SavedWeeks.h"

#include "access/SaveDirOwner.h"
#include "access/SharedState.h"
#include "platform/db/Connection.h"
#include "platform/lha/Unlha.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <filesystem>

namespace {

constexpr int kLzhBufferSize = 256;
const QString kMarkSuffix = QStringLiteral(".extracted");

QString quoted(const QString& text)
{
    return '"' + text + '"';
}

// Paths go on the command line in double quotes, so a folder holding one cannot be used.
bool usableSaveDir()
{
    return !SaveDir.isEmpty() && !SaveDir.contains('"');
}

int callArchiver(const QString& commandLine)
{
    LzhBuffer = QString(kLzhBufferSize, ' ');
    return Unlha(commandLine, &LzhBuffer);
}

// The archive's length and a digest of its bytes; empty when it cannot be read.
QByteArray archiveStamp(const QString& archive)
{
    QFile file(archive);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !digest.addData(&file))
        return {};
    return QByteArray::number(file.size()) + ' ' + digest.result().toHex();
}

QString archiveOf(const QString& databasePath)
{
    return databasePath.chopped(4) + ".lzh";
}

// Written whole or not at all; a copy without its mark is kept at exit, which loses nothing.
void markExtraction(const QString& databasePath)
{
    const QByteArray stamp = archiveStamp(archiveOf(databasePath));
    QSaveFile mark(extractionMark(databasePath));
    if (!stamp.isEmpty() && mark.open(QIODevice::WriteOnly) && mark.write(stamp) == stamp.size())
        mark.commit();
}

// Extracted from its archive, which is still the one it came from: its data were checked
// against their CRC then.
bool extractedFromUnchangedArchive(const QString& databasePath)
{
    QFile mark(extractionMark(databasePath));
    if (!mark.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stamp = mark.readAll();
    return !stamp.isEmpty() && stamp == archiveStamp(archiveOf(databasePath));
}

} // namespace

bool isSavedWeekName(const QString& name, const QString& extension)
{
    static const QRegularExpression pattern("^Data[0-9]{8}$");
    return name.endsWith(extension) && pattern.match(name.chopped(extension.size())).hasMatch();
}

QString extractionMark(const QString& databasePath)
{
    return databasePath + kMarkSuffix;
}

bool archiveHoldsWeek(const QString& databasePath)
{
    const QFileInfo database(databasePath);
    if (!isSavedWeekName(database.fileName(), ".mdb") || databaseFileInUse(databasePath))
        return false;
    return archiveHoldsFile(database.dir().filePath(database.fileName().left(12) + ".lzh"), databasePath);
}

bool isArchivedWeek(const QString& databaseName)
{
    if (SaveMode == 2)
        return true;
    return SaveMode == 0 && !SaveDir.isEmpty() && isSavedWeekName(databaseName, ".mdb")
        && QFileInfo(SaveDir + "/" + databaseName.left(12) + ".lzh").isFile();
}

void settleSavedWeeks()
{
    if (SaveDir.isEmpty() || servesOtherProgram(SaveDir))
        return;
    const QDir dir(SaveDir);
    for (const QString& name : dir.entryList({"Data20*.mdb"}, QDir::Files)) {
        try {
            settleDatabaseFile(dir.filePath(name));
        } catch (const DbError&) {
            // its log stays with it; opening the week tells why it cannot be read
        }
    }
}

void removeExtractedWeeks()
{
    if (SaveMode == 1 || SaveDir.isEmpty() || servesOtherProgram(SaveDir))
        return;
    settleSavedWeeks();
    const QDir dir(SaveDir);
    for (const QString& name : dir.entryList({"Data20*.mdb"}, QDir::Files)) {
        const QString database = dir.filePath(name);
        if (!archiveHoldsWeek(database) && !extractedFromUnchangedArchive(database))
            continue;
        removeWeekDatabase(database);   // one that cannot go (or another program holds) is left for next time
    }
    for (const QString& name : dir.entryList({"Data20*.mdb" + kMarkSuffix}, QDir::Files)) {
        if (!QFileInfo::exists(dir.filePath(name.chopped(kMarkSuffix.size()))))
            QFile::remove(dir.filePath(name));   // its database went another way
    }
}

bool Lzh_Kaito(const QString& ArchiveName)
{
    if (SaveDir.isEmpty() || !isSavedWeekName(DBFileName, ".mdb"))
        return false;
    const QString database = SaveDir + "/" + DBFileName;
    if (QFileInfo::exists(database))
        return true;
    if (!usableSaveDir() || !isSavedWeekName(ArchiveName, ".lzh") || servesOtherProgram(SaveDir))
        return false;
    const int result = callArchiver("e -cy " + quoted(SaveDir + "/" + ArchiveName) + " "
                                    + quoted(SaveDir + "/") + " " + quoted(DBFileName));
    if (result != UnlhaOk || !QFileInfo(database).isFile())
        return false;
    if (ArchiveName == DBFileName.left(12) + ".lzh")
        markExtraction(database);
    return true;
}

bool Lzh_Assyuku(const QString& ArchiveName, const QString& FilePath)
{
    return !SaveDir.isEmpty() && isSavedWeekName(ArchiveName, ".lzh")
        && archiveWeekDatabase(FilePath, SaveDir + "/" + ArchiveName);
}

namespace {

// A database is copied through the engine, which reads every row committed in it; the copy
// takes the target's place only while nobody holds the target.
bool copyDatabaseInto(const QString& source, const QString& partial, const QString& target)
{
    if (databaseFileInUse(source) || databaseFileHeld(target))
        return false;
    try {
        copyDatabaseFile(source, partial);
    } catch (const DbError&) {
        return false;   // not copied, the caller names the file
    }
    return replaceDatabaseFile(partial, target);
}

bool copyPlainFile(const QString& source, const QString& partial, const QString& target)
{
    if (!QFile::copy(source, partial) || QFileInfo(partial).size() != QFileInfo(source).size())
        return false;
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(partial).toStdString(), QFile::encodeName(target).toStdString(), error);
    return !error;
}

} // namespace

bool copyWeekFile(const QString& source, const QString& target)
{
    const QString partial = target + ".part";
    QFile::remove(partial);
    const bool whole = source.endsWith(".mdb") ? copyDatabaseInto(source, partial, target)
                                               : copyPlainFile(source, partial, target);
    if (!whole)
        QFile::remove(partial);
    return whole;
}

bool archiveWeekDatabase(const QString& database, const QString& archive)
{
    // Its bytes are read as a file: only while no engine has it open.
    if (databaseFileHeld(database))
        return false;
    try {
        settleDatabaseFile(database);
        LzhBuffer = QString(kLzhBufferSize, ' ');
        return UnlhaAdd(archive, {database}, &LzhBuffer) == UnlhaOk && archiveHoldsFile(archive, database);
    } catch (const DbError&) {
        return false;
    }
}

bool removeWeekDatabase(const QString& path)
{
    if (!removeDatabaseFile(path))
        return false;
    QFile::remove(extractionMark(path));
    return true;
}

void removeCopyModeMarks()
{
    if (SaveMode != 1 || SaveDir.isEmpty() || servesOtherProgram(SaveDir))
        return;
    const QDir dir(SaveDir);
    for (const QString& name : dir.entryList({"Data20*.mdb" + kMarkSuffix}, QDir::Files))
        QFile::remove(dir.filePath(name));
}
