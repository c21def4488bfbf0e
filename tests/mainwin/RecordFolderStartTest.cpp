// The record folder and the from-times at start-up: each program folder reads its own, and a
// new week whose from-times cannot be reset is told.
#include "MainWindowFixture.h"

#include "access/Connections.h"
#include "access/NameLookups.h"
#include "access/SharedState.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/SingleInstance.h"
#include "recordfolder/RecordFolderDialog.h"
#include "recordfolder/RecordFolderLink.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "support/FreshHome.h"
#include "support/QStringPrint.h"
#include "support/RaceDayRecords.h"
#include "support/RecordBuilder.h"
#include "support/TableRows.h"
#include "support/UnwritableFile.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <optional>

namespace {

const QString kDone = "データの更新を終了しました";

// Two program folders of one user, under a home of the test's own: the first reads its
// sample and then a folder of the user's own; the second's first start reads its own
// sample, and each keeps its record folder and from-times.
TEST_F(MainWindowTest, EachProgramFolderReadsItsOwnRecordFolder)
{
    const FreshHome home;
    setSettingsFolder(home.path(".config"));
    folder.copyBuiltFolder("sample");
    QFile::remove(folder.dataPath("Data.mdb"));
    ASSERT_EQ(startAndClose({vbOK, vbNo}).value(0), kDone);
    const QString mine = folder.path() + "/mine";
    QDir().mkpath(mine);
    {
        RecordFolderLink link([&](const QString&) { return std::optional(mine); });
        MsgBoxScript boxes;
        ASSERT_EQ(link.JVSettingsDialog(), JVOk);
    }
    ASSERT_TRUE(saveFromTime("JVFromTime", "20261216120000"));   // the update of the user's folder

    {
        TestProgramFolder second;
        setSettingsFolder(home.path(".config"));
        second.copyBuiltFolder("sample");
        QFile::remove(second.dataPath("Data.mdb"));
        EXPECT_EQ(startAndClose({vbOK, vbNo}).value(0), kDone) << "its own sample";
        EXPECT_EQ(RecordFolder(), second.path() + "/sample");
        EXPECT_GT(fromTime("JVFromTime"), QString("20261216120000"));
        DB_Close();
        LinkDB_Close();
    }
    setProgramFolder(folder.path());
    EXPECT_EQ(RecordFolder(), mine);
    EXPECT_EQ(fromTime("JVFromTime"), "20261216120000");
}

// A record folder set in data/Settings.ini while the program was closed, holding a day of the
// sample's week: the start asks as JV-Link設定 asks. No keeps the sample and its week and
// reads nothing; Yes empties the week and the start reads the new folder alone, so that no race
// holds runners of two folders.
TEST_F(MainWindowTest, ARecordFolderSetWhileClosedIsAskedAtTheStart)
{
    const auto runnerMakeDates = [this] {
        Connection cn;
        cn.Open(folder.dataPath("Data.mdb"));
        QStringList dates;
        for (Recordset rs(cn, "SELECT DISTINCT MakeDate FROM UMA_RACE ORDER BY MakeDate"); !rs.Eof(); rs.MoveNext())
            dates << rs.Text("MakeDate");
        return dates;
    };
    folder.copyBuiltFolder("sample");
    QFile::remove(folder.dataPath("Data.mdb"));
    ASSERT_EQ(startAndClose({vbOK, vbNo}).value(0), kDone);
    const QStringList sampleDates = runnerMakeDates();
    ASSERT_FALSE(sampleDates.isEmpty());
    QString day;
    {
        Connection link;
        link.Open(folder.dataPath("Link.mdb"));
        Recordset newest(link, "SELECT max(Year || MonthDay) FROM KAISAI");
        day = newest.Text(0);
    }
    const QString mine = folder.path() + "/mine";
    QDir().mkpath(mine + "/RACE");
    writeBytes(mine + "/RACE/20000101000000.txt", raceDayRecords(day, "20000101", "01"));

    ASSERT_TRUE(setRecordFolder(mine));   // as the settings file edited by hand
    QStringList shown = startAndClose({vbNo});
    ASSERT_EQ(shown.size(), 1) << qPrintable(shown.join('|'));
    EXPECT_TRUE(shown[0].startsWith("設定ファイルのレコードフォルダが、\r次のフォルダに変わっています。\r" + mine))
        << qPrintable(shown[0]);
    EXPECT_EQ(RecordFolder(), folder.path() + "/sample");
    EXPECT_EQ(runnerMakeDates(), sampleDates);

    ASSERT_TRUE(setRecordFolder(mine));
    shown = startAndClose({vbYes, vbOK});
    EXPECT_EQ(shown.value(1), kDone);
    EXPECT_EQ(RecordFolder(), mine);
    EXPECT_EQ(runnerMakeDates(), QStringList{"20000101"}) << "the new folder's runners alone";
}

// A record folder with horse-name origins of its own set in data/Settings.ini while the week
// and the origins were read from another one: after Yes the start reads the new folder's origins
// with its week, as a data update would. A horse both folders hold shows the new folder's text,
// one only the old folder held shows none.
TEST_F(MainWindowTest, TheStartReadsTheOriginsOfAFolderSetWhileClosed)
{
    const auto origin = [](const QString& kettoNum, const QString& text) {
        RecordBuilder r(123);
        r.head("HY", "1", "20261201").set(12, 10, kettoNum).set(22, 36, "ウマ").set(58, 64, text);
        return r.bytes();
    };
    folder.makeDataDb();
    folder.makeLinkDb();
    ASSERT_TRUE(saveFromTime("JVFromTime", "20261219170200"));   // the week and the origins of the sample
    ASSERT_TRUE(saveFromTime("HYFromTime", "20261218160200"));
    const QByteArray name(36, ' ');
    for (const auto& [file, line] : {std::pair{"2021/HY20211.dat", "2021100001" + name + toCp932("見本")},
                                     std::pair{"2019/HY20195.dat", "2019100005" + name + toCp932("見本だけ")}})
        writeBytes(folder.dataPath(QString("origin/") + file), line + "\r\n");
    const QString mine = folder.path() + "/mine";
    writeBytes(mine + "/RACE/20261216120000.txt", raceDayRecords("20261220", "20261216"));
    writeBytes(mine + "/HOYU/20261201120000.txt", origin("2021100001", "わたしの"));

    ASSERT_TRUE(setRecordFolder(mine));   // as the settings file edited by hand
    MsgBoxScript boxes({vbYes, vbOK});
    start();
    ASSERT_EQ(boxes.prompts().size(), 2) << qPrintable(boxes.prompts().join('|'));
    EXPECT_EQ(boxes.prompts()[1], kDone);
    Origin_Read("2021100001");
    EXPECT_EQ(OriginText, "わたしの");
    Origin_Read("2019100005");
    EXPECT_EQ(OriginText, "") << "a horse only the old folder held";
    EXPECT_EQ(fromTime("HYFromTime"), "20261201120000");
}

// A new week (its database made from the template) whose settings file keeps an old
// from-time: the start names the file instead of leaving the week empty without a word.
TEST_F(MainWindowTest, ANewWeekWhoseFromTimeCannotBeResetIsTold)
{
    const QString file = folder.dataPath("Settings.ini");
    for (const UnwritableFile::Kind kind : {UnwritableFile::ReadOnly, UnwritableFile::OtherUsers}) {
        SCOPED_TRACE(UnwritableFile::name(kind));
        QFile::remove(folder.dataPath("Data.mdb"));
        ASSERT_TRUE(SaveSettings("File", {{"SaveKubun", "1"}, {"SaveDir", ""}}));
        ASSERT_TRUE(SaveSetting("JVData", "JVFromTime", "20261219170200"));
        const UnwritableFile locked(file, kind);
        if (!locked.holds())
            GTEST_SKIP() << "this process writes " << UnwritableFile::name(kind);
        MsgBoxScript boxes;
        start();
        EXPECT_EQ(boxes.prompts(),
                  QStringList{"設定を保存できません。データ更新の前に、このファイルに書き込めるようにして下さい。\r" + file});
        EXPECT_FALSE(KaisaiFound);
        main.reset();
        releaseInstanceLock();
    }
}

// A first start whose update is ended by the end of the program in its read of the origins,
// after the week stood: the next start reopens the newest day of that week.
TEST_F(MainWindowTest, AFirstStartEndedInTheOriginsReadReopensTheNewestDay)
{
    struct Killed {};
    // The record folder, with the program's end at the third read of the origins.
    class EndsInTheOrigins : public RecordFolderLink {
    public:
        int JVOpen(const QString& dataspec, const QString& fromtime, int option, int& readcount, int& downloadcount,
                   QString& lastfiletimestamp) override
        {
            origins_ = dataspec == "HOYU";
            return RecordFolderLink::JVOpen(dataspec, fromtime, option, readcount, downloadcount, lastfiletimestamp);
        }
        int JVRead(QByteArray& buff, int size, QString& fileName) override
        {
            if (origins_ && ++reads_ > 2)
                throw Killed{};
            return RecordFolderLink::JVRead(buff, size, fileName);
        }

    private:
        bool origins_ = false;
        int reads_ = 0;
    };
    folder.copyBuiltFolder("sample");
    QFile::remove(folder.dataPath("Data.mdb"));
    QDir().mkpath(folder.dataPath("origin"));
    const JVLinkMaker before = setJVLinkMaker([] { return std::make_unique<EndsInTheOrigins>(); });
    {
        MsgBoxScript boxes;
        main = std::make_unique<frmMain>();
        EXPECT_THROW(main->Form_Load(), Killed);
        main.reset();
        releaseInstanceLock();
    }
    setJVLinkMaker(before);
    ASSERT_NE(GetSetting("JVData", "JVFromTime", kNoFromTime), kNoFromTime) << "the week stood";

    MsgBoxScript boxes;
    start();
    EXPECT_TRUE(KaisaiFound);
    EXPECT_FALSE(GetSetting("File", "LastYMD").isEmpty());
}

} // namespace
