/*
 * Drives the main window's settings and data-recovery commands end to end. Each test triggers a
 * menu action that opens a modal frmOption or frmRecov, works the dialog from a zero-delay timer
 * that fires inside the dialog's own event loop, and then checks the main window, the shared
 * globals, the stored settings and the database files. The fixture writes one race into the week's
 * database and one index row before start(), so showRace can pick that race. MsgBoxScript records
 * each message box's text and flags and supplies the scripted answers, and tests read those
 * prompts by position, so the order in which the code shows its boxes matters.
 */
#include "../mainwin/MainWindowFixture.h"

#include "access/Connections.h"
#include "access/MainState.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/SingleInstance.h"
#include "settings/frmOption.h"
#include "settings/frmRecov.h"
#include "support/CardWeek.h"
#include "support/DatabaseHolder.h"
#include "support/TableRows.h"
#include "support/QStringPrint.h"
#include "support/TextLines.h"
#include "support/Screenshot.h"
#include "support/UnwritableFile.h"

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// The main window on a Sunday of the current week with race 11 of Nakayama in its database.
class SettingsMenuTest : public MainWindowTest {
protected:
    // Writes the race into a fresh data database and closes that connection before start(), so the
    // main window opens the file itself. The index row and the stored last day are in place before
    // the window reads them at start-up.
    void SetUp() override
    {
        Connection cn;
        cn.Open(folder.makeDataDb());
        cardweek::writeRace(cn, 12, "11");
        cn.Close();
        writeIndex({sundayRow()});
        SaveSetting("File", "LastYMD", "20270105");
        start();
    }

    // ASSERT_EQ inside this void helper only returns from the helper, so a calling test goes on
    // after a failure here and reports it through its own checks.
    void showRace()
    {
        // Picks the first venue and then its first race button; the fixture's data holds a single
        // race, so this shows it.
        main->cmdKai[1]->click();
        main->cmdRaceNum[1]->click();
        ASSERT_EQ(main->txtRno->text(), "11R");
    }

    // Runs `inside` on the modal window of type W that the command opens.
    template <class W>
    void whileOpen(QAction* command, std::function<void(W&)> inside)
    {
        // The timer can only fire inside an event loop, and here that loop is the modal dialog's.
        // If the command opens nothing modal, trigger returns with the timer still pending and
        // seen stays false.
        bool seen = false;
        QTimer::singleShot(0, [&] {
            // activeModalWidget is the dialog the command opened. The cast gives null when the
            // dialog is of another type, and ASSERT_NE then ends only this lambda.
            auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            seen = true;
            inside(*w);
            // When `inside` has already closed the dialog through OK or Cancel, nothing is left to
            // do. Otherwise reject ends the modal loop so that trigger returns.
            if (w->isVisible())
                w->reject();
        });
        command->trigger();
        EXPECT_TRUE(seen);
    }

    // Answers and records every message box that the main window and its dialogs show during a
    // test.
    MsgBoxScript boxes;
};

// Three applies in turn: one that changes only the silks picture, one that changes a counted row
// while a race card is shown, and the same change again while CardKubun is "T".
TEST_F(SettingsMenuTest, TheCardIsRedrawnAfterTheDialogOnlyForChangedRowsOfAShownRace)
{
    showRace();
    ASSERT_TRUE(main->mnuOptItem[11]->isEnabled());
    // Compared by value later, so an unchanged image proves that no redraw happened.
    const QImage before = main->Picture4Box.image();
    whileOpen<frmOption>(main->mnuOptItem[11], [](frmOption& w) {
        EXPECT_EQ(w.tabOption->currentIndex(), 0);
        w.chkDsp[13]->click();   // the silks picture alone
        w.cmdOK->click();
    });
    EXPECT_EQ(main->Picture4Box.image(), before) << "no redraw";
    // The silks item started ticked, so the click stores it as off even though nothing is redrawn.
    EXPECT_EQ(DspItem[13], 0);

    whileOpen<frmOption>(main->mnuOptItem[11], [](frmOption& w) {
        w.chkDsp[5]->click();
        w.cmdOK->click();
    });
    const QImage redrawn = main->Picture4Box.image();
    EXPECT_NE(redrawn, before);
    // The redraw must leave the busy flag cleared, or later commands would find the window still
    // busy.
    EXPECT_FALSE(BusyFlag);

    CardKubun = "T";
    whileOpen<frmOption>(main->mnuOptItem[11], [](frmOption& w) {
        w.chkDsp[5]->click();
        w.cmdOK->click();
    });
    EXPECT_EQ(main->Picture4Box.image(), redrawn) << "a registrant list is not redrawn here";
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(" / ").toStdString();
}

// Each click on chkRaceView flips the option, and each apply hides or shows cmdView to match.
TEST_F(SettingsMenuTest, TheVideoOptionShowsAndHidesTheMainWindowsButton)
{
    whileOpen<frmOption>(main->mnuOptItem[11], [](frmOption& w) {
        w.chkRaceView->click();
        w.cmdOK->click();
    });
    EXPECT_TRUE(main->cmdView->isHidden());
    EXPECT_EQ(RaceViewOpt, 0);
    whileOpen<frmOption>(main->mnuOptItem[11], [](frmOption& w) {
        w.chkRaceView->click();
        w.cmdOK->click();
    });
    EXPECT_FALSE(main->cmdView->isHidden());
}

// With SaveMode 1 and the confirmation answered Yes, choosing optSave[0] deletes the saved weeks.
// That empties the window even though a row change was also made.
TEST_F(SettingsMenuTest, DeletingTheSavedWeeksEmptiesTheWindowAndNothingIsRedrawn)
{
    showRace();
    SaveMode = 1;
    boxes.answer(vbYes);
    whileOpen<frmOption>(main->mnuOptItem[11], [](frmOption& w) {
        w.optSave[0]->click();
        w.chkDsp[5]->click();
        w.cmdOK->click();
    });
    EXPECT_TRUE(main->txtRno->text().isEmpty());
    EXPECT_TRUE(main->txtYMD->text().isEmpty());
    EXPECT_TRUE(main->cmdKai[1]->isHidden());
    EXPECT_TRUE(DataCn.IsOpen());
    // After the deletion DataCn is reopened on the current week's file, not left on a deleted one.
    EXPECT_EQ(DataCn.Path(), folder.dataPath("Data.mdb"));
    // Two distant pixels of one colour stand for a card picture with nothing drawn on it.
    EXPECT_EQ(main->Picture4Box.image().pixel(5, 5), main->Picture4Box.image().pixel(300, 300));
}

// After the deletion of the saved weeks nothing reads through a closed connection: with a
// day of the current week shown, the quiz that stays offered reads that week; with a day of
// a deleted saved week, the day's commands are off until a day is chosen.
TEST_F(SettingsMenuTest, AfterDeletingTheSavedWeeksNothingReadsThroughAClosedConnection)
{
    // Each case sets up its own index and settings, then starts a fresh main window on either the
    // current day or a saved week's day.
    const struct {
        const char* name;
        bool savedWeekShown;
    } cases[] = {{"a day of the current week shown", false}, {"a day of a saved week shown", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous main window and its single-instance lock go first, so start() can build a
        // new window in the same process.
        main.reset();
        releaseInstanceLock();
        // A second index row for a saved week, which points to its own database file in the data
        // folder.
        KaisaiRow saved = sundayRow();
        saved.Year = "2026";
        saved.MonthDay = "1229";
        saved.DataKubun = "9";
        saved.LinkDB = "Data20261229.mdb";
        writeIndex({sundayRow(), saved});
        folder.makeDataDb(saved.LinkDB);
        // SaveKubun 1 with SaveDir set to the data folder makes that folder the home of the saved
        // week's file, so the deletion removes it.
        SaveSettings("File", {{"SaveKubun", "1"}, {"SaveDir", folder.path() + "/data"}});
        SaveSetting("File", "LastYMD", c.savedWeekShown ? "20261229" : "20270105");
        start();
        ASSERT_TRUE(KaisaiFound);
        // Only the prompts shown after this point are checked, so boxes from earlier cases or from
        // start-up do not count.
        const qsizetype before = boxes.prompts().size();
        boxes.answer(vbYes);
        whileOpen<frmOption>(main->mnuOptItem[11], [](frmOption& w) {
            w.optSave[0]->click();
            w.cmdOK->click();
        });
        EXPECT_FALSE(QFileInfo::exists(folder.dataPath(saved.LinkDB)));
        // The quiz stays on only when the shown day belongs to the current week, which survives
        // the deletion.
        EXPECT_EQ(frmMain::CommandEnabled(main->cmdTbQuiz), !c.savedWeekShown);
        EXPECT_EQ(KaisaiFound, !c.savedWeekShown);
        EXPECT_TRUE(DataCn.IsOpen());
        EXPECT_EQ(DataCn.Path(), folder.dataPath("Data.mdb"));
        if (c.savedWeekShown)
            saveScreenshot(*main, "frmMain_savedWeeksDeleted");
        // Clicking the quiz reads through DataCn. Any database error box it caused would fail the
        // loop below.
        if (frmMain::CommandEnabled(main->cmdTbQuiz))
            main->cmdTbQuiz->click();
        for (const QString& said : boxes.prompts().mid(before))
            EXPECT_FALSE(said.startsWith("データベースの読み書きでエラーが発生しました。")) << said.toStdString();
    }
}

// The current week's database that no longer opens when the archiving of the saved weeks
// is done: told with the engine's text, and the day shown from it is emptied and told,
// not left on screen over a closed connection.
TEST_F(SettingsMenuTest, AWeekThatNoLongerOpensAfterTheSavedWeeksChangeIsToldAndNotShown)
{
    showRace();
    SaveMode = 1;
    // SaveDir points at the folder that holds Data.mdb, so the archiving choice works in the
    // week's own folder.
    SaveDir = QFileInfo(folder.dataPath("Data.mdb")).absolutePath();
    whileOpen<frmOption>(main->mnuOptItem[11], [&](frmOption& w) {
        // optSave[2] picks another way of keeping the saved weeks. The week's file is then closed
        // and overwritten with bytes that are no database, so the reopen after the apply fails.
        w.optSave[2]->click();
        DB_Close();
        QFile week(folder.dataPath("Data.mdb"));
        ASSERT_TRUE(week.open(QIODevice::WriteOnly | QIODevice::Truncate));
        week.write("no database");
        week.close();
        w.cmdOK->click();
    });
    ASSERT_GE(boxes.prompts().size(), 2) << boxes.prompts().join(" / ").toStdString();
    // The last two prompts are the engine's error text, then the notice about the day's database.
    const QStringList told = boxes.prompts().mid(boxes.prompts().size() - 2);
    EXPECT_TRUE(told[0].startsWith("データベースの読み書きでエラーが発生しました。\n")) << told[0].toStdString();
    EXPECT_TRUE(told[1].startsWith("開催日のデータベース")) << told[1].toStdString();
    EXPECT_FALSE(DataCn.IsOpen());
    EXPECT_TRUE(main->txtYMD->text().isEmpty());
    EXPECT_TRUE(main->txtRno->text().isEmpty());
    EXPECT_TRUE(main->cmdKai[1]->isHidden());
    EXPECT_FALSE(KaisaiFound);
    EXPECT_FALSE(frmMain::CommandEnabled(main->cmdTbSho));
    // The new save choice is kept even though the week could no longer be opened.
    EXPECT_EQ(SaveMode, 2);
    saveScreenshot(*main, "frmMain_weekNoLongerOpens");
}

// Answering No at the confirmation leaves the dialog open and the window untouched. cmdEnd then
// closes the dialog.
TEST_F(SettingsMenuTest, RecoveryAnsweredNoChangesNothing)
{
    boxes.answer(vbNo);
    whileOpen<frmRecov>(main->mnuFileItem[11], [&](frmRecov& w) {
        EXPECT_EQ(w.windowTitle(), "データ復旧");
        // laidOutLines reads the label's wrapped lines. The label must break at phrase boundaries
        // and be tall enough that no line is cut off.
        const QStringList lines = laidOutLines(*w.Label1);
        EXPECT_TRUE(breaksAtPhrases(lines)) << qPrintable(lines.join('|'));
        EXPECT_LE(w.Label1->heightForWidth(w.Label1->width()), w.Label1->height()) << "every line seen";
        saveScreenshot(w, "frmRecov");
        w.cmdStart->click();
        EXPECT_TRUE(w.isVisible());
        w.cmdEnd->click();
    });
    EXPECT_EQ(boxes.prompts(), QStringList{"データを復旧します"});
    // The confirmation is a Yes/No warning whose default button is the second one, No.
    EXPECT_EQ(boxes.flags().front(), vbYesNo | vbExclamation | vbDefaultButton2);
    EXPECT_TRUE(main->cmdKai[1]->isVisible());
    EXPECT_TRUE(KaisaiFound);
}

TEST_F(SettingsMenuTest, RecoveryResetsTheWeekAndEmptiesTheWindow)
{
    {
        Connection cn;
        cn.Open(folder.dataPath("Data.mdb"));
        cn.Execute("INSERT INTO TENKO_BABA (RecordSpec, Year, MonthDay, JyoCD, HenkoID, HappyoTime, AtoTenkoCD,"
                   " AtoSibaBabaCD, AtoDirtBabaCD) VALUES ('WE', '2027', '0105', '06', '1', '01050900', '1', '1', '1')");
    }
    showRace();
    ASSERT_FALSE(main->txtTenko->text().isEmpty());
    {
        Connection cn;
        cn.Open(folder.dataPath("Link.mdb"));
        cn.Execute("INSERT INTO KAISAI (Year, MonthDay, DataKubun, LinkDB) VALUES ('2026', '1220', '9', 'Data20261220.mdb')");
    }
    // Non-zero from-times, so that their reset to zeros can be seen.
    SaveSetting("JVData", "JVFromTime", "20270105120000");
    SaveSetting("JVData", "TKFromTime", "20270104120000");
    const QString date = main->txtYMD->text();
    boxes.answer(vbYes);
    whileOpen<frmRecov>(main->mnuFileItem[11], [](frmRecov& w) { w.cmdStart->click(); });

    EXPECT_EQ(boxes.prompts().back(), "データを復旧しました。開催日選択でデータ更新をして下さい。");
    // A recovered week is byte for byte the empty DataClr.mdb template.
    QFile week(folder.dataPath("Data.mdb")), empty(folder.dataPath("DataClr.mdb"));
    ASSERT_TRUE(week.open(QIODevice::ReadOnly) && empty.open(QIODevice::ReadOnly));
    EXPECT_EQ(week.readAll(), empty.readAll());
    {
        Connection cn;
        cn.Open(folder.dataPath("Link.mdb"));
        Recordset rs(cn, "SELECT LinkDB FROM KAISAI");
        ASSERT_EQ(rs.RecordCount(), 1);
        EXPECT_EQ(rs.Text("LinkDB"), "Data20261220.mdb");
    }
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "00000000000000");
    EXPECT_EQ(GetSetting("JVData", "TKFromTime"), "00000000000000");
    EXPECT_EQ(GetSetting("File", "LastYMD", "<none>"), "");
    EXPECT_FALSE(KaisaiFound);
    EXPECT_FALSE(DataCn.IsOpen());
    // The date box keeps the date it showed, while every field of that day is cleared.
    EXPECT_EQ(main->txtYMD->text(), date);
    for (QLineEdit* box : {main->txtTenko, main->txtBaba, main->txtKaisai, main->txtRno, main->txtRnm})
        EXPECT_TRUE(box->text().isEmpty()) << box->text().toStdString();
    EXPECT_TRUE(main->cmdKai[1]->isHidden());
    EXPECT_TRUE(main->cmdRaceNum[1]->isHidden());
    // Each command that reads the week's data must be off once the week is gone.
    for (QObject* c : std::initializer_list<QObject*>{
             main->cmdTbHenko, main->mnuFileItem[41], main->cmdTbOddsGet, main->cmdTbSho, main->mnuOptItem[31],
             main->cmdTbHarai, main->mnuOptItem[33], main->cmdTbUnm, main->mnuOptItem[23], main->cmdTbPrint1,
             main->mnuFileItem[31], main->mnuFileItem[32], main->cmdTbQuiz, main->mnuOptItem[21]})
        EXPECT_FALSE(frmMain::CommandEnabled(c)) << c->objectName().toStdString();
    saveScreenshot(*main, "frmMain_afterRecovery");
    main->close();
    // Closing the window must not store the day of the emptied week again.
    EXPECT_EQ(GetSetting("File", "LastYMD", "<none>"), "") << "the exit stores the day of the week that is gone";
}

// The recovery empties the week only when the from-times that fetch it again can be stored:
// a settings file that cannot be written stops it first, naming the file.
TEST_F(SettingsMenuTest, ASettingsFileThatCannotBeWrittenStopsTheRecoveryFirst)
{
    showRace();
    SaveSetting("JVData", "JVFromTime", "20270105120000");
    const QString file = folder.dataPath("Settings.ini");
    QFile week(folder.dataPath("Data.mdb"));
    ASSERT_TRUE(week.open(QIODevice::ReadOnly));
    const QByteArray before = week.readAll();
    week.close();
    {
        // UnwritableFile makes the settings file read-only. A process that can write it anyway
        // cannot run this test, so it is skipped.
        const UnwritableFile locked(file, UnwritableFile::ReadOnly);
        if (!locked.holds())
            GTEST_SKIP() << "this process writes " << UnwritableFile::name(UnwritableFile::ReadOnly);
        boxes.answer(vbYes);
        whileOpen<frmRecov>(main->mnuFileItem[11], [](frmRecov& w) {
            w.cmdStart->click();
            EXPECT_TRUE(w.isVisible());
            w.cmdEnd->click();
        });
    }
    // The message ends with "\r" and the full path of the settings file that could not be written.
    EXPECT_EQ(boxes.prompts().back(), "設定を保存できません。データを復旧できません。\r" + file);
    // Exactly two prompts: the confirmation and this refusal, so nothing was emptied in between.
    EXPECT_EQ(boxes.prompts().size(), 2);
    ASSERT_TRUE(week.open(QIODevice::ReadOnly));
    EXPECT_EQ(week.readAll(), before);
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20270105120000");
    EXPECT_TRUE(KaisaiFound);
    EXPECT_TRUE(main->cmdKai[1]->isVisible());
}

// Another program with the week's database open: the recovery replaces nothing and says
// which file that program holds; once it has closed, the recovery empties the week.
TEST_F(SettingsMenuTest, TheRecoveryReplacesNoWeekThatAnotherProgramHolds)
{
    showRace();
    SaveSetting("JVData", "JVFromTime", "20270105120000");
    const QString path = folder.dataPath("Data.mdb");
    {
        // The holder keeps the week's database open for as long as this scope lasts.
        DatabaseHolder holder(path, DatabaseHolder::Hold::Open);
        ASSERT_TRUE(holder.holding());
        const QByteArray before = readBytes(path);
        boxes.answer(vbYes);
        whileOpen<frmRecov>(main->mnuFileItem[11], [](frmRecov& w) {
            w.cmdStart->click();
            EXPECT_TRUE(w.isVisible());
            w.cmdEnd->click();
        });
        // heldDatabaseText builds the expected message from the held path and the dialog's title.
        EXPECT_EQ(boxes.prompts().back(), heldDatabaseText(path, "データ復旧"));
        EXPECT_EQ(readBytes(path), before);
        // The "-wal" file beside the database shows the holder still has it open when the refusal
        // is checked.
        EXPECT_TRUE(QFile::exists(path + "-wal"));
        EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20270105120000");
        EXPECT_TRUE(KaisaiFound);
        EXPECT_TRUE(main->cmdKai[1]->isVisible());
    }
    // The holder has closed at the end of the scope above, so this second recovery goes through.
    boxes.answer(vbYes);
    whileOpen<frmRecov>(main->mnuFileItem[11], [](frmRecov& w) { w.cmdStart->click(); });
    EXPECT_EQ(boxes.prompts().back(), "データを復旧しました。開催日選択でデータ更新をして下さい。");
    EXPECT_EQ(readBytes(path), readBytes(folder.dataPath("DataClr.mdb")));
}

// The week is gone once its database is replaced: a failing index step after that still
// leaves the downloads to fetch it again and no day of it to reopen.
TEST_F(SettingsMenuTest, AFailingIndexStepOfTheRecoveryStillResetsTheFromTimes)
{
    showRace();
    SaveSetting("JVData", "JVFromTime", "20270105120000");
    SaveSetting("JVData", "TKFromTime", "20270104120000");
    {
        // Link.mdb is overwritten with bytes that are no database, so the recovery's index step
        // fails after the week was replaced.
        QFile link(folder.dataPath("Link.mdb"));
        ASSERT_TRUE(link.open(QIODevice::WriteOnly));
        link.write("no database");
    }
    boxes.answer(vbYes);
    whileOpen<frmRecov>(main->mnuFileItem[11], [](frmRecov& w) { w.cmdStart->click(); });

    // A critical box tells of the failed index step, yet the from-times are still reset and
    // LastYMD is still cleared.
    EXPECT_TRUE(boxes.prompts().back().startsWith("開催日の一覧を更新できません。"));
    EXPECT_EQ(boxes.flags().back(), vbCritical);
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "00000000000000");
    EXPECT_EQ(GetSetting("JVData", "TKFromTime"), "00000000000000");
    EXPECT_EQ(GetSetting("File", "LastYMD", "<none>"), "");
    EXPECT_FALSE(KaisaiFound);
    EXPECT_TRUE(main->cmdKai[1]->isHidden());
    EXPECT_FALSE(frmMain::CommandEnabled(main->cmdTbSho));
    // The index still lists the day: stored at exit, the next start would show its venues
    // on the empty week.
    main->close();
    EXPECT_EQ(GetSetting("File", "LastYMD", "<none>"), "");
}

TEST_F(SettingsMenuTest, RecoveryWithoutItsTemplateKeepsTheWeek)
{
    // Without the DataClr.mdb template the recovery stops with a critical box, and the week's
    // bytes and the stored day stay as they were.
    QFile::remove(folder.dataPath("DataClr.mdb"));
    const QByteArray kept = [&] {
        QFile f(folder.dataPath("Data.mdb"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    boxes.answer(vbYes);
    whileOpen<frmRecov>(main->mnuFileItem[11], [](frmRecov& w) {
        w.cmdStart->click();
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(boxes.flags().back(), vbCritical);
    EXPECT_FALSE(boxes.prompts().contains("データを復旧しました。開催日選択でデータ更新をして下さい。"));
    QFile week(folder.dataPath("Data.mdb"));
    ASSERT_TRUE(week.open(QIODevice::ReadOnly));
    EXPECT_EQ(week.readAll(), kept);
    EXPECT_TRUE(KaisaiFound);
    EXPECT_EQ(GetSetting("File", "LastYMD"), "20270105");
}

// A recovery that cannot make the new database leaves the week as it was; when the day
// shown no longer opens either, that is told too and the window shows the day no more.
TEST_F(SettingsMenuTest, ARecoveryThatChangesNothingOverADayThatNoLongerOpens)
{
    showRace();
    // A folder at the path of the new database blocks its creation.
    ASSERT_TRUE(QDir().mkpath(folder.dataPath("Data.mdb.new")));   // the new database cannot be made
    // The week's file is then overwritten with non-database bytes, so reopening the shown day also
    // fails after the recovery stops.
    DB_Close();
    {
        QFile week(folder.dataPath("Data.mdb"));
        ASSERT_TRUE(week.open(QIODevice::WriteOnly | QIODevice::Truncate));
        week.write("no database");
    }
    boxes.answer(vbYes);
    whileOpen<frmRecov>(main->mnuFileItem[11], [](frmRecov& w) {
        w.cmdStart->click();
        EXPECT_TRUE(w.isVisible());
    });
    // Three prompts in order: the confirmation, the creation error, then the read/write error with
    // a critical flag.
    ASSERT_EQ(boxes.prompts().size(), 3) << boxes.prompts().join(" / ").toStdString();
    EXPECT_TRUE(boxes.prompts()[1].startsWith("データベースを作成できません。"));
    EXPECT_TRUE(boxes.prompts()[2].startsWith("データベースの読み書きでエラーが発生しました。\n"));
    EXPECT_EQ(boxes.flags()[2], vbCritical);
    EXPECT_FALSE(KaisaiFound);
    EXPECT_FALSE(DataCn.IsOpen());
    EXPECT_TRUE(main->txtRno->text().isEmpty());
    EXPECT_TRUE(main->cmdKai[1]->isHidden());
    EXPECT_FALSE(frmMain::CommandEnabled(main->cmdTbSho));
    // The week was not reset, so LastYMD keeps its day both now and after the window closes.
    EXPECT_EQ(GetSetting("File", "LastYMD"), "20270105") << "the week was not reset";
    main->close();
    EXPECT_EQ(GetSetting("File", "LastYMD"), "20270105") << "the week was not reset";
}

} // namespace
