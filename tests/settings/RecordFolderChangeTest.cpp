// A change of the record folder in JV-Link設定: the new folder is read from its beginning by
// the next update, a week read from the old one is emptied first, and a settings file that
// cannot take the folder changes nothing.
#include "OptionFixture.h"

#include "access/CodeConv.h"
#include "access/Connections.h"
#include "access/SharedState.h"
#include "download/frmDataImport.h"
#include "import/DownloadState.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"
#include "recordfolder/RecordFolderDialog.h"
#include "support/QStringPrint.h"
#include "support/RaceDayRecords.h"
#include "support/TextLines.h"
#include "support/UnwritableFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <optional>

namespace {

const QString kDone = "データの更新を終了しました";

class RecordFolderChangeTest : public OptionTest {
protected:
    RecordFolderChangeTest()
    {
        folder.makeDataDb();
        folder.makeLinkDb();
        CodeConv.FileName(folder.path() + "/CodeTable.csv");
        setSleepHandler([](int) {});
        NewSpec = true;
        HoyuUpdate = "0";
        sample = folder.path() + "/sample";
        mine = folder.path() + "/mine";
        // The sample's week, and the user's records of the same days made earlier (the
        // sample's newer stamps would keep them out of the sample's rows).
        writeRecords(sample, "RACE/20261219170200.txt", raceDayRecords("20261220", "20261219"));
        writeRecords(mine, "RACE/20261216120000.txt", raceDayRecords("20261220", "20261216"));
    }
    ~RecordFolderChangeTest() override
    {
        setJVLinkMaker({});
        setSleepHandler({});
        DataCn.Close();
        LinkCn.Close();
        CnImport.Close();
    }

    static void writeRecords(const QString& records, const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(records + "/" + name).absolutePath());
        QFile f(records + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // One click of 更新開始 on a Tuesday: its closing message.
    QString update()
    {
        const qsizetype before = boxes.prompts().size();
        {
            frmDataImport window(std::make_unique<RecordFolderLink>());
            window.today = [] { return QDate(2026, 12, 22); };
            window.Form_Load();
            window.cmdRead_Click();
        }
        return boxes.prompts().mid(before).join(" | ");
    }

    // JV-Link設定 of the settings window, the folder `chosen` taken in its dialog; the
    // messages it showed.
    QStringList chooseInSettings(const QString& chosen)
    {
        setJVLinkMaker([chosen] {
            return std::make_unique<RecordFolderLink>([chosen](const QString&) { return std::optional(chosen); });
        });
        frmOption& w = open();
        const qsizetype before = boxes.prompts().size();
        w.cmdJVSetting->click();
        return boxes.prompts().mid(before);
    }

    // The MakeDate of the week's races, each once.
    QStringList raceMakeDates() const
    {
        Connection cn;
        cn.Open(folder.dataPath("Data.mdb"));
        QStringList dates;
        for (Recordset rs(cn, "SELECT DISTINCT MakeDate FROM RACE ORDER BY MakeDate"); !rs.Eof(); rs.MoveNext())
            dates << rs.Text("MakeDate");
        return dates;
    }

    static QString told(const QString& to)
    {
        return "レコードフォルダを次のフォルダに変更します。\r" + to + "\r\r次回のデータ更新では、\rこのフォルダを最初から読み込みます。";
    }
    static QString asked(const QString& to)
    {
        return told(to) + "\r今週のデータは前のフォルダのものなので、\rデータ復旧と同じようにクリアします。"
                          "\r\rクリアしてフォルダを変更しますか？";
    }

    QString sample, mine;
};

// The week read from the sample, then a folder of the user's own whose files are older than
// the sample's newest: Yes empties the week and the next update reads the new folder whole,
// as a new folder's first update would, with none of the sample's rows left; No keeps all.
TEST_F(RecordFolderChangeTest, TheNextUpdateReadsANewFolderFromItsBeginning)
{
    ASSERT_EQ(update(), kDone);
    ASSERT_EQ(raceMakeDates(), QStringList{"20261219"});
    ASSERT_EQ(GetSetting("JVData", "JVFromTime"), "20261219170200");
    SaveSettings("JVData", {{"TKFromTime", "20261214000000"}, {"HYFromTime", "20261218160200"}});

    boxes.answer(vbNo);
    EXPECT_EQ(chooseInSettings(mine), QStringList{asked(mine)});
    EXPECT_EQ(boxes.flags().back(), vbYesNo | vbExclamation | vbDefaultButton2);
    QStringList lines = shownLines(asked(mine));
    lines.removeAll(mine);
    EXPECT_TRUE(breaksAtPhrases(lines)) << qPrintable(lines.join('|'));
    EXPECT_EQ(RecordFolder(), sample) << "No keeps the folder";
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20261219170200");
    EXPECT_EQ(raceMakeDates(), QStringList{"20261219"});
    EXPECT_EQ(weeksReset, 0);

    boxes.answer(vbYes);
    EXPECT_EQ(chooseInSettings(mine), QStringList{asked(mine)});
    EXPECT_EQ(RecordFolder(), mine);
    EXPECT_EQ(weeksReset, 1);
    for (const char* key : kFromTimeKeys)
        EXPECT_EQ(GetSetting("JVData", key), kNoFromTime) << key;
    EXPECT_TRUE(raceMakeDates().isEmpty());

    EXPECT_EQ(update(), kDone);
    EXPECT_EQ(raceMakeDates(), QStringList{"20261216"}) << "the week of the new folder alone";
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20261216120000");

    // Back to the sample with the week read from the user's folder: asked again.
    boxes.answer(vbYes);
    EXPECT_EQ(chooseInSettings(sample), QStringList{asked(sample)});
    EXPECT_EQ(update(), kDone);
    EXPECT_EQ(raceMakeDates(), QStringList{"20261219"});
}

// A folder that has read no week yet is only told what follows: nothing to empty.
TEST_F(RecordFolderChangeTest, AFolderWithoutAWeekIsToldWhatFollows)
{
    SaveSetting("JVData", "HYFromTime", "20261218160200");
    EXPECT_EQ(chooseInSettings(mine), QStringList{told(mine)});
    EXPECT_EQ(RecordFolder(), mine);
    EXPECT_EQ(GetSetting("JVData", "HYFromTime"), kNoFromTime) << "the origins of the new folder are read from its beginning";
    EXPECT_EQ(weeksReset, 0);
    EXPECT_EQ(update(), kDone);
    EXPECT_EQ(raceMakeDates(), QStringList{"20261216"});
}

// The folder in force chosen again under another name (a link to it, "." parts) is the same
// folder: nothing is asked and the week and its from-time stay.
TEST_F(RecordFolderChangeTest, TheSameFolderUnderAnotherNameIsTheSameFolder)
{
    ASSERT_EQ(update(), kDone);
    const QString link = folder.path() + "/sample-link";
    ASSERT_TRUE(QFile::link(sample, link));
    for (const QString& spelling : {link, link + "/", sample + "/./"}) {
        SCOPED_TRACE(qPrintable(spelling));
        EXPECT_EQ(chooseInSettings(spelling), QStringList{});
        EXPECT_EQ(weeksReset, 0);
        EXPECT_EQ(fromTime("JVFromTime"), "20261219170200");
        EXPECT_EQ(raceMakeDates(), QStringList{"20261219"});
    }
}

// The settings file that JV-Link設定 found writable refuses the folder when it is written
// (another program's write, a full disk): told, and the folder stays.
TEST_F(RecordFolderChangeTest, AWriteThatFailsAfterTheCheckIsTold)
{
    const QString file = folder.dataPath("Settings.ini");
    std::optional<UnwritableFile> unwritable;
    boxes.onPrompt([&](const QString&) {
        if (!unwritable)
            unwritable.emplace(file, UnwritableFile::FolderInTheWay);
    });
    const QStringList shown = chooseInSettings(mine);
    ASSERT_TRUE(unwritable && unwritable->holds());
    unwritable.reset();
    EXPECT_EQ(shown, (QStringList{told(mine), "設定を保存できません。設定は変更しません。\r" + file}));
    EXPECT_EQ(RecordFolder(), sample);
}

// A record folder changed where the settings window did not see it (the settings file edited
// while the program was closed): the from-times count in the folder they were read from, so
// the next update reads the new one from its beginning and stores where its time counts.
TEST_F(RecordFolderChangeTest, AFolderChangedOutsideTheWindowIsReadFromItsBeginning)
{
    ASSERT_EQ(update(), kDone);
    SaveSetting("JVData", "TKFromTime", "20261214000000");
    ASSERT_TRUE(setRecordFolder(mine));
    EXPECT_EQ(fromTime("JVFromTime"), kNoFromTime);
    EXPECT_EQ(update(), kDone);
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20261216120000") << "the new folder's file was read";
    EXPECT_EQ(GetSetting("JVData", "TKFromTime"), kNoFromTime) << "it counted in the sample";
    EXPECT_EQ(fromTime("JVFromTime"), "20261216120000");
}

// A program folder moved whole reads on in its own sample where it stood: the sample it
// counts in moved with it.
TEST_F(RecordFolderChangeTest, AProgramFolderMovedWholeReadsOnWhereItStood)
{
    ASSERT_EQ(update(), kDone);
    QTemporaryDir moved;
    QDir().mkpath(moved.path() + "/data");
    ASSERT_TRUE(QFile::copy(folder.dataPath("Settings.ini"), moved.path() + "/data/Settings.ini"));
    setProgramFolder(moved.path());
    EXPECT_EQ(RecordFolder(), moved.path() + "/sample");
    EXPECT_EQ(fromTime("JVFromTime"), "20261219170200");
    setProgramFolder(folder.path());
}

// JV-Link設定 with a settings file that cannot be written: the file is named, and the folder,
// the from-times and the week stay as they were.
TEST_F(RecordFolderChangeTest, ASettingsFileThatCannotBeWrittenIsNamedAndNothingChanges)
{
    ASSERT_EQ(update(), kDone);
    const QString file = folder.dataPath("Settings.ini");
    for (UnwritableFile::Kind kind : {UnwritableFile::FolderInTheWay, UnwritableFile::ReadOnly, UnwritableFile::OtherUsers}) {
        SCOPED_TRACE(UnwritableFile::name(kind));
        UnwritableFile unwritable(file, kind);
        if (!unwritable.holds())
            GTEST_SKIP() << "this file can be written here";
        const QString before = GetSetting("JVData", "JVFromTime", "<none>");
        EXPECT_EQ(chooseInSettings(mine), QStringList{"設定を保存できません。設定は変更しません。\r" + file});
        EXPECT_EQ(boxes.flags().back(), vbExclamation);
        EXPECT_EQ(RecordFolder(), sample);
        EXPECT_EQ(GetSetting("JVData", "JVFromTime", "<none>"), before);
        EXPECT_EQ(weeksReset, 0);
        EXPECT_EQ(raceMakeDates(), QStringList{"20261219"});
    }
}

} // namespace
