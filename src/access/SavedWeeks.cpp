#include "access/SavedWeeks.h"

#include "access/SharedState.h"
#include "platform/lha/Unlha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int kLzhBufferSize = 256;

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

} // namespace

bool isSavedWeekName(const QString& name, const QString& extension)
{
    static const QRegularExpression pattern("^Data[0-9]{8}$");
    return name.endsWith(extension) && pattern.match(name.chopped(extension.size())).hasMatch();
}

bool archiveHoldsWeek(const QString& databasePath)
{
    const QFileInfo database(databasePath);
    if (!isSavedWeekName(database.fileName(), ".mdb"))
        return false;
    return archiveHoldsFile(database.dir().filePath(database.fileName().left(12) + ".lzh"), databasePath);
}

void removeExtractedWeeks()
{
    const QDir dir(SaveDir);
    for (const QString& name : dir.entryList({"Data20*.mdb"}, QDir::Files)) {
        if (archiveHoldsWeek(dir.filePath(name)))
            QFile::remove(dir.filePath(name));   // one that cannot go is left for next time
    }
}

bool Lzh_Kaito(const QString& ArchiveName)
{
    if (SaveDir.isEmpty() || !isSavedWeekName(DBFileName, ".mdb"))
        return false;
    const QString database = SaveDir + "/" + DBFileName;
    if (QFileInfo::exists(database))
        return true;
    if (!usableSaveDir() || !isSavedWeekName(ArchiveName, ".lzh"))
        return false;
    const int result = callArchiver("e -cy " + quoted(SaveDir + "/" + ArchiveName) + " "
                                    + quoted(SaveDir + "/") + " " + quoted(DBFileName));
    return result == UnlhaOk && QFileInfo(database).isFile();
}

bool Lzh_Assyuku(const QString& ArchiveName, const QString& FilePath)
{
    if (!usableSaveDir() || !isSavedWeekName(ArchiveName, ".lzh") || FilePath.contains('"'))
        return false;
    const QString archive = SaveDir + "/" + ArchiveName;
    return callArchiver("a " + quoted(archive) + " " + quoted(FilePath)) == UnlhaOk && archiveHoldsFile(archive, FilePath);
}
