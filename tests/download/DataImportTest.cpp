// The data-update window: a race-week download from a record folder into a fresh program
// folder, what it stores and tells, and a download that runs out of room.
#include "access/SharedState.h"
#include "download/frmDataImport.h"
#include "import/DownloadState.h"
#include "platform/db/Recordset.h"
#include "platform/jvlink/RecordFolderLink.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"
#include "support/FileSizeLimit.h"
#include "support/RecordBuilder.h"
#include "support/TestProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <csignal>

#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

// One day of one venue: 12 races of 10 runners, at the card stage.
QByteArray week()
{
    QByteArray bytes;
    for (int race = 1; race <= 12; ++race) {
        const QString num = QString::number(race).rightJustified(2, '0');
        const QString key = "202406020503" "08" + num;
        RecordBuilder ra(1272);
        ra.head("RA", "2", "20240601").raceKey(12, key);
        bytes += ra.bytes();
        for (int h = 1; h <= 10; ++h) {
            const QString umaban = QString::number(h).rightJustified(2, '0');
            RecordBuilder se(555);
            se.head("SE", "2", "20240601").raceKey(12, key).set(29, 2, umaban).set(31, 10, "20211000" + umaban);
            bytes += se.bytes();
        }
    }
    return bytes;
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
        f.write(week());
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
    QStringList update(int& result)
    {
        MsgBoxScript boxes;
        frmDataImport window(std::make_unique<RecordFolderLink>());
        window.today = [] { return QDate(2024, 6, 4); };  // a Tuesday
        window.Form_Load();
        window.show();
        window.cmdRead->click();
        result = window.result();
        return boxes.prompts();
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
}

TEST_F(DataImport, NothingToUpdateFromTheStart)
{
    QFile::remove(records + "/RACE/20240601120000.txt");
    int result = 0;
    EXPECT_EQ(update(result), QStringList{"更新対象データはありません"});
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(GetSetting("JVData", "JVFromTime", "00000000000000"), "00000000000000");
}

// A full disk stops the download at the first failure with the old from-time kept; once
// there is room the same update completes the week.
TEST_F(DataImport, ADownloadThatRunsOutOfRoomStopsAndIsServedAgain)
{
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
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20240601120000");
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
