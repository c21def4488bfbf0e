#include "access/Compaction.h"

#include "access/Connections.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MsgBoxHook.h"
#include "platform/ui/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <filesystem>

namespace {

void removeDatabaseFile(const QString& path)
{
    QFile::remove(path);
    removeDatabaseLogs(path);
}

QMap<QString, qint64> rowCounts(const QString& path)
{
    Connection cn;
    cn.Open(path);
    QMap<QString, qint64> counts;
    Recordset tables(cn, "SELECT name FROM sqlite_master WHERE type = 'table'");
    for (; !tables.Eof(); tables.MoveNext()) {
        const QString name = tables.Text("name");
        QString quoted = name;
        quoted.replace('"', "\"\"");
        Recordset count(cn, "SELECT count(*) AS n FROM \"" + quoted + "\"");
        counts.insert(name, count.Value("n").toLongLong());
    }
    return counts;
}

// Compacts `source` into `target`, checks the copy, then puts it in the source's place.
void compactInPlace(const QString& source, const QString& target)
{
    removeDatabaseFile(target);
    try {
        settleDatabaseFile(source);
        CompactDatabase(source, target);
        if (rowCounts(target) != rowCounts(source))
            throw DbError(DbError::Kind::Other, target, "the compacted copy differs from the original");
        settleDatabaseFile(target);
        // A log left beside the original would be read into the copy that replaces it.
        if (QFileInfo::exists(source + "-wal") || QFileInfo::exists(source + "-journal"))
            throw DbError(DbError::Kind::Busy, source, "the database is in use");
        QFile::remove(source + "-shm");
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(target).toStdString(), QFile::encodeName(source).toStdString(),
                                error);
        if (error)
            throw DbError(DbError::Kind::Other, source, QString::fromStdString(error.message()));
    } catch (...) {
        removeDatabaseFile(target);
        throw;
    }
}

} // namespace

void DB_Compact()
{
    DB_Close();
    LinkDB_Close();
    try {
        const QString target = dataPath("Compact.mdb");
        compactInPlace(dataPath("Data.mdb"), target);
        compactInPlace(dataPath("Link.mdb"), target);
    } catch (const DbError&) {
        CoreMsgBox("データの最適化中にエラーが発生しました。", vbOKOnly | vbExclamation);
        return;
    }
    CoreMsgBox("データを最適化しました。開催日を選択して下さい！", vbOKOnly | vbInformation);
}
