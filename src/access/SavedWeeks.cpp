#include "access/SavedWeeks.h"

#include "access/SaveDirOwner.h"
#include "access/SharedState.h"
#include "platform/db/Connection.h"
#include "platform/lha/Unlha.h"
#include "platform/text/FileFault.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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
        && bool(archiveWeekDatabase(FilePath, SaveDir + "/" + ArchiveName));
}

QString fileFailureReason(int error)
{
    return fileFaultText(error) + "。";
}

namespace {

WeekFileResult failedOn(const QString& path, const QString& reason)
{
    return {path.isEmpty() ? QStringLiteral("?") : path, reason};
}

const QString kHeldReason = QStringLiteral("別のプログラムが開いています。");

// Any other file of a week (an archive) copied byte for byte into the new file `fresh`,
// written to the disk before it counts as whole.
WeekFileResult copyPlainFile(const QString& source, const QString& fresh)
{
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return failedOn(source, fileFailureReason(errno));
    const int out = ::open(QFile::encodeName(fresh).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return failedOn(fresh, fileFailureReason(error));
    }
    WeekFileResult result;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0) {
            result = failedOn(source, fileFailureReason(errno));
            break;
        }
        if (got == 0) {
            if (::fsync(out) != 0)
                result = failedOn(fresh, fileFailureReason(errno));
            break;
        }
        for (ssize_t put = 0; put < got && result;) {
            const ssize_t n = ::write(out, buffer + put, static_cast<size_t>(got - put));
            if (n < 0)
                result = failedOn(fresh, fileFailureReason(errno));
            else
                put += n;
        }
        if (!result)
            break;
    }
    ::close(in);
    if (::close(out) != 0 && result)
        result = failedOn(fresh, fileFailureReason(errno));
    if (!result)
        QFile::remove(fresh);
    return result;
}

// The archiver's own line on its failure: the last line of its output.
QString archiverReason(const QString& output)
{
    const QString last = output.split('\n').last().trimmed();
    return "圧縮ファイルを読み書きできません。" + (last.isEmpty() ? QString() : "（" + last + "）");
}

} // namespace

QString WeekFileResult::text() const
{
    return QDir::toNativeSeparators(path) + "\r" + reason;
}

QString databaseFailureReason(const DbError& e)
{
    const QString engine = "（" + e.message() + "）";
    if (e.isDiskFull())
        return "ディスクの空きが足りません。" + engine;
    if (e.isReadOnly())
        return "書き込みが禁止されています。" + engine;
    if (e.isBusy())
        return kHeldReason + engine;
    if (e.kind() == DbError::Kind::NotADatabase)
        return "データベースとして読めません。" + engine;
    return "読み書きできません。" + engine;
}

WeekFileResult makeWeekCopy(const QString& source, const QString& fresh)
{
    if (!source.endsWith(".mdb"))
        return copyPlainFile(source, fresh);
    // Its bytes belong to the connection that holds it: only the engine of that one reads them.
    if (databaseFileInUse(source))
        return failedOn(source, "このプログラムで開いています。");
    try {
        copyDatabaseFile(source, fresh);
    } catch (const DbError& e) {
        return failedOn(e.statement().isEmpty() ? fresh : e.statement(), databaseFailureReason(e));
    }
    return {};
}

WeekFileResult copyWeekFile(const QString& source, const QString& target)
{
    const QString partial = target + ".part";
    QFile::remove(partial);
    if (target.endsWith(".mdb") && databaseFileHeld(target))
        return failedOn(target, kHeldReason);
    WeekFileResult result = makeWeekCopy(source, partial);
    if (result.path == partial)
        result.path = target;   // the user knows the file by its own name
    if (result) {
        std::error_code error;
        if (target.endsWith(".mdb") ? !replaceDatabaseFile(partial, target)
                                    : (std::filesystem::rename(QFile::encodeName(partial).toStdString(),
                                                               QFile::encodeName(target).toStdString(), error),
                                       bool(error)))
            result = failedOn(target, error ? fileFailureReason(error.value()) : kHeldReason);
    }
    if (!result)
        QFile::remove(partial);
    return result;
}

WeekFileResult archiveWeekDatabase(const QString& database, const QString& archive)
{
    // Its bytes are read as a file: only while no engine has it open.
    if (databaseFileHeld(database))
        return failedOn(database, kHeldReason);
    try {
        settleDatabaseFile(database);
    } catch (const DbError& e) {
        return failedOn(database, databaseFailureReason(e));
    }
    LzhBuffer = QString(kLzhBufferSize, ' ');
    if (UnlhaAdd(archive, {database}, &LzhBuffer) != UnlhaOk)
        return failedOn(archive, archiverReason(LzhBuffer));
    if (!archiveHoldsFile(archive, database))
        return failedOn(archive, archiverReason({}));
    return {};
}

WeekFileResult extractWeekDatabase(const QString& archive, const QString& member, const QString& fresh)
{
    LzhBuffer = QString(kLzhBufferSize, ' ');
    if (UnlhaExtractMember(archive, member, fresh, &LzhBuffer) != UnlhaOk || !QFileInfo(fresh).isFile()) {
        QFile::remove(fresh);
        // What stopped it: the new file when that could not be written, the archive otherwise.
        return failedOn(LzhBuffer.contains(fresh) ? fresh : archive, archiverReason(LzhBuffer));
    }
    return {};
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
