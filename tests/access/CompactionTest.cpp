/*
 * Tests DB_Compact on a Data.mdb and a Link.mdb built in a temporary program folder. On success it
 * must show kDone, close DataCn and LinkCn, keep every row and the password, delete the
 * Compact.mdb work file and leave both files readable and writable only by their owner. On each
 * failure tested (a file held by another program, a broken or missing file, a log left beside
 * Data.mdb, a copy whose row counts differ) the originals must stay as they were and no work file
 * may remain. MsgBoxScript records the prompts and their flags.
 */
#include "support/TableRows.h"
#include "access/Compaction.h"
#include "access/Connections.h"
#include "access/SharedState.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MsgBox.h"
#include "support/DatabaseHolder.h"
#include "support/TestProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

const QString kDone = "データを最適化しました。開催日を選択して下さい！";
const QString kFailed = "データの最適化中にエラーが発生しました。";

// Opens a connection of its own, so the count reads the file as DB_Compact left it, after the
// shared connections have been closed.
qint64 countOf(const QString& path, const QString& table)
{
    Connection cn;
    cn.Open(path);
    return Recordset(cn, "SELECT count(*) AS n FROM " + table).Value("n").toLongLong();
}

class CompactionTest : public ::testing::Test {
protected:
    void SetUp() override { makeDatabases(); }

    // Data.mdb with 100 horses and the free pages of 300 deleted ones; Link.mdb with a day.
    void makeDatabases()
    {
        data = folder.makeDataDb();
        link = folder.makeLinkDb();
        Connection cn;
        cn.Open(data);
        cn.BeginTrans();
        // 400 horses are stored in one transaction and then 300 deleted (KettoNum 2021000100 and
        // above), leaving 2021000000 to 2021000099, 100 rows, plus free pages that compaction must
        // reclaim.
        for (int i = 0; i < 400; ++i)
            insertRow(cn, "UMA", {{"KettoNum", QString::number(2021000000 + i)}, {"Bamei", QString(18, 'x')}});
        cn.CommitTrans();
        cn.Execute("DELETE FROM UMA WHERE KettoNum >= '2021000100'");
        cn.Close();
        Connection ln;
        ln.Open(link);
        insertRow(ln, "KAISAI", {{"Year", "2026"}, {"MonthDay", "1213"}, {"開催日", "2026/12/13(日)"}});
    }

    TestProgramFolder folder;
    QString data;
    QString link;
};

TEST_F(CompactionTest, KeepsEveryRowAndThePasswordAndClosesTheConnections)
{
    const qint64 before = QFileInfo(data).size();
    DataCn.Open(data);
    LinkCn.Open(link);
    // A work file from an interrupted run must neither stop the compaction nor be left behind.
    writeBytes(folder.dataPath("Compact.mdb"), "left over by an interrupted run");
    // Files as an earlier build left them, readable by everyone.
    const QFileDevice::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                            | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
    // Broad permissions are set first, so the check below shows that DB_Compact narrows them to
    // owner and user.
    for (const QString& path : {data, link})
        ASSERT_TRUE(QFile(path).setPermissions(everyone));
    MsgBoxScript script;

    DB_Compact();
    EXPECT_EQ(script.prompts(), QStringList{kDone});
    EXPECT_EQ(script.flags().front(), vbOKOnly | vbInformation);
    EXPECT_FALSE(DataCn.IsOpen());
    EXPECT_FALSE(LinkCn.IsOpen());
    EXPECT_EQ(countOf(data, "UMA"), 100);
    EXPECT_EQ(countOf(link, "KAISAI"), 1);
    // The file must shrink because the pages of the 300 deleted rows are dropped.
    EXPECT_LT(QFileInfo(data).size(), before);
    EXPECT_FALSE(QFile::exists(folder.dataPath("Compact.mdb")));
    for (const QString& path : {data, link})
        EXPECT_EQ(QFileInfo(path).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)
            << path.toStdString();
    Connection wrong;
    // A wrong password must be refused, which shows that the compacted file still carries a
    // password.
    EXPECT_THROW(wrong.Open(data, "nopass"), DbError);
}

// Another program with either database open: neither is compacted, and the user is told
// which file that program holds; once it has closed, both are.
TEST_F(CompactionTest, AFileThatAnotherProgramHoldsKeepsBothAsTheyWere)
{
    // Each file is held in turn. The inner block ends the hold before the second DB_Compact, which
    // must then compact both.
    for (const QString& held : {data, link}) {
        SCOPED_TRACE(held.toStdString());
        const QByteArray dataBytes = readBytes(data), linkBytes = readBytes(link);
        {
            DatabaseHolder holder(held, DatabaseHolder::Hold::Open);
            ASSERT_TRUE(holder.holding());
            MsgBoxScript script;
            DB_Compact();
            // heldDatabaseText gives the message that names the held file and the action, here
            // data optimisation.
            EXPECT_EQ(script.prompts(), QStringList{heldDatabaseText(held, "データの最適化")});
            EXPECT_EQ(readBytes(data), dataBytes);
            EXPECT_EQ(readBytes(link), linkBytes);
            // The holder's log beside the held file must stay in place.
            EXPECT_TRUE(QFile::exists(held + "-wal"));
        }
        MsgBoxScript script;
        DB_Compact();
        EXPECT_EQ(script.prompts(), QStringList{kDone});
        EXPECT_EQ(countOf(data, "UMA"), 100);
        EXPECT_EQ(countOf(link, "KAISAI"), 1);
    }
}

TEST_F(CompactionTest, AFailureLeavesTheOriginalInPlace)
{
    struct Case {
        const char* what;
        bool breakData;   // else Link.mdb is broken, after Data.mdb has been compacted
    };
    const Case cases[] = {{"Data.mdb is no database", true}, {"Link.mdb is no database", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString broken = c.breakData ? data : link;
        // 4096 'z' bytes: a file that exists but is no database.
        writeBytes(broken, QByteArray(4096, 'z'));
        MsgBoxScript script;

        DB_Compact();
        EXPECT_EQ(script.prompts(), QStringList{kFailed});
        EXPECT_EQ(script.flags().front(), vbOKOnly | vbExclamation);
        EXPECT_EQ(readBytes(broken), QByteArray(4096, 'z'));
        EXPECT_FALSE(QFile::exists(folder.dataPath("Compact.mdb")));
        // Data.mdb is compacted before Link.mdb, so when only Link.mdb is broken, Data.mdb must
        // still hold its 100 rows.
        if (!c.breakData) {
            EXPECT_EQ(countOf(data, "UMA"), 100);
        }
        // Rebuilds both files, so the next case starts from sound databases.
        makeDatabases();
    }
}

TEST_F(CompactionTest, ALogLeftBesideTheOriginalKeepsItInPlace)
{
    // A connection of its own (as an import holds) keeps the log beside Data.mdb.
    Connection held;
    held.Open(data);
    insertRow(held, "UMA", {{"KettoNum", "2022000001"}, {"Bamei", "only in the log"}});
    MsgBoxScript script;

    DB_Compact();
    EXPECT_EQ(script.prompts(), QStringList{kFailed});
    EXPECT_FALSE(QFile::exists(folder.dataPath("Compact.mdb")));
    // The row that lives only in the log must still be seen by the holding connection after the
    // failed compaction.
    EXPECT_EQ(Recordset(held, "SELECT * FROM UMA").RecordCount(), 101);
    // Closing the holding connection must report no error, and its row then reaches the file: 101
    // rows.
    EXPECT_FALSE(held.Close().has_value());
    EXPECT_EQ(countOf(data, "UMA"), 101);
}

// Another connection that stores a horse in Data.mdb once it has been copied: when the
// original is opened again while the copy stands beside it, to be counted.
struct LateWriter {
    // The state is static because sqlite3_auto_extension takes a plain function pointer with no
    // context.
    static inline QString data;
    static inline QString copy;
    static inline bool wrote = false;

    // SQLite calls this for every connection that opens. It writes once, only when the opened file
    // is Data.mdb and the copy exists, and it sets wrote before opening its own connection, so
    // that the nested call to onOpen returns at once.
    static int onOpen(sqlite3* db, const char**, const sqlite3_api_routines*)
    {
        if (wrote || QString::fromUtf8(sqlite3_db_filename(db, "main")) != data || !QFile::exists(copy))
            return SQLITE_OK;
        wrote = true;
        Connection cn;
        cn.Open(data);
        insertRow(cn, "UMA", {{"KettoNum", "2022000001"}, {"Bamei", "stored during the copy"}});
        return SQLITE_OK;
    }
};

TEST_F(CompactionTest, ACopyWithOtherRowCountsKeepsTheOriginalInPlace)
{
    // An absolute path, so that it can be compared with the file name SQLite reports for the
    // opened database.
    LateWriter::data = QFileInfo(data).absoluteFilePath();
    LateWriter::copy = folder.dataPath("Compact.mdb");
    LateWriter::wrote = false;
    // The cast gives the void(*)() type that sqlite3_auto_extension takes.
    auto entry = reinterpret_cast<void (*)()>(&LateWriter::onOpen);
    ASSERT_EQ(sqlite3_auto_extension(entry), SQLITE_OK);
    MsgBoxScript script;

    DB_Compact();
    // Removed right after the call, so that no later connection runs the writer.
    sqlite3_cancel_auto_extension(entry);
    EXPECT_TRUE(LateWriter::wrote);
    EXPECT_EQ(script.prompts(), QStringList{kFailed});
    EXPECT_FALSE(QFile::exists(folder.dataPath("Compact.mdb")));
    // The late row stays in the original: 100 copied rows against 101 stored means DB_Compact must
    // not replace the file.
    EXPECT_EQ(countOf(data, "UMA"), 101);
}

TEST_F(CompactionTest, AMissingDatabaseIsAFailureAndIsNotCreated)
{
    // Without Data.mdb, DB_Compact must fail without creating the file, and Link.mdb must keep its
    // day.
    QFile::remove(data);
    MsgBoxScript script;
    DB_Compact();
    EXPECT_EQ(script.prompts(), QStringList{kFailed});
    EXPECT_FALSE(QFile::exists(data));
    EXPECT_EQ(countOf(link, "KAISAI"), 1);
}

} // namespace
