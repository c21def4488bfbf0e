/*
 * Resolves paths against the program folder, which is the executable's folder unless
 * setProgramFolder gave a non-empty one.
 */
#include "platform/ui/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder)
{
    overrideFolder() = folder;
}

QString dataPath(const QString& name)
{
    return ProgramFolder() + "/data/" + name;
}

QString programRelative(const QString& folder)
{
    // An empty folder stays empty instead of becoming the program folder itself.
    if (folder.isEmpty() || !QDir::isRelativePath(folder))
        return folder;
    return QDir::cleanPath(QDir(ProgramFolder()).absoluteFilePath(folder));
}
