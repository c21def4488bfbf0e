#include "platform/db/Recordset.h"
#include "platform/ui/Settings.h"
#include "support/DatabaseHolder.h"
#include "support/DatabaseLock.h"
#include "support/SmallDisk.h"
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Keeps this process from growing any file past `bytes`, as a full disk would, until it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);   // the write fails instead of ending the process
        rlimit lowered = saved_;
        lowered.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*handler_)(int) = nullptr;
};

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = folder.dataPath("Test.mdb");
        Connection cn;
        cn.Create(path, DatabasePassword());
        cn.ExecuteScript("CREATE TABLE T (Code TEXT, Name TEXT, Extra TEXT);"
                         "CREATE UNIQUE INDEX T_Key ON T (Code);");
    }

    // Whether the connection holds the temporary table OnlyHere, which no other sees.
    static bool holdsOnlyHere(Connection& cn)
    {
        try {
            Recordset rs(cn, "SELECT * FROM OnlyHere");
            return true;
        } catch (const DbError&) {
            return false;
        }
    }

    QString readAll(Connection& cn, const QString& code)
    {
        Recordset rs(cn, "SELECT Name FROM T WHERE Code = ?", {code});
        return rs.Eof() ? QString("<none>") : rs.Text("name");
    }

    TestProgramFolder folder;
    QString path;
};

TEST_F(DbTest, RightPasswordReadsBackARowWrongPasswordIsAClearError)
{
    {
        Connection cn;
        cn.Open(path);
        cn.Execute("INSERT INTO T (Code, Name) VALUES (?, ?)", {"0035", "ABC"});
    }
    Connection cn;
    cn.Open(path, kDefaultDatabasePassword);
    EXPECT_EQ(readAll(cn, "0035"), "ABC");
    EXPECT_EQ(readAll(cn, "35"), "<none>");   // text keys: "0035" is not 35

    Connection wrong;
    try {
        wrong.Open(path, "nopass");
        FAIL() << "a wrong password opened the database";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::NotADatabase);
        EXPECT_FALSE(QString(e.what()).contains("nopass"));
    }
    EXPECT_FALSE(wrong.IsOpen());
}

// Reads T.Name of a code through the engine alone, keyed with `key` as given.
QString readWithKey(const QString& path, const QByteArray& key, const char* code)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
    sqlite3_stmt* st = nullptr;
    QString name = "<unreadable>";
    if (sqlite3_prepare_v2(db, "SELECT Name FROM T WHERE Code = ?", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, code, -1, SQLITE_STATIC);
        name = sqlite3_step(st) == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))
                                              : QString("<none>");
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return name;
}

TEST_F(DbTest, TheRawKeyAndThePasswordOpenTheSameFile)
{
    {
        Connection cn;
        cn.Open(path);   // keeps the raw key for the next opens
        cn.Execute("INSERT INTO T (Code, Name) VALUES (?, ?)", {"01", "raw"});
    }
    const QByteArray rawKey = databaseRawKey(path, DatabasePassword());
    ASSERT_TRUE(rawKey.startsWith("x'"));
    EXPECT_EQ(readWithKey(path, rawKey, "01"), "raw");
    EXPECT_EQ(readWithKey(path, QByteArray(kDefaultDatabasePassword), "01"), "raw");
    EXPECT_NE(databaseRawKey(path, "other1"), rawKey);

    // A row written through a reopen keyed by the kept raw key reads back with the password.
    {
        Connection cn;
        cn.Open(path);
        cn.Execute("INSERT INTO T (Code, Name) VALUES (?, ?)", {"02", "again"});
    }
    EXPECT_EQ(readWithKey(path, QByteArray(kDefaultDatabasePassword), "02"), "again");

    // A copy keeps its salt and so its key; a wrong password still fails after the key is kept.
    const QString copy = folder.dataPath("Copy.mdb");
    ASSERT_TRUE(QFile::copy(path, copy));
    Connection cn;
    cn.Open(copy);
    EXPECT_EQ(readAll(cn, "02"), "again");
    Connection wrong;
    try {
        wrong.Open(copy, "nopass");
        FAIL() << "a wrong password opened the database";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::NotADatabase);
        EXPECT_TRUE(QString(e.what()).contains("wrong database password or not a database")) << e.what();
    }
}

TEST_F(DbTest, PasswordComesFromTheSetting)
{
    SaveSetting("File", "DBPassword", "abcd12");
    Connection cn;
    EXPECT_THROW(cn.Open(path), DbError);
    DeleteSetting("File", "DBPassword");
    EXPECT_NO_THROW(cn.Open(path));
}

TEST_F(DbTest, FileIsEncryptedAndOpeningAMissingFileFails)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3"));

    Connection cn;
    try {
        cn.Open(folder.dataPath("Missing.mdb"));
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Missing);
    }
    EXPECT_FALSE(QFile::exists(folder.dataPath("Missing.mdb")));
}

TEST_F(DbTest, RollbackLeavesNoRowAndOnlyDuplicatesAreUniqueViolations)
{
    Connection cn;
    cn.Open(path);
    cn.BeginTrans();
    cn.Execute("INSERT INTO T (Code, Name) VALUES (?, ?)", {"01", "gone"});
    cn.RollbackTrans();
    EXPECT_EQ(readAll(cn, "01"), "<none>");

    cn.Execute("INSERT INTO T (Code, Name) VALUES (?, ?)", {"01", "first"});
    struct Case { const char* name; const char* sql; bool unique; };
    const Case cases[] = {
        {"duplicate key", "INSERT INTO T (Code, Name) VALUES ('01', 'again')", true},
        {"missing table", "INSERT INTO Nothing (Code) VALUES ('02')", false},
        {"missing column", "INSERT INTO T (Nothing) VALUES ('02')", false},
        {"syntax", "INSERT INTO T VALUES (", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            cn.BeginTrans();
            cn.Execute(c.sql);
            FAIL() << "statement succeeded";
        } catch (const DbError& e) {
            EXPECT_EQ(e.isUniqueViolation(), c.unique) << e.what();
            cn.RollbackTrans();
        }
        EXPECT_FALSE(cn.InTransaction());
    }
    EXPECT_EQ(readAll(cn, "01"), "first");
}

// A transaction begun inside another is a savepoint: its rollback undoes only its own rows,
// its commit keeps them for the outer transaction, which alone makes them lasting.
TEST_F(DbTest, NestedTransactionsRollBackAlone)
{
    Connection cn;
    cn.Open(path);
    cn.BeginTrans();
    cn.Execute("INSERT INTO T (Code, Name) VALUES ('1', 'kept')");
    cn.BeginTrans();
    cn.Execute("INSERT INTO T (Code, Name) VALUES ('2', 'undone')");
    cn.RollbackTrans();
    EXPECT_TRUE(cn.InTransaction());
    cn.BeginTrans();
    cn.Execute("INSERT INTO T (Code, Name) VALUES ('3', 'kept too')");
    cn.CommitTrans();
    EXPECT_TRUE(cn.InTransaction());

    Connection other;
    other.Open(path);
    EXPECT_EQ(readAll(other, "1"), "<none>");   // nothing is lasting before the outer commit
    cn.CommitTrans();
    EXPECT_FALSE(cn.InTransaction());
    EXPECT_EQ(readAll(other, "1"), "kept");
    EXPECT_EQ(readAll(other, "2"), "<none>");
    EXPECT_EQ(readAll(other, "3"), "kept too");

    // A rolled-back outer transaction takes its committed savepoints along.
    cn.BeginTrans();
    cn.BeginTrans();
    cn.Execute("INSERT INTO T (Code, Name) VALUES ('4', 'gone')");
    cn.CommitTrans();
    cn.RollbackTrans();
    EXPECT_FALSE(cn.InTransaction());
    EXPECT_EQ(readAll(other, "4"), "<none>");
}

// A statement kept by its user binds the caller's strings as text (an empty one stays text,
// not NULL), reports the rows it changed and its errors, and still runs after the
// connection was closed and opened again.
TEST_F(DbTest, AKeptStatementRunsWithTheCallersStrings)
{
    Connection cn;
    cn.Open(path);
    Statement insert(cn, "INSERT INTO T (Code, Name, Extra) VALUES (?, ?, ?)");
    const QString code = "1", name = "髙橋①ｶﾞｰﾙ", empty, blank = " ";
    EXPECT_EQ(insert.Execute(std::vector<const QString*>{&code, &name, &empty}), 1);
    EXPECT_EQ(cn.RowsAffected(), 1);
    try {
        insert.Execute(std::vector<const QString*>{&code, &blank, &blank});
        FAIL() << "a duplicate key was stored";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isUniqueViolation()) << e.what();
    }
    EXPECT_THROW(insert.Execute(std::vector<const QString*>{&code}), DbError);

    cn.Close();
    cn.Open(path);
    const QString second = "2";
    EXPECT_EQ(insert.Execute(std::vector<const QString*>{&second, &blank, &blank}), 1);
    Recordset rs(cn, "SELECT * FROM T ORDER BY Code");
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Text("Name"), name);
    EXPECT_FALSE(rs.IsNull("Extra"));
    EXPECT_EQ(rs.Text("Extra"), "");
    rs.MoveNext();
    EXPECT_EQ(rs.Text("Name"), " ");
}

// A connection kept on its file reads what a fresh one reads (rows another connection
// committed since), and keeps what only it holds (a temporary table); a file replaced
// under it, or a transaction left open, makes it open the file anew.
TEST_F(DbTest, AKeptConnectionReadsAsAFreshOneAndAReplacedFileIsOpenedAnew)
{
    Connection kept;
    kept.Open(path);
    kept.ExecuteScript("CREATE TEMP TABLE OnlyHere (X TEXT);");
    {
        Connection writer;
        writer.Open(path);
        writer.Execute("INSERT INTO T (Code, Name) VALUES ('1', 'since')");
    }
    kept.KeepOrOpen(path);
    EXPECT_TRUE(holdsOnlyHere(kept)) << "the same connection";
    EXPECT_EQ(readAll(kept, "1"), "since");

    // In a transaction it is opened anew, and what the transaction held is undone.
    kept.BeginTrans();
    kept.Execute("INSERT INTO T (Code, Name) VALUES ('2', 'undone')");
    kept.KeepOrOpen(path);
    EXPECT_FALSE(kept.InTransaction());
    EXPECT_FALSE(holdsOnlyHere(kept));
    EXPECT_EQ(readAll(kept, "2"), "<none>");

    // Another file put in its place, as a new week from the template is.
    const QString other = folder.dataPath("Other.mdb");
    {
        Connection cn;
        cn.Create(other, DatabasePassword());
        cn.ExecuteScript("CREATE TABLE T (Code TEXT, Name TEXT, Extra TEXT);"
                         "INSERT INTO T (Code, Name) VALUES ('1', 'replacement');");
    }
    kept.ExecuteScript("CREATE TEMP TABLE OnlyHere (X TEXT);");
    EXPECT_TRUE(kept.IsOpenOn(path));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(kept.IsOpenOn(path));
    ASSERT_TRUE(QFile::rename(other, path));
    EXPECT_FALSE(kept.IsOpenOn(path));
    kept.KeepOrOpen(path);
    EXPECT_TRUE(kept.IsOpenOn(path));
    EXPECT_FALSE(holdsOnlyHere(kept));
    EXPECT_EQ(readAll(kept, "1"), "replacement");

    // A file that is gone is not kept either: the open fails as Open does.
    kept.Close();
    kept.Open(path);
    ASSERT_TRUE(QFile::remove(path));
    try {
        kept.KeepOrOpen(path);
        FAIL() << "a removed file was read through its old connection";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Missing);
    }
    EXPECT_FALSE(kept.IsOpen());
}

// A connection handed on: the taker reads and writes the file through it (its kept
// statements go on), the giver is closed and its statements fail as on a closed
// connection; one in a transaction is not handed on.
TEST_F(DbTest, AConnectionHandedOnGoesOnAndLeavesTheGiverClosed)
{
    Connection giver;
    giver.Open(path);
    Statement insert(giver, "INSERT INTO T (Code, Name) VALUES (?, ?)");
    const QString one = "1", two = "2", name = "given";
    insert.Execute(std::vector<const QString*>{&one, &name});

    Connection taker;
    taker.Open(path);
    Statement takersOwn(taker, "INSERT INTO T (Code, Name) VALUES (?, ?)");
    takersOwn.Execute(std::vector<const QString*>{&two, &name});

    giver.BeginTrans();
    EXPECT_FALSE(taker.Take(giver)) << "a transaction stays with its owner";
    EXPECT_TRUE(giver.InTransaction());
    giver.RollbackTrans();

    giver.ExecuteScript("CREATE TEMP TABLE OnlyHere (X TEXT);");
    ASSERT_TRUE(taker.Take(giver));
    EXPECT_FALSE(giver.IsOpen());
    EXPECT_FALSE(taker.Take(giver)) << "nothing left to take";
    EXPECT_TRUE(taker.IsOpenOn(path));
    EXPECT_TRUE(holdsOnlyHere(taker)) << "the giver's connection itself";
    EXPECT_EQ(readAll(taker, "1"), "given");
    EXPECT_EQ(readAll(taker, "2"), "given");
    EXPECT_THROW(insert.Execute(std::vector<const QString*>{&two, &name}), DbError);

    const QString three = "3";
    EXPECT_EQ(takersOwn.Execute(std::vector<const QString*>{&three, &name}), 1);
    taker.Close();
    EXPECT_FALSE(QFile::exists(path + "-wal")) << "the last close folds the log";
    Connection fresh;
    fresh.Open(path);
    EXPECT_EQ(Recordset(fresh, "SELECT * FROM T").RecordCount(), 3);
}

TEST_F(DbTest, ValuesRoundTripUnchanged)
{
    const QStringList values = {
        "O'Brien", "say \"hi\"", "a; DROP TABLE T; --", "髙橋①㈱～ｶﾞｰﾙ", " ", "", "0035",
    };
    Connection cn;
    cn.Open(path);
    int code = 0;
    for (const QString& v : values)
        cn.Execute("INSERT INTO T (Code, Name) VALUES (?, ?)", {QString::number(++code), v});
    cn.Execute("UPDATE T SET Extra = Name WHERE Code = ?", {"1"});
    code = 0;
    for (const QString& v : values) {
        SCOPED_TRACE(v.toStdString());
        EXPECT_EQ(readAll(cn, QString::number(++code)), v);
    }
    EXPECT_TRUE(cn.TableExists("T"));
    EXPECT_TRUE(cn.TableExists("t"));
    EXPECT_FALSE(cn.TableExists("COURSE_CHANGE"));
    EXPECT_EQ(cn.Execute("UPDATE T SET Extra = 'x' WHERE Code IN ('1', '2')"), 2);
    EXPECT_EQ(cn.RowsAffected(), 2);
}

TEST_F(DbTest, RecordsetIsStaticAndTellsNullFromEmpty)
{
    Connection cn;
    cn.Open(path);
    cn.Execute("INSERT INTO T (Code, Name, Extra) VALUES ('1', '', NULL)");
    cn.Execute("INSERT INTO T (Code, Name, Extra) VALUES ('2', 'b', 'x')");

    Recordset rs(cn, "SELECT * FROM T ORDER BY Code");
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_TRUE(rs.IsNull("EXTRA"));
    EXPECT_FALSE(rs.IsNull("Name"));
    EXPECT_EQ(rs.Text("Name"), "");
    // As text, NULL reads as "" and other values as their text, by name or by index.
    EXPECT_EQ(rs.Text("Extra"), "");
    EXPECT_EQ(rs.Text(rs.FieldIndex("Extra")), "");
    EXPECT_THROW(rs.Value("NoSuchField"), DbError);
    EXPECT_THROW(rs.Text("NoSuchField"), DbError);
    const Recordset numbers(cn, "SELECT 12 AS Whole, 1.5 AS Part");
    EXPECT_EQ(numbers.Text("Whole"), "12");
    EXPECT_EQ(numbers.Text(1), "1.5");

    // A second connection commits while the recordset is open: no lock is held.
    Connection import;
    import.Open(path);
    import.BeginTrans();
    import.Execute("INSERT INTO T (Code, Name) VALUES ('3', 'c')");
    import.CommitTrans();

    rs.MoveNext();
    EXPECT_EQ(rs.Text("Code"), "2");
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 2);   // the rows it opened with
    EXPECT_EQ(Recordset(cn, "SELECT * FROM T").RecordCount(), 3);
}

// Fields are found by name regardless of case, ASCII or not (as names lowered by
// QString::toLower compare); of two names equal but for case the first wins.
TEST_F(DbTest, RecordsetFindsFieldsRegardlessOfCase)
{
    Connection cn;
    cn.Open(path);
    Recordset rs(cn, QString::fromUtf8("SELECT 'a' AS Code, 'b' AS code, 'c' AS \"Äpfel\", 'd' AS \"\u212A\", 'e' AS "
                                       "\"Ketto3InfoBamei1\", 'f' AS \"Ketto3InfoBamei10\", 'g' AS \"a[b\""));
    const struct {
        const char* name;
        int index;
    } cases[] = {
        {"Code", 0},   {"CODE", 0},          {"code", 0},
        {"äPFEL", 2},  {"ÄPFEL", 2},         {"Apfel", -1},
        {"k", 3},      {"K", 3},             // U+212A KELVIN SIGN lowers to 'k'
        {"ketto3infobamei1", 4}, {"KETTO3INFOBAMEI10", 5}, {"Ketto3InfoBamei", -1},
        {"", -1},      {"Cod", -1},          {"Codes", -1},
        {"A[B", 6},    {"a{b", -1},          // '[' and '{' differ as 'B' and 'b' do, but are no case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rs.FieldIndex(QString::fromUtf8(c.name)), c.index);
        EXPECT_EQ(rs.HasField(QString::fromUtf8(c.name)), c.index >= 0);
    }
    EXPECT_EQ(rs.Text("CODE"), "a");
    EXPECT_EQ(rs.FieldName(1), "code");
    rs.Close();
    EXPECT_EQ(rs.FieldIndex("Code"), -1);
}

TEST_F(DbTest, CompactionKeepsRowsAndPassword)
{
    {
        Connection cn;
        cn.Open(path);
        cn.BeginTrans();
        for (int i = 0; i < 500; ++i)
            cn.Execute("INSERT INTO T (Code, Name) VALUES (?, ?)", {QString::number(i), QString(200, 'x')});
        cn.CommitTrans();
        cn.Execute("DELETE FROM T WHERE CAST(Code AS INTEGER) >= 10");
    }
    const QString compacted = folder.dataPath("Compact.mdb");
    CompactDatabase(path, compacted);
    EXPECT_LT(QFile(compacted).size(), QFile(path).size());

    Connection cn;
    EXPECT_THROW(cn.Open(compacted, "wrong1"), DbError);
    cn.Open(compacted);
    EXPECT_EQ(Recordset(cn, "SELECT * FROM T").RecordCount(), 10);
    EXPECT_EQ(readAll(cn, "9"), QString(200, 'x'));
    EXPECT_THROW(cn.Execute("INSERT INTO T (Code) VALUES ('9')"), DbError);   // the index came along
    cn.Close();
    EXPECT_THROW(CompactDatabase(path, compacted), DbError);   // never over an existing file
}

TEST_F(DbTest, ClosedFileHoldsEveryCommittedRow)
{
    Connection cn;
    cn.Open(path);
    cn.Execute("INSERT INTO T (Code, Name) VALUES ('1', 'kept')");
    cn.Close();
    EXPECT_FALSE(QFile::exists(path + "-wal"));

    // The copy of a closed file is complete.
    const QString copy = folder.dataPath("Copy.mdb");
    settleDatabaseFile(path);
    ASSERT_TRUE(QFile::copy(path, copy));
    Connection c2;
    c2.Open(copy);
    EXPECT_EQ(readAll(c2, "1"), "kept");
}

TEST_F(DbTest, OnlyTheLastCloseFoldsTheLogAndNeitherReportsAFailure)
{
    Connection first;
    Connection second;
    first.Open(path);
    second.Open(path);
    first.Execute("INSERT INTO T (Code, Name) VALUES ('1', 'kept')");
    EXPECT_FALSE(first.Close().has_value());
    EXPECT_TRUE(QFile::exists(path + "-wal"));   // still the second connection's
    EXPECT_FALSE(second.Close().has_value());
    EXPECT_FALSE(QFile::exists(path + "-wal"));
    EXPECT_FALSE(QFile::exists(path + "-shm"));
}

TEST_F(DbTest, SettlingAFileInUseLeavesItsLogAndIndexInPlace)
{
    Connection held;
    held.Open(path);
    held.Execute("INSERT INTO T (Code, Name) VALUES ('1', 'first')");
    EXPECT_NO_THROW(settleDatabaseFile(path));
    EXPECT_TRUE(QFile::exists(path + "-wal"));
    EXPECT_TRUE(QFile::exists(path + "-shm"));

    Connection later;
    later.Open(path);
    later.Execute("INSERT INTO T (Code, Name) VALUES ('2', 'second')");
    EXPECT_EQ(readAll(held, "2"), "second");
    held.Execute("INSERT INTO T (Code, Name) VALUES ('3', 'third')");
    EXPECT_EQ(readAll(later, "3"), "third");
}

TEST_F(DbTest, ALogThatCannotBeFoldedInIsReportedAndKeptForTheNextOpen)
{
    Connection cn;
    cn.Open(path);
    cn.BeginTrans();
    for (int i = 0; i < 300; ++i)
        cn.Execute("INSERT INTO T (Code, Name) VALUES (?, ?)", {QString::number(i), QString(200, 'x')});
    cn.CommitTrans();
    {
        // The file cannot grow to take the rows of its log.
        FileSizeLimit full(QFileInfo(path).size());
        const std::optional<DbError> failure = cn.Close();
        ASSERT_TRUE(failure.has_value());
        EXPECT_TRUE(failure->message().startsWith("the log cannot be folded into the file"));
        EXPECT_FALSE(cn.IsOpen());
        EXPECT_TRUE(QFile::exists(path + "-wal"));
        EXPECT_THROW(settleDatabaseFile(path), DbError);
        EXPECT_TRUE(QFile::exists(path + "-wal"));
    }
    Connection again;
    again.Open(path);
    EXPECT_EQ(Recordset(again, "SELECT * FROM T").RecordCount(), 300);
    EXPECT_EQ(readAll(again, "299"), QString(200, 'x'));
    EXPECT_FALSE(again.Close().has_value());
    EXPECT_FALSE(QFile::exists(path + "-wal"));
    Connection check;
    check.Open(path);
    EXPECT_EQ(Recordset(check, "PRAGMA integrity_check").Value("integrity_check").toString(), "ok");
}

TEST(Templates, BothTemplatesOpenWithTheDefaultPassword)
{
    TestProgramFolder folder;
    for (const char* name : {"DataClr.mdb", "LinkClr.mdb"}) {
        SCOPED_TRACE(name);
        Connection cn;
        EXPECT_NO_THROW(cn.Open(folder.dataPath(name), kDefaultDatabasePassword));
    }
}

// Whatever the process does on a database file that a connection holds, through the engine,
// leaves the connection's lock on the file standing, as another process sees it; and the
// process knows the file for held until its last connection on it closes.
TEST_F(DbTest, AHeldFileKeepsItsLockThroughEveryOtherOpen)
{
    struct Way {
        const char* name;
        std::function<void()> run;
    };
    const Way ways[] = {
        {"a second connection", [&] { Connection second; second.Open(path); Recordset(second, "SELECT * FROM T"); }},
        {"a second connection on the password", [&] { Connection second; second.Open(path, DatabasePassword()); }},
        {"its raw key", [&] { databaseRawKey(path, "other1"); }},
        {"a settling", [&] { settleDatabaseFile(path); }},
        {"a compaction", [&] { CompactDatabase(path, folder.dataPath("Compact.mdb")); }},
    };
    Connection held;
    held.Open(path);
    held.Execute("INSERT INTO T (Code, Name) VALUES (?, ?)", {"01", "held"});
    ASSERT_EQ(databaseLockHolder(path), ::getpid());
    EXPECT_TRUE(databaseFileInUse(path));
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.run();
        EXPECT_EQ(databaseLockHolder(path), ::getpid());
        EXPECT_TRUE(databaseFileInUse(path));
    }
    Connection taker;
    ASSERT_TRUE(taker.Take(held));
    EXPECT_TRUE(databaseFileInUse(path));
    taker.Close();
    EXPECT_FALSE(databaseFileInUse(path));
    EXPECT_EQ(databaseLockHolder(path), 0);
}

// A program beside this one that holds a database file open (or reads or writes in it):
// while it does, the file is known for held and is neither removed nor replaced, its logs
// stay; once it has closed, both are done.
TEST_F(DbTest, AFileThatAnotherProcessHoldsIsNeitherRemovedNorReplacedUntilItCloses)
{
    const QString other = folder.dataPath("Other.mdb");
    for (const DatabaseHolder::Hold hold : {DatabaseHolder::Hold::Open, DatabaseHolder::Hold::ReadTransaction,
                                            DatabaseHolder::Hold::WriteTransaction}) {
        SCOPED_TRACE(holdName(hold));
        {
            Connection cn;
            cn.Open(path);
            cn.Execute("DELETE FROM T");
            cn.Execute("INSERT INTO T (Code, Name) VALUES ('1', 'old')");
        }
        QFile::remove(other);
        ASSERT_TRUE(QFile::copy(path, other));
        EXPECT_FALSE(databaseFileHeld(path));
        DatabaseHolder holder(path, hold);
        ASSERT_TRUE(holder.holding());
        EXPECT_TRUE(databaseFileHeld(path));
        EXPECT_FALSE(databaseFileHeld(other));
        EXPECT_FALSE(replaceDatabaseFile(other, path));
        EXPECT_FALSE(removeDatabaseFile(path));
        EXPECT_THROW(settleDatabaseFile(path), DbError);
        EXPECT_TRUE(QFileInfo::exists(path + "-wal"));
        EXPECT_TRUE(QFileInfo::exists(path + "-shm"));
        EXPECT_TRUE(QFileInfo::exists(other));
        EXPECT_EQ(databaseLockHolder(path), holder.processId());
        holder.close();
        EXPECT_FALSE(databaseFileHeld(path));
        EXPECT_TRUE(replaceDatabaseFile(other, path));
        EXPECT_FALSE(QFileInfo::exists(other));
        Connection replaced;
        replaced.Open(path);
        EXPECT_EQ(readAll(replaced, "1"), "old");
    }
    EXPECT_TRUE(removeDatabaseFile(path));
    EXPECT_FALSE(QFileInfo::exists(path));
}

// A connection of this process holds the file too; none left, it is free.
TEST_F(DbTest, AFileThatThisProcessHoldsIsHeldUntilItsLastConnectionCloses)
{
    Connection first, second;
    first.Open(path);
    second.Open(path);
    EXPECT_TRUE(databaseFileHeld(path));
    EXPECT_FALSE(removeDatabaseFile(path));
    first.Close();
    EXPECT_TRUE(databaseFileHeld(path));
    second.Close();
    EXPECT_FALSE(databaseFileHeld(path));
    EXPECT_EQ(databaseLockHolder(path), 0);
}

// Another program's read transaction keeps the log from being folded in, so the file alone
// lacks the rows committed since it began; the engine's copy holds them all, and nothing of
// a transaction under way.
TEST_F(DbTest, TheEnginesCopyHoldsEveryCommittedRowBesideAnotherProgramsReader)
{
    {
        Connection cn;
        cn.Open(path);
        cn.Execute("INSERT INTO T (Code, Name) VALUES ('0', 'before')");
    }
    DatabaseHolder reader(path, DatabaseHolder::Hold::ReadTransaction);
    ASSERT_TRUE(reader.holding());
    Connection cn;
    cn.Open(path);
    cn.BeginTrans();
    for (int i = 1; i <= 200; ++i)
        cn.Execute("INSERT INTO T (Code, Name) VALUES (?, ?)", {QString::number(i), QString(100, 'c')});
    cn.CommitTrans();
    cn.BeginTrans();
    cn.Execute("INSERT INTO T (Code, Name) VALUES ('open', 'not yet')");
    const QString copy = folder.dataPath("Copy.mdb");
    copyDatabaseFile(path, copy);
    cn.RollbackTrans();
    cn.Close();
    EXPECT_TRUE(QFileInfo::exists(path + "-wal")) << "the reader keeps the log";
    Connection copied;
    copied.Open(copy);
    EXPECT_EQ(Recordset(copied, "SELECT * FROM T").RecordCount(), 201);
    EXPECT_EQ(readAll(copied, "200"), QString(100, 'c'));
    EXPECT_EQ(readAll(copied, "open"), "<none>");
    EXPECT_EQ(Recordset(copied, "PRAGMA integrity_check").Text(0), "ok");
    EXPECT_FALSE(QFileInfo::exists(copy + "-journal"));
}

TEST_F(DbTest, TheEnginesCopyOfAFileThatIsNoDatabaseLeavesNothing)
{
    const QString bad = folder.dataPath("Bad.mdb"), copy = folder.dataPath("Copy.mdb");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_THROW(copyDatabaseFile(bad, copy), DbError);
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(copy + "-journal"));
}

// A week that nobody holds, its log folded, on a disk that cannot be written (a full one, one
// mounted read-only): the copy holds every row and is the user's alone, and nothing was
// written beside the source, which stays as it was. A source with a log left beside it is
// settled first; on a disk that cannot take the log, the copy stops and tells why.
TEST_F(DbTest, TheEnginesCopyOfAWeekNobodyHoldsWritesNothingBesideIt)
{
    struct Case {
        const char* name;
        bool readOnly;
        bool logLeft;
    };
    const Case cases[] = {
        {"a full disk", false, false},
        {"a read-only disk", true, false},
        {"a log left, on a writable disk", false, true},
        {"a log left, on a read-only disk", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = folder.path() + "/disk";
        std::unique_ptr<SmallDisk> disk = SmallDisk::mount(dir, 4 << 20);
        if (!disk)
            GTEST_SKIP() << "no tmpfs can be mounted here";
        const QString source = dir + "/Data20261213.mdb";
        const QString copy = folder.dataPath("Copy.mdb");
        QFile::remove(copy);
        {
            Connection cn;
            cn.Create(source, DatabasePassword());
            cn.ExecuteScript("CREATE TABLE T (Code TEXT, Name TEXT);");
            cn.BeginTrans();
            for (int i = 0; i < 100; ++i)
                cn.Execute("INSERT INTO T (Code, Name) VALUES (?, ?)", {QString::number(i), QString(100, 'r')});
            cn.CommitTrans();
            if (c.logLeft) {
                // The file and its log as a process cut short leaves them.
                cn.Execute("INSERT INTO T (Code, Name) VALUES ('log', 'in the log')");
                ASSERT_TRUE(QFile::copy(source, dir + "/cut.mdb"));
                ASSERT_TRUE(QFile::copy(source + "-wal", dir + "/cut.mdb-wal"));
            }
        }
        if (c.logLeft) {
            ASSERT_TRUE(QFile::remove(source));
            ASSERT_TRUE(QFile::rename(dir + "/cut.mdb", source));
            ASSERT_TRUE(QFile::rename(dir + "/cut.mdb-wal", source + "-wal"));
        }
        if (c.readOnly)
            ASSERT_TRUE(disk->setReadOnly(true));
        else if (!c.logLeft)
            disk->fillUpTo(0);
        const QStringList before = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();

        if (c.logLeft && c.readOnly) {
            try {
                copyDatabaseFile(source, copy);
                ADD_FAILURE() << "copied without its log";
            } catch (const DbError& e) {
                EXPECT_EQ(e.statement(), source);
            }
            EXPECT_FALSE(QFileInfo::exists(copy));
            EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
            continue;
        }
        ASSERT_NO_THROW(copyDatabaseFile(source, copy));
        Connection copied;
        copied.Open(copy);
        EXPECT_EQ(Recordset(copied, "SELECT * FROM T").RecordCount(), c.logLeft ? 101 : 100);
        EXPECT_EQ(Recordset(copied, "PRAGMA integrity_check").Text(0), "ok");
        copied.Close();
        EXPECT_EQ(QFileInfo(copy).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        const QStringList after = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        if (c.logLeft) {
            EXPECT_EQ(after, QStringList{"Data20261213.mdb"}) << "the log was folded in";
        } else {
            EXPECT_EQ(after, before);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), bytes);
            file.close();
        }
    }
}

// Every database file the engine makes, and the logs it keeps beside it, are the user's alone.
TEST_F(DbTest, EveryNewDatabaseIsTheUsersAlone)
{
    const QFileDevice::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    Connection cn;
    cn.Open(path);
    cn.Execute("INSERT INTO T (Code, Name) VALUES ('1', 'one')");
    EXPECT_EQ(QFileInfo(path).permissions(), own);
    EXPECT_EQ(QFileInfo(path + "-wal").permissions(), own);
    EXPECT_EQ(QFileInfo(path + "-shm").permissions(), own);
    cn.Close();
    const QString compacted = folder.dataPath("Compacted.mdb"), copy = folder.dataPath("Copy.mdb");
    CompactDatabase(path, compacted);
    copyDatabaseFile(path, copy);
    EXPECT_EQ(QFileInfo(compacted).permissions(), own);
    EXPECT_EQ(QFileInfo(copy).permissions(), own);
}

} // namespace
