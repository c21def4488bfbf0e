// The horse-name-origin download: the files and lines it writes, its two modes, what it
// tells and the from-time it keeps.
#include "access/NameLookups.h"
#include "access/SharedState.h"
#include "download/basDudirIZ.h"
#include "import/DownloadState.h"
#include "platform/text/Text.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"
#include "recordfolder/RecordFolderLink.h"
#include "support/QStringPrint.h"
#include "support/RecordBuilder.h"
#include "support/ScriptedJVLink.h"
#include "support/TableRows.h"
#include "support/TestProgramFolder.h"
#include "support/UnwritableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString kUnchanged = "「馬名の意味由来」データは変わっていません。";

QByteArray origin(const QString& kettoNum, const QString& name, const QString& text)
{
    RecordBuilder r(123);
    r.head("HY", "1", "20261218").set(12, 10, kettoNum).set(22, 36, name).set(58, 64, text);
    return r.bytes();
}

} // namespace

class Origin : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(folder.dataPath("origin"));
        setSleepHandler([](int) {});
        OriginReady = false;
    }
    void TearDown() override { setSleepHandler({}); }
    QByteArray file(const QString& name) { return readBytes(folder.dataPath("origin/" + name)); }

    TestProgramFolder folder;
    ScriptedJVLink link;
    ScriptedJVLinkInPlace inPlace{link};
};

// Setup: every text from the start, one line a record in its year's file, the oldest line
// answering the reader, in place of the texts there were; the next from-time is kept.
TEST_F(Origin, SetupWritesEachHorseIntoItsYearFile)
{
    QDir().mkpath(folder.dataPath("origin/2019"));
    QFile(folder.dataPath("origin/2019/HY20191.dat")).open(QIODevice::WriteOnly);
    const QString name = QString::fromUtf8("サクラノミチ").leftJustified(18, QChar(0x3000));
    link.open(0, 1, 1, "20261218120000")
        .record(origin("2003104567", name, "  桜の道  "))
        .read(JVEndOfFile)
        .record(origin("2003104567", name, "二度目"))
        .record(origin("2015100001", "ホシ", "星"));
    MsgBoxScript boxes;
    JVHoyu_Get("4");
    EXPECT_EQ(boxes.prompts(), QStringList{"セットアップを終了しました\r馬名の意味由来を 3 件読み込みました。"});
    EXPECT_EQ(QDir(folder.dataPath("origin")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"2003", "2015"}));
    EXPECT_EQ(link.calls()[1].args, (QStringList{"HOYU", "00000000000000", "4"}));
    EXPECT_EQ(GetSetting("JVData", "HYFromTime"), "20261218120000");
    EXPECT_TRUE(OriginReady);
    EXPECT_EQ(QDir(folder.dataPath("")).entryList({"origin*"}, QDir::AllEntries), QStringList{"origin"});

    const QByteArray key = "2003104567";
    const QByteArray nameBytes = toCp932(name);
    EXPECT_EQ(file("2003/HY20037.dat"),
              key + nameBytes + toCp932("桜の道") + "\r\n" + key + nameBytes + toCp932("二度目") + "\r\n");
    EXPECT_TRUE(QFile::exists(folder.dataPath("origin/2015/HY20151.dat")));
    Origin_Read("2003104567");
    EXPECT_EQ(OriginText, QString::fromUtf8("桜の道"));
}

// A setup cut short after its first record leaves the texts there were and the from-time:
// the next update goes on from where the texts are.
TEST_F(Origin, ASetupCutShortLeavesTheTextsAsTheyWere)
{
    QDir().mkpath(folder.dataPath("origin/2019"));
    const QByteArray old = "2019100001" + QByteArray(36, ' ') + "old\r\n";
    writeBytes(folder.dataPath("origin/2019/HY20191.dat"), old);
    SaveSetting("JVData", "HYFromTime", "20261211000000");
    link.open(0, 2, 2, "20261218120000").record(origin("2010100003", "E", "e")).read(JVFileBroken);
    MsgBoxScript boxes;
    JVHoyu_Get("4");
    EXPECT_EQ(boxes.prompts(), QStringList{"馬名の意味由来のセットアップは途中で終わりました。\r" + kUnchanged});
    EXPECT_EQ(QDir(folder.dataPath("origin")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"2019"});
    EXPECT_EQ(file("2019/HY20191.dat"), old);
    EXPECT_EQ(GetSetting("JVData", "HYFromTime"), "20261211000000");
    EXPECT_EQ(QDir(folder.dataPath("")).entryList({"origin*"}, QDir::AllEntries), QStringList{"origin"});
}

// What a setup stopped by the end of the program leaves beside the texts is cleared, and
// texts moved aside and not yet replaced come back.
TEST_F(Origin, TheLeftoversOfASetupStoppedByTheEndOfTheProgramAreCleared)
{
    const QByteArray old = "2019100001" + QByteArray(36, ' ') + "old\r\n";
    const QByteArray fresh = "2010100003" + QByteArray(36, ' ') + "new\r\n";
    struct Case {
        const char* name;
        const char* oldAt;    // where the texts there were lie
        const char* newAt;    // where the setup's texts lie; nullptr: nowhere
        QByteArray want;      // of the reader's year file after the clearing
        const char* wantFile;
    };
    const Case cases[] = {
        {"texts written aside", "origin", "origin.new", old, "origin/2019/HY20191.dat"},
        {"between the two renames", "origin.old", "origin.new", old, "origin/2019/HY20191.dat"},
        {"after the two renames", "origin.old", "origin", fresh, "origin/2010/HY20103.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"origin", "origin.new", "origin.old"})
            QDir(folder.dataPath(name)).removeRecursively();
        QDir().mkpath(folder.dataPath(QString(c.oldAt) + "/2019"));
        writeBytes(folder.dataPath(QString(c.oldAt) + "/2019/HY20191.dat"), old);
        QDir().mkpath(folder.dataPath(QString(c.newAt) + "/2010"));
        writeBytes(folder.dataPath(QString(c.newAt) + "/2010/HY20103.dat"), fresh);
        tidyOriginFolders();
        EXPECT_EQ(QDir(folder.dataPath("")).entryList({"origin*"}, QDir::AllEntries), QStringList{"origin"});
        EXPECT_EQ(readBytes(folder.dataPath(c.wantFile)), c.want);
        EXPECT_EQ(QDir(folder.dataPath("origin")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    }
}

// A settings file that does not take the from-time: the setup writes the texts and says
// that their from-time is stored once the file takes it.
TEST_F(Origin, ASetupWhoseFromTimeIsNotStoredSaysSo)
{
    link.open(0, 1, 1, "20261218120000").record(origin("2015100001", "ホシ", "星"));
    const QString settings = folder.dataPath("Settings.ini");
    MsgBoxScript boxes;
    {
        const UnwritableFile locked(settings, UnwritableFile::FolderInTheWay);
        JVHoyu_Get("4");
    }
    EXPECT_EQ(boxes.prompts(),
              QStringList{"セットアップを終了しました\r馬名の意味由来を 1 件読み込みました。\r"
                          "データの取得時刻を保存できません。書き込めるようになれば、次の起動か更新のときに保存します。\r"
                          + settings});
    ASSERT_EQ(boxes.flags().size(), 1u);
    EXPECT_EQ(boxes.flags()[0], vbExclamation);
    EXPECT_EQ(GetSetting("JVData", "HYFromTime", "none"), "none");
    EXPECT_TRUE(QFile::exists(folder.dataPath("origin/2015/HY20151.dat")));
}

// A setup whose texts took their place but whose from-time was not stored (the program ended
// between the two, or the settings file refused it) gives the texts their from-time at the
// next run: the update after it reads on from there and appends none of them a second time.
TEST_F(Origin, TextsInPlaceKeepTheirFromTime)
{
    SaveSetting("JVData", "HYFromTime", "20261211000000");
    link.open(0, 1, 1, "20261218120000").record(origin("2015100001", "ホシ", "星"));
    MsgBoxScript boxes;
    {
        const UnwritableFile locked(folder.dataPath("Settings.ini"), UnwritableFile::FolderInTheWay);
        JVHoyu_Get("4");
    }
    ASSERT_EQ(GetSetting("JVData", "HYFromTime"), "20261211000000");

    link.open(JVNoData);
    JVHoyu_Get("1");
    std::vector<QStringList> opens;
    for (const auto& call : link.calls())
        if (call.id == JVOpenId)
            opens.push_back(call.args);
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[1], (QStringList{"HOYU", "20261218120000", "1"}));
    EXPECT_EQ(GetSetting("JVData", "HYFromTime"), "20261218120000");
    EXPECT_EQ(QDir(folder.dataPath("origin")).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

// Only a ten-digit KettoNum names a file: a key with blanks, letters or a path in it is
// passed over and the records after it still arrive.
TEST_F(Origin, OnlyTenDigitKeysNameAFile)
{
    link.open(0, 1, 1, "20261218120000")
        .record(origin("2003 04567", "A", "a"))
        .record(origin("../../../x", "B", "b"))
        .record(origin("20031O4567", "C", "c"))
        .record(origin("2004100002", "D", "d"));
    MsgBoxScript boxes;
    JVHoyu_Get("1");
    QStringList written;
    for (const QString& entry : QDir(folder.dataPath("origin")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        written << entry;
    EXPECT_EQ(written, QStringList{"2004"});
    EXPECT_TRUE(QFile::exists(folder.dataPath("origin/2004/HY20042.dat")));
    EXPECT_FALSE(QFile::exists(folder.path() + "/x"));
}

// The update reads from the stored from-time with the normal option and says nothing of
// its own; an empty stamp leaves the from-time.
TEST_F(Origin, UpdateStartsFromTheStoredTime)
{
    SaveSetting("JVData", "HYFromTime", "20261211000000");
    link.open(0, 1, 1, "").record(origin("2010100003", "E", "e"));
    MsgBoxScript boxes;
    JVHoyu_Get("1");
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(link.calls()[1].args, (QStringList{"HOYU", "20261211000000", "1"}));
    EXPECT_EQ(GetSetting("JVData", "HYFromTime"), "20261211000000");
    EXPECT_TRUE(OriginReady);
}

// A setup that reads nothing says why and leaves the texts there were, and the from-time,
// as they were.
TEST_F(Origin, ASetupThatReadsNothingKeepsTheTexts)
{
    const QString where = "\r\r" + kUnchanged + "\rレコードフォルダは「ｵﾌﾟｼｮﾝ」→「設定」→「JVLink設定」で選べます。";
    const QString records = QDir::toNativeSeparators(RecordFolder());
    struct Case {
        const char* name;
        int open;
        int readCount;
        QStringList told;
        bool readyAfter;
    };
    const Case cases[] = {
        {"no data", JVNoData, 0, {"セットアップする馬名の意味由来のデータはありませんでした。\r" + kUnchanged}, false},
        {"records without a pedigree number", 0, 1,
         {"セットアップする馬名の意味由来のデータはありませんでした。\r" + kUnchanged}, true},
        {"a record folder without origins", JVSourceEmpty, 0,
         {"レコードフォルダに馬名の意味由来のデータ（HOYU）がありません。\r" + records + where}, false},
        {"no record folder", JVSourceMissing, 0, {"レコードフォルダがありません。\r" + records + where}, true},
        {"a record folder not to be read", JVSourceUnreadable, 0,
         {"レコードフォルダを読み込めません\r（フォルダでないか、読み込みが許されていません）。\r" + records + where}, true},
        {"setup cancelled", JVSetupCancelled, 0, {"セットアップをキャンセルします。", kUnchanged}, true},
        {"maintenance", JVMaintenance, 0, {"JVLink - サーバーメンテナンス中です。ホームページで確認して下さい", kUnchanged}, true},
        {"other", -421, 0, {"JVLink - サーバーに接続できません （エラー-421）", kUnchanged}, true},
    };
    QDir().mkpath(folder.dataPath("origin/2019"));
    const QByteArray old = "2019100001" + QByteArray(36, ' ') + "old\r\n";
    writeBytes(folder.dataPath("origin/2019/HY20191.dat"), old);
    SaveSetting("JVData", "HYFromTime", "20261211000000");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link = ScriptedJVLink();
        link.open(c.open, c.readCount, c.readCount, "20261218120000");
        if (c.readCount > 0)
            link.record(origin("2003 04567", "A", "a"));
        OriginReady = true;
        MsgBoxScript boxes;
        JVHoyu_Get("4");
        EXPECT_EQ(boxes.prompts(), c.told);
        EXPECT_EQ(OriginReady, c.readyAfter);
        EXPECT_EQ(link.ids().back(), JVCloseId);
        EXPECT_EQ(file("2019/HY20191.dat"), old);
        EXPECT_EQ(GetSetting("JVData", "HYFromTime"), "20261211000000");
    }
}

// The update's open errors say that the texts stay as they were; a record folder without
// origins has nothing new for it, as no data; before a setup it reads nothing.
TEST_F(Origin, TheUpdatesOpenResults)
{
    const struct {
        int open;
        QStringList told;
    } cases[] = {
        {JVNoData, {}},
        {JVSourceEmpty, {}},
        {JVMaintenance, {"JVLink - サーバーメンテナンス中です。ホームページで確認して下さい", kUnchanged}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        link = ScriptedJVLink();
        link.open(c.open);
        MsgBoxScript boxes;
        JVHoyu_Get("1");
        EXPECT_EQ(boxes.prompts(), c.told);
    }

    QDir(folder.dataPath("origin")).removeRecursively();
    link = ScriptedJVLink();
    link.open(0, 1, 1, "20261218120000").record(origin("2010100003", "E", "e"));
    MsgBoxScript boxes;
    JVHoyu_Get("1");
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_TRUE(link.calls().empty());
    EXPECT_FALSE(QFileInfo::exists(folder.dataPath("origin")));
}

TEST_F(Origin, AFailingInitTouchesNothing)
{
    link.init(-101);
    OriginReady = true;
    MsgBoxScript boxes;
    JVHoyu_Get("4");
    EXPECT_EQ(boxes.prompts(), QStringList{"JVLink - JVInitエラー"});
    EXPECT_EQ(link.ids(), std::vector<int>{JVInitId});
    EXPECT_TRUE(OriginReady);
}

// The service's faults follow the origin download's message, also when it is complete.
TEST_F(Origin, TheServicesFaultsAreTold)
{
    link.open(0, 1, 1, "20261218120000").record(origin("2010100003", "E", "e")).fault("HOYU/x.txt: ファイル名が14桁の時刻で始まらないため、読み込みません");
    MsgBoxScript boxes;
    JVHoyu_Get("1");
    EXPECT_EQ(boxes.prompts(), QStringList{"馬名の意味由来を更新しました。\r\r読み込まなかったデータがあります：\r"
                                           "HOYU/x.txt: ファイル名が14桁の時刻で始まらないため、読み込みません"});
    EXPECT_EQ(GetSetting("JVData", "HYFromTime", "none"), "20261218120000");
}

// A read that ends on an error or texts that cannot take their place keep the from-time
// and the texts there were, so the next update fetches the same texts again, each once.
TEST_F(Origin, AnIncompleteDownloadKeepsTheFromTime)
{
    link.open(0, 1, 1, "20261218120000").record(origin("2010100003", "E", "e")).read(JVFileBroken);
    MsgBoxScript boxes;
    JVHoyu_Get("1");
    EXPECT_EQ(boxes.prompts(),
              QStringList{"馬名の意味由来の更新は途中で終わりました。次の更新で同じデータから取り込み直します。"});
    EXPECT_EQ(GetSetting("JVData", "HYFromTime", "none"), "none");
    EXPECT_FALSE(QFile::exists(folder.dataPath("origin/2010/HY20103.dat")));

    writeBytes(folder.dataPath("origin/2010"), "no folder");   // where the year's folder should be
    link = ScriptedJVLink();
    link.open(0, 1, 1, "20261218120000").record(origin("2010100003", "E", "e"));
    MsgBoxScript again;
    JVHoyu_Get("1");
    ASSERT_EQ(again.prompts().size(), 1);
    EXPECT_TRUE(again.prompts()[0].startsWith("読み込んだ馬名の意味由来を入れ替えられないため、更新を中止しました。"))
        << qPrintable(again.prompts()[0]);
    EXPECT_EQ(GetSetting("JVData", "HYFromTime", "none"), "none");
    EXPECT_EQ(readBytes(folder.dataPath("origin/2010")), "no folder");
    EXPECT_EQ(QDir(folder.dataPath("")).entryList({"origin*"}, QDir::AllEntries), QStringList{"origin"});
}

// An update cut short by the end of the program part-way through its read: the texts there
// were and the from-time stay as they were, and the next update adds each text once, beside
// the texts it does not touch.
TEST_F(Origin, AnUpdateCutShortByTheEndOfTheProgramReadsEachTextOnce)
{
    struct Killed {};
    QDir().mkpath(folder.dataPath("origin/2019"));
    const QByteArray old = "2019100001" + QByteArray(36, ' ') + "old\r\n";
    writeBytes(folder.dataPath("origin/2019/HY20191.dat"), old);
    writeBytes(folder.dataPath("origin/2010/HY20104.dat"), "2010100004" + QByteArray(36, ' ') + "untouched\r\n");
    SaveSetting("JVData", "HYFromTime", "20261211000000");
    const QByteArray records[] = {origin("2019100011", "A", "a"), origin("2010100003", "B", "b"),
                                  origin("2003104567", "C", "c")};
    link.open(0, 1, 1, "20261218120000").record(records[0]).record(records[1]).act([] { throw Killed{}; });
    EXPECT_THROW(JVHoyu_Get("1"), Killed);
    EXPECT_EQ(file("2019/HY20191.dat"), old);
    EXPECT_FALSE(QFile::exists(folder.dataPath("origin/2010/HY20103.dat")));
    EXPECT_EQ(GetSetting("JVData", "HYFromTime"), "20261211000000");

    // The next start and update.
    tidyOriginFolders();
    link = ScriptedJVLink();
    link.open(0, 1, 1, "20261218120000").record(records[0]).record(records[1]).record(records[2]);
    MsgBoxScript boxes;
    JVHoyu_Get("1");
    EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join('|'));
    EXPECT_EQ(link.calls()[1].args, (QStringList{"HOYU", "20261211000000", "1"}));
    const auto line = [](const QByteArray& record, const char* text) { return record.mid(11, 46) + text + "\r\n"; };
    EXPECT_EQ(file("2019/HY20191.dat"), old + line(records[0], "a"));
    EXPECT_EQ(file("2010/HY20103.dat"), line(records[1], "b"));
    EXPECT_EQ(file("2003/HY20037.dat").count("\r\n"), 1);
    EXPECT_EQ(file("2010/HY20104.dat"), "2010100004" + QByteArray(36, ' ') + "untouched\r\n");
    EXPECT_EQ(GetSetting("JVData", "HYFromTime"), "20261218120000");
    EXPECT_EQ(QDir(folder.dataPath("")).entryList({"origin*"}, QDir::AllEntries), QStringList{"origin"});
    EXPECT_EQ(QDir(folder.dataPath("origin")).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

// A record folder set in the settings file while the week and the origins were read from
// another one: neither the setup nor the update reads its origins (they would stand beside the
// old folder's, or begin the new folder under a week of the old one); each says so, and the
// data update asks which folder to use.
TEST_F(Origin, NoOriginsAreReadFromAnotherFolderThanTheWeeks)
{
    ASSERT_TRUE(saveFromTime("JVFromTime", "20261219170200"));
    ASSERT_TRUE(saveFromTime("HYFromTime", "20261218160200"));
    const QString other = folder.path() + "/mine";
    QDir().mkpath(other);
    ASSERT_TRUE(setRecordFolder(other));
    for (const char* mode : {"4", "1"}) {
        SCOPED_TRACE(mode);
        link = ScriptedJVLink();
        link.open(0, 1, 1, "20261201120000").record(origin("2021100001", "ウマ", "わたしの"));
        MsgBoxScript boxes;
        JVHoyu_Get(mode);
        EXPECT_EQ(boxes.prompts(), QStringList{"レコードフォルダが、今週のデータを読み込んだフォルダと違います。\r" + other
                                               + "\r\r「データ更新」で、どちらのフォルダを使うかを選んで下さい。"});
        EXPECT_TRUE(link.calls().empty());
        EXPECT_FALSE(QFileInfo::exists(folder.dataPath("origin/2021")));
        EXPECT_EQ(GetSetting("JVData", "HYFromTime"), "20261218160200");
        EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20261219170200") << "the week stays the old folder's";
        EXPECT_TRUE(readElsewhere(other));
    }
}
