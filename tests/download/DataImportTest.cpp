// The data-update window: a race-week download from a record folder into a fresh program
// folder, what it stores and tells, and a download that runs out of room.
#include "access/SharedState.h"
#include "download/clsDBConnect.h"
#include "download/frmDataImport.h"
#include "download/frmTokuDown.h"
#include "import/DownloadState.h"
#include "platform/db/Recordset.h"
#include "platform/lha/Unlha.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"
#include "recordfolder/RecordFolderLink.h"
#include "support/DatabaseFaults.h"
#include "support/FileSizeLimit.h"
#include "support/QStringPrint.h"
#include "support/RaceDayRecords.h"
#include "support/RecordBuilder.h"
#include "support/ScriptedJVLink.h"
#include "support/TableRows.h"
#include "support/Screenshot.h"
#include "support/TestProgramFolder.h"
#include "support/UnwritableFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <optional>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A horse master record.
QByteArray horse(int n)
{
    RecordBuilder um(1609);
    um.head("UM", "1", "20240603").set(12, 10, "20211" + QString::number(n).rightJustified(5, '0'));
    return um.bytes();
}

int rows(const QString& db, const QString& table)
{
    Connection cn;
    cn.Open(db);
    Recordset rs(cn, "SELECT count(*) AS n FROM " + table);
    return rs.Value("n").toInt();
}


class DataImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.makeDataDb();
        folder.makeLinkDb();
        CodeConv.FileName(folder.path() + "/CodeTable.csv");
        records = folder.path() + "/records";
        QDir().mkpath(records + "/RACE");
        QFile f(records + "/RACE/20240601120000.txt");
        f.open(QIODevice::WriteOnly);
        f.write(raceDayRecords());
        f.close();
        setRecordFolder(records);
        setSleepHandler([](int) {});
        NewSpec = true;
        SaveMode = 1;
        SaveDir = folder.path() + "/data";
    }
    void TearDown() override
    {
        setSleepHandler({});
        DataCn.Close();
        LinkCn.Close();
        CnImport.Close();
    }
    // One click of 更新開始 in a freshly loaded window; the boxes it showed.
    QStringList update(int& result, std::unique_ptr<JVLink> link = std::make_unique<RecordFolderLink>(),
                       QDate today = QDate(2024, 6, 4) /* a Tuesday */)
    {
        MsgBoxScript boxes;
        frmDataImport window(std::move(link));
        window.today = [today] { return today; };
        window.Form_Load();
        window.show();
        window.cmdRead->click();
        result = window.result();
        return boxes.prompts();
    }
    // Empty week and index databases, the last download at `fromTime`.
    void freshWeek(const QString& fromTime)
    {
        folder.makeDataDb();
        folder.makeLinkDb();
        SaveSetting("JVData", "JVFromTime", fromTime);
    }

    TestProgramFolder folder;
    QString records;
};

TEST_F(DataImport, AWholeUpdateStoresTheWeekAndTheIndex)
{
    int result = 0;
    EXPECT_EQ(update(result), QStringList{"データの更新を終了しました"});
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "RACE"), 12);
    EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "UMA_RACE"), 120);
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20240601120000");
    Connection link;
    link.Open(folder.dataPath("Link.mdb"));
    Recordset day(link, "SELECT * FROM KAISAI");
    ASSERT_EQ(day.RecordCount(), 1);
    EXPECT_EQ(day.Text("MonthDay"), "0602");
    EXPECT_EQ(day.Text("LinkDB"), "Data.mdb");
    EXPECT_EQ(day.Text("JyoCD1"), "05");
    link.Close();

    // Nothing newer: the week stays and the user hears so.
    EXPECT_EQ(update(result), QStringList{"対象データはありませんでした"});
    EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "RACE"), 12);

    // Nothing newer over an index that cannot be read: the user hears that too.
    {
        QFile index(folder.dataPath("Link.mdb"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
        index.write("no database");
    }
    const QStringList told = update(result);
    ASSERT_FALSE(told.isEmpty());
    EXPECT_TRUE(told[0].startsWith("開催日の一覧を更新できませんでした。")) << qPrintable(told.join(" / "));
}

// An update whose folder brings runner records alone (the runners' changes of a race) stores
// them and says it finished, as one that brings races does.
TEST_F(DataImport, AnUpdateOfRunnerRecordsAloneSaysItFinished)
{
    int result = 0;
    ASSERT_EQ(update(result), QStringList{"データの更新を終了しました"});
    QByteArray runners;
    for (int h = 1; h <= 10; ++h) {
        const QString umaban = QString::number(h).rightJustified(2, '0');
        RecordBuilder se(555);
        se.head("SE", "2", "20240602").raceKey(12, "20240602050308" "01").set(29, 2, umaban)
            .set(31, 10, "20211000" + umaban).set(325, 3, "480");
        runners += se.bytes();
    }
    writeBytes(records + "/RACE/20240602090000.txt", runners);
    EXPECT_EQ(update(result), QStringList{"データの更新を終了しました"});
    EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "UMA_RACE WHERE RaceNum = '01' AND BaTaijyu = '480'"), 10);
    EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "UMA_RACE"), 120);
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20240602090000");
}

// A settings file that does not take the from-time: the update stores its week and index,
// and its closing message says that the next update reads the same data again.
TEST_F(DataImport, AFromTimeThatIsNotStoredIsTold)
{
    // The records where the program folder's own keys name no folder: a folder in the settings
    // file's place hides the record folder stored there.
    ASSERT_TRUE(QDir().rename(records, folder.path() + "/sample"));
    DeleteSetting("JVData", "RecordFolder");
    for (const UnwritableFile::Kind kind :
         {UnwritableFile::FolderInTheWay, UnwritableFile::ReadOnly, UnwritableFile::OtherUsers}) {
        SCOPED_TRACE(UnwritableFile::name(kind));
        freshWeek(kNoFromTime);
        const QString file = folder.dataPath("Settings.ini");
        int result = 0;
        {
            const UnwritableFile locked(file, kind);
            if (!locked.holds())
                GTEST_SKIP() << "this process writes " << UnwritableFile::name(kind);
            EXPECT_EQ(update(result),
                      QStringList{"データの更新を終了しました\r"
                                  "データの取得時刻を保存できません。次回のデータ更新は同じデータから取り込み直します。\r"
                                  + file});
            EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "RACE"), 12);
        }
        EXPECT_EQ(GetSetting("JVData", "JVFromTime", kNoFromTime), kNoFromTime);
        // Served again from the start, as the message said.
        EXPECT_EQ(update(result), QStringList{"データの更新を終了しました"});
        EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20240601120000");
    }
}

// A settings file that does not read (random bytes) is read as empty and written whole: the
// update stores its from-time and tells nothing of it. Damaged and read-only, it takes
// nothing, and the update says so.
TEST_F(DataImport, ADamagedSettingsFileTakesTheFromTime)
{
    QByteArray damaged(4096, Qt::Uninitialized);
    QRandomGenerator random(73);
    for (char& byte : damaged)
        byte = static_cast<char>(random.bounded(256));
    const QString file = folder.dataPath("Settings.ini");
    const QString notStored = "データの取得時刻を保存できません。次回のデータ更新は同じデータから取り込み直します。\r" + file;
    // The records where the program folder's own keys name no folder: the damaged file,
    // read as empty, names no record folder.
    ASSERT_TRUE(QDir().rename(records, folder.path() + "/sample"));
    DeleteSetting("JVData", "RecordFolder");
    struct Case {
        const char* name;
        bool readOnly;
        QStringList prompts;
        QString fromTime;
    };
    const Case cases[] = {
        {"writable", false, {"データの更新を終了しました"}, "20240601120000"},
        {"read-only", true, {"データの更新を終了しました\r" + notStored}, kNoFromTime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWeek(kNoFromTime);
        QFile::remove(file);
        std::optional<UnwritableFile> locked;
        if (c.readOnly) {
            locked.emplace(file, UnwritableFile::ReadOnly, damaged);
            if (!locked->holds())
                GTEST_SKIP() << "this process writes a read-only file";
        } else {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(damaged) == damaged.size());
        }
        ASSERT_EQ(QSettings(file, QSettings::IniFormat).status(), QSettings::FormatError);
        int result = 0;
        EXPECT_EQ(update(result), c.prompts);
        EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "RACE"), 12);
        locked.reset();
        EXPECT_EQ(GetSetting("JVData", "JVFromTime", kNoFromTime), c.fromTime);
    }
}

// Race data without a race of the entries or card stage is nothing to update, in the
// service's words; a record folder without race data at all is named, and where to choose
// another one.
TEST_F(DataImport, NothingToUpdateFromTheStart)
{
    {
        QFile f(records + "/RACE/20240601120000.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(horse(1));
    }
    int result = 0;
    EXPECT_EQ(update(result), QStringList{"更新対象データはありません"});
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(GetSetting("JVData", "JVFromTime", "00000000000000"), "20240601120000");

    SaveSetting("JVData", "JVFromTime", "00000000000000");
    QFile::remove(records + "/RACE/20240601120000.txt");
    EXPECT_EQ(update(result), QStringList{"レコードフォルダにレースのデータ（RACE）がありません。\r" + records
                                          + "\r\rレコードフォルダは「ｵﾌﾟｼｮﾝ」→「設定」→「JVLink設定」で選べます。"});
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "00000000000000");
}

// A full disk stops the download at the first failure with the old from-time kept; once
// there is room the same update completes the week.
TEST_F(DataImport, ADownloadThatRunsOutOfRoomStopsAndIsServedAgain)
{
    // After the week, more horses than the room left can hold.
    QFile file(records + "/RACE/20240601120000.txt");
    file.open(QIODevice::Append);
    for (int n = 1; n <= 200; ++n)
        file.write(horse(n));
    file.close();
    int result = 0;
    QStringList boxes;
    {
        FileSizeLimit limit(static_cast<rlim_t>(QFileInfo(folder.dataPath("DataClr.mdb")).size()) + 16 * 1024);
        boxes = update(result);
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("ディスクの空きが足りない")) << qPrintable(boxes[0]);
    EXPECT_TRUE(boxes[0].contains("失われていません"));
    EXPECT_EQ(GetSetting("JVData", "JVFromTime", "00000000000000"), "00000000000000");
    EXPECT_FALSE(CnImport.IsOpen());
    const int before = rows(folder.dataPath("Data.mdb"), "UMA_RACE");
    EXPECT_LT(before, 120);

    EXPECT_EQ(update(result), QStringList{"データの更新を終了しました"});
    EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "RACE"), 12);
    EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "UMA_RACE"), 120);
    EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "UMA"), 200);
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20240601120000");
}

// The file that each saved-data mode makes of the week of 2 June when a new week comes.
struct SavedByMode {
    int mode;
    QStringList saved;
};
const SavedByMode kSavedByMode[] = {{0, {}}, {1, {"Data20240602.mdb"}}, {2, {"Data20240602.lzh"}}};

// The program folder's saved-data folder "saved", made anew and empty.
QString emptySavedFolder(const QString& programFolder)
{
    const QString saved = programFolder + "/saved";
    QDir(saved).removeRecursively();
    QDir().mkpath(saved);
    return saved;
}

// The days of the meeting index as "MonthDay DataKubun LinkDB".
QStringList indexDays(const QString& linkDb)
{
    Connection cn;
    cn.Open(linkDb);
    QStringList days;
    for (Recordset rs(cn, "SELECT * FROM KAISAI ORDER BY Year, MonthDay"); !rs.Eof(); rs.MoveNext())
        days << rs.Text("MonthDay") + " " + rs.Text("DataKubun") + " " + rs.Text("LinkDB");
    return days;
}

// A week of the next weekend in the record folder: the update puts the old week aside by
// the saved-data mode and reads the new one into a fresh database.
TEST_F(DataImport, ANewWeekThroughTheUpdateInEachSavedDataMode)
{
    for (const SavedByMode& c : kSavedByMode) {
        SCOPED_TRACE(c.mode);
        SaveMode = c.mode;
        SaveDir = emptySavedFolder(folder.path());
        QFile::remove(records + "/RACE/20240607120000.txt");
        freshWeek("00000000000000");
        int result = 0;
        ASSERT_EQ(update(result), QStringList{"データの更新を終了しました"});

        writeBytes(records + "/RACE/20240607120000.txt", raceDayRecords("20240609", "20240607", "09"));
        EXPECT_EQ(update(result), QStringList{"データの更新を終了しました"});
        EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20240607120000");
        QStringList days{"0609 2 Data.mdb"};
        if (c.mode != 0)
            days.prepend("0602 9 Data20240602.mdb");  // a deleted week leaves the index too
        EXPECT_EQ(indexDays(folder.dataPath("Link.mdb")), days);
        EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "RACE"), 12);
        EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "RACE WHERE MonthDay = '0609'"), 12);
        EXPECT_EQ(QDir(SaveDir).entryList(QDir::Files), c.saved);
        if (c.mode == 1) {
            EXPECT_EQ(rows(SaveDir + "/Data20240602.mdb", "RACE WHERE MonthDay = '0602'"), 12);
        }
    }
}

// This week (a Saturday and a Sunday) and the next weekend's cards in the record folder, read
// by one update after the week was reset: it ends as the two updates above, one after the
// other, do: the earlier week put aside by the saved-data mode, each day listed once under
// its own week, without a question.
TEST_F(DataImport, AnUpdateOverTwoRaceWeeksEndsAsTwoUpdatesOneAfterTheOther)
{
    for (const SavedByMode& c : kSavedByMode) {
        SCOPED_TRACE(c.mode);
        SaveMode = c.mode;
        SaveDir = emptySavedFolder(folder.path());
        freshWeek("00000000000000");
        writeBytes(records + "/RACE/20240601130000.txt", raceDayRecords("20240601", "20240531", "07"));
        writeBytes(records + "/RACE/20240607120000.txt", raceDayRecords("20240609", "20240607", "09"));
        int result = 0;
        EXPECT_EQ(update(result), QStringList{"データの更新を終了しました"});
        EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20240607120000");
        QStringList days{"0609 2 Data.mdb"};
        if (c.mode != 0)
            days = QStringList{"0601 9 Data20240602.mdb", "0602 9 Data20240602.mdb"} + days;
        EXPECT_EQ(indexDays(folder.dataPath("Link.mdb")), days);
        EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "RACE"), 12);
        EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "RACE WHERE MonthDay = '0609'"), 12);
        EXPECT_EQ(QDir(SaveDir).entryList(QDir::Files), c.saved);
        QTemporaryDir extracted;
        QString saved = SaveDir + "/Data20240602.mdb";
        if (c.mode == 2) {
            ASSERT_EQ(UnlhaExtract(SaveDir + "/Data20240602.lzh", extracted.path(), {"Data20240602.mdb"}), UnlhaOk);
            saved = extracted.filePath("Data20240602.mdb");
        }
        if (c.mode != 0) {
            EXPECT_EQ(rows(saved, "RACE WHERE MonthDay IN ('0601', '0602')"), 24);
            EXPECT_EQ(rows(saved, "RACE"), 24);
        }
    }
}

// An archive that cannot be written stops the update before anything changes: the old
// week, its index rows and the from-time stay.
TEST_F(DataImport, AFailedArchiveKeepsTheOldWeek)
{
    int result = 0;
    ASSERT_EQ(update(result), QStringList{"データの更新を終了しました"});
    SaveMode = 2;
    SaveDir = folder.path() + "/missing";
    writeBytes(records + "/RACE/20240607120000.txt", raceDayRecords("20240609", "20240607", "09"));
    const QStringList boxes = update(result);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith("データ更新を中止しました。")) << qPrintable(boxes[0]);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20240601120000");
    EXPECT_EQ(indexDays(folder.dataPath("Link.mdb")), QStringList{"0602 2 Data.mdb"});
    EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "RACE WHERE MonthDay = '0602'"), 12);
    EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "RACE WHERE MonthDay = '0609'"), 0);
}

// On a Wednesday with no from-time the update starts at that day and runs no first probe.
TEST_F(DataImport, TheWednesdayRule)
{
    ScriptedJVLink script;
    ScriptedJVLinkInPlace inPlace(script);
    int result = 0;
    EXPECT_EQ(update(result, newJVLink(), QDate(2024, 6, 5)), QStringList{"対象データはありませんでした"});
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20240605000000");
    std::vector<QStringList> opens;
    for (const auto& call : script.calls())
        if (call.id == JVOpenId)
            opens.push_back(call.args);
    EXPECT_EQ(opens, (std::vector<QStringList>{{"RACE", "20240605000000", "2"}, {"RACERCVN", "20240605000000", "2"}}));
}

TEST_F(DataImport, AFailingInitLeavesOnlyTheStartButton)
{
    auto link = std::make_unique<ScriptedJVLink>();
    link->init(-101);
    MsgBoxScript boxes;
    frmDataImport window(std::move(link));
    window.Form_Load();
    window.show();
    window.cmdRead->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"JVLink - JVInitエラー"});
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.cmdRead->isEnabled());
    EXPECT_FALSE(window.cmdEnd->isEnabled());
}

// Each open tells its errors in its own variant and stops the update; the first probe
// keeps the stamp it got.
TEST_F(DataImport, EachOpenTellsItsErrors)
{
    const QString expired = QString("JVLink - Data Lab.利用権の有効期限が切れています。") + "\r" + "利用権の再購入が必要です。" + "\r";
    QByteArray ks = RecordBuilder(4173).head("KS", "1", "20240601").bytes();
    struct Case {
        const char* name;
        QString fromTime;
        std::function<void(ScriptedJVLink&)> script;
        QString told;
        QString fromTimeAfter;
    };
    const Case cases[] = {
        {"first probe", "00000000000000", [](ScriptedJVLink& l) { l.open(-421, 0, 0, "20240601120000"); },
         "JVLink - サーバーに接続できません（エラー-421）", "20240601120000"},
        {"second probe", "20240501000000", [](ScriptedJVLink& l) { l.open(JVExpired); },
         expired + "JRA-VANのホームページで確認して下さい。", "20240501000000"},
        {"main read", "20240501000000", [](ScriptedJVLink& l) { l.open(JVNoData).open(-421); },
         "JVLink - サーバーに接続できません （エラー-421）", "20240501000000"},
        {"main read expired", "20240501000000", [](ScriptedJVLink& l) { l.open(JVNoData).open(JVExpired); },
         expired + "https://jra-van.jp/dlb/で確認して下さい。", "20240501000000"},
        // the main read is kept only once the last pass succeeded: it is read again
        {"difference pass", "20240501000000",
         [&](ScriptedJVLink& l) { l.open(JVNoData).open(0, 1, 1, "20240601120000").record(ks).open(JVMaintenance); },
         "JVLink - サーバーメンテナンス中です。ホームページで確認して下さい", "20240501000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveSetting("JVData", "JVFromTime", c.fromTime);
        ScriptedJVLink script;
        ScriptedJVLinkInPlace inPlace(script);
        c.script(script);
        int result = 0;
        EXPECT_EQ(update(result, newJVLink()), QStringList{c.told});
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(GetSetting("JVData", "JVFromTime"), c.fromTimeAfter);
    }
}

// A week whose races are all run: the difference pass from the stored from-time stores
// the horse masters alone, skipping the rest of their files, and its stamp is kept.
TEST_F(DataImport, TheDifferencePassStoresHorsesOnly)
{
    SaveSetting("JVData", "JVFromTime", "20240501000000");
    ScriptedJVLink script;
    ScriptedJVLinkInPlace inPlace(script);
    RecordBuilder um(1609);
    um.head("UM", "1", "20240603").set(12, 10, "2021100001");
    RecordBuilder ks(4173);
    ks.head("KS", "1", "20240603").set(12, 5, "01001");
    script.open(JVNoData).open(0, 1, 1, "20240601120000").record(RecordBuilder(4173).head("KS", "1", "20240601").set(12, 5, "01002").bytes()).read(JVEnd);
    script.open(0, 1, 1, "20240603120000").record(ks.bytes()).record(um.bytes());
    int result = 0;
    EXPECT_EQ(update(result, newJVLink()), QStringList{"データの更新を終了しました"});
    EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "UMA"), 1);
    EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "KISYU"), 1);  // the main read's jockey only
    EXPECT_EQ(script.count(JVSkipId), 1);
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20240603120000");
    std::vector<QStringList> opens;
    for (const auto& call : script.calls())
        if (call.id == JVOpenId)
            opens.push_back(call.args);
    ASSERT_EQ(opens.size(), 3u);
    EXPECT_EQ(opens[2], (QStringList{"DIFN", "20240501000000", "1"}));
}

// A probe that keeps getting other codes gives up: the update stops as on a read error.
TEST_F(DataImport, AProbeThatNeverGetsARecordGivesUp)
{
    SaveSetting("JVData", "JVFromTime", "20240501000000");
    ScriptedJVLink script;
    ScriptedJVLinkInPlace inPlace(script);
    script.open(0, 1, 1, "20240601120000");
    for (int i = 0; i < 1000; ++i)
        script.read(-421);
    script.record(RecordBuilder(1272).head("RA", "2", "20240601").bytes());
    int result = 0;
    EXPECT_EQ(update(result, newJVLink()),
              QStringList{"データの更新は途中で終わりました。次のデータ更新で同じデータから取り込み直します。"});
    EXPECT_EQ(script.count(JVReadId), 1000);
    EXPECT_FALSE(script.scriptUsedUp());  // the record after them is never asked for
    EXPECT_EQ(script.count(JVOpenId), 1);
    EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "RACE"), 0);
}

namespace {

const QString kIncomplete = "データの更新は途中で終わりました。次のデータ更新で同じデータから取り込み直します。";
const QString kDone = "データの更新を終了しました";

// A race of 2 June 2024 at Tokyo at a DataKubun.
QByteArray race(int num, const char* kubun)
{
    RecordBuilder ra(1272);
    ra.head("RA", kubun, "20240601").raceKey(12, "20240602050308" + QString::number(num).rightJustified(2, '0'));
    return ra.bytes();
}

enum class Fault { ReadError, Refused, StorageFailure };

} // namespace

// Each row a fault at one point of the update, of one kind: what the user hears, where the
// from-time stands, what is stored and indexed. The service is scripted: probe 2 answers
// no data unless the row's point is a probe, the main read brings races 1 and 2 at the card
// stage and race 3 with results, the difference pass 40 horses.
TEST_F(DataImport, AFaultAtEachPointOfTheUpdate)
{
    const QString before = "20240501000000";
    const QString mainStamp = "20240601120000";
    const QString diffStamp = "20240603120000";
    const QString storage = "データベースに書き込めなくなりました";
    struct Case {
        const char* name;
        const char* point;  // probe1, probe2, main, diff
        Fault fault;
        QString told;        // the start of the last message
        QString fromTime;
        int races;
        int horses;
        bool indexed;
    };
    const Case cases[] = {
        {"read error in probe 1", "probe1", Fault::ReadError, kIncomplete, "00000000000000", 0, 0, false},
        {"read error in probe 2", "probe2", Fault::ReadError, kIncomplete, before, 0, 0, false},
        {"read error in the main read", "main", Fault::ReadError, kIncomplete, before, 1, 0, true},
        {"read error in the difference pass", "diff", Fault::ReadError, kIncomplete, before, 3, 1, true},
        {"refused race", "main", Fault::Refused,
         kDone + "\r保存できなかったレコードがあります。\r保存できなかったレコード：1件（RA 1件）", diffStamp, 2, 40, true},
        {"refused horse", "diff", Fault::Refused,
         kDone + "\r保存できなかったレコードがあります。\r保存できなかったレコード：1件（UM 1件）", diffStamp, 3, 39, true},
        {"full disk in the main read", "main", Fault::StorageFailure, storage, before, -1, -1, false},
        {"full disk in the difference pass", "diff", Fault::StorageFailure, storage, before, 3, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString point = c.point;
        freshWeek(point == "probe1" ? "00000000000000" : before);
        if (c.fault == Fault::Refused) {
            Connection cn;
            cn.Open(folder.dataPath("Data.mdb"));
            cn.ExecuteScript(point == "main"
                                 ? "CREATE TRIGGER refuse BEFORE INSERT ON RACE WHEN NEW.RaceNum = '02'"
                                   " BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                                 : "CREATE TRIGGER refuse BEFORE INSERT ON UMA WHEN NEW.KettoNum = '2021100007'"
                                   " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        }
        ScriptedJVLink script;
        ScriptedJVLinkInPlace inPlace(script);
        if (point == "probe1" || point == "probe2") {
            script.open(0, 1, 1, mainStamp).record(race(1, "7")).read(JVFileBroken);
        } else {
            script.open(JVNoData);
            script.open(0, 1, 1, mainStamp).record(race(1, "2"));
            if (point == "main" && c.fault == Fault::ReadError)
                script.read(JVFileBroken);
            script.record(race(2, "2")).record(race(3, "7"));
            if (point == "main" && c.fault == Fault::StorageFailure)
                for (int n = 41; n <= 80; ++n)
                    script.record(horse(n));  // more than the room left
            script.read(JVEnd);
            script.open(0, 1, 1, diffStamp).record(horse(1));
            if (point == "diff" && c.fault == Fault::ReadError)
                script.read(JVFileBroken);
            const int horses = point == "diff" && c.fault == Fault::StorageFailure ? 200 : 40;  // 200: beyond the room
            for (int n = 2; n <= horses; ++n)
                script.record(horse(n));
        }
        int result = 0;
        QStringList boxes;
        {
            // No room at all, or room for the main read's few races but not for the horses.
            std::optional<FileSizeLimit> limit;
            if (c.fault == Fault::StorageFailure)
                limit.emplace(point == "main" ? 36 * 1024 : 96 * 1024);
            boxes = update(result, newJVLink());
        }
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_TRUE(boxes.back().startsWith(c.told)) << qPrintable(boxes.back());
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(GetSetting("JVData", "JVFromTime"), c.fromTime);
        if (c.races >= 0)
            EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "RACE"), c.races);
        if (c.horses >= 0)
            EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "UMA"), c.horses);
        EXPECT_EQ(indexDays(folder.dataPath("Link.mdb")), c.indexed ? QStringList{"0602 2 Data.mdb"} : QStringList{});
    }
}

namespace {

// A trio (O5) or trifecta (O6) odds record of a race of 2 June 2024 with one combination.
QByteArray sanren(const char* type, int race, const QString& kumi)
{
    RecordBuilder r(QByteArray(type) == "O5" ? 12293 : 83285);
    r.head(type, "1", "20240601").raceKey(12, "20240602050308" + QString::number(race).rightJustified(2, '0'));
    r.set(28, 8, "06011500").set(40, 1, "7").set(41, 6, kumi).set(47, 6, "001234");
    r.set(QByteArray(type) == "O5" ? 53 : 54, 3, "001");
    return r.bytes();
}

} // namespace

// A week whose races are all run brings its trio and trifecta odds whole: the old rows go
// before the first record of each. Tables that cannot be emptied (the connection lost, a
// damaged table, the file locked by another program) stop the update with the storage
// message and the engine's text: no new odds beside the old ones, the from-time kept.
TEST_F(DataImport, TheOldTrioOddsGoBeforeTheNewOrTheUpdateStops)
{
    const QString before = "20240501000000";
    enum class Fault { None, Closed, Damaged, Locked };
    const struct {
        const char* name;
        Fault fault;
        const char* engineText;
    } cases[] = {
        {"emptied and filled anew", Fault::None, ""},
        {"connection lost", Fault::Closed, ""},
        {"damaged table", Fault::Damaged, ""},
        {"file locked by another program", Fault::Locked, "locked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshWeek(before);
        Connection other;
        other.Open(folder.dataPath("Data.mdb"));
        const QMap<QString, QString> oldRace{{"Year", "2024"}, {"MonthDay", "0526"}, {"JyoCD", "05"},
                                             {"Kaiji", "03"},  {"Nichiji", "06"},    {"RaceNum", "12"}};
        for (const char* table : {"ODDS_SANREN_HEAD", "ODDS_SANRENTAN_HEAD"})
            insertValues(other, table, oldRace);
        for (const char* table : {"ODDS_SANREN", "ODDS_SANRENTAN"}) {
            QMap<QString, QString> row = oldRace;
            row["Kumi"] = "090807";
            insertValues(other, table, row);
        }
        ScriptedJVLink script;
        ScriptedJVLinkInPlace inPlace(script);
        script.open(JVNoData);
        // As the main read begins, the download's connection CnImport open.
        script.open(0, 1, 1, "20240601120000").act([&] {
            switch (c.fault) {
            case Fault::None:
                return;
            case Fault::Closed:
                CnImport.Close();
                return;
            case Fault::Damaged:
                injectFault(CnImport, DbFault::Corrupted, "ODDS_SANREN");
                return;
            case Fault::Locked:
                CnImport.ExecuteScript("PRAGMA busy_timeout = 50;");   // not the program's long wait
                other.BeginTrans();
                return;
            }
        });
        script.record(sanren("O5", 11, "010203")).record(sanren("O6", 11, "030201"));
        script.record(race(3, "7")).read(JVEnd);
        int result = 0;
        const QStringList boxes = update(result, newJVLink());
        if (other.InTransaction())
            other.RollbackTrans();
        other.Close();
        ASSERT_FALSE(boxes.isEmpty());
        if (c.fault == Fault::None) {
            EXPECT_EQ(boxes.back(), kDone);
            EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20240601120000");
            for (const char* table : {"ODDS_SANREN", "ODDS_SANRENTAN"}) {
                Connection cn;
                cn.Open(folder.dataPath("Data.mdb"));
                Recordset rs(cn, QString("SELECT RaceNum FROM ") + table);
                ASSERT_EQ(rs.RecordCount(), 1) << table;
                EXPECT_EQ(rs.Text("RaceNum"), "11") << table;
            }
            continue;
        }
        EXPECT_TRUE(boxes.back().startsWith("データベースに書き込めなくなりました")) << qPrintable(boxes.back());
        EXPECT_TRUE(boxes.back().contains("データ更新を中止しました")) << qPrintable(boxes.back());
        EXPECT_TRUE(boxes.back().contains(c.engineText)) << qPrintable(boxes.back());
        EXPECT_EQ(GetSetting("JVData", "JVFromTime"), before);
        EXPECT_FALSE(CnImport.IsOpen());
        if (c.fault == Fault::Damaged)
            continue;   // the damaged table cannot be counted
        for (const char* table : {"ODDS_SANREN", "ODDS_SANRENTAN"})
            EXPECT_EQ(rows(folder.dataPath("Data.mdb"), table), 1) << table << ": the old row alone";
        Connection cn;
        cn.Open(folder.dataPath("Data.mdb"));
        EXPECT_EQ(Recordset(cn, "SELECT RaceNum FROM ODDS_SANREN").Text("RaceNum"), "12");
    }
}

// A week's database that another program holds locked is no refused record: the first
// record that meets the lock, after one wait, stops the update with the storage message and
// the engine's text. The batches committed before it stay; the from-time stays where it was,
// so the next update reads them again; the index is not rebuilt.
TEST_F(DataImport, ALockedDatabaseStopsTheUpdate)
{
    const QString before = "20240501000000";
    const struct {
        const char* name;
        int lockedAfter;  // records stored before another program takes the lock
    } cases[] = {
        {"locked as the read begins", 0},
        {"locked after the first batch", clsDBConnect::kBatchRecords},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshWeek(before);
        Connection other;
        other.Open(folder.dataPath("Data.mdb"));
        ScriptedJVLink script;
        ScriptedJVLinkInPlace inPlace(script);
        script.open(JVNoData).open(0, 1, 1, "20240601120000");
        for (int n = 1; n <= clsDBConnect::kBatchRecords + 5; ++n) {
            if (n == c.lockedAfter + 1)
                script.act([&] {
                    CnImport.ExecuteScript("PRAGMA busy_timeout = 50;");   // not the program's long wait
                    other.BeginTrans();
                });
            script.record(horse(n));
        }
        script.read(JVEnd);
        int result = 0;
        const QStringList boxes = update(result, newJVLink());
        other.RollbackTrans();
        other.Close();
        ASSERT_EQ(boxes.size(), 1) << qPrintable(boxes.join("\n"));
        EXPECT_TRUE(boxes[0].startsWith("データベースに書き込めなくなりました")) << qPrintable(boxes[0]);
        EXPECT_TRUE(boxes[0].contains("database is locked")) << qPrintable(boxes[0]);
        EXPECT_TRUE(boxes[0].contains("保存できなかったレコード：1件（UM 1件）")) << qPrintable(boxes[0]);
        EXPECT_TRUE(boxes[0].contains("データ更新を中止しました")) << qPrintable(boxes[0]);
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(GetSetting("JVData", "JVFromTime"), before);
        EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "UMA"), c.lockedAfter);
        EXPECT_EQ(indexDays(folder.dataPath("Link.mdb")), QStringList{});
    }
}

// The races with results are indexed also when the difference pass brings nothing.
TEST_F(DataImport, AnEmptyDifferencePassStillRebuildsTheIndex)
{
    SaveSetting("JVData", "JVFromTime", "20240501000000");
    ScriptedJVLink script;
    ScriptedJVLinkInPlace inPlace(script);
    script.open(JVNoData).open(0, 1, 1, "20240601120000").record(race(1, "2")).record(race(2, "7")).read(JVEnd);
    int result = 0;
    EXPECT_EQ(update(result, newJVLink()), QStringList{kDone});
    Connection cn;
    cn.Open(folder.dataPath("Link.mdb"));
    Recordset day(cn, "SELECT * FROM KAISAI");
    ASSERT_FALSE(day.Eof());
    EXPECT_EQ(day.Text("成績"), "済");
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20240601120000");
}

const char* const kUpdateChildEnv = "TARVIK_UPDATE_CHILD";

// Run by KilledBeforeTheIndexIsStored as a process of its own: one update in the parent's
// program folder.
TEST(DataImportChild, UpdatesAsTold)
{
    if (!qEnvironmentVariableIsSet(kUpdateChildEnv))
        GTEST_SKIP() << "only as the child of DataImport";
    const QString program = qEnvironmentVariable(kUpdateChildEnv);
    setProgramFolder(program);
    setSettingsFolder(program + "/settings");
    CodeConv.FileName(program + "/CodeTable.csv");
    setSleepHandler([](int) {});
    NewSpec = true;
    SaveMode = 1;
    SaveDir = program + "/data";
    MsgBoxScript boxes;
    frmDataImport window(std::make_unique<RecordFolderLink>());
    window.today = [] { return QDate(2024, 6, 4); };
    window.Form_Load();
    window.show();
    window.cmdRead->click();
}

// Killed after the week's records are committed and before the meeting index is: the next
// start's update indexes every day of the week.
TEST_F(DataImport, KilledBeforeTheIndexIsStored)
{
    SaveSetting("JVData", "JVFromTime", "20240501000000");
    Connection index;
    index.Open(folder.dataPath("Link.mdb"));
    index.BeginTrans();
    index.Execute("INSERT INTO KAISAI (Year, MonthDay) VALUES ('0000', '0000')");   // holds the index
    const QByteArray week = QFile::encodeName(folder.dataPath("Data.mdb"));
    struct stat before {};
    ASSERT_EQ(::stat(week.constData(), &before), 0);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kUpdateChildEnv, folder.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DataImportChild.UpdatesAsTold"});
    ASSERT_TRUE(child.waitForStarted());
    // The child puts the week's database anew in place before it stores the week. Its races
    // are counted only from then on: a count holds the file open, and a file that another
    // process holds is not replaced.
    const auto replaced = [&] {
        struct stat now {};
        return ::stat(week.constData(), &now) == 0 && now.st_ino != before.st_ino;
    };
    const auto committedRaces = [&] {
        try {
            return replaced() ? rows(folder.dataPath("Data.mdb"), "RACE") : 0;
        } catch (const DbError&) {
            return 0;
        }
    };
    QElapsedTimer waited;
    waited.start();
    while (committedRaces() < 12 && waited.elapsed() < 20000)
        QThread::msleep(20);
    ASSERT_EQ(committedRaces(), 12) << "the week is committed";
    QThread::msleep(200);
    child.kill();   // SIGKILL, while the index waits
    child.waitForFinished();
    index.RollbackTrans();
    index.Close();
    EXPECT_EQ(indexDays(folder.dataPath("Link.mdb")), QStringList{});
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20240501000000");

    int result = 0;
    EXPECT_EQ(update(result), QStringList{"データの更新を終了しました"});
    EXPECT_EQ(indexDays(folder.dataPath("Link.mdb")), QStringList{"0602 2 Data.mdb"});
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20240601120000");
}

// An index that lacks days the week's database holds (here put back from its template) is
// rebuilt by an update that brings nothing new.
TEST_F(DataImport, AWeekWhoseDaysTheIndexLacksIsIndexedWithNothingNew)
{
    int result = 0;
    ASSERT_EQ(update(result), QStringList{"データの更新を終了しました"});
    folder.makeLinkDb();
    EXPECT_EQ(update(result), QStringList{"対象データはありませんでした"});
    EXPECT_EQ(indexDays(folder.dataPath("Link.mdb")), QStringList{"0602 2 Data.mdb"});
}

// The service's faults (here a file whose name is no time stamp) are told after a complete
// update too, under the closing message.
TEST_F(DataImport, TheFaultListFollowsEveryUpdate)
{
    writeBytes(records + "/RACE/week.txt", raceDayRecords());
    int result = 0;
    const QStringList boxes = update(result);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], kDone + "\r\r読み込まなかったデータがあります：\r"
                            + "RACE/week.txt: ファイル名が14桁の時刻で始まらないため、読み込みません");
    EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "RACE"), 12);
}

// A file whose name is no text at all (bytes that are no UTF-8), which no listing by
// names ever shows, is named in the fault list too.
TEST_F(DataImport, AFileWhoseNameIsNoTextIsNamedInTheFaultList)
{
    const QByteArray path = QFile::encodeName(records) + "/RACE/20240602120000-\xff.txt";
    QFile file;
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    file.write(raceDayRecords());
    file.close();
    int result = 0;
    const QStringList boxes = update(result);
    ::unlink(path.constData());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], kDone + "\r\r読み込まなかったデータがあります：\r"
                            + "RACE/20240602120000-\uFFFD.txt: ファイル名を文字として読めないため、読み込みません");
    EXPECT_EQ(rows(folder.dataPath("Data.mdb"), "RACE"), 12);
}

// The bundled sample week through one update: no faults, both days of the race week
// indexed (the past runs' days are not), each with results marked so.
TEST_F(DataImport, TheSampleWeekThroughOneUpdate)
{
    setRecordFolder(TestProgramFolder::builtProgramFolder() + "/sample");
    HoyuUpdate = "0";
    int result = 0;
    EXPECT_EQ(update(result), QStringList{kDone});
    Connection data;
    data.Open(folder.dataPath("Data.mdb"));
    QStringList days;
    for (Recordset rs(data, "SELECT DISTINCT Year, MonthDay FROM RACE ORDER BY Year DESC, MonthDay DESC LIMIT 2");
         !rs.Eof(); rs.MoveNext()) {
        const bool results = Recordset(data, "SELECT count(*) AS n FROM RACE WHERE Year = ? AND MonthDay = ? AND DataKubun = '7'",
                                       {rs.Text("Year"), rs.Text("MonthDay")}).Value("n").toInt() > 0;
        days.prepend(rs.Text("MonthDay") + " 2 Data.mdb" + (results ? " 済" : ""));
    }
    QStringList indexed;
    Connection link;
    link.Open(folder.dataPath("Link.mdb"));
    for (Recordset rs(link, "SELECT * FROM KAISAI ORDER BY Year, MonthDay"); !rs.Eof(); rs.MoveNext())
        indexed << rs.Text("MonthDay") + " " + rs.Text("DataKubun") + " " + rs.Text("LinkDB")
                       + (rs.Text("成績").trimmed().isEmpty() ? "" : " " + rs.Text("成績").trimmed());
    EXPECT_EQ(days.size(), 2);
    EXPECT_EQ(indexed, days);
}

TEST_F(DataImport, TheWindowAsItOpens)
{
    frmDataImport window(std::make_unique<RecordFolderLink>());
    window.Form_Load();
    window.show();
    window.lblReadCount->setText("(3/12)");
    window.lblSyori->setText("更新中　レース詳細");
    QCoreApplication::processEvents();
    const QString shots = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(shots);
    EXPECT_TRUE(window.grab().save(shots + "/frmDataImport.png"));
    EXPECT_EQ(window.windowTitle(), "データ更新");
    EXPECT_EQ(window.txtFromTime->text(), "00000000000000");
}

} // namespace

// Both download windows say where their records come from: the record folder of the
// settings, by its path (a long one shortened in its middle), and where that folder is
// chosen; the notice fits its label.
TEST_F(DataImport, BothDownloadWindowsNameTheRecordFolder)
{
    const QString said = "「更新開始」で、次のレコードフォルダの新しいデータを読み込みます。"
                         "フォルダは「設定」の「JVLink設定」で選べます。\n";
    const struct {
        const char* name;
        QString folder;
        bool whole;   // the path is shown as it is
    } folders[] = {
        {"short", folder.path() + "/今週のレコード", true},
        {"long", folder.path() + "/今週のレコード/" + QString(40, 'a') + "/" + QString(40, 'b') + "/最後", false},
    };
    for (const auto& f : folders) {
        setRecordFolder(f.folder);
        const QString path = QDir::toNativeSeparators(f.folder);
        frmDataImport update(std::make_unique<RecordFolderLink>());
        frmTokuDown toku(std::make_unique<RecordFolderLink>());
        const struct {
            const char* name;
            QDialog* window;
            QLabel* notice;
        } windows[] = {{"frmDataImport", &update, update.Label3}, {"frmTokuDown", &toku, toku.Label3}};
        for (const auto& w : windows) {
            SCOPED_TRACE(qPrintable(QString(w.name) + ", " + f.name));
            const QString text = w.notice->text();
            ASSERT_TRUE(text.startsWith(said)) << qPrintable(text);
            const QString shown = text.mid(said.size());
            if (f.whole) {
                EXPECT_EQ(shown, path);
            } else {
                EXPECT_TRUE(shown.startsWith(path.left(10)) && shown.endsWith("/最後")) << qPrintable(shown);
                EXPECT_LT(shown.size(), path.size());
            }
            w.window->show();
            EXPECT_LE(w.notice->heightForWidth(w.notice->width()), w.notice->height());
            saveScreenshot(*w.window, QString(w.name) + "_notice_" + f.name);
        }
    }
}
