// A change of the record folder in JV-Link設定: the new folder is read from its beginning by
// the next update, a week read from the old one is emptied first, and a settings file that
// cannot take the folder changes nothing.
#include "OptionFixture.h"

#include "access/CodeConv.h"
#include "access/Connections.h"
#include "access/SharedState.h"
#include "download/basDudirIZ.h"
#include "download/frmDataImport.h"
#include "import/DownloadState.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"
#include "recordfolder/RecordFolderDialog.h"
#include "settings/RecordFolderQuestion.h"
#include "access/NameLookups.h"
#include "support/QStringPrint.h"
#include "support/RecordBuilder.h"
#include "support/RaceDayRecords.h"
#include "support/TextLines.h"
#include "support/TableRows.h"
#include "support/DatabaseHolder.h"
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
    // What goes with the old folder, in the question.
    static QString emptied()
    {
        return "\r\r今週のデータは前のフォルダのものなので、\rデータ復旧と同じようにクリアします。"
               "\r今週入力した騎手・服色の一時変更と、\r出走取消などの変更もクリアします。"
               "\r馬名の意味由来も前のフォルダのものは削除し、\rこのフォルダから読み込み直します。";
    }
    // What stays of the old folder's saved weeks.
    static QString savedWeeksStay()
    {
        return "\r\r前のフォルダから保存した週は残り、\r開催日の選択で開けます。"
               "\rこのフォルダに同じ開催日のデータがあれば、\rその日はこのフォルダのデータを開き、"
               "\rその週を保存するときは前の週と置き換えます。";
    }
    static QString asked(const QString& to, const QString& savedWeeks = {})
    {
        return told(to) + emptied() + savedWeeks + "\r\rクリアしてフォルダを変更しますか？";
    }
    // The question of a folder found set in the settings file, the folder read from being `from`.
    static QString found(const QString& to, const QString& from)
    {
        return "設定ファイルのレコードフォルダが、\r次のフォルダに変わっています。\r" + to
             + "\r\r次回のデータ更新では、\rこのフォルダを最初から読み込みます。" + emptied()
             + "\r\rクリアしてこのフォルダを使いますか？\r「いいえ」のときは、前のフォルダを使います。\r" + from;
    }

    // The days of the meeting index with the database each opens from.
    QStringList dayDatabases() const
    {
        Connection cn;
        cn.Open(folder.dataPath("Link.mdb"));
        QStringList days;
        for (Recordset rs(cn, "SELECT Year, MonthDay, LinkDB FROM KAISAI ORDER BY Year, MonthDay"); !rs.Eof(); rs.MoveNext())
            days << rs.Text("Year") + rs.Text("MonthDay") + " " + rs.Text("LinkDB");
        return days;
    }

    // The MakeDate of the races and runners of a day (yyyymmdd), read from the database
    // that the meeting index names for it, as the day list opens it; each once.
    QStringList dayMakeDates(const QString& day) const
    {
        QString linkDB;
        for (const QString& row : dayDatabases())
            if (row.startsWith(day + " "))
                linkDB = row.mid(9);
        if (linkDB.isEmpty())
            return {"<not listed>"};
        Connection cn;
        cn.Open(linkDB == "Data.mdb" ? folder.dataPath(linkDB) : SaveDir + "/" + linkDB);
        QStringList dates;
        for (const char* table : {"RACE", "UMA_RACE"})
            for (Recordset rs(cn, QString("SELECT DISTINCT MakeDate FROM %1 WHERE Year || MonthDay = ?").arg(table), {day});
                 !rs.Eof(); rs.MoveNext())
                if (!dates.contains(rs.Text("MakeDate")))
                    dates << rs.Text("MakeDate");
        return dates;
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

// A folder that has read no week and no origins yet is only told what follows: nothing to empty.
TEST_F(RecordFolderChangeTest, AFolderWithoutAWeekIsToldWhatFollows)
{
    EXPECT_EQ(chooseInSettings(mine), QStringList{told(mine)});
    EXPECT_EQ(RecordFolder(), mine);
    EXPECT_EQ(weeksReset, 0);
    EXPECT_EQ(update(), kDone);
    EXPECT_EQ(raceMakeDates(), QStringList{"20261216"});
}

// The sample's weeks before the current one are saved; a folder of the user's own holds a day
// of one of them and the days of the current week. After Yes and the update the user's rows
// are stored, and the day list opens each of their days from the weeks read from the new
// folder; the sample's other saved week still opens with the sample's rows.
TEST_F(RecordFolderChangeTest, TheOldFoldersSavedWeeksHideNoDayOfTheNewOne)
{
    writeRecords(sample, "RACE/20261205170200.txt", raceDayRecords("20261206", "20261205"));
    writeRecords(sample, "RACE/20261212170200.txt", raceDayRecords("20261213", "20261212"));
    ASSERT_EQ(update(), kDone);
    const QStringList days{"20261206 Data20261206.mdb", "20261213 Data20261213.mdb", "20261220 Data.mdb"};
    ASSERT_EQ(dayDatabases(), days);
    ASSERT_EQ(dayMakeDates("20261213"), QStringList{"20261212"});

    writeRecords(mine, "RACE/20261210120000.txt", raceDayRecords("20261213", "20261210"));
    boxes.answer(vbYes);
    ASSERT_EQ(chooseInSettings(mine), QStringList{asked(mine, savedWeeksStay())});
    QStringList lines = shownLines(asked(mine, savedWeeksStay()));
    lines.removeAll(mine);
    EXPECT_TRUE(breaksAtPhrases(lines)) << qPrintable(lines.join('|'));
    EXPECT_EQ(dayDatabases(), (QStringList{"20261206 Data20261206.mdb", "20261213 Data20261213.mdb"}))
        << "the saved weeks stay";
    EXPECT_EQ(update(), kDone);
    EXPECT_EQ(dayDatabases(), days);
    EXPECT_EQ(dayMakeDates("20261213"), QStringList{"20261210"}) << "the user's day, saved as its week changed";
    EXPECT_EQ(dayMakeDates("20261220"), QStringList{"20261216"});
    EXPECT_EQ(dayMakeDates("20261206"), QStringList{"20261205"}) << "the sample's saved week still opens";

    // The week saved from the user's folder is its own: read again, its days are known.
    EXPECT_EQ(GetSetting("JVData", "OtherFolderWeeks"), "Data20261206.mdb");
}

// The origins read from the sample go with its week: after Yes the next update reads the new
// folder's from its beginning. A horse both folders hold shows the new folder's text, one only
// the sample held shows none.
TEST_F(RecordFolderChangeTest, TheOldFoldersOriginsGoWithTheWeek)
{
    const auto origin = [](const QString& kettoNum, const QString& text) {
        RecordBuilder r(123);
        r.head("HY", "1", "20261218").set(12, 10, kettoNum).set(22, 36, "ウマ").set(58, 64, text);
        return r.bytes();
    };
    writeRecords(sample, "HOYU/20261218160200.txt", origin("2021100001", "見本") + origin("2019100005", "見本だけ"));
    writeRecords(mine, "HOYU/20261201120000.txt", origin("2021100001", "わたしの"));
    QDir().mkpath(folder.dataPath("origin"));
    HoyuUpdate = "1";
    ASSERT_EQ(update(), kDone);
    Origin_Read("2021100001");
    ASSERT_EQ(OriginText, "見本");

    boxes.answer(vbYes);
    ASSERT_EQ(chooseInSettings(mine), QStringList{asked(mine)});
    EXPECT_EQ(update(), kDone);
    Origin_Read("2021100001");
    EXPECT_EQ(OriginText, "わたしの");
    Origin_Read("2019100005");
    EXPECT_EQ(OriginText, "") << "a horse only the sample held";
    EXPECT_EQ(readBytes(folder.dataPath("origin/2021/HY20211.dat")).count("\r\n"), 1);
}

// Origins read from the old folder without a week are asked for as a week is.
TEST_F(RecordFolderChangeTest, OriginsReadFromTheOldFolderAreAskedFor)
{
    SaveSetting("JVData", "HYFromTime", "20261218160200");
    QDir().mkpath(folder.dataPath("origin/2019"));
    writeBytes(folder.dataPath("origin/2019/HY20195.dat"), "2019100005");
    boxes.answer(vbNo);
    EXPECT_EQ(chooseInSettings(mine), QStringList{asked(mine)});
    EXPECT_EQ(RecordFolder(), sample);
    EXPECT_TRUE(QFile::exists(folder.dataPath("origin/2019/HY20195.dat"))) << "No keeps them";
    boxes.answer(vbYes);
    EXPECT_EQ(chooseInSettings(mine), QStringList{asked(mine)});
    EXPECT_EQ(RecordFolder(), mine);
    EXPECT_EQ(GetSetting("JVData", "HYFromTime"), kNoFromTime);
    EXPECT_EQ(QDir(folder.dataPath("origin")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{});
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

// A record folder set in the settings file while the program was closed, missing at first and
// there later: nothing is asked while it is missing; once it is there the update is preceded
// by the question of JV-Link設定. No gives the sample back; Yes empties the week, and the
// update reads the new folder alone.
TEST_F(RecordFolderChangeTest, AFolderSetWhileClosedIsAskedForOnceItIsThere)
{
    ASSERT_EQ(update(), kDone);
    const QString later = folder.path() + "/later";
    ASSERT_TRUE(setRecordFolder(later));
    const auto settle = [this] {
        const qsizetype before = boxes.prompts().size();
        EXPECT_TRUE(settleRecordFolder([this](bool) { ++weeksReset; }));
        return boxes.prompts().mid(before);
    };
    EXPECT_EQ(settle(), QStringList{});
    EXPECT_EQ(RecordFolder(), later);

    ASSERT_TRUE(QDir().rename(mine, later));
    boxes.answer(vbNo);
    EXPECT_EQ(settle(), QStringList{found(later, sample)});
    EXPECT_EQ(boxes.flags().back(), vbYesNo | vbExclamation | vbDefaultButton2);
    EXPECT_EQ(RecordFolder(), sample) << "No: the folder the week was read from";
    EXPECT_EQ(raceMakeDates(), QStringList{"20261219"});

    ASSERT_TRUE(setRecordFolder(later));
    boxes.answer(vbYes);
    EXPECT_EQ(settle(), QStringList{found(later, sample)});
    EXPECT_EQ(weeksReset, 1);
    EXPECT_EQ(RecordFolder(), later);
    EXPECT_TRUE(raceMakeDates().isEmpty());
    EXPECT_EQ(update(), kDone);
    EXPECT_EQ(raceMakeDates(), QStringList{"20261216"});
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

// A change of folder that stops after Yes, once the week is emptied and before the new folder
// is written (here a settings file that takes no more writes from then on): the old folder
// stays, its origins gone with their from-time back at the beginning, so the next start and
// update read them again, each once.
TEST_F(RecordFolderChangeTest, AChangeStoppedAfterYesLosesNoOriginAndReadsNoneTwice)
{
    const auto origin = [](const QString& kettoNum, const QString& text) {
        RecordBuilder r(123);
        r.head("HY", "1", "20261218").set(12, 10, kettoNum).set(22, 36, "ウマ").set(58, 64, text);
        return r.bytes();
    };
    writeRecords(sample, "HOYU/20261218160200.txt", origin("2021100001", "見本") + origin("2019100005", "見本だけ"));
    QDir().mkpath(folder.dataPath("origin"));
    HoyuUpdate = "1";
    ASSERT_EQ(update(), kDone);
    ASSERT_EQ(GetSetting("JVData", "HYFromTime"), "20261218160200");

    const QString file = folder.dataPath("Settings.ini");
    std::optional<UnwritableFile> unwritable;
    atWeekReset = [&] { unwritable.emplace(file, UnwritableFile::FolderInTheWay); };
    boxes.answer(vbYes);
    const QStringList shown = chooseInSettings(mine);
    ASSERT_TRUE(unwritable && unwritable->holds());
    unwritable.reset();
    EXPECT_EQ(shown, (QStringList{asked(mine), "設定を保存できません。設定は変更しません。\r" + file}));
    EXPECT_EQ(RecordFolder(), sample);

    // The next start, then an update of the old folder.
    tidyOriginFolders();
    EXPECT_EQ(fromTime("HYFromTime"), kNoFromTime);
    EXPECT_EQ(update(), kDone);
    Origin_Read("2021100001");
    EXPECT_EQ(OriginText, "見本");
    Origin_Read("2019100005");
    EXPECT_EQ(OriginText, "見本だけ");
    EXPECT_EQ(readBytes(folder.dataPath("origin/2021/HY20211.dat")).count("\r\n"), 1);
    EXPECT_EQ(readBytes(folder.dataPath("origin/2019/HY20195.dat")).count("\r\n"), 1);
}

// Another program holds the week's database when JV-Link設定 is to empty it: the user is told
// that the record folder stays as it was, why, and to choose it again once that program has
// closed; nothing is emptied. Chosen again then, the folder changes.
TEST_F(RecordFolderChangeTest, AChangeBesideAHeldWeekKeepsTheFolderAndSaysWhenToChooseIt)
{
    ASSERT_EQ(update(), kDone);
    QDir().mkpath(folder.dataPath("origin/2019"));
    writeBytes(folder.dataPath("origin/2019/HY20195.dat"), "2019100005\r\n");
    ASSERT_TRUE(saveFromTime("HYFromTime", "20261218160200"));
    const QString week = folder.dataPath("Data.mdb");
    {
        DatabaseHolder holder(week, DatabaseHolder::Hold::Open);
        ASSERT_TRUE(holder.holding());
        boxes.answer(vbYes);
        const QString held = "別のプログラムが次のファイルを開いているため、\r今週のデータをクリアできません。\r" + week
                           + "\r\rレコードフォルダは変わっていません。\rそのプログラムを終了してから、"
                             "\rもう一度「JVLink設定」でフォルダを選んで下さい。";
        EXPECT_EQ(chooseInSettings(mine), (QStringList{asked(mine), held}));
        QStringList lines = shownLines(held);
        lines.removeAll(week);
        EXPECT_TRUE(breaksAtPhrases(lines)) << qPrintable(lines.join('|'));
    }
    EXPECT_EQ(RecordFolder(), sample);
    EXPECT_EQ(raceMakeDates(), QStringList{"20261219"});
    EXPECT_EQ(fromTime("JVFromTime"), "20261219170200");
    EXPECT_EQ(fromTime("HYFromTime"), "20261218160200");
    EXPECT_TRUE(QFile::exists(folder.dataPath("origin/2019/HY20195.dat")));

    boxes.answer(vbYes);
    EXPECT_EQ(chooseInSettings(mine), QStringList{asked(mine)});
    EXPECT_EQ(RecordFolder(), mine);
    EXPECT_TRUE(raceMakeDates().isEmpty());
}

// A folder set in the settings file while the program was closed, answered Yes while another
// program holds the week's database: the week stays and so does the folder set; the user is
// told that it is asked for again, and it is, at the next start or update.
TEST_F(RecordFolderChangeTest, AFolderFoundBesideAHeldWeekIsAskedForAgain)
{
    ASSERT_EQ(update(), kDone);
    ASSERT_TRUE(setRecordFolder(mine));
    const QString week = folder.dataPath("Data.mdb");
    {
        DatabaseHolder holder(week, DatabaseHolder::Hold::Open);
        ASSERT_TRUE(holder.holding());
        boxes.answer(vbYes);
        const qsizetype before = boxes.prompts().size();
        EXPECT_FALSE(settleRecordFolder([this](bool) { ++weeksReset; }));
        const QString held = "別のプログラムが次のファイルを開いているため、\r今週のデータをクリアできません。\r" + week
                           + "\r\rレコードフォルダはまだ変えていません。\rそのプログラムを終了すれば、"
                             "\r次の起動か「データ更新」のときに、\rもう一度お聞きします。";
        EXPECT_EQ(boxes.prompts().mid(before), (QStringList{found(mine, sample), held}));
        QStringList lines = shownLines(held);
        lines.removeAll(week);
        EXPECT_TRUE(breaksAtPhrases(lines)) << qPrintable(lines.join('|'));
    }
    EXPECT_EQ(RecordFolder(), mine) << "the folder set stays";
    EXPECT_EQ(weeksReset, 0);
    EXPECT_EQ(raceMakeDates(), QStringList{"20261219"});
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20261219170200");

    boxes.answer(vbYes);
    const qsizetype before = boxes.prompts().size();
    EXPECT_TRUE(settleRecordFolder([this](bool) { ++weeksReset; }));
    EXPECT_EQ(boxes.prompts().mid(before), QStringList{found(mine, sample)});
    EXPECT_TRUE(raceMakeDates().isEmpty());
    EXPECT_EQ(update(), kDone);
    EXPECT_EQ(raceMakeDates(), QStringList{"20261216"});
}

// The program's own sample, given back by No at the start's question or chosen again, is
// stored relative to the program folder and follows it when it is moved; a folder outside it
// is stored as chosen.
TEST_F(RecordFolderChangeTest, TheProgramsOwnSampleFollowsTheProgramFolder)
{
    ASSERT_EQ(update(), kDone);
    ASSERT_TRUE(setRecordFolder(mine));
    boxes.answer(vbNo);
    ASSERT_TRUE(settleRecordFolder([](bool) {}));
    EXPECT_EQ(stored("JVData", "RecordFolder"), "sample");

    QTemporaryDir outside;
    boxes.answer(vbYes);
    EXPECT_EQ(chooseInSettings(outside.path()), QStringList{asked(outside.path())});
    EXPECT_EQ(stored("JVData", "RecordFolder"), outside.path());
    EXPECT_EQ(chooseInSettings(sample), QStringList{told(sample)});
    EXPECT_EQ(stored("JVData", "RecordFolder"), "sample");

    QTemporaryDir moved;
    QDir().mkpath(moved.path() + "/data");
    ASSERT_TRUE(QFile::copy(folder.dataPath("Settings.ini"), moved.path() + "/data/Settings.ini"));
    setProgramFolder(moved.path());
    EXPECT_EQ(RecordFolder(), moved.path() + "/sample");
    EXPECT_EQ(fromTimeFolder(), moved.path() + "/sample");
    setProgramFolder(folder.path());
}

// A record folder is not begun while the meeting index cannot be read: the weeks saved so far
// would lose their mark of the old folder. The index is named, and nothing changes.
TEST_F(RecordFolderChangeTest, NoFolderIsBegunWhileTheMeetingIndexCannotBeRead)
{
    ASSERT_EQ(update(), kDone);
    DataCn.Close();
    LinkCn.Close();
    const QString link = folder.dataPath("Link.mdb");
    writeBytes(link, "not a database");
    const QString told = "開催日の一覧を読み込めません。\r" + link + "\rレコードフォルダは変わっていません。";
    EXPECT_EQ(chooseInSettings(mine), QStringList{told});
    EXPECT_EQ(RecordFolder(), sample);
    EXPECT_EQ(stored("JVData", "OtherFolderWeeks"), "<none>");

    // Begun as a start begins a folder found set in the settings file while nothing was read:
    // likewise.
    ASSERT_TRUE(SaveSettings("JVData", {{"JVFromTime", kNoFromTime}}));
    ASSERT_TRUE(setRecordFolder(mine));
    MsgBoxScript quiet;
    EXPECT_FALSE(beginRecordFolder(mine));
    EXPECT_EQ(quiet.prompts(), QStringList{told});
    EXPECT_EQ(stored("JVData", "OtherFolderWeeks"), "<none>");
    EXPECT_EQ(stored("JVData", "FromTimeFolder"), "sample");
}

} // namespace
