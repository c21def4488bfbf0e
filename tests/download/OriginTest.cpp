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
#include "support/RecordBuilder.h"
#include "support/ScriptedJVLink.h"
#include "support/TableRows.h"
#include "support/TestProgramFolder.h"
#include "support/UnwritableFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString kCut = QString("「馬名の意味由来」データは削除されています。") + "\r" + "使用する場合はセットアップを行って下さい。";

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
// answering the reader; the next from-time is kept.
TEST_F(Origin, SetupWritesEachHorseIntoItsYearFile)
{
    const QString name = QString::fromUtf8("サクラノミチ").leftJustified(18, QChar(0x3000));
    link.open(0, 1, 1, "20261218120000")
        .record(origin("2003104567", name, "  桜の道  "))
        .read(JVEndOfFile)
        .record(origin("2003104567", name, "二度目"))
        .record(origin("2015100001", "ホシ", "星"));
    MsgBoxScript boxes;
    JVHoyu_Get("4");
    EXPECT_EQ(boxes.prompts(), QStringList{"セットアップを終了しました"});
    EXPECT_EQ(link.calls()[1].args, (QStringList{"HOYU", "00000000000000", "4"}));
    EXPECT_EQ(GetSetting("JVData", "HYFromTime"), "20261218120000");
    EXPECT_TRUE(OriginReady);

    const QByteArray key = "2003104567";
    const QByteArray nameBytes = toCp932(name);
    EXPECT_EQ(file("2003/HY20037.dat"),
              key + nameBytes + toCp932("桜の道") + "\r\n" + key + nameBytes + toCp932("二度目") + "\r\n");
    EXPECT_TRUE(QFile::exists(folder.dataPath("origin/2015/HY20151.dat")));
    Origin_Read("2003104567");
    EXPECT_EQ(OriginText, QString::fromUtf8("桜の道"));
}

// A settings file that does not take the from-time: the setup writes the texts and says
// that the next update reads them again.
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
              QStringList{"セットアップを終了しました\r"
                          "データの取得時刻を保存できません。次回のデータ更新は同じデータから取り込み直します。\r"
                          + settings});
    ASSERT_EQ(boxes.flags().size(), 1u);
    EXPECT_EQ(boxes.flags()[0], vbExclamation);
    EXPECT_EQ(GetSetting("JVData", "HYFromTime", "none"), "none");
    EXPECT_TRUE(QFile::exists(folder.dataPath("origin/2015/HY20151.dat")));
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

TEST_F(Origin, OpenResultsAndWhatTheyTell)
{
    struct Case {
        const char* name;
        int open;
        QStringList told;
        bool readyAfter;
    };
    const Case cases[] = {
        {"no data", JVNoData, {}, false},
        {"setup cancelled", JVSetupCancelled, {"セットアップをキャンセルします。", kCut}, true},
        {"maintenance", JVMaintenance, {"JVLink - サーバーメンテナンス中です。ホームページで確認して下さい", kCut}, true},
        {"other", -421, {"JVLink - サーバーに接続できません （エラー-421）", kCut}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link = ScriptedJVLink();
        link.open(c.open, 0, 0, "20261218120000");
        OriginReady = true;
        MsgBoxScript boxes;
        JVHoyu_Get("4");
        EXPECT_EQ(boxes.prompts(), c.told);
        EXPECT_EQ(OriginReady, c.readyAfter);
        EXPECT_EQ(link.ids().back(), JVCloseId);
        EXPECT_EQ(link.count(JVReadId), 0);
    }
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

// A read that ends on an error or a file that cannot be written keeps the from-time, so
// the next update fetches the same texts again; the lines already written stay.
TEST_F(Origin, AnIncompleteDownloadKeepsTheFromTime)
{
    link.open(0, 1, 1, "20261218120000").record(origin("2010100003", "E", "e")).read(JVFileBroken);
    MsgBoxScript boxes;
    JVHoyu_Get("1");
    EXPECT_EQ(boxes.prompts(),
              QStringList{"馬名の意味由来の更新は途中で終わりました。次の更新で同じデータから取り込み直します。"});
    EXPECT_EQ(GetSetting("JVData", "HYFromTime", "none"), "none");
    EXPECT_TRUE(QFile::exists(folder.dataPath("origin/2010/HY20103.dat")));

    QDir(folder.dataPath("origin")).removeRecursively();
    link = ScriptedJVLink();
    link.open(0, 1, 1, "20261218120000").record(origin("2010100003", "E", "e"));
    MsgBoxScript again;
    JVHoyu_Get("1");
    ASSERT_EQ(again.prompts().size(), 1);
    EXPECT_TRUE(again.prompts()[0].startsWith("馬名の意味由来のファイルに書き込めないため、更新を中止しました。"));
    EXPECT_EQ(GetSetting("JVData", "HYFromTime", "none"), "none");
}
