#include "access/Compaction.h"

#include "access/Connections.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MsgBoxHook.h"
#include "platform/ui/ProgramFolder.h"

#include <QFileInfo>
#include <QMap>

namespace {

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
        if (!replaceDatabaseFile(target, source))
            throw DbError(DbError::Kind::Other, source, "the compacted copy cannot replace the original");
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
    // Both or neither: nothing is compacted while another program has either open. (A
    // connection of this process left open fails below, as a log left beside the file.)
    for (const QString& database : {dataPath("Data.mdb"), dataPath("Link.mdb")}) {
        if (!databaseFileInUse(database) && databaseFileHeld(database)) {
            CoreMsgBox(heldDatabaseText(database, "データの最適化"), vbOKOnly | vbExclamation);
            return;
        }
    }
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
