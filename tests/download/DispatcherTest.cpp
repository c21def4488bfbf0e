// The record dispatcher: which importer a record reaches, the runs of one type, the
// progress texts, the database it opens and what a failure leaves visible.
#include "access/SharedState.h"
#include "import/DownloadState.h"
#include "download/clsDBConnect.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Settings.h"
#include "support/FileSizeLimit.h"
#include "support/RecordBuilder.h"
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Test double for the progress sink. Each ShowProgress call is stored as its label prefix plus its
// text, so a test can compare the exact sequence shown. DoEvents is only counted, which lets a
// test check how often the dispatcher yields.
struct RecordingSink : ProgressSink {
    QStringList shown;
    int events = 0;
    void ShowProgress(ProgressLabel label, const QString& text) override
    {
        // Every label other than TokuDown is written as "DataImport:", so the expected lists in
        // the tests need only these two prefixes.
        shown << (label == ProgressLabel::TokuDown ? "TokuDown:" : "DataImport:") + text;
    }
    void DoEvents() override { ++events; }
};

// A record of the type's full length; DataKubun and the race number vary.
QByteArray record(const QString& type, const QString& dataKubun = "1", const QString& raceNum = "01")
{
    // Full record length for each type. A type missing from the map falls back to 100 bytes
    // through value()'s default.
    const QMap<QString, int> lengths = {{"RA", 1272}, {"SE", 555}, {"HR", 719}, {"O1", 962}, {"O2", 2042},
                                        {"O3", 2654}, {"O4", 4031}, {"O5", 12293}, {"O6", 83285},
                                        {"UM", 1609}, {"KS", 4173}, {"CH", 3862}, {"BR", 545}, {"BN", 477},
                                        {"RC", 501}, {"TK", 21657}, {"H1", 300}, {"YS", 382},
                                        {"AV", 78}, {"JC", 161}, {"WE", 42}, {"WH", 847}, {"TC", 45}, {"CC", 50}};
    RecordBuilder r(lengths.value(type, 100));
    // Two adjacent literals join into "20240601050301", so raceNum fills the last two of the 16
    // key characters. Records that differ only in raceNum therefore address different rows, for
    // example "2024060105030102" for race 02.
    r.head(type, dataKubun, "20240601").raceKey(12, "202406010503" "01" + raceNum);
    // Only TK records get these three extra fields. The master-type test expects one such record
    // to leave two TOKU rows.
    if (type == "TK")
        r.set(653, 3, "002").set(656, 3, "001").set(726, 3, "002");
    return r.bytes();
}

// The table name is concatenated into the SQL, so callers pass only fixed table names.
int rows(Connection& cn, const QString& table)
{
    Recordset rs(cn, "SELECT count(*) AS n FROM " + table);
    return rs.Value("n").toInt();
}

} // namespace

// The dispatcher reads process-wide globals (DownKind, DownSpec, NewSpec, TokuMode, DataUpdated,
// DBFileName, KaisaiDataKubun, DataCn, CnImport). SetUp puts them back to one known state because
// any value a test sets would otherwise carry into the next test.
class Dispatcher : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Several tests call makeDataDb again for each case, so every case starts from an empty
        // data database.
        dataDb = folder.makeDataDb();
        DownKind = "RACE";
        DownSpec = "RCVN";
        NewSpec = true;
        TokuMode = false;
        DataUpdated = false;
        DBFileName = "Data.mdb";
        KaisaiDataKubun.clear();
    }
    void TearDown() override
    {
        // Some tests open DataCn themselves, and CnImport follows the dispatcher's life. Closing
        // both keeps an open handle from reaching the next test.
        DataCn.Close();
        CnImport.Close();
    }
    // Hands the records to one dispatcher, as one download does.
    void download(const QList<QByteArray>& records)
    {
        clsDBConnect db(&sink);
        ASSERT_TRUE(db.IsConnected()) << qPrintable(db.ConnectError());
        for (const QByteArray& r : records)
            db.SetData(r, 110000);
        // Read before db goes out of scope, because the count belongs to this dispatcher alone.
        notStored = db.NotStoredCount();
    }
    int stored(const QString& table)
    {
        // A separate connection only sees committed rows, so stored() reports what a later reader
        // of the database would find.
        Connection cn;
        cn.Open(dataDb);
        return rows(cn, table);
    }

    TestProgramFolder folder;
    QString dataDb;
    RecordingSink sink;
    // Starts at -1 so that a download that returned before counting cannot pass for zero.
    int notStored = -1;
};

// Expected entries carry the sink's label prefix. Race and runner texts are defined once because
// most cases of the first tests reuse them.
const QString kRaceText = "DataImport:" + QString::fromUtf8("更新中　レース詳細");
const QString kRunnerText = "DataImport:" + QString::fromUtf8("更新中　馬毎レース情報");

// One progress text and one DoEvents for each run of one type. A record with DataKubun 0 is not
// stored and does not break the run. A record of another type that shows nothing (H1) still ends
// the run: "RA, H1, H1, RA" shows the race text twice. Unknown, one-byte and empty records show
// nothing, store nothing and are not counted as not stored.
TEST_F(Dispatcher, RunsOfOneTypeShareAnImporter)
{
    struct Case {
        const char* name;
        QList<QByteArray> records;
        QStringList shown;
        int races;
        int runners;
    };
    const Case cases[] = {
        {"RA 1, RA 0, RA 1", {record("RA", "1", "01"), record("RA", "0", "02"), record("RA", "1", "03")},
         {kRaceText}, 2, 0},
        {"RA, SE 0, RA", {record("RA", "1", "01"), record("SE", "0"), record("RA", "1", "02")}, {kRaceText}, 2, 0},
        {"RA, SE, RA", {record("RA", "1", "01"), record("SE"), record("RA", "1", "02")},
         {kRaceText, kRunnerText, kRaceText}, 2, 1},
        {"RA, H1, RA", {record("RA", "1", "01"), record("H1"), record("H1"), record("RA", "1", "02")},
         {kRaceText, kRaceText}, 2, 0},
        {"a first record of DataKubun 0", {record("RA", "0", "01"), record("RA", "1", "02")}, {kRaceText}, 1, 0},
        {"types never imported", {record("YS"), "R", "", record("H1")}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh database and sink for each case, so row counts and texts do not add up across
        // cases.
        dataDb = folder.makeDataDb();
        sink = RecordingSink();
        download(c.records);
        EXPECT_EQ(sink.shown, c.shown);
        // Every shown text is paired with exactly one DoEvents call.
        EXPECT_EQ(sink.events, c.shown.size());
        EXPECT_EQ(stored("RACE"), c.races);
        EXPECT_EQ(stored("UMA_RACE"), c.runners);
        EXPECT_EQ(notStored, 0);
    }
}

// Nine race types in a row, each a run of its own, give nine texts in arrival order. The two row
// checks confirm that the O6 and HR records were actually stored and not only announced.
TEST_F(Dispatcher, ProgressTextsOfTheRaceTypes)
{
    const QStringList types = {"RA", "SE", "HR", "O1", "O2", "O3", "O4", "O5", "O6"};
    QList<QByteArray> records;
    for (const QString& t : types)
        records << record(t);
    download(records);
    const QStringList want = {
        "DataImport:更新中　レース詳細", "DataImport:更新中　馬毎レース情報", "DataImport:更新中　払戻",
        "DataImport:更新中　オッズ（単複枠）", "DataImport:更新中　オッズ（馬連）", "DataImport:更新中　オッズ（ワイド）",
        "DataImport:更新中　オッズ（馬単）", "DataImport:更新中　オッズ（3連複）", "DataImport:更新中　オッズ（3連単）"};
    EXPECT_EQ(sink.shown, want);
    EXPECT_EQ(stored("ODDS_SANRENTAN_HEAD"), 1);
    EXPECT_EQ(stored("HARAI"), 1);
}

// RA and SE are stored only when NewSpec agrees with DownSpec: true with "RCVN", false with
// "RCOV". A mismatch or an empty DownSpec stores nothing, shows nothing and leaves DataUpdated
// false. The "HARAI" fetch stores both records but shows no text and does not set DataUpdated.
TEST_F(Dispatcher, RaceAndRunnerRecordsFollowTheDataSet)
{
    struct Case {
        const char* name;
        bool newSpec;
        const char* downSpec;
        int races;
        // Only whether the list is empty is used; a non-empty list stands for the race text
        // followed by the runner text.
        QStringList shown;
        bool dataUpdated;
    };
    const Case cases[] = {
        {"newer data set", true, "RCVN", 1, {kRaceText}, true},
        {"older data set", false, "RCOV", 1, {kRaceText}, true},
        {"older flag, newer data set", false, "RCVN", 0, {}, false},
        {"newer flag, older data set", true, "RCOV", 0, {}, false},
        {"no data set", true, "", 0, {}, false},
        {"the payout fetch", true, "HARAI", 1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dataDb = folder.makeDataDb();
        sink = RecordingSink();
        NewSpec = c.newSpec;
        DownSpec = c.downSpec;
        // DataUpdated is global and an earlier case may have set it, so it is cleared before each
        // download.
        DataUpdated = false;
        download({record("RA"), record("SE")});
        EXPECT_EQ(stored("RACE"), c.races);
        EXPECT_EQ(stored("UMA_RACE"), c.races);
        // The expected list is written out here, because the RA record and the SE record each show
        // a text of their own.
        if (c.races > 0 && !c.shown.isEmpty())
            EXPECT_EQ(sink.shown, QStringList({kRaceText, kRunnerText}));
        else
            EXPECT_TRUE(sink.shown.isEmpty());
        EXPECT_EQ(DataUpdated, c.dataUpdated);
    }
}

// TokuMode moves only the RA text to the TokuDown window; the HR payout text stays on DataImport.
TEST_F(Dispatcher, ProgressGoesToTheSpecialRegistrationWindowInTokuMode)
{
    TokuMode = true;
    download({record("RA"), record("HR")});
    EXPECT_EQ(sink.shown, QStringList({"TokuDown:" + QString::fromUtf8("更新中　レース詳細"),
                                       "DataImport:" + QString::fromUtf8("更新中　払戻")}));
}

// Of these types, only RA and KS set DataUpdated; SE, HR, O1, UM, CH and TK leave it false.
TEST_F(Dispatcher, DataUpdatedBySomeTypesOnly)
{
    download({record("SE"), record("HR"), record("O1"), record("UM"), record("CH"), record("TK")});
    EXPECT_FALSE(DataUpdated);
    download({record("RA")});
    EXPECT_TRUE(DataUpdated);
    // The flag is never cleared by a download itself, so it is reset here to show that KS sets it
    // on its own.
    DataUpdated = false;
    download({record("KS")});
    EXPECT_TRUE(DataUpdated);
}

// The six master texts follow TokuMode's label. The TK text always goes to TokuDown, so both modes
// expect seven texts, the last one TokuDown.
TEST_F(Dispatcher, ProgressTextsOfTheMasterTypes)
{
    const QList<QByteArray> records = {record("UM"), record("KS"), record("CH"), record("BR"),
                                 record("BN"), record("RC"), record("TK")};
    const QStringList texts = {"更新中　競走馬マスタ", "更新中　騎手マスタ", "更新中　調教師マスタ", "更新中　生産者マスタ",
                               "更新中　馬主マスタ", "更新中　レコードマスタ"};
    for (bool toku : {false, true}) {
        SCOPED_TRACE(toku ? "TokuMode" : "race week");
        dataDb = folder.makeDataDb();
        sink = RecordingSink();
        TokuMode = toku;
        download(records);
        QStringList want;
        for (const QString& t : texts)
            want << (toku ? "TokuDown:" : "DataImport:") + t;
        want << "TokuDown:" + QString::fromUtf8("更新中　特別登録馬");
        EXPECT_EQ(sink.shown, want);
        EXPECT_EQ(notStored, 0);
        // Each of the seven records leaves one row in its own table. TOKU is checked apart because
        // one TK record leaves two rows there.
        for (const char* table : {"UMA", "KISYU", "CHOKYO", "SEISAN", "BANUSI", "RECORD", "TOKU_RACE"})
            EXPECT_EQ(stored(table), 1) << table;
        EXPECT_EQ(stored("TOKU"), 2);
    }
}

// When the database cannot be opened, IsConnected is false, ConnectError is not empty and does not
// contain the password in use, and every record passed to SetData is counted as not stored.
TEST_F(Dispatcher, AConnectionThatDoesNotOpenIsVisible)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"missing file", [&] { QFile::remove(dataDb); }},
        {"wrong password", [] { SaveSetting("File", "DBPassword", "wrong1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dataDb = folder.makeDataDb();
        c.arrange();
        {
            clsDBConnect db(&sink);
            EXPECT_FALSE(db.IsConnected());
            EXPECT_FALSE(db.ConnectError().isEmpty());
            EXPECT_FALSE(db.ConnectError().contains(DatabasePassword()));  // the one it opened with
            db.SetData(record("RA"), 110000);
            db.SetData(record("SE"), 110000);
            EXPECT_EQ(db.NotStoredCount(), 2);
        }
        // The saved password is global, so it is removed before the next case or test.
        DeleteSetting("File", "DBPassword");
    }
}

// With RACE dropped, both RA records fail and are counted. The SE and HR records after them are
// still stored, so this failure does not stop the download.
TEST_F(Dispatcher, AFailingRecordIsCountedAndTheNextOnesGoOn)
{
    {
        Connection cn;
        cn.Open(dataDb);
        cn.ExecuteScript("DROP TABLE RACE;");
    }
    download({record("RA", "1", "01"), record("RA", "1", "02"), record("SE"), record("HR")});
    EXPECT_EQ(notStored, 2);
    EXPECT_EQ(stored("UMA_RACE"), 1);
    EXPECT_EQ(stored("HARAI"), 1);
}

// CnImport is a global opened by the constructor on dataDb and closed by the destructor, even for
// a dispatcher built without a sink.
TEST_F(Dispatcher, TheImportConnectionLivesAsLongAsTheDispatcher)
{
    {
        clsDBConnect db;
        EXPECT_TRUE(CnImport.IsOpen());
        EXPECT_EQ(CnImport.Path(), dataDb);
    }
    EXPECT_FALSE(CnImport.IsOpen());
}

// Real-time downloads write into the database of the open meeting day, a saved week too.
TEST_F(Dispatcher, OtherDownloadsOpenTheMeetingDaysDatabase)
{
    // A saved week lives under SaveDir as its own copy of the empty database.
    const QString saveDir = folder.path() + "/saved";
    QDir().mkpath(saveDir);
    SaveDir = saveDir;
    const QString saved = saveDir + "/Data20240526.mdb";
    QFile::copy(folder.dataPath("DataClr.mdb"), saved);

    DownKind = "RACE";
    // A RACE download always goes to dataDb, whatever DBFileName says.
    EXPECT_EQ(clsDBConnect::DatabasePath(), dataDb);

    DownKind = "ODDS";
    DBFileName = "Data20240526.mdb";
    // An ODDS download with KaisaiDataKubun "9" and a dated DBFileName resolves to that file under
    // SaveDir. With "1" and "Data.mdb" it resolves to dataDb again.
    KaisaiDataKubun = "9";
    EXPECT_EQ(clsDBConnect::DatabasePath(), saved);
    KaisaiDataKubun = "1";
    DBFileName = "Data.mdb";
    EXPECT_EQ(clsDBConnect::DatabasePath(), dataDb);

    DataCn.Open(saved);
    DBFileName = "Data20240526.mdb";
    KaisaiDataKubun = "9";
    download({record("O2")});
    // Counted through DataCn on the saved copy and through a new connection on dataDb: the O2 row
    // is only in the saved copy.
    Recordset rs(DataCn, "SELECT count(*) AS n FROM ODDS_UMAREN_HEAD");
    EXPECT_EQ(rs.Value("n").toInt(), 1);
    EXPECT_EQ(stored("ODDS_UMAREN_HEAD"), 0);
}

TEST_F(Dispatcher, ClearDataEmptiesTheImportTables)
{
    download({record("RA"), record("O6"), record("HR")});
    clsDBConnect db;
    EXPECT_TRUE(db.ClearData(""));
    EXPECT_EQ(stored("RACE"), 0);
    EXPECT_EQ(stored("HARAI"), 0);
    EXPECT_EQ(stored("ODDS_SANRENTAN_HEAD"), 1);  // the trifecta tables are not among them
    EXPECT_TRUE(db.ClearData("ODDS_SANRENTAN_HEAD"));
    EXPECT_EQ(stored("ODDS_SANRENTAN_HEAD"), 0);
    EXPECT_FALSE(db.ClearData("RACE]; DROP TABLE [UMA_RACE"));
    EXPECT_FALSE(db.ClearData("NO_SUCH_TABLE"));
}

// Change records of a HENKO download each reach their own table. They show no progress text, but
// each one still yields once through DoEvents.
TEST_F(Dispatcher, ChangeRecordsReachTheirImportersWithoutAProgressText)
{
    DownKind = "HENKO";
    DataCn.Open(dataDb);
    download({record("AV"), record("JC"), record("WE"), record("WH"), record("TC"), record("CC")});
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(sink.events, 6);
    EXPECT_EQ(notStored, 0);
    for (const char* table : {"TORIKESI_JYOGAI", "KISYU_CHANGE", "TENKO_BABA", "BATAIJYU", "HASSOU_JIKOKU_CHANGE",
                              "COURSE_CHANGE"})
        EXPECT_EQ(stored(table), 1) << table;
}

// HenkoGot is set by a scratch (AV), a jockey change (JC) or a weather row (WE) that adds a new
// row. WH, TC and CC do not set it. The cases run in order, and "the same scratch again" reuses
// the previous case's database.
TEST_F(Dispatcher, HenkoGotTellsOfNewScratchJockeyOrWeatherRows)
{
    struct Case {
        const char* name;
        bool newWeek;
        QList<QByteArray> records;
        bool henkoGot;
    };
    const Case cases[] = {
        {"a scratch", true, {record("AV")}, true},
        {"the same scratch again", false, {record("AV")}, false},
        {"a jockey change", true, {record("JC")}, true},
        {"weather and going", true, {record("WE")}, true},
        {"weights, start times and courses only", true, {record("WH"), record("TC"), record("CC")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new database, the record meets the row that the previous case stored.
        if (c.newWeek)
            dataDb = folder.makeDataDb();
        // Global flag, cleared so that each case shows only its own download.
        HenkoGot = false;
        download(c.records);
        EXPECT_EQ(HenkoGot, c.henkoGot);
    }
}

// Only a key already stored takes the update path; a refused record is counted, rolled
// back and the next one goes on.
TEST_F(Dispatcher, ARefusedRecordIsCountedAndTheNextStored)
{
    {
        Connection cn;
        cn.Open(dataDb);
        // The trigger rejects only race 02. The fourth record repeats key 01, takes the update
        // path and so is not refused. The result is two rows, 01 and 03, and one record not
        // stored.
        cn.ExecuteScript("CREATE TRIGGER refuse BEFORE INSERT ON KISYU_CHANGE WHEN NEW.RaceNum = '02'"
                         " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    }
    download({record("JC", "1", "01"), record("JC", "1", "02"), record("JC", "1", "03"), record("JC", "1", "01")});
    EXPECT_EQ(notStored, 1);
    EXPECT_EQ(stored("KISYU_CHANGE"), 2);
}

namespace {


// A race week: each race's RA and 18 SE records, every record a row of its own.
struct WeekRecord {
    // Bytes of one record, with the table and WHERE clause that find the one row it should leave.
    QByteArray bytes;
    QString table;
    QString where;
};
// 24 races of 19 records each, 456 in all. Races 1–12 put "1" after the 13-character prefix and
// races 13–24 put "2". Race 14, for example, gives key "2024060105030214", so Nichiji = '02' and
// RaceNum = '14'.
std::vector<WeekRecord> raceWeek()
{
    std::vector<WeekRecord> week;
    for (int race = 1; race <= 24; ++race) {
        const QString num = QString::number(race).rightJustified(2, '0');
        const QString key = "2024060105030" + QString::number(race > 12 ? 2 : 1) + num;
        RecordBuilder ra(1272);
        ra.head("RA", "1", "20240601").raceKey(12, key).set(33, 60, "若駒優駿（若駒ダービー）");
        // key.mid(13, 1) is the digit added after the prefix, so the WHERE clause reads Nichiji
        // '01' or '02'.
        week.push_back({ra.bytes(), "RACE", "Nichiji = '0" + key.mid(13, 1) + "' AND RaceNum = '" + num + "'"});
        for (int h = 1; h <= 18; ++h) {
            const QString umaban = QString::number(h).rightJustified(2, '0');
            RecordBuilder se(555);
            // The horse number and a 10-character id differ for each runner, so the 18 SE records
            // of a race are 18 distinct rows.
            se.head("SE", "1", "20240601").raceKey(12, key).set(29, 2, umaban).set(31, 10, "20211000" + umaban);
            se.set(41, 36, "テストホース" + umaban).set(169, 60, "青，赤襷，白袖");
            week.push_back({se.bytes(), "UMA_RACE",
                            "Nichiji = '0" + key.mid(13, 1) + "' AND RaceNum = '" + num + "' AND Umaban = '" + umaban + "'"});
        }
    }
    return week;
}

} // namespace

// A full disk: the import stops at the first failure, keeps what was committed before it and
// says why; the database stays sound. A read ends (and commits) after each race here.
TEST_F(Dispatcher, AStorageFailureStopsTheImport)
{
    const std::vector<WeekRecord> week = raceWeek();
    int notStoredCount = 0;
    QString error;
    {
        clsDBConnect db(&sink);
        ASSERT_TRUE(db.IsConnected());
        {
            // The process file-size limit is set 64 KiB above the current size: the first races
            // fit and a later write fails. The limit is lifted at the end of this scope, before
            // the state is read.
            FileSizeLimit limit(static_cast<rlim_t>(QFileInfo(dataDb).size()) + 64 * 1024);
            for (const WeekRecord& r : week) {
                db.SetData(r.bytes, 110000);
                // Commits after each race's 18th SE, so every finished race forms a batch of its
                // own.
                if (r.table == "UMA_RACE" && r.where.endsWith("Umaban = '18'"))
                    db.CommitData();
            }
        }
        EXPECT_TRUE(db.StorageFailed());
        error = db.StorageError();
        notStoredCount = db.NotStoredCount();
    }
    EXPECT_FALSE(error.isEmpty());
    // Attaches the dispatcher's error text to every failure below.
    SCOPED_TRACE(error.toStdString());

    Connection cn;
    cn.Open(dataDb);
    std::size_t present = 0;
    // Walks the week in order until the first record whose row is missing; present is the length
    // of the stored prefix.
    while (present < week.size() && Recordset(cn, "SELECT count(*) AS n FROM " + week[present].table + " WHERE "
                                                      + week[present].where).Value("n").toInt() == 1)
        ++present;
    EXPECT_GT(present, 0u);
    EXPECT_LT(present, week.size());
    // If the total row count equals the prefix length, no row was stored after the first missing
    // one.
    EXPECT_EQ(rows(cn, "RACE") + rows(cn, "UMA_RACE"), static_cast<int>(present));  // nothing after the gap
    // Every record from the first missing row to the end is counted, including those passed to
    // SetData after the failure.
    EXPECT_EQ(notStoredCount, static_cast<int>(week.size() - present));
    EXPECT_EQ(Recordset(cn, "PRAGMA integrity_check").Text(0), "ok");
}

// The records of a download are committed in batches: a commit that cannot be written is a
// storage failure, and every record of its batch is counted as not stored.
TEST_F(Dispatcher, AFailedCommitCountsItsBatchAsNotStored)
{
    // RA 01 is committed first by its own dispatcher; it must survive the failed commit.
    download({record("RA", "1", "01")});
    ASSERT_EQ(notStored, 0);
    clsDBConnect db(&sink);
    ASSERT_TRUE(db.IsConnected());
    // r[2] is the DataKubun byte that head writes after the two-character type. record("RA", "0",
    // "03") is therefore passed over, while the other three are stored in the open batch.
    for (const QByteArray& r : {record("RA", "1", "02"), record("SE"), record("HR"), record("RA", "0", "03")})
        EXPECT_EQ(db.SetData(r, 110000), r[2] == '0' ? clsDBConnect::Outcome::PassedOver
                                                     : clsDBConnect::Outcome::Stored);
    {
        // A one-byte limit is already below the file's size, so the commit cannot write.
        FileSizeLimit limit(1);  // nothing more can be written
        EXPECT_FALSE(db.CommitData());
    }
    EXPECT_TRUE(db.StorageFailed());
    // Only the three records of the failed batch are counted; the passed-over record is not.
    EXPECT_EQ(db.NotStoredCount(), 3);
    EXPECT_TRUE(db.NotStoredText().startsWith("データベースに書き込めなくなりました")) << qPrintable(db.NotStoredText());
    // The closing part of the text counts the lost records by type, in type order.
    EXPECT_TRUE(db.NotStoredText().endsWith("保存できなかったレコード：3件（HR 1件、RA 1件、SE 1件）"))
        << qPrintable(db.NotStoredText());
    // Once storage has failed, each later record returns StorageFailed at once.
    EXPECT_EQ(db.SetData(record("RA", "1", "04"), 110000), clsDBConnect::Outcome::StorageFailed);
    EXPECT_EQ(stored("RACE"), 1);
    EXPECT_EQ(stored("UMA_RACE") + stored("HARAI"), 0);
    Connection cn;
    cn.Open(dataDb);
    EXPECT_EQ(Recordset(cn, "PRAGMA integrity_check").Text(0), "ok");
}

// A database that another program holds locked cannot be written: the first record that
// meets the lock is a storage failure, not a refused record, and the records after it are
// not tried (no wait of their own). The batch committed before the lock stays.
TEST_F(Dispatcher, ALockedDatabaseStopsTheImport)
{
    clsDBConnect db(&sink);
    ASSERT_TRUE(db.IsConnected());
    // Lowers CnImport's lock wait to 50 ms, so each locked write gives up quickly.
    CnImport.ExecuteScript("PRAGMA busy_timeout = 50;");   // not the program's long wait
    EXPECT_EQ(db.SetData(record("RA", "1", "01"), 110000), clsDBConnect::Outcome::Stored);
    EXPECT_TRUE(db.CommitData());
    Connection other;
    other.Open(dataDb);
    // The other connection holds a transaction open on dataDb while the dispatcher writes.
    other.BeginTrans();
    for (const QByteArray& r : {record("RA", "1", "02"), record("SE"), record("O1")})
        EXPECT_EQ(db.SetData(r, 110000), clsDBConnect::Outcome::StorageFailed);
    EXPECT_TRUE(db.StorageFailed());
    EXPECT_TRUE(db.StorageError().contains("locked")) << qPrintable(db.StorageError());
    EXPECT_EQ(db.NotStoredCount(), 3);
    // The commit also fails once storage has failed.
    EXPECT_FALSE(db.CommitData());
    other.RollbackTrans();
    // Storage failure stays set even after the other connection lets go.
    EXPECT_EQ(db.SetData(record("RA", "1", "03"), 110000), clsDBConnect::Outcome::StorageFailed);
    EXPECT_EQ(stored("RACE"), 1);
    EXPECT_EQ(stored("UMA_RACE") + stored("ODDS_TANPUKUWAKU_HEAD"), 0);
}

// A refused record within a batch rolls back alone; the records before and after it are
// committed with the batch.
TEST_F(Dispatcher, ARefusedRecordRollsBackAloneWithinItsBatch)
{
    {
        Connection cn;
        cn.Open(dataDb);
        cn.ExecuteScript("CREATE TRIGGER refuse AFTER INSERT ON UMA_RACE WHEN NEW.Umaban = '02'"
                         " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    }
    std::vector<WeekRecord> week = raceWeek();
    clsDBConnect db(&sink);
    int refused = 0;
    for (const WeekRecord& r : week)
        refused += db.SetData(r.bytes, 110000) == clsDBConnect::Outcome::Refused;
    EXPECT_TRUE(db.CommitData());
    EXPECT_EQ(refused, 24);
    EXPECT_EQ(db.NotStoredCount(), 24);
    EXPECT_EQ(stored("RACE"), 24);
    // 24 races times the 17 runners that remain.
    EXPECT_EQ(stored("UMA_RACE"), 24 * 17);
}

// Whatever a refused record had written before its failure goes with it, and only that:
// a record of one row, a head row with its detail rows, the update of a stored row and
// the update of stored detail rows, each between records of the same batch.
TEST_F(Dispatcher, EveryKindOfRefusedRecordLeavesNothingOfItselfInItsBatch)
{
    // An O2 record with two combination slots; the second begins "0103", the value the Kumi
    // triggers match.
    auto quinella = [](const QString& makeDate, const QString& race) {
        RecordBuilder r(2042);
        r.head("O2", "1", makeDate).raceKey(12, "20240601050301" + race).set(40, 1, "1");
        r.set(41, 13, "0102000123001").set(54, 13, "0103000456002");
        return r.bytes();
    };
    auto dated = [](const QByteArray& r, const QString& makeDate) {
        // Replaces the eight bytes from offset 3, where head writes the make date, so the same key
        // gets another date.
        return QByteArray(r).replace(3, 8, makeDate.toLatin1());
    };
    struct Case {
        const char* name;
        const char* trigger;
        QList<QByteArray> stored;   // committed before the batch
        QByteArray refused;
        QStringList checks;         // queries that must count 1
    };
    const Case cases[] = {
        {"a runner", "BEFORE INSERT ON UMA_RACE WHEN NEW.RaceNum = '02'", {},
         record("SE", "1", "02"), {"SELECT count(*) = 0 FROM UMA_RACE WHERE RaceNum = '02'"}},
        {"odds refused at their second combination",
         "BEFORE INSERT ON ODDS_UMAREN WHEN NEW.Kumi = '0103' AND NEW.RaceNum = '02'", {},
         quinella("20240601", "02"),
         {"SELECT count(*) = 0 FROM ODDS_UMAREN_HEAD WHERE RaceNum = '02'",
          "SELECT count(*) = 0 FROM ODDS_UMAREN WHERE RaceNum = '02'"}},
        {"the update of a race", "BEFORE UPDATE ON RACE WHEN NEW.RaceNum = '02'", {record("RA", "1", "02")},
         dated(record("RA", "2", "02"), "20240602"),
         {"SELECT count(*) = 1 FROM RACE WHERE RaceNum = '02' AND DataKubun = '1' AND MakeDate = '20240601'"}},
        {"odds updated up to their second combination",
         "BEFORE UPDATE ON ODDS_UMAREN WHEN NEW.Kumi = '0103' AND NEW.RaceNum = '02'",
         {quinella("20240601", "02")}, quinella("20240602", "02"),
         {"SELECT count(*) = 1 FROM ODDS_UMAREN_HEAD WHERE RaceNum = '02' AND MakeDate = '20240601'",
          "SELECT count(*) = 2 FROM ODDS_UMAREN WHERE RaceNum = '02' AND MakeDate = '20240601'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dataDb = folder.makeDataDb();
        // Rows committed before the batch. The update cases need them so that the refused record
        // takes the update path.
        download(c.stored);
        {
            Connection cn;
            cn.Open(dataDb);
            cn.ExecuteScript(QString("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END;").arg(c.trigger));
        }
        clsDBConnect db(&sink);
        // Races 01 and 03 surround the refused record in the same batch and must all be stored.
        for (const QByteArray& r : {record("RA", "1", "01"), quinella("20240601", "01"), record("SE", "1", "01")})
            EXPECT_EQ(db.SetData(r, 110000), clsDBConnect::Outcome::Stored);
        EXPECT_EQ(db.SetData(c.refused, 110000), clsDBConnect::Outcome::Refused);
        for (const QByteArray& r : {record("RA", "1", "03"), quinella("20240601", "03"), record("SE", "1", "03")})
            EXPECT_EQ(db.SetData(r, 110000), clsDBConnect::Outcome::Stored);
        EXPECT_TRUE(db.CommitData());
        EXPECT_EQ(db.NotStoredCount(), 1);
        Connection cn;
        cn.Open(dataDb);
        for (const QString& check : c.checks)
            EXPECT_EQ(Recordset(cn, check).Text(0), "1") << qPrintable(check);
        for (const char* race : {"01", "03"})
            for (const char* table : {"RACE", "ODDS_UMAREN_HEAD", "UMA_RACE"})
                EXPECT_EQ(Recordset(cn, QString("SELECT count(*) FROM %1 WHERE RaceNum = ?").arg(table), {race}).Text(0),
                          "1") << table << " " << race;
        // Two combinations for each of races 01 and 03.
        EXPECT_EQ(Recordset(cn, "SELECT count(*) FROM ODDS_UMAREN WHERE RaceNum IN ('01', '03')").Text(0), "4");
    }
}

// A record of a head row and its detail rows rolls back whole within its batch when one of
// its rows is refused; the records around it are stored.
TEST_F(Dispatcher, ARecordOfSeveralRowsRollsBackWholeWithinItsBatch)
{
    // The TOKU rows of one TK record are measured first, so the count below does not depend on
    // that number.
    download({record("TK", "1", "09")});
    const int detailsOfARecord = stored("TOKU");
    ASSERT_GT(detailsOfARecord, 0);
    {
        Connection cn;
        cn.Open(dataDb);
        cn.ExecuteScript("CREATE TRIGGER refuse BEFORE INSERT ON TOKU WHEN NEW.RaceNum = '02'"
                         " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    }
    // Races 01 and 03 surround race 02, whose detail insert is refused; 09 is still there from the
    // first download.
    download({record("TK", "1", "01"), record("TK", "1", "02"), record("TK", "1", "03")});
    EXPECT_EQ(notStored, 1);
    EXPECT_EQ(stored("TOKU_RACE"), 3);
    // Three whole records: 09, 01 and 03.
    EXPECT_EQ(stored("TOKU"), 3 * detailsOfARecord);
    Connection cn;
    cn.Open(dataDb);
    EXPECT_EQ(Recordset(cn, "SELECT count(*) FROM TOKU_RACE WHERE RaceNum = '02'").Text(0), "0");
}

// The same when newer records replace stored ones: a record whose rows cannot all be
// written keeps what was stored of it, head and details; a refused record of one row
// keeps its row; the records around them are replaced.
TEST_F(Dispatcher, ARefusedReplacementKeepsTheStoredRecordWhole)
{
    // Same record with make date 20240602 in place of 20240601.
    const auto newer = [](const char* type, const char* raceNum) {
        QByteArray r = record(type, "1", raceNum);
        r.replace(3, 8, "20240602");
        return r;
    };
    download({record("TK", "1", "01"), record("TK", "1", "02"), record("TK", "1", "03"), record("SE", "1", "01"),
              record("SE", "1", "02"), record("SE", "1", "03")});
    ASSERT_EQ(notStored, 0);
    const int details = stored("TOKU");
    {
        Connection cn;
        cn.Open(dataDb);
        // The TK replacement for race 02 fails on a TOKU insert, and the SE replacement for race
        // 02 fails on an UPDATE of UMA_RACE; each counts as one not stored.
        cn.ExecuteScript("CREATE TRIGGER refuseDetail BEFORE INSERT ON TOKU WHEN NEW.RaceNum = '02'"
                         " BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                         "CREATE TRIGGER refuseRunner BEFORE UPDATE ON UMA_RACE WHEN NEW.RaceNum = '02'"
                         " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    }
    download({newer("TK", "01"), newer("TK", "02"), newer("TK", "03"), newer("SE", "01"), newer("SE", "02"),
              newer("SE", "03")});
    EXPECT_EQ(notStored, 2);
    Connection cn;
    cn.Open(dataDb);
    const auto makeDates = [&](const char* table) {
        QStringList dates;
        for (Recordset rs(cn, QString("SELECT RaceNum, MakeDate FROM %1 ORDER BY RaceNum").arg(table)); !rs.Eof();
             rs.MoveNext())
            dates << rs.Text(0) + " " + rs.Text(1);
        return dates;
    };
    // Race 02 keeps its older row in both tables, while races 01 and 03 carry the newer date.
    EXPECT_EQ(makeDates("TOKU_RACE"), QStringList({"01 20240602", "02 20240601", "03 20240602"}));
    EXPECT_EQ(makeDates("UMA_RACE"), QStringList({"01 20240602", "02 20240601", "03 20240602"}));
    EXPECT_EQ(stored("TOKU"), details) << "the details of the kept record are kept";
}

// A process killed in the middle of a batch leaves a sound database holding every
// committed record whole and nothing of the batch it was writing.
TEST_F(Dispatcher, AKillDuringABatchKeepsEveryCommittedRecordWhole)
{
    const std::vector<WeekRecord> week = raceWeek();
    // CommitData runs before index 57 is written, so records 0 through 56 are committed.
    const std::size_t committed = 19 * 3;   // three races, each its RA and 18 SE
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        clsDBConnect db;
        for (std::size_t i = 0; i < week.size(); ++i) {
            if (i == committed)
                db.CommitData();
            db.SetData(week[i].bytes, 110000);
        }
        // SIGKILL stops the child at once, so no destructor and no exit handler runs that could
        // commit the open batch.
        raise(SIGKILL);   // the batch of the other races is written but not committed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child must have died by signal; a normal exit would mean the kill was never reached.
    ASSERT_TRUE(WIFSIGNALED(status));

    Connection cn;
    cn.Open(dataDb);
    EXPECT_EQ(Recordset(cn, "PRAGMA integrity_check").Text(0), "ok");
    EXPECT_EQ(rows(cn, "RACE"), 3);
    EXPECT_EQ(rows(cn, "UMA_RACE"), 3 * 18);
    for (std::size_t i = 0; i < committed; ++i)
        EXPECT_EQ(Recordset(cn, "SELECT count(*) AS n FROM " + week[i].table + " WHERE " + week[i].where)
                      .Value("n").toInt(), 1) << i;
}

namespace {

// Pads to two digits: 3 gives "03", 12 gives "12".
QString two(int n)
{
    return QString::number(n).rightJustified(2, '0');
}

// The records of three races of a day, each race its RA, its runners, a payout, the win,
// quinella and trifecta odds and the day's changes, and a horse master: as the first
// announcement ("first") or as a later one, which brings race 1 newer data (other values,
// fewer and other slots, a shorter name, a closed sale), race 2 older data and race 3 the
// same date again. The runs of one type are broken up by the other types.
QList<QByteArray> raceDay(bool first)
{
    // Indexed by race 1 to 3; element 0 is never read. In the later announcement race 1 is a day
    // newer, race 2 a day older and race 3 the same date.
    const QString makeDates[] = {"", first ? "20240601" : "20240602", first ? "20240601" : "20240531", "20240601"};
    QList<QByteArray> records;
    for (int race = 1; race <= 3; ++race) {
        const QString date = makeDates[race];
        // Races 1 and 3 get changed content in the later announcement; race 2 never does.
        const bool changed = !first && race != 2;
        const QString key = "20240601050301" + two(race);
        auto make = [&](const char* type, int length) {
            RecordBuilder r(length);
            r.head(type, "2", date).raceKey(12, key);
            return r;
        };
        RecordBuilder ra = make("RA", 1272);
        ra.set(33, 60, changed ? "若駒優駿" : "若駒優駿（若駒ダービー）").set(698, 4, "2400");
        records << ra.bytes();
        for (int h = 1; h <= (changed ? 3 : 4); ++h) {
            RecordBuilder se = make("SE", 555);
            se.set(29, 2, two(h)).set(31, 10, "20211000" + two(h));
            se.set(41, 36, (changed && h == 1) ? "ホース" : "テストホース" + two(h)).set(169, 60, "青，赤襷，白袖");
            se.set(325, 3, changed ? "482" : "480");
            records << se.bytes();
        }
        records << make("HR", 719).set(103, 15, changed ? "010000002000101" : "010000001500102").bytes();
        RecordBuilder o1 = make("O1", 962);
        // O1 slots are 8 bytes wide starting at offset 44, so slot h sits at 44 + 8(h − 1), for
        // example 68 for h = 4. When changed, slot 2 stays blank and a fifth slot is written at
        // 76.
        o1.set(28, 8, "06011530").set(40, 1, "1");
        for (int h = 1; h <= 4; ++h)
            if (!(changed && h == 2))
                o1.set(44 + 8 * (h - 1), 8, two(h) + (changed ? "0041" : "0035") + two(h));
        if (changed)
            o1.set(44 + 8 * 4, 8, "05009905");
        o1.set(604, 9, "1200123" + QString(changed ? "04" : "05"));
        records << o1.bytes();
        RecordBuilder o2 = make("O2", 2042);
        o2.set(28, 8, "06011530").set(40, 1, changed && race == 3 ? "0" : "1");
        // 13-byte O2 slots from offset 41; race 3 also changes the flag at offset 40 when changed.
        for (int n = 1; n <= 3; ++n)
            o2.set(41 + 13 * (n - 1), 13,
                   "01" + two(n + 1) + (changed ? "000456" : "000123") + "00" + QString::number(n));
        records << o2.bytes();
        RecordBuilder o6 = make("O6", 83285);
        o6.set(28, 8, "06011530").set(40, 1, "7");
        // 17-byte O6 slots from offset 41: five slots, or two when changed.
        for (int n = 1; n <= (changed ? 2 : 5); ++n)
            o6.set(41 + 17 * (n - 1), 17,
                   "0102" + two(n + 2) + (changed ? "0009999" : "0001234") + "000" + QString::number(n));
        records << o6.bytes();
        RecordBuilder wh = make("WH", 847);
        wh.set(28, 8, first ? "06011040" : "06011140");
        // WH entries are 45 bytes apart: a 38-byte field from 36 + 45(h − 1) and a 7-byte value
        // from 74 + 45(h − 1).
        for (int h = 1; h <= 4; ++h)
            wh.set(36 + 45 * (h - 1), 38, two(h) + "テストホース" + two(h))
                .set(74 + 45 * (h - 1), 7, changed ? "482+  2" : "480+  0");
        records << wh.bytes();
        records << make("AV", 78).set(28, 8, "06010830").set(36, 2, two(race)).set(38, 36, "テストホース")
                       .set(74, 3, "001").bytes();
        records << make("JC", 161).set(28, 8, "06010915").set(36, 2, "03").set(74, 8, changed ? "57001127" : "57001126")
                       .set(82, 34, "竹　丘").set(116, 9, "056005339").set(125, 34, "横沢典昭").bytes();
        records << make("TC", 45).set(28, 8, "06011300").set(36, 8, changed ? "15501600" : "15501540").bytes();
        records << make("CC", 50).set(28, 8, "06011310").set(36, 13, "1600241400232").bytes();
        RecordBuilder um(1609);
        // The master record has no race key; its 10-character id at offset 12 differs for each
        // race.
        um.head("UM", "1", date).set(12, 10, "20211000" + two(race))
            .set(47, 36, changed ? "ホース" : "テストホース" + two(race));
        records << um.bytes();
    }
    // One weather record for the day, after all three races, with its date and values switched by
    // first.
    RecordBuilder we(42);
    we.head("WE", "1", first ? "20240601" : "20240602").raceKey(12, "2024060105030101");
    we.set(26, 8, "06010901").set(34, 7, first ? "1121211" : "1232322");
    records << we.bytes();
    return records;
}

// Every row of every table, with its row number, table by table.
QStringList everyRow(const QString& path)
{
    Connection cn;
    cn.Open(path);
    QStringList tables;
    // Tables come in name order, so two databases compare line by line in the same sequence.
    for (Recordset rs(cn, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"); !rs.Eof();
         rs.MoveNext())
        tables << rs.Text(0);
    QStringList rows;
    for (const QString& table : tables)
        for (Recordset rs(cn, "SELECT rowid, * FROM [" + table + "] ORDER BY rowid"); !rs.Eof(); rs.MoveNext()) {
            QStringList values{table};
            for (int i = 0; i < rs.FieldCount(); ++i)
                values << (rs.Value(i).isNull() ? QString("<null>") : "'" + rs.Text(i) + "'");
            rows << values.join(' ');
        }
    return rows;
}

} // namespace

// One dispatcher keeps an importer per record type for all its records; it stores every
// row of every table exactly as fresh importers do, one for each record, through the first
// announcement and the updates that follow it.
TEST_F(Dispatcher, KeptImportersStoreWhatFreshOnesStore)
{
    const QList<QByteArray> days[] = {raceDay(true), raceDay(false)};
    // Indexed by keep: element 0 holds the fresh importers and element 1 the kept ones, one
    // snapshot after each day.
    std::vector<QStringList> rows[2];  // fresh importers, kept ones: after each day
    for (bool keep : {false, true}) {
        dataDb = folder.makeDataDb();
        for (const QList<QByteArray>& day : days) {
            if (keep) {
                download(day);
                ASSERT_EQ(notStored, 0);
            } else {
                // Fresh importers: a dispatcher for each record, so no importer outlives one
                // record.
                for (const QByteArray& r : day) {
                    download({r});
                    ASSERT_EQ(notStored, 0);
                }
            }
            rows[keep].push_back(everyRow(dataDb));
        }
    }
    ASSERT_EQ(rows[1].size(), 2u);
    EXPECT_EQ(rows[1][0], rows[0][0]);
    EXPECT_EQ(rows[1][1], rows[0][1]);
    // Guards against two empty databases passing as equal.
    EXPECT_GT(rows[1][0].size(), 60);
    // The later announcement must change something, or the second comparison would only repeat the
    // first.
    EXPECT_NE(rows[1][1], rows[1][0]);  // the later announcement changed rows
}
