#include "access/SaveDirOwner.h"

#include "platform/ui/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <optional>

namespace {

const QString kOwnerFile = QStringLiteral(".Tarvik3-owner");   // hidden: no week, no file of the user
const QString kIdentityFile = QStringLiteral("data/.Tarvik3-id");
constexpr qint64 kMaxRecord = 4096;   // a path and an identity; whatever else a file there holds is not read

// A folder as one path, whatever form names it (links, "." parts, a final "/").
QString canonical(const QString& folder)
{
    const QString path = QFileInfo(folder).canonicalFilePath();
    return path.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : path;
}

bool isThisProgram(const QString& programFolder)
{
    return canonical(programFolder) == canonical(ProgramFolder());
}

// The identity a program folder keeps in its data folder, so that it goes with the folder
// when the folder is moved or renamed; empty when it has none yet.
QString identityOf(const QString& programFolder)
{
    QFile file(QDir(programFolder).filePath(kIdentityFile));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.read(kMaxRecord)).trimmed() : QString();
}

// This program folder's identity, made the first time a record needs it; empty when it
// cannot be written.
QString ownIdentity()
{
    if (const QString id = identityOf(ProgramFolder()); !id.isEmpty())
        return id;
    const QByteArray id = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    QSaveFile file(QDir(ProgramFolder()).filePath(kIdentityFile));
    if (!(file.open(QIODevice::WriteOnly) && file.write(id) == id.size() && file.commit()))
        return {};
    return QString::fromUtf8(id);
}

// The record of a saved-data folder: the path of the program folder it serves and that
// folder's identity (a record of an earlier build holds the path alone).
struct OwnerRecord {
    QString path, identity;
};

OwnerRecord readRecord(const QString& folder)
{
    QFile record(QDir(folder).filePath(kOwnerFile));
    if (!record.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(record.read(kMaxRecord)).split('\n');
    return {lines.value(0).trimmed(), lines.value(1).trimmed()};
}

// This program folder recorded as the one `folder` serves; a record that cannot be written
// leaves the one there as it was.
void recordThisProgram(const QString& folder)
{
    const QString id = ownIdentity();
    if (id.isEmpty())
        return;
    QSaveFile record(QDir(folder).filePath(kOwnerFile));
    const QByteArray text = (canonical(ProgramFolder()) + '\n' + id + '\n').toUtf8();
    if (record.open(QIODevice::WriteOnly) && record.write(text) == text.size())
        record.commit();
}

// Whether a program folder stands at `path`, with or without its identity (its data folder
// made anew drops it).
bool programFolderStands(const QString& path)
{
    const QDir dir(path);
    return QFileInfo(dir.filePath("CodeTable.csv")).isFile() || QFileInfo(dir.filePath("data")).isDir();
}

// Whether the record names this program folder: by its path, whatever became of its identity
// (one that is gone or another is written anew); by its identity, wherever the folder now
// lies, unless a program folder still stands where the record says (that one keeps the
// saved-data folder). A record that names this folder elsewhere, or without its identity, is
// brought up to date.
bool recordNamesThisProgram(const QString& folder, const OwnerRecord& owner)
{
    if (isThisProgram(owner.path)) {
        if (owner.identity.isEmpty() || owner.identity != identityOf(ProgramFolder()))
            recordThisProgram(folder);
        return true;
    }
    if (owner.identity.isEmpty() || owner.identity != identityOf(ProgramFolder()))
        return false;
    if (programFolderStands(owner.path))
        return false;   // a copy of the folder there
    recordThisProgram(folder);   // moved or renamed
    return true;
}

// A program folder's data folder: its templates lie beside the weeks.
bool isDataFolder(const QDir& dir)
{
    return QFileInfo(dir.filePath("DataClr.mdb")).isFile() && dir.dirName() == QLatin1String("data");
}

// Whether `folder` serves this program folder, another one, or none known yet.
std::optional<bool> servesThisProgram(const QString& folder)
{
    if (folder.isEmpty())
        return std::nullopt;
    if (const OwnerRecord owner = readRecord(folder); !owner.path.isEmpty())
        return recordNamesThisProgram(folder, owner);
    const QDir dir(folder);
    if (isDataFolder(dir))
        return isThisProgram(dir.absoluteFilePath(".."));
    return std::nullopt;
}

} // namespace

QString saveDirOwner(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    if (const OwnerRecord owner = readRecord(folder); !owner.path.isEmpty())
        return owner.path;
    const QDir dir(folder);
    return isDataFolder(dir) ? canonical(dir.absoluteFilePath("..")) : QString();
}

bool servesOtherProgram(const QString& folder)
{
    return servesThisProgram(folder) == false;
}

bool claimSaveDir(const QString& folder)
{
    if (const std::optional<bool> served = servesThisProgram(folder))
        return *served;
    recordThisProgram(folder);
    return true;
}

QString otherProgramText(const QString& folder)
{
    return "保存先のフォルダは、別のプログラムフォルダが使用しています。\r" + QDir::toNativeSeparators(folder)
         + "\r" + "使用しているプログラムフォルダ：" + QDir::toNativeSeparators(saveDirOwner(folder));
}

QString othersWeeksStayText(const QString& folder)
{
    return otherProgramText(folder) + "\r" + "そのフォルダの保存データはそのまま残します。";
}
