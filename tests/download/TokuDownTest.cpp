// The special-registration download window: its weekday rules on a clock of the test's
// own, what it tells for each outcome, what it stores and how it hands back.
#include "access/SharedState.h"
#include "download/frmTokuDown.h"
#include "import/DownloadState.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"
#include "recordfolder/RecordFolderLink.h"
#include "support/FileSizeLimit.h"
#include "support/RecordBuilder.h"
#include "support/ScriptedJVLink.h"
#include "support/TestProgramFolder.h"
#include "support/UnwritableFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const QDate kSunday(2026, 12, 20);
const QString kZero = "00000000000000";
const QString kDone = "データの更新を終了しました。";
const QString kReminder = QString("月曜日提供の成績データの更新をされていない場合は、") + "\r\r"
                        + "「出馬表の選択・更新」画面から、データ更新をして下さい。";

QByteArray tk(const QString& raceNum)
{
    RecordBuilder r(21657);
    r.head("TK", "1", "20261220").raceKey(12, "20261227050601" + raceNum);
    r.set(653, 3, "001").set(656, 3, "001").set(726, 3, "001");
    return r.bytes();
}

} // namespace

class TokuDown : public ::testing::Test {
protected:
    void SetUp() override
    {
        DBFileName = "Data.mdb";
        KaisaiDataKubun.clear();
        folder.makeDataDb();
        setSleepHandler([this](int ms) { slept += ms; });
        NewSpec = true;
    }
    void TearDown() override
    {
        setSleepHandler({});
        CnImport.Close();
    }
    // A window loaded on `day`.
    std::unique_ptr<frmTokuDown> window(QDate day)
    {
        auto w = std::make_unique<frmTokuDown>();
        w->today = [day] { return day; };
        w->Form_Load();
        w->show();
        return w;
    }
    int tokuRows()
    {
        Connection cn;
        cn.Open(folder.dataPath("Data.mdb"));
        Recordset rs(cn, "SELECT count(*) AS n FROM TOKU_RACE");
        return rs.Value("n").toInt();
    }

    TestProgramFolder folder;
    ScriptedJVLink link;
    ScriptedJVLinkInPlace inPlace{link};
    int slept = 0;
};

// With no from-time yet, Sunday and Monday start it at that weekend's Sunday and store it
// at once; the other days leave it; a stored one is never touched.
TEST_F(TokuDown, TheFromTimeOfTheWeekdays)
{
    struct Case {
        const char* name;
        QString stored;
        QDate day;
        QString shown;
        bool savedAtLoad;
    };
    const Case cases[] = {
        {"Sunday", kZero, kSunday, "20261220000000", true},
        {"Monday", kZero, kSunday.addDays(1), "20261220000000", true},
        {"Tuesday", kZero, kSunday.addDays(2), kZero, false},
        {"Saturday", kZero, kSunday.addDays(6), kZero, false},
        {"stored", "20261213180000", kSunday, "20261213180000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveSetting("JVData", "TKFromTime", c.stored);
        if (c.stored == kZero)
            DeleteSetting("JVData", "TKFromTime");
        auto w = window(c.day);
        EXPECT_EQ(w->txtFromTime->text(), c.shown);
        EXPECT_EQ(GetSetting("JVData", "TKFromTime", "unset"), c.savedAtLoad ? c.shown : c.stored == kZero ? "unset" : c.stored);
    }
}

// Thursday to Saturday with no from-time the user is asked first; No closes the window
// back to the main window and nothing is downloaded.
TEST_F(TokuDown, TheQuestionOfTheLateWeekdays)
{
    for (int d = 1; d <= 7; ++d) {
        const QDate day = kSunday.addDays(d);
        SCOPED_TRACE(day.toString().toStdString());
        DeleteSetting("JVData", "TKFromTime");
        link = ScriptedJVLink();
        MsgBoxScript boxes({vbNo});
        auto w = window(day);
        w->cmdRead->click();
        const bool asked = day.dayOfWeek() >= 4 && day.dayOfWeek() <= 6;
        if (asked) {
            EXPECT_EQ(boxes.prompts().front(),
                      QString("今週の特別登録データの可能性があります。") + "\r" + "データ更新を行いますか？");
            EXPECT_EQ(boxes.flags().front(), vbYesNo | vbQuestion | vbDefaultButton2);
            EXPECT_EQ(w->result(), QDialog::Rejected);
            EXPECT_EQ(link.count(JVInitId), 0);
        } else {
            EXPECT_EQ(link.count(JVInitId), 1);
            EXPECT_EQ(w->result(), QDialog::Accepted);
        }
    }
}

// What the user is told by the number of files read, and the hand-back to the special
// races window. A file end raises the counter; the last file's stamp is kept.
TEST_F(TokuDown, WhatEachReadCountTells)
{
    struct Case {
        int open;
        int readCount;
        QStringList told;
    };
    const Case cases[] = {
        {JVNoData, 0, {"新しいデータはありません"}},
        {JVSourceEmpty, 0, {"レコードフォルダに特別登録のデータ（TOKU）がありません。\r" + QDir::toNativeSeparators(RecordFolder())
                                + "\r\rレコードフォルダは「ｵﾌﾟｼｮﾝ」→「設定」→「JVLink設定」で選べます。"}},
        {0, 0, {"新しいデータはありません"}},
        {0, 1, {kDone}},
        {0, 2, {kDone}},
        {0, 3, {kDone, kReminder}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readCount);
        SaveSetting("JVData", "TKFromTime", "20261213180000");
        link = ScriptedJVLink();
        link.open(c.open, c.readCount, c.readCount, "20261220180000");
        for (int f = 0; f < c.readCount; ++f)
            link.record(tk(QString::number(f + 1).rightJustified(2, '0'))).read(JVEndOfFile);
        MsgBoxScript boxes;
        auto w = window(kSunday.addDays(2));
        w->cmdRead->click();
        EXPECT_EQ(boxes.prompts(), c.told);
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_EQ(w->lblReadCount->text(), QString("(%1/%1)").arg(c.readCount));
        EXPECT_EQ(link.calls()[1].args, (QStringList{"TOKUTCVN", "20261213180000", "2"}));
        EXPECT_EQ(GetSetting("JVData", "TKFromTime"), "20261220180000");
        EXPECT_FALSE(TokuMode);
        EXPECT_EQ(DownKind, "TOKU");
        EXPECT_TRUE(w->cmdRead->isEnabled() && w->cmdEnd->isEnabled());
    }
    EXPECT_EQ(tokuRows(), 3);
}

TEST_F(TokuDown, OpenErrorsHandBackAndAFailingInitKeepsTheWindow)
{
    link.open(JVAuthError);
    MsgBoxScript boxes;
    auto w = window(kSunday.addDays(2));
    w->cmdRead->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"JVLink - サービスキーの認証エラーです。サービスキーを確認して下さい"});
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(link.ids().back(), JVCloseId);

    link = ScriptedJVLink();
    link.open(-421);
    MsgBoxScript other;
    auto w2 = window(kSunday.addDays(2));
    w2->cmdRead->click();
    EXPECT_EQ(other.prompts(), QStringList{"JVLink - サーバーに接続できません （エラー-421）"});

    link = ScriptedJVLink();
    link.init(-101);
    MsgBoxScript init;
    auto w3 = window(kSunday.addDays(2));
    w3->cmdRead->click();
    EXPECT_EQ(init.prompts(), QStringList{"JVLink - JVInitエラー"});
    EXPECT_TRUE(w3->isVisible());
    EXPECT_TRUE(w3->cmdRead->isEnabled());
    EXPECT_FALSE(w3->cmdEnd->isEnabled());
}

// A read that ends on an error keeps the old from-time and says the update is incomplete;
// the registrations read before it stay.
TEST_F(TokuDown, AReadErrorKeepsTheFromTime)
{
    SaveSetting("JVData", "TKFromTime", "20261213180000");
    link.open(0, 2, 2, "20261220180000").record(tk("01")).read(JVNotOpened).record(tk("02"));
    MsgBoxScript boxes;
    auto w = window(kSunday.addDays(2));
    w->cmdRead->click();
    EXPECT_EQ(boxes.prompts(), (QStringList{"JVOpenが行われていません。",
                                            "データの更新は途中で終わりました。次のデータ更新で同じデータから取り込み直します。"}));
    EXPECT_EQ(GetSetting("JVData", "TKFromTime"), "20261213180000");
    EXPECT_EQ(tokuRows(), 1);
}

// A refused registration is counted by its record type and the download goes on: the
// from-time moves and the user hears how many were not stored. After a storage failure
// the from-time stays for the next download.
TEST_F(TokuDown, OnlyAStorageFailureKeepsTheFromTime)
{
    SaveSetting("JVData", "TKFromTime", "20261213180000");
    QByteArray refused = tk("02");
    refused.replace(652, 3, "ABC");  // a count that is no number
    link.open(0, 1, 1, "20261220180000").record(tk("01")).record(refused).record(tk("03"));
    MsgBoxScript boxes;
    auto w = window(kSunday.addDays(2));
    w->cmdRead->click();
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(boxes.prompts()[0], kDone + "\r" + "保存できなかったレコードがあります。\r" + "保存できなかったレコード：1件（TK 1件）");
    EXPECT_EQ(GetSetting("JVData", "TKFromTime"), "20261220180000");
    EXPECT_EQ(tokuRows(), 2);

    link = ScriptedJVLink();
    link.open(0, 1, 1, "20261221170000");
    for (int race = 1; race <= 99; ++race)   // more than those few pages hold
        link.record(tk(QString::number(race).rightJustified(2, '0')));
    MsgBoxScript full;
    {
        FileSizeLimit limit(36 * 1024);  // the shared memory file and a few pages of the log
        window(kSunday.addDays(2))->cmdRead->click();
    }
    ASSERT_EQ(full.prompts().size(), 1);
    EXPECT_TRUE(full.prompts()[0].startsWith("データベースに書き込めなくなりました")) << qPrintable(full.prompts()[0]);
    EXPECT_EQ(full.flags()[0], vbCritical);
    EXPECT_EQ(GetSetting("JVData", "TKFromTime"), "20261220180000");
}

// A settings file that does not take the from-time: the registrations are stored, and the
// closing message says that the next download reads them again.
TEST_F(TokuDown, AFromTimeThatIsNotStoredIsTold)
{
    SaveSetting("JVData", "TKFromTime", "20261213180000");
    link.open(0, 1, 1, "20261220180000").record(tk("01"));
    const QString file = folder.dataPath("Settings.ini");
    MsgBoxScript boxes;
    {
        const UnwritableFile locked(file, UnwritableFile::ReadOnly);
        if (!locked.holds())
            GTEST_SKIP() << "this process writes " << UnwritableFile::name(UnwritableFile::ReadOnly);
        window(kSunday.addDays(2))->cmdRead->click();
    }
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(boxes.prompts()[0],
              kDone + "\r" + "データの取得時刻を保存できません。次回のデータ更新は同じデータから取り込み直します。\r" + file);
    EXPECT_EQ(boxes.flags()[0], vbExclamation);
    EXPECT_EQ(GetSetting("JVData", "TKFromTime"), "20261213180000");
    EXPECT_EQ(tokuRows(), 1);
}

// A week's database locked by another program stops the download at the first registration
// that meets the lock, after one wait, with the storage message: the from-time stays.
TEST_F(TokuDown, ALockedDatabaseStopsTheDownload)
{
    SaveSetting("JVData", "TKFromTime", "20261213180000");
    Connection other;
    other.Open(folder.dataPath("Data.mdb"));
    link.open(0, 1, 1, "20261220180000").act([&] {
        CnImport.ExecuteScript("PRAGMA busy_timeout = 50;");   // not the program's long wait
        other.BeginTrans();
    });
    for (int race = 1; race <= 5; ++race)
        link.record(tk(QString::number(race).rightJustified(2, '0')));
    MsgBoxScript boxes;
    window(kSunday.addDays(2))->cmdRead->click();
    other.RollbackTrans();
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith("データベースに書き込めなくなりました")) << qPrintable(boxes.prompts()[0]);
    EXPECT_TRUE(boxes.prompts()[0].contains("database is locked")) << qPrintable(boxes.prompts()[0]);
    EXPECT_TRUE(boxes.prompts()[0].contains("保存できなかったレコード：1件（TK 1件）")) << qPrintable(boxes.prompts()[0]);
    EXPECT_EQ(boxes.flags()[0], vbCritical);
    EXPECT_EQ(GetSetting("JVData", "TKFromTime"), "20261213180000");
    EXPECT_EQ(tokuRows(), 0);
}

// The registrations belong to the current week: with a saved week shown they still go into
// data/Data.mdb, and the saved week is left as it was.
TEST_F(TokuDown, TheRegistrationsGoIntoTheCurrentWeekWhateverDayIsShown)
{
    const QString saved = folder.dataPath("Data20261213.mdb");
    QFile::copy(folder.dataPath("Data.mdb"), saved);
    DBFileName = "Data20261213.mdb";
    DataCn.Open(saved);
    link.open(0, 1, 1, "20261220180000").record(tk("01"));
    MsgBoxScript boxes;
    window(kSunday.addDays(2))->cmdRead->click();
    DataCn.Close();
    EXPECT_EQ(tokuRows(), 1);
    Connection cn;
    cn.Open(saved);
    EXPECT_EQ(Recordset(cn, "SELECT count(*) AS n FROM TOKU_RACE").Value("n").toInt(), 0);
}

TEST_F(TokuDown, Screenshot)
{
    auto w = window(kSunday);
    w->lblReadCount->setText("(3/12)");
    w->lblSyori->setText("更新中　特別登録馬");
    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(w->grab().save(dir + "/frmTokuDown.png"));
}

// A record folder set in the settings file while the week was read from another one: the
// window neither begins its from-time (a Sunday) nor reads its registrations into the week's
// day; it says so, and the data update asks which folder to use.
TEST_F(TokuDown, NoRegistrationsAreReadFromAnotherFolderThanTheWeeks)
{
    ASSERT_TRUE(saveFromTime("JVFromTime", "20261219170200"));
    const QString other = folder.path() + "/mine";
    QDir().mkpath(other);
    ASSERT_TRUE(setRecordFolder(other));
    link.open(0, 1, 1, "20261220180100").record(tk("09"));
    auto w = window(kSunday);
    EXPECT_EQ(GetSetting("JVData", "TKFromTime", "unset"), "unset");
    MsgBoxScript boxes;
    w->cmdRead_Click();
    EXPECT_EQ(boxes.prompts(), QStringList{"レコードフォルダが、今週のデータを読み込んだフォルダと違います。\r" + other
                                           + "\r\r「データ更新」で、どちらのフォルダを使うかを選んで下さい。"});
    EXPECT_TRUE(link.calls().empty());
    EXPECT_EQ(tokuRows(), 0);
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20261219170200") << "the week stays the old folder's";
    EXPECT_TRUE(readElsewhere(other));
}
