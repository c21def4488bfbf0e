#include "access/SaveDirOwner.h"

#include "platform/ui/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kOwnerFile = QStringLiteral(".Tarvik3-owner");   // hidden: no week, no file of the user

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

} // namespace

QString saveDirOwner(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    QFile record(dir.filePath(kOwnerFile));
    if (record.open(QIODevice::ReadOnly))
        return QString::fromUtf8(record.readAll()).trimmed();
    // A program folder's data folder: its templates lie beside the weeks.
    if (QFileInfo(dir.filePath("DataClr.mdb")).isFile() && dir.dirName() == QLatin1String("data"))
        return canonical(dir.absoluteFilePath(".."));
    return {};
}

bool servesOtherProgram(const QString& folder)
{
    const QString owner = saveDirOwner(folder);
    return !owner.isEmpty() && !isThisProgram(owner);
}

bool claimSaveDir(const QString& folder)
{
    const QString owner = saveDirOwner(folder);
    if (!owner.isEmpty())
        return isThisProgram(owner);
    QSaveFile record(QDir(folder).filePath(kOwnerFile));
    const QByteArray path = canonical(ProgramFolder()).toUtf8();
    if (record.open(QIODevice::WriteOnly) && record.write(path) == path.size())
        record.commit();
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
