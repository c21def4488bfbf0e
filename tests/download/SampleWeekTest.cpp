// The bundled sample week, served by the record-folder data service and handed record by
// record to the dispatcher, lands in the week's database whole.
#include "access/SharedState.h"
#include "import/DownloadState.h"
#include "access/NameLookups.h"
#include "download/basDudirIZ.h"
#include "download/clsDBConnect.h"
#include "download/MeetingIndex.h"
#include "download/frmDataImport.h"
#include "platform/db/Recordset.h"
#include "recordfolder/RecordFolderLink.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Settings.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "support/TestProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

struct Served {
    int records = 0;
    int notStored = 0;
    QStringList faults;
};

class SampleWeek : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataDb = folder.makeDataDb();
        setRecordFolder(TestProgramFolder::builtProgramFolder() + "/sample");
        DownKind = "RACE";
        TokuMode = false;
        link.JVInit("SID");
    }
    void TearDown() override
    {
        CnImport.Close();
        NewSpec = true;
    }

    // Every record of the open data to one dispatcher, as a download hands them on.
    Served readInto(int openResult)
    {
        Served s;
        EXPECT_EQ(openResult, JVOk);
        clsDBConnect db;
        EXPECT_TRUE(db.IsConnected()) << qPrintable(db.ConnectError());
        for (;;) {
            QByteArray buff;
            QString file;
            const int r = link.JVRead(buff, 110000, file);
            if (r == JVEndOfFile)
                continue;
            if (r <= 0) {
                EXPECT_EQ(r, JVEnd);
                break;
            }
            ++s.records;
            // The dispatcher takes the record as text.
            db.SetData(buff, 110000);
        }
        s.notStored = db.NotStoredCount();
        link.JVClose();
        s.faults = link.faults();
        return s;
    }
    Served open(const QString& spec)
    {
        int readCount = 0, downloadCount = 0;
        QString stamp;
        return readInto(link.JVOpen(spec, "00000000000000", 2, readCount, downloadCount, stamp));
    }

    QString value(const QString& sql, const QVariantList& params = {})
    {
        Connection cn;
        cn.Open(dataDb);
        Recordset rs(cn, sql, params);
        return rs.Eof() ? QString("<none>") : rs.Text(0);
    }
    int count(const QString& table, const QString& where = "1 = 1")
    {
        return value("SELECT count(*) FROM " + table + " WHERE " + where).toInt();
    }

    TestProgramFolder folder;
    QString dataDb;
    RecordFolderLink link;
};

} // namespace

TEST_F(SampleWeek, TheWeekAndItsMastersLandInTheTables)
{
    struct Case { bool newSpec; const char* race; const char* toku; };
    for (const Case c : {Case{true, "RACERCVN", "TOKUTCVN"}, Case{false, "RACERCOV", "TOKUTCOV"}}) {
        SCOPED_TRACE(c.race);
        dataDb = folder.makeDataDb();
        NewSpec = c.newSpec;
        DownSpec = c.newSpec ? "RCVN" : "RCOV";
        const Served week = open(c.race);
        EXPECT_GT(week.records, 0);
        EXPECT_EQ(week.notStored, 0);
        EXPECT_TRUE(week.faults.isEmpty()) << qPrintable(week.faults.join('\n'));
        const Served toku = open(c.toku);
        EXPECT_GT(toku.records, 4) << "the registrations and the masters of their registrants";
        EXPECT_EQ(toku.notStored, 0);
        EXPECT_TRUE(toku.faults.isEmpty()) << qPrintable(toku.faults.join('\n'));

        for (const char* day : {"1219", "1220"}) {
            for (const char* venue : {"06", "09"}) {
                SCOPED_TRACE(std::string(day) + " " + venue);
                EXPECT_EQ(count("RACE", QString("MonthDay = '%1' AND JyoCD = '%2'").arg(day, venue)), 12);
            }
        }
        EXPECT_EQ(count("RACE", "MonthDay = '1219' AND DataKubun = '7'"), 24) << "Saturday's results";
        EXPECT_EQ(count("RACE", "MonthDay = '1220' AND DataKubun = '2'"), 24) << "Sunday's cards";
        const int runners = count("UMA_RACE");
        EXPECT_GT(runners, 48 * 10);
        EXPECT_EQ(count("UMA_RACE", "MonthDay = '1219' AND KakuteiJyuni = '01'"), 24);
        EXPECT_EQ(count("UMA"), count("(SELECT DISTINCT KettoNum FROM UMA_RACE)")) << "a master for every runner";
        EXPECT_EQ(count("UMA_RACE", "KettoNum NOT IN (SELECT KettoNum FROM UMA)"), 0);
        EXPECT_EQ(count("UMA_RACE", "KisyuCode NOT IN (SELECT KisyuCode FROM KISYU)"), 0);
        EXPECT_EQ(count("UMA_RACE", "ChokyosiCode NOT IN (SELECT ChokyosiCode FROM CHOKYO)"), 0);
        EXPECT_EQ(count("UMA_RACE", "BanusiCode NOT IN (SELECT BanusiCode FROM BANUSI)"), 0);
        EXPECT_EQ(count("UMA", "BreederCode NOT IN (SELECT BreederCode FROM SEISAN)"), 0);
        // The record of every course of the week.
        EXPECT_GT(count("RECORD"), 10);
        EXPECT_EQ(count("RACE r", "MonthDay >= '1219' AND NOT EXISTS (SELECT 1 FROM RECORD c WHERE c.JyoCD = r.JyoCD"
                                  " AND c.TrackCD = r.TrackCD AND c.Kyori = r.Kyori)"),
                  0);
        EXPECT_EQ(count("HARAI", "MonthDay = '1219'"), 24);
        EXPECT_EQ(count("ODDS_TANPUKUWAKU_HEAD"), 48) << "Saturday's odds and Sunday's of the evening before";
        EXPECT_EQ(count("ODDS_SANRENTAN_HEAD"), 48);
        EXPECT_EQ(count("TOKU_RACE"), 12) << "races 9 to 11 of both venues and days";
        EXPECT_EQ(count("TOKU_RACE", "Nkai = '000'"), 11) << "an edition for the graded race only";
        EXPECT_EQ(count("RACE", "Nkai = '   ' OR Nkai = ''"), 0) << "no blank editions";
        EXPECT_EQ(value("SELECT Nkai FROM RACE WHERE MonthDay = '1220' AND JyoCD = '06' AND RaceNum = '11'"), "012");
        // Every horse with its fourteen ancestors.
        for (int k = 1; k <= 14; ++k)
            EXPECT_EQ(count("UMA", QString("trim(Ketto3InfoBamei%1) = ''").arg(k)), 0) << "ancestor " << k;
        // The 25 weeks before, most at three venues: results of 1680 races in which most runners
        // of this week ran, with horses that rest this week.
        EXPECT_EQ(count("RACE", "MonthDay < '1219' AND DataKubun = '7'"), 1680);
        EXPECT_EQ(count("RACE", "MonthDay < '1219' AND Nkai <> '000'"),
                  count("RACE", "MonthDay < '1219' AND GradeCD IN ('A', 'B', 'C', 'F', 'G', 'H')"))
            << "editions for the graded races only, on the flat and over the jumps";
        const QString thisWeek = "(SELECT KettoNum FROM UMA_RACE WHERE MonthDay >= '1219')";
        const QString past = "(SELECT KettoNum FROM UMA_RACE WHERE MonthDay < '1219')";
        EXPECT_GT(count("UMA_RACE", "MonthDay = '1220' AND KettoNum IN " + past) * 2, count("UMA_RACE", "MonthDay = '1220'"))
            << "most runners have past runs";
        EXPECT_GT(count("UMA_RACE", "MonthDay < '1219' AND KettoNum NOT IN " + thisWeek), 1000);
        EXPECT_EQ(count("TOKU", "KettoNum IN " + thisWeek), 0) << "next week's registrants rest this week";
        EXPECT_EQ(count("TOKU t JOIN TOKU_RACE r ON r.Year = t.Year AND r.MonthDay = t.MonthDay AND r.JyoCD = t.JyoCD"
                        " AND r.RaceNum = t.RaceNum JOIN UMA u ON u.KettoNum = t.KettoNum",
                        "NOT (r.JyokenCD5 = '010' AND CAST(u.SogoChakukaisu1 AS INTEGER) = 2 OR r.JyokenCD5 = '016' AND"
                        " CAST(u.SogoChakukaisu1 AS INTEGER) = 3 OR r.JyokenCD5 = '999' AND"
                        " CAST(u.SogoChakukaisu1 AS INTEGER) >= 4)"),
                  0) << "registrants of the race's class";
        EXPECT_GT(count("TOKU"), 40);
        // Every finisher has its last three furlongs and, but on 新潟's straight course, its
        // position at the last corner.
        EXPECT_EQ(count("UMA_RACE u", "MonthDay < '1219' AND IJyoCD = '0' AND (Jyuni4c = '00' AND NOT EXISTS (SELECT 1"
                                      " FROM RACE r WHERE r.Year = u.Year AND r.MonthDay = u.MonthDay AND r.JyoCD ="
                                      " u.JyoCD AND r.RaceNum = u.RaceNum AND r.TrackCD = '10') OR"
                                      " trim(HaronTimeL3) = '')"),
                  0);
        EXPECT_EQ(count("TOKU", "KettoNum NOT IN (SELECT KettoNum FROM UMA)"), 0);
        // The fields after the pieces the older layout lacks are where they belong.
        const QString horse = value("SELECT KettoNum FROM UMA_RACE WHERE Umaban = '03' LIMIT 1");
        EXPECT_EQ(value("SELECT BreederName FROM UMA WHERE KettoNum = ?", {horse}),
                  value("SELECT BreederName FROM SEISAN WHERE BreederCode ="
                        " (SELECT BreederCode FROM UMA WHERE KettoNum = ?)", {horse}));
        EXPECT_EQ(value("SELECT Bamei FROM UMA WHERE KettoNum = ?", {horse}),
                  value("SELECT Bamei FROM UMA_RACE WHERE KettoNum = ?", {horse}));
        EXPECT_EQ(value("SELECT BanusiName FROM UMA WHERE KettoNum = ?", {horse}),
                  value("SELECT BanusiName FROM UMA_RACE WHERE KettoNum = ?", {horse}));
    }
}

// The first start's one update: the whole folder in one read, then the index. Saturday's
// cards are already replaced by its results when the index meets them; it is listed all
// the same, with its results. The weeks before (the past runs) name no day.
TEST_F(SampleWeek, OneUpdateOfTheWholeFolderListsBothDays)
{
    CodeConv.FileName(folder.path() + "/CodeTable.csv");
    folder.makeLinkDb();
    MsgBoxScript boxes;
    {
        frmDataImport update;
        update.today = [] { return QDate(); };  // as the first start: no Wednesday rule
        update.Form_Load();
        update.cmdRead_Click();
    }
    EXPECT_EQ(boxes.prompts(), QStringList{"データの更新を終了しました"});

    Connection cn;
    cn.Open(folder.dataPath("Link.mdb"));
    QStringList rows;
    for (Recordset rs(cn, "SELECT * FROM KAISAI ORDER BY MonthDay"); !rs.Eof(); rs.MoveNext())
        rows << QStringList{rs.Text("開催日"), rs.Text("DataKubun"), rs.Text("LinkDB"), rs.Text("場1"), rs.Text("場2"),
                            rs.Text("RaceNum1"), rs.Text("RaceNum2"), rs.Text("成績")}.join(' ');
    EXPECT_EQ(rows, QStringList({"2026/12/19(土) 2 Data.mdb 中山 阪神 11 11 済",
                                 "2026/12/20(日) 2 Data.mdb 中山 阪神 11 11 "}));
    EXPECT_EQ(count("RACE", "MonthDay = '1219' AND DataKubun = '7'"), 24);
    EXPECT_EQ(count("RACE", "MonthDay < '1219'"), 1680) << "the past runs are in the week's database";
    EXPECT_EQ(count("UMA_RACE", "DataKubun = '1'"), 0);
}

// The index rebuild of an update reads the week through the download's own connection:
// what it built is what a rebuild through fresh connections builds, and when the update
// ends no connection is left open and the week's file holds every row without a log.
TEST_F(SampleWeek, TheUpdatesIndexIsWhatAFreshRebuildMakes)
{
    CodeConv.FileName(folder.path() + "/CodeTable.csv");
    folder.makeLinkDb();
    MsgBoxScript boxes;
    {
        frmDataImport update;
        update.today = [] { return QDate(); };
        update.Form_Load();
        update.cmdRead_Click();
    }
    ASSERT_EQ(boxes.prompts(), QStringList{"データの更新を終了しました"});
    EXPECT_FALSE(DataCn.IsOpen());
    EXPECT_FALSE(LinkCn.IsOpen());
    EXPECT_FALSE(CnImport.IsOpen());
    EXPECT_FALSE(QFile::exists(dataDb + "-wal"));

    const auto index = [&] {
        Connection cn;
        cn.Open(folder.dataPath("Link.mdb"));
        QStringList rows;
        for (Recordset rs(cn, "SELECT * FROM KAISAI ORDER BY Year, MonthDay"); !rs.Eof(); rs.MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.FieldCount(); ++i)
                fields << (rs.IsNull(rs.FieldName(i)) ? "<NULL>" : rs.Text(i));
            rows << fields.join('|');
        }
        return rows;
    };
    const QStringList built = index();
    const int runners = count("UMA_RACE");
    ASSERT_EQ(built.size(), 2);
    ASSERT_TRUE(Link_Edit());
    EXPECT_EQ(index(), built);
    EXPECT_EQ(count("UMA_RACE"), runners);
}

// An update after the cards: the data of this week past the card stage (Saturday's
// results, payouts and odds), then the difference data of the horses that changed with
// them.
TEST_F(SampleWeek, AnUpdateAfterTheCardsTakesThePayoutsOddsAndTheDifferenceData)
{
    CodeConv.FileName(folder.path() + "/CodeTable.csv");
    folder.makeLinkDb();
    SaveSetting("JVData", "JVFromTime", "20261218160000");
    MsgBoxScript boxes;
    {
        frmDataImport update;
        update.today = [] { return QDate(2026, 12, 19); };
        update.Form_Load();
        update.cmdRead_Click();
    }
    EXPECT_EQ(boxes.prompts(), QStringList{"データの更新を終了しました"});
    EXPECT_EQ(count("HARAI", "MonthDay = '1219'"), 24);
    EXPECT_EQ(count("ODDS_TANPUKUWAKU_HEAD"), 48);
    EXPECT_EQ(count("ODDS_SANRENTAN_HEAD"), 48);
    EXPECT_GT(count("UMA"), 600);
    EXPECT_EQ(count("UMA", "MakeDate = '20261219'"), count("UMA")) << "the horse masters after Saturday's results";
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20261219170300");
}

// The horse-name origins of every horse of the week, set up from the sample.
TEST_F(SampleWeek, TheOriginsAreSetUpForEveryHorse)
{
    QDir().mkpath(folder.dataPath("origin"));
    MsgBoxScript boxes;
    JVHoyu_Get("4");
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith("セットアップを終了しました\r馬名の意味由来を ")) << qPrintable(boxes.prompts()[0]);
    Origin_Read("2021100010");
    EXPECT_EQ(OriginText, "雷＋雲（西）");
}

TEST_F(SampleWeek, TheRealTimeOddsAndPayoutsLandToo)
{
    DownSpec = "HARAI";
    DownKind = "RACE";
    const Served payouts = readInto(link.JVRealTimeOpen("0B12", "20261219"));
    EXPECT_EQ(payouts.notStored, 0);
    EXPECT_EQ(count("HARAI", "MonthDay = '1219'"), 24);
    EXPECT_EQ(count("RACE", "MonthDay = '1219' AND DataKubun = '7'"), 24);

    const QStringList keys = QDir(TestProgramFolder::builtProgramFolder() + "/sample/rt/0B30").entryList({"*.txt"});
    EXPECT_EQ(keys.size(), 48);
    for (const QString& file : keys) {
        const Served odds = readInto(link.JVRealTimeOpen("0B30", file.left(12)));
        EXPECT_EQ(odds.records, 6) << qPrintable(file);
        EXPECT_EQ(odds.notStored, 0) << qPrintable(file);
    }
    EXPECT_EQ(count("ODDS_SANRENTAN_HEAD"), 48);
    EXPECT_EQ(count("ODDS_TANPUKU", "Umaban = '01'"), 48);
}

// Each day brings the body weights of every race and, at each venue, the weather and
// going and a jockey change; on Saturday the last race at venue 06 starts later and a
// runner at the other venue is scratched; on Sunday
// a scratch at each venue, a turf race at the rain-soaked venue 06 switched to the dirt,
// and a scratch and a jockey change in the eighteen-runner graded handicap.
TEST_F(SampleWeek, TheDayOfChangesLandInTheirTables)
{
    DownKind = "RACE";
    struct Day { const char* day; int changes; };
    for (const Day d : {Day{"20261219", 6}, Day{"20261220", 9}}) {
        SCOPED_TRACE(d.day);
        const Served weights = readInto(link.JVRealTimeOpen("0B11", d.day));
        EXPECT_EQ(weights.records, 24);
        const Served changes = readInto(link.JVRealTimeOpen("0B14", d.day));
        EXPECT_EQ(changes.records, d.changes);
        EXPECT_EQ(changes.notStored + weights.notStored, 0);
    }
    EXPECT_EQ(count("BATAIJYU"), 48);
    EXPECT_EQ(value("SELECT Bataijyu1 || ZogenFugo1 || trim(ZogenSa1) FROM BATAIJYU WHERE MonthDay = '1219' AND"
                    " JyoCD = '06' AND RaceNum = '01'"),
              "530-6");
    EXPECT_EQ(count("TENKO_BABA"), 4);
    EXPECT_EQ(count("TORIKESI_JYOGAI", "MonthDay = '1220'"), 3);
    EXPECT_EQ(count("TORIKESI_JYOGAI"), 4);
    EXPECT_EQ(count("KISYU_CHANGE", "AtoKisyuCode = MaeKisyuCode"), 0);
    EXPECT_EQ(count("KISYU_CHANGE", "AtoFutan < MaeFutan AND AtoMinaraiCD <> '0'"), 1) << "an apprentice's allowance";
    EXPECT_EQ(count("KISYU_CHANGE"), 5);
    EXPECT_EQ(count("(SELECT DISTINCT RaceNum, Umaban FROM KISYU_CHANGE)"), 5) << "another race and runner each";
    EXPECT_EQ(count("COURSE_CHANGE", "MonthDay = '1220' AND JyoCD = '06' AND AtoKyori = MaeKyori AND AtoKyori IN ('1200',"
                                     " '1800', '2400', '2500')"),
              1) << "to the dirt at the same distance";
    EXPECT_EQ(count("COURSE_CHANGE"), 1);
    EXPECT_EQ(count("HASSOU_JIKOKU_CHANGE"), 1);
    EXPECT_EQ(value("SELECT AtoJi || AtoFun || '/' || MaeJi || MaeFun FROM HASSOU_JIKOKU_CHANGE"
                    " WHERE MonthDay = '1219' AND JyoCD = '06'"),
              "1620/1610");
}

TEST_F(SampleWeek, EveryOwnersSilksIsPaintedWithoutAnError)
{
    NewSpec = true;
    DownSpec = "RCVN";
    EXPECT_EQ(open("RCVN").notStored, 0);
    FKColor = standardPalette();
    CardBackColor = 0xFFFFFF;
    Connection cn;
    cn.Open(dataDb);
    Recordset rs(cn, "SELECT Fukusyoku FROM BANUSI ORDER BY BanusiCode");
    const int owners = rs.RecordCount();
    ASSERT_GT(owners, 300);
    // The owners' silks side by side, forty a row, for a look at the sample.
    PictureBox sheet(40 * 55, (owners + 39) / 40 * 51, 0xFFFFFF);
    MsgBoxScript boxes;
    for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i) {
        PictureBox one(53, 49, CardBackColor);
        FukuStr = rs.Text("Fukusyoku");
        FukuDisp2(one);
        sheet.PaintPicture(one.image(), i % 40 * 55, i / 40 * 51, 53, 49, 0, 0, 53, 49);
    }
    EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join('\n'));
    sheet.image().save("sample-silks.png");
}
