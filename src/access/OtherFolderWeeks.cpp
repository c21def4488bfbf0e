/*
 * Reads the week names of the meeting index Link.mdb, and keeps the other-folder week list as one
 * space-separated JVData setting that the drop helper rewrites only when a name was actually
 * removed.
 */
#include "access/OtherFolderWeeks.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char* const kKey = "OtherFolderWeeks";

} // namespace

QStringList savedWeekNames()
{
    QStringList names;
    if (!QFileInfo::exists(dataPath("Link.mdb")))
        return names;   // no index yet: no week saved
    Connection link;
    link.Open(dataPath("Link.mdb"));
    // Each LinkDB name once, sorted, leaving out rows that point at Data.mdb.
    for (Recordset rs(link, "SELECT DISTINCT LinkDB FROM KAISAI WHERE LinkDB <> ? ORDER BY LinkDB",
                      {QStringLiteral("Data.mdb")});
         !rs.Eof(); rs.MoveNext())
        names << rs.Text("LinkDB");
    return names;
}

QString savedWeeksUnreadText()
{
    return "開催日の一覧を読み込めません。\r" + QDir::toNativeSeparators(dataPath("Link.mdb"));
}

QStringList storedOtherFolderWeeks()
{
    // Empty parts are skipped, so an empty setting or doubled spaces give no blank names.
    return GetSetting("JVData", kKey).split(' ', Qt::SkipEmptyParts);
}

std::pair<QString, QString> otherFolderWeeksSetting(const QStringList& weeks)
{
    return {kKey, weeks.join(' ')};
}

bool dropOtherFolderWeek(const QString& week)
{
    QStringList weeks = storedOtherFolderWeeks();
    // Nothing to remove means nothing to write, reported as success.
    if (weeks.removeAll(week) == 0)
        return true;
    return SaveSettings("JVData", {otherFolderWeeksSetting(weeks)});
}

QString otherFolderWeeksUnsavedText()
{
    return "保存した週がどのレコードフォルダのものかを、\r設定ファイルに書き込めません。\r"
         + QDir::toNativeSeparators(settingsFile("JVData", kKey));
}
