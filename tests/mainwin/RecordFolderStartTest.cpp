// The record folder and the from-times at start-up: each program folder reads its own, and a
// new week whose from-times cannot be reset is told.
#include "MainWindowFixture.h"

#include "access/Connections.h"
#include "access/SharedState.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/SingleInstance.h"
#include "recordfolder/RecordFolderLink.h"
#include "support/FreshHome.h"
#include "support/QStringPrint.h"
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
    const auto startAndClose = [this](std::deque<int> answers = {vbOK, vbNo}) {
        MsgBoxScript boxes(std::move(answers));
        start();
        main->close();
        main.reset();
        releaseInstanceLock();
        return boxes.prompts();
    };
    folder.copyBuiltFolder("sample");
    QFile::remove(folder.dataPath("Data.mdb"));
    ASSERT_EQ(startAndClose().value(0), kDone);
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
        EXPECT_EQ(startAndClose().value(0), kDone) << "its own sample";
        EXPECT_EQ(RecordFolder(), second.path() + "/sample");
        EXPECT_GT(fromTime("JVFromTime"), QString("20261216120000"));
        DB_Close();
        LinkDB_Close();
    }
    setProgramFolder(folder.path());
    EXPECT_EQ(RecordFolder(), mine);
    EXPECT_EQ(fromTime("JVFromTime"), "20261216120000");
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

} // namespace
