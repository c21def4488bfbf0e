/*
 * Sets up and opens the working databases in the program folder's data folder.
 * makeWorkingDatabases creates the folder and fills in Data.mdb and Link.mdb from their templates
 * where they are missing, each copy made by copyTemplate. openMeetingIndex opens LinkCn on
 * Link.mdb, and dayDatabaseFailure words the message for a day database that will not open. Each
 * failing step shows a message before it returns false.
 */
#include "mainwin/WorkingDatabases.h"

#include "access/Connections.h"
#include "access/SharedState.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool ensureDatabase(const QString& name, const QString& templateName)
{
    const QString path = dataPath(name);
    // An existing file is kept even when it differs from its template.
    if (QFileInfo::exists(path))
        return true;
    // The template is checked first so that the message names the missing template rather than a
    // failed copy.
    if (!QFileInfo(dataPath(templateName)).isFile()) {
        MsgBox(dataPath(templateName) + " が見つかりません。プログラムを終了します。", vbCritical);
        return false;
    }
    if (!copyTemplate(templateName, path)) {
        MsgBox(path + " を作成できません。プログラムを終了します。", vbCritical);
        return false;
    }
    return true;
}

} // namespace

bool makeWorkingDatabases()
{
    const QString folder = ProgramFolder() + "/data";
    if (!QDir().mkpath(folder)) {
        MsgBox(folder + " を作成できません。プログラムを終了します。", vbCritical);
        return false;
    }
    // && stops at the first failure, so Link.mdb is not looked at when Data.mdb could not be made.
    return ensureDatabase("Data.mdb", "DataClr.mdb") && ensureDatabase("Link.mdb", "LinkClr.mdb");
}

bool copyTemplate(const QString& templateName, const QString& path)
{
    // QFile::copy does not overwrite an existing file, so this fails where path already exists.
    if (!QFile::copy(dataPath(templateName), path))
        return false;
    // The user's alone, as every week file is, whatever the template's own mode.
    return QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool openMeetingIndex()
{
    try {
        LinkCn.Open(dataPath("Link.mdb"));
        return true;
    } catch (const DbError&) {
        MsgBox("開催日の一覧 " + dataPath("Link.mdb") + " を開けません。", vbExclamation);
        return false;
    }
}

QString dayDatabaseFailure()
{
    const QString path = dayDatabasePath();
    // An empty day path falls back to DBFileName, so the message still names a file.
    return "開催日のデータベース " + (path.isEmpty() ? DBFileName : path) + " を開けません。";
}
