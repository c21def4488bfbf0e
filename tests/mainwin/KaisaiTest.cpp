/*
 * Tests the day-selection dialog frmKaisai against a four-day index that SetUp writes before the
 * main window starts. The tests drive the dialog with mouse events sent straight to its grid's
 * viewport. They answer its message boxes through MsgBoxScript and then check the shared globals
 * (KaisaiFound, the Kaisai keys, DataCn, LinkCn, SaveMode, SaveDir), the main window's controls
 * and the files left on disk. Each dialog is built from main->kaisaiHost() after start(), and
 * open() must run before any grid helper. Grid helpers take 1-based rows and 0-based columns.
 */
#include "MainWindowFixture.h"

#include "access/Connections.h"
#include "access/MainState.h"
#include "access/SaveDirOwner.h"
#include "access/SavedWeeks.h"
#include "access/SharedState.h"
#include "import/DownloadState.h"
#include "mainwin/frmKaisai.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/lha/Unlha.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/SingleInstance.h"
#include "recordfolder/RecordFolderLink.h"
#include "support/DatabaseHolder.h"
#include "support/TableRows.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// Starts from sundayRow() and overrides only the key, kind, database and display fields, so any
// venue and main-race fields come from that base row.
KaisaiRow day(const char* year, const char* monthDay, const char* kubun, const char* linkDB, const char* kaisaiBi)
{
    KaisaiRow r = sundayRow();
    r.Year = year;
    r.MonthDay = monthDay;
    r.DataKubun = kubun;
    r.LinkDB = linkDB;
    r.KaisaiBi = kaisaiBi;
    return r;
}

class KaisaiTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        folder.makeDataDb();
        // The Saturday is the only day given a third venue, so tests can compare a filled
        // third-venue cell with the empty one on 2027/1/5.
        KaisaiRow saturday = day("2027", "0104", "3", "Data.mdb", "2027/ 1/ 4(土)");
        saturday.Ba3 = "小倉";
        saturday.JyoCD3 = "10";
        saturday.Main3 = "小倉特別";
        saturday.RaceNum3 = "10";
        // The index is written out of date order (1227, 0104, 0105, 1228), so the grid's order
        // 0105, 0104, 1228, 1227 comes from sorting and not from insertion. Two days share each
        // week's database, which is why deleting one row removes two.
        writeIndex({day("2026", "1227", "9", "Data20261228.mdb", "2026/12/27(土)"), saturday,
                    day("2027", "0105", "2", "Data.mdb", "2027/ 1/ 5(日)"),
                    day("2026", "1228", "9", "Data20261228.mdb", "2026/12/28(日)")});
        start();
        // Built after start() because the dialog's host comes from the running main window.
        window = std::make_unique<frmKaisai>(main->kaisaiHost());
    }

    void open()
    {
        // A fatal assertion inside a helper ends only the helper, not the calling test, so later
        // checks still run after a failed load.
        ASSERT_TRUE(window->Form_Load());
        window->show();
    }

    // Opens the day list from the menu and clicks its データ更新; `seen` runs once the update
    // window shows, which is then closed.
    void updateFromTheDayList(const std::function<void()>& seen)
    {
        // The zero-delay timer is queued before the menu call below and fires only while that call
        // processes events. The [&] captures stay valid because the call does not return until the
        // dialogs are gone. If no visible window has either title, `seen` never runs, and callers
        // check for that.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->windowTitle() == "開催日選択") {
                    qobject_cast<frmKaisai*>(w)->cmdKosin->click();
                    // Queued from inside the first callback so that it runs after the click has
                    // had its effect and the update window is on screen.
                    QTimer::singleShot(0, [&] {
                        for (QWidget* u : QApplication::topLevelWidgets())
                            if (u->isVisible() && u->windowTitle() == "データ更新") {
                                seen();
                                for (QPushButton* b : u->findChildren<QPushButton*>())
                                    if (b->text() == "閉じる")
                                        b->click();
                            }
                    });
                }
            }
        });
        // Must come after the timer is queued, since the callbacks act on windows this call opens.
        main->mnuFileItem_Click(0);
    }

    QPoint cellCentre(int row, int col) const
    {
        // Subtracts one from the row only: cellCentre(2, 12) targets model row 1, column 12, which
        // is the Saturday's first main race.
        return window->flexKaisai->visualRect(window->flexKaisai->model()->index(row - 1, col)).center();
    }
    // Columns hidden by zero width are hit at their place.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
    {
        // A move reports no buttons held; a press or release reports the given button both as the
        // trigger and in the held set. The global position is mapped from the viewport, the widget
        // that receives the event.
        QMouseEvent event(type, at, window->flexKaisai->viewport()->mapToGlobal(at), button,
                          type == QEvent::MouseMove ? Qt::MouseButtons{} : Qt::MouseButtons{button}, Qt::NoModifier);
        // Delivered synchronously, so each check right after a move or click sees its effect.
        QApplication::sendEvent(window->flexKaisai->viewport(), &event);
    }
    void moveTo(int row, int col) { send(QEvent::MouseMove, cellCentre(row, col)); }
    void click(int row, int col, Qt::MouseButton button = Qt::LeftButton)
    {
        // Press and release land on the same cell. The empty-index test sends a release alone, so
        // a release by itself is also expected to be handled.
        send(QEvent::MouseButtonPress, cellCentre(row, col), button);
        send(QEvent::MouseButtonRelease, cellCentre(row, col), button);
    }
    // Dereferences the cell's item, so the cell must have one.
    QString text(int row, int col) const { return window->flexKaisai->item(row - 1, col)->text(); }
    long color(int row, int col) const
    {
        const QBrush b = window->flexKaisai->item(row - 1, col)->background();
        // A cell with no brush counts as kNormalColor, so an unpainted cell and a reset one
        // compare alike. fromQRgb turns the brush colour into the same long form as the frmKaisai
        // constants.
        return b.style() == Qt::NoBrush ? frmKaisai::kNormalColor : fromQRgb(b.color().rgb());
    }
    // Reads the KAISAI table through its own connection, so the index on disk can be checked
    // separately from the rows the grid shows.
    int indexRows()
    {
        Connection cn;
        cn.Open(folder.dataPath("Link.mdb"));
        return Recordset(cn, "SELECT * FROM KAISAI").RecordCount();
    }

    // The saved-data folder of the mode, claimed by another program folder before this one
    // took it: the folder.
    QString folderOfAnotherProgramFolder(int mode)
    {
        const QString shared = folder.path() + "/shared";
        QDir().mkpath(shared);
        {
            // The claim is made while `other` is alive, so the shared folder is recorded for that
            // program folder and not this one.
            TestProgramFolder other;
            EXPECT_TRUE(claimSaveDir(shared));
        }
        // Once `other` is gone, the program and settings folders are pointed back at the fixture,
        // and the save settings are aimed at the claimed folder.
        setProgramFolder(folder.path());
        setSettingsFolder(folder.path() + "/settings");
        SaveMode = mode;
        SaveDir = shared;
        return shared;
    }

    // The saved week kept as an archive alone opens from the selection, extracted beside the
    // archive with its mark; the exit removes the extracted copy and its mark, not the archive.
    void opensFromItsArchiveAndGoesAtTheExit(int mode)
    {
        const QString saved = folder.path() + "/saved";
        QDir().mkpath(saved);
        SaveMode = mode;
        SaveDir = saved;
        // The week is built, archived and then removed, so the archive is the only form of the
        // week left for the dialog to open.
        const QString week = folder.makeDataDb("Data20261228.mdb");
        ASSERT_TRUE(Lzh_Assyuku("Data20261228.lzh", week));
        QFile::remove(week);
        open();
        MsgBoxScript boxes;
        // Row 3 is 2026/12/28 and column 8 its date, which selects the day without choosing a
        // venue.
        click(3, 8);
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(' ').toStdString();
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_TRUE(KaisaiFound);
        EXPECT_EQ(DataCn.Path(), saved + "/Data20261228.mdb");
        EXPECT_EQ(main->txtYMD->text(), "2026年12月28日(日)");
        EXPECT_TRUE(QFile::exists(extractionMark(saved + "/Data20261228.mdb")));

        // The dialog is destroyed before the main window closes, so the exit's cleanup runs with
        // no dialog holding the week.
        window.reset();
        main->close();
        EXPECT_EQ(QDir(saved).entryList(QDir::Files), QStringList{"Data20261228.lzh"});
    }

    // Kept behind a pointer so a test can drop it or build a fresh dialog after one has accepted
    // or closed.
    std::unique_ptr<frmKaisai> window;
};

TEST_F(KaisaiTest, TheGridListsTheIndexNewestFirstWithItsMarks)
{
    open();
    QTableWidget& grid = *window->flexKaisai;
    // 19 columns: the mark in 0, the hidden keys in 1–7 and 16–18, the date in 8, and the venues
    // and main races around 9–15.
    ASSERT_EQ(grid.rowCount(), 4);
    ASSERT_EQ(grid.columnCount(), 19);
    EXPECT_EQ(grid.horizontalHeaderItem(8)->text(), "開催日");
    EXPECT_EQ(grid.horizontalHeaderItem(15)->text(), "成績");
    const char* days[] = {"2027/ 1/ 5(日)", "2027/ 1/ 4(土)", "2026/12/28(日)", "2026/12/27(土)"};
    // The marks follow each day's kind: "2" gives 確, "3" gives ☆ and "9" gives 保, as set up in
    // SetUp.
    const char* marks[] = {"確", "☆", "保", "保"};
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(text(r, 8), QString::fromUtf8(days[r - 1]));
        EXPECT_EQ(text(r, 0), QString::fromUtf8(marks[r - 1]));
    }
    for (int c : {1, 2, 3, 4, 5, 6, 7, 16, 17, 18})
        EXPECT_TRUE(grid.isColumnHidden(c)) << c;
    EXPECT_EQ(grid.columnWidth(8), 100);
    EXPECT_EQ(grid.columnWidth(12), 120);
    EXPECT_FALSE(KaisaiFound);   // listing the days opens none
    EXPECT_TRUE(LinkCn.IsOpen());
    EXPECT_TRUE(window->cmdKosin->isEnabled());
    saveScreenshot(*window, "frmKaisai");
    // The end button both hides the dialog and closes the link connection that loading the grid
    // opened.
    window->cmdEnd->click();
    EXPECT_FALSE(LinkCn.IsOpen());
    EXPECT_FALSE(window->isVisible());
}

// The data update: both connections closed, the window ends asking for the update, and
// the caller's loop shows the data-update window, whose close returns to the main window.
TEST_F(KaisaiTest, TheDataUpdateButtonHandsOverToTheUpdateWindow)
{
    open();
    window->cmdKosin->click();
    // The update button ends the dialog with its own result code, distinct from Accepted, and
    // leaves showing the update window to the caller.
    EXPECT_EQ(window->result(), frmKaisai::UpdateRequested);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(LinkCn.IsOpen());

    // The test's own dialog is dropped so that the menu path builds the only one that is used.
    window.reset();
    int updates = 0;
    updateFromTheDayList([&] { ++updates; });
    // Exactly one update window was seen and closed, and the close returned without reopening the
    // link connection.
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(LinkCn.IsOpen());
}

// A record folder set in the settings file while the week was read from another one (missing
// at the start, there now): the data update first asks as JV-Link設定 asks, and No gives the
// folder back before the update window opens on it.
TEST_F(KaisaiTest, TheDataUpdateAsksFirstForARecordFolderSetElsewhere)
{
    // Taken before the settings change: this is the folder the update window must still see after
    // the No answer.
    const QString sample = RecordFolder();
    ASSERT_TRUE(saveFromTime("JVFromTime", "20261219170200"));
    const QString mine = folder.path() + "/mine";
    QDir().mkpath(mine);
    ASSERT_TRUE(setRecordFolder(mine));
    window.reset();
    MsgBoxScript boxes({vbNo});
    // The marker stays in place if the update window never shows, so the last check then fails.
    QString updateReads = "<no update>";
    updateFromTheDayList([&] { updateReads = RecordFolder(); });
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith("設定ファイルのレコードフォルダが、\r次のフォルダに変わっています。\r" + mine));
    EXPECT_EQ(updateReads, sample);
}

TEST_F(KaisaiTest, TheRowUnderTheMouseIsTintedAndItsVenueOrMainRaceLit)
{
    open();
    // Read before hovering so the check below compares against whatever colour the mark already
    // had.
    const long markColor = color(2, 0);
    // Hovering on column 12 tints the whole of row 2 in kHoverColor except the mark, and lights
    // only the hovered cell.
    moveTo(2, 12);
    EXPECT_EQ(color(2, 8), frmKaisai::kHoverColor);
    EXPECT_EQ(color(2, 12), frmKaisai::kLitColor);
    EXPECT_EQ(color(2, 9), frmKaisai::kHoverColor);
    EXPECT_EQ(color(2, 0), markColor);   // the mark column keeps its colour
    EXPECT_EQ(color(1, 8), frmKaisai::kNormalColor);

    // Moving within the row moves the lit cell and returns the old one to the hover tint.
    moveTo(2, 9);
    EXPECT_EQ(color(2, 9), frmKaisai::kLitColor);
    EXPECT_EQ(color(2, 12), frmKaisai::kHoverColor);

    moveTo(1, 11);   // no third venue that day: nothing lit
    EXPECT_EQ(color(2, 8), frmKaisai::kNormalColor);
    EXPECT_EQ(color(2, 9), frmKaisai::kNormalColor);
    EXPECT_EQ(color(1, 11), frmKaisai::kHoverColor);
    moveTo(2, 11);
    EXPECT_EQ(color(2, 11), frmKaisai::kLitColor);
    EXPECT_EQ(color(1, 11), frmKaisai::kNormalColor);
}

TEST_F(KaisaiTest, AClickOnAMainRaceChoosesTheDayTheVenueAndTheRace)
{
    // Special mode is switched on, and its field shown, before the pick, so the test can see that
    // accepting a day turns both off.
    TokuMode = true;
    main->txtTenko->show();
    open();
    EXPECT_FALSE(KaisaiFound);
    // Row 1 is 2027/1/5, and column 13 holds its second venue's main race.
    click(1, 13);

    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_TRUE(KaisaiFound);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(KaisaiYear + KaisaiMonthDay, "20270105");
    EXPECT_EQ(KaisaiDataKubun, "2");
    EXPECT_EQ(DBFileName, "Data.mdb");
    // The column sets the venue button (2 here) and the race (11). A venue column alone gives race
    // 0.
    EXPECT_EQ(KaisaiSelJyo, 2);
    EXPECT_EQ(KaisaiSelRace, 11);
    // The venue codes come from the base row for 2027/1/5, which has no third venue; the third
    // button stays hidden below.
    EXPECT_EQ(KaisaiJyoCD[1], "06");
    EXPECT_EQ(KaisaiJyoCD[2], "08");
    EXPECT_TRUE(DataCn.IsOpen());
    EXPECT_EQ(DataCn.Path(), folder.dataPath("Data.mdb"));
    // Accepting a day swaps connections: the day's database is opened and the link connection is
    // closed.
    EXPECT_FALSE(LinkCn.IsOpen());
    EXPECT_FALSE(TokuMode);
    EXPECT_FALSE(main->txtTenko->isVisible());

    EXPECT_EQ(main->txtYMD->text(), "2027年 1月 5日(日)");
    EXPECT_EQ(main->cmdKai[1]->text(), "中山");
    EXPECT_TRUE(main->cmdKai[2]->isVisible());
    EXPECT_FALSE(main->cmdKai[3]->isVisible());
    for (QObject* on : std::initializer_list<QObject*>{main->cmdTbHenko, main->mnuFileItem[41], main->cmdTbPrint1,
                                                       main->mnuFileItem[31], main->mnuFileItem[32], main->cmdTbHarai,
                                                       main->mnuOptItem[33], main->cmdTbQuiz, main->mnuOptItem[21],
                                                       main->cmdTbToku, main->mnuFileItem[43]})
        EXPECT_TRUE(frmMain::CommandEnabled(on));
    for (QObject* off : std::initializer_list<QObject*>{main->cmdTbOddsGet, main->mnuFileItem[45], main->mnuOptItem[35],
                                                        main->cmdTbSho, main->mnuOptItem[31], main->cmdTbUnm,
                                                        main->mnuOptItem[23]})
        EXPECT_FALSE(frmMain::CommandEnabled(off));
}

TEST_F(KaisaiTest, TheClickedColumnPicksTheVenueButtonAndTheRace)
{
    struct Case {
        int row, col;
        int jyo, race;
    };
    // Columns 9–14 map to venue buttons 1–3, without and then with the main race. The date column
    // and a venue cell with no venue leave both at 0.
    const Case cases[] = {
        {1, 8, 0, 0},    // the date
        {1, 9, 1, 0},    // first venue
        {1, 12, 1, 11},  // its main race
        {2, 14, 3, 10},  // third venue's main race
        {1, 11, 0, 0},   // an empty third venue
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("row %1 col %2").arg(c.row).arg(c.col).toStdString());
        // The -1 sentinel shows whether a click set a value or left it untouched.
        KaisaiSelJyo = KaisaiSelRace = -1;
        // A fresh dialog for each case, because an accepted click closes the previous one.
        window = std::make_unique<frmKaisai>(main->kaisaiHost());
        open();
        click(c.row, c.col);
        EXPECT_EQ(KaisaiSelJyo, c.jyo);
        EXPECT_EQ(KaisaiSelRace, c.race);
    }
}

TEST_F(KaisaiTest, ASavedWeekOpensInTheSaveFolder)
{
    // Save mode 1 keeps past weeks as plain databases in SaveDir. No week file is created here, so
    // the day's database is looked for there.
    SaveMode = 1;
    folder.makeDataDb("Data20261228.mdb");
    open();
    click(3, 8);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(DataCn.Path(), SaveDir + "/Data20261228.mdb");
    EXPECT_EQ(main->txtYMD->text(), "2026年12月28日(日)");
    EXPECT_TRUE(frmMain::CommandEnabled(main->mnuFileItem[11]));
}

TEST_F(KaisaiTest, ADayWhoseDatabaseIsMissingKeepsTheShownDay)
{
    SaveMode = 1;
    open();
    // Loads the current week first, so the test can check that a failed pick does not replace the
    // day already shown.
    click(1, 8);   // the current week
    window = std::make_unique<frmKaisai>(main->kaisaiHost());
    open();
    MsgBoxScript boxes;
    click(3, 8);
    EXPECT_EQ(boxes.prompts(), QStringList{"開催日のデータベース " + SaveDir + "/Data20261228.mdb を開けません。"});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(GridReady);
    EXPECT_EQ(KaisaiYear + KaisaiMonthDay, "20270105");
    EXPECT_EQ(DataCn.Path(), folder.dataPath("Data.mdb"));
    EXPECT_TRUE(KaisaiFound);   // the shown day stays loaded
    // The failed open must not create an empty database at the path it tried.
    EXPECT_FALSE(QFile::exists(SaveDir + "/Data20261228.mdb"));
}

TEST_F(KaisaiTest, AnArchivedWeekWithoutItsArchiveIsOfferedForDeletion)
{
    // Save mode 2 expects the week as an archive. None exists, so picking the day offers to delete
    // it.
    SaveMode = 2;
    open();
    MsgBoxScript boxes({vbYes});
    click(4, 8);
    ASSERT_EQ(boxes.prompts(), QStringList{"保存データが見つかりません！この開催日を削除します"});
    EXPECT_EQ(boxes.flags()[0], vbYesNo | vbCritical | vbDefaultButton2);
    EXPECT_TRUE(window->isVisible());
    // Both days of that week go from the grid and the index after the Yes, even though only
    // 2026/12/27 was clicked.
    EXPECT_EQ(window->flexKaisai->rowCount(), 2);
    EXPECT_EQ(indexRows(), 2);
    EXPECT_TRUE(KaisaiYear.isEmpty());   // the keys stay those of the shown (no) day
    EXPECT_FALSE(DataCn.IsOpen());
    EXPECT_FALSE(KaisaiFound);
}

// An archived week in a saved-data folder that serves another program folder is not
// extracted there: the user is told whose folder it is, and the day stays listed.
TEST_F(KaisaiTest, AnArchivedWeekInAFolderThatServesAnotherProgramFolderIsNotExtracted)
{
    const QString shared = folderOfAnotherProgramFolder(2);
    const QString week = folder.makeDataDb("Data20261228.mdb");
    // The archive is made inside the claimed folder, and the unpacked week is removed so only the
    // archive remains.
    ASSERT_EQ(UnlhaAdd(shared + "/Data20261228.lzh", {week}), UnlhaOk);
    QFile::remove(week);
    const int rows = indexRows();
    open();
    MsgBoxScript boxes;
    click(3, 8);
    EXPECT_EQ(boxes.prompts(), QStringList{otherProgramText(shared)});
    EXPECT_TRUE(window->isVisible());
    // Refusing to extract must also leave the index untouched.
    EXPECT_EQ(indexRows(), rows);
    EXPECT_EQ(QDir(shared).entryList(QDir::Files), QStringList{"Data20261228.lzh"});
}

TEST_F(KaisaiTest, ARightClickDeletesASavedWeekWithAllItsDays)
{
    SaveMode = 1;
    const QString saved = folder.makeDataDb("Data20261228.mdb");
    open();
    // A day is loaded first, so the test can see that the deletion below clears the shown day as
    // well.
    click(1, 8);
    window = std::make_unique<frmKaisai>(main->kaisaiHost());
    open();

    // Answers are used in order: No to the first deletion prompt and Yes to the second.
    MsgBoxScript boxes({vbNo, vbYes});
    click(3, 9, Qt::RightButton);
    // The prompt lists every day that shares the clicked row's week database, oldest first.
    EXPECT_EQ(boxes.prompts().value(0), "2026/12/27(土) 2026/12/28(日)  のデータを削除しますか？");
    EXPECT_EQ(boxes.flags()[0], vbYesNo | vbExclamation | vbDefaultButton2);
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(window->flexKaisai->rowCount(), 4);

    // The logs that a program cut short left beside the week.
    writeBytes(saved + "-wal", "a log");
    writeBytes(saved + "-shm", "its index");
    // Row 4 belongs to the same week as row 3, so this second right-click asks about the same
    // week, and Yes removes it along with both leftover logs.
    click(4, 8, Qt::RightButton);
    EXPECT_EQ(boxes.prompts().size(), 2);
    EXPECT_FALSE(QFile::exists(saved));
    EXPECT_FALSE(QFile::exists(saved + "-wal"));
    EXPECT_FALSE(QFile::exists(saved + "-shm"));
    EXPECT_EQ(window->flexKaisai->rowCount(), 2);
    EXPECT_EQ(indexRows(), 2);
    EXPECT_TRUE(window->isVisible());
    // After the deletion the main window shows no day, although the day loaded earlier was from
    // the current week and not the deleted one.
    EXPECT_TRUE(main->txtYMD->text().isEmpty());
    EXPECT_FALSE(KaisaiFound);   // no day is loaded any more
    EXPECT_FALSE(main->cmdKai[1]->isVisible());
    EXPECT_FALSE(frmMain::CommandEnabled(main->cmdTbHenko));
    EXPECT_FALSE(frmMain::CommandEnabled(main->mnuOptItem[33]));
    EXPECT_TRUE(frmMain::CommandEnabled(main->cmdTbToku));
}

// A saved-data folder that serves another program folder (stored by an earlier build): the
// deletion of a saved week forgets its days here and leaves the file, which may be that
// program folder's week, byte for byte.
TEST_F(KaisaiTest, ADeletionLeavesTheWeekFileOfAFolderThatServesAnotherProgramFolder)
{
    const QString shared = folderOfAnotherProgramFolder(1);
    const QString week = shared + "/Data20261228.mdb";
    ASSERT_TRUE(QFile::copy(folder.makeDataDb("Data20261228.mdb"), week));
    QFile file(week);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The week's bytes are read before the deletion, for the byte-for-byte comparison at the end.
    const QByteArray before = file.readAll();
    file.close();
    open();
    MsgBoxScript boxes({vbYes});
    click(4, 8, Qt::RightButton);
    // The Yes answers the deletion prompt. The second prompt says that weeks in that folder stay.
    ASSERT_EQ(boxes.prompts().size(), 2);
    EXPECT_EQ(boxes.prompts()[1], othersWeeksStayText(shared));
    EXPECT_EQ(window->flexKaisai->rowCount(), 2);
    EXPECT_EQ(indexRows(), 2);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(KaisaiTest, AnArchivedWeekGoesWithItsArchiveAndItsExtractedCopy)
{
    // In archive mode, and with saving stopped where the week was kept as an archive.
    for (const int mode : {2, 0}) {
        // Mode 0 covers a week that was archived while saving was on and is still found as an
        // archive after saving stopped.
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        SaveMode = mode;
        const QString copy = folder.makeDataDb("Data20261228.mdb");
        // The file named as the archive sits next to the unpacked copy, and both must go.
        QFile::copy(copy, folder.dataPath("Data20261228.lzh"));
        window.reset();
        // The dialog and the link connection are closed before the index is rewritten for this
        // iteration.
        LinkDB_Close();
        writeIndex({day("2026", "1228", "9", "Data20261228.mdb", "2026/12/28(日)"),
                    day("2027", "0105", "2", "Data.mdb", "2027/ 1/ 5(日)")});
        window = std::make_unique<frmKaisai>(main->kaisaiHost());
        open();
        MsgBoxScript boxes({vbYes});
        // In the two-day index, row 2 is 2026/12/28, the only past week.
        click(2, 8, Qt::RightButton);
        EXPECT_FALSE(QFile::exists(folder.dataPath("Data20261228.lzh")));
        EXPECT_FALSE(QFile::exists(copy));
        EXPECT_EQ(indexRows(), 1);
    }
}

TEST_F(KaisaiTest, AnArchivedWeekOpensFromItsArchiveAndItsCopyGoesAtTheExit)
{
    opensFromItsArchiveAndGoesAtTheExit(2);
}

TEST_F(KaisaiTest, AWeekKeptAsAnArchiveWhenSavingStoppedOpensAndItsCopyGoesAtTheExit)
{
    opensFromItsArchiveAndGoesAtTheExit(0);
}

TEST_F(KaisaiTest, TheCurrentWeekIsDeletedOnlyAfterASecondYes)
{
    {
        Connection cn;
        cn.Open(folder.dataPath("Data.mdb"));
        // Puts a race into the current week, so that emptying the database can be seen below.
        cn.Execute("INSERT INTO RACE (Year, MonthDay, JyoCD, RaceNum) VALUES ('2027', '0105', '06', '11')");
    }
    open();
    MsgBoxScript boxes({vbYes, vbNo});
    // The first Yes is followed by a second, critical prompt for the latest week, and No there
    // keeps all four rows.
    click(1, 8, Qt::RightButton);
    EXPECT_EQ(boxes.prompts(), QStringList({"2027/ 1/ 4(土) 2027/ 1/ 5(日)  のデータを削除しますか？",
                                            "直近のデータです。削除しますか？"}));
    EXPECT_EQ(boxes.flags()[1], vbYesNo | vbCritical | vbDefaultButton2);
    EXPECT_EQ(indexRows(), 4);

    // Two more Yes answers are queued for the next deletion's two prompts.
    boxes.answer(vbYes);
    boxes.answer(vbYes);
    // A template readable by everyone, as an earlier build laid it out.
    ASSERT_TRUE(QFile(folder.dataPath("DataClr.mdb"))
                    .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    click(2, 8, Qt::RightButton);
    EXPECT_EQ(indexRows(), 2);
    // The emptied current week ends with owner-only permissions, even though the template beside
    // it is readable by everyone.
    EXPECT_EQ(QFileInfo(folder.dataPath("Data.mdb")).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    Connection cn;
    cn.Open(folder.dataPath("Data.mdb"));
    // The week's database is kept in place but emptied: the inserted race row is gone.
    EXPECT_EQ(Recordset(cn, "SELECT * FROM RACE").RecordCount(), 0);
}

// Another program with the database of the week to delete open: the current week, a saved
// copy, or the copy of an archived week extracted for reading. The deletion removes nothing,
// says which file that program holds and keeps the days listed; once that program has
// closed, the week goes with its logs, and none of them is left for a file of that name.
TEST_F(KaisaiTest, AWeekThatAnotherProgramHoldsStaysUntilItHasClosed)
{
    const QString saved = folder.path() + "/saved";
    QDir().mkpath(saved);
    SaveDir = saved;
    const QString week = saved + "/Data20261228.mdb";
    const struct {
        const char* name;
        int mode;
        int row;
        QString held;
        QStringList savedFiles;   // while it is held
    } cases[] = {
        {"the current week", 1, 1, folder.dataPath("Data.mdb"), {"Data20261228.mdb"}},
        {"a saved copy", 1, 3, week, {"Data20261228.mdb", "Data20261228.mdb-shm", "Data20261228.mdb-wal"}},
        {"an archived week's copy", 2, 3, week,
         {"Data20261228.lzh", "Data20261228.mdb", "Data20261228.mdb-shm", "Data20261228.mdb-wal"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        DB_Close();
        LinkDB_Close();
        SaveMode = c.mode;
        // QFile::copy does not overwrite an existing file, so the saved folder is emptied before
        // each case copies the week in again.
        for (const QString& name : QDir(saved).entryList(QDir::Files))
            QFile::remove(saved + "/" + name);
        folder.makeDataDb();
        QFile::copy(folder.makeDataDb("Data20261228.mdb"), week);
        if (c.mode == 2)
            ASSERT_TRUE(Lzh_Assyuku("Data20261228.lzh", week));
        // Each week has two days, so a deletion takes the index from 4 rows to 2.
        writeIndex({day("2026", "1227", "9", "Data20261228.mdb", "2026/12/27(土)"),
                    day("2027", "0104", "2", "Data.mdb", "2027/ 1/ 4(土)"),
                    day("2027", "0105", "2", "Data.mdb", "2027/ 1/ 5(日)"),
                    day("2026", "1228", "9", "Data20261228.mdb", "2026/12/28(日)")});
        window = std::make_unique<frmKaisai>(main->kaisaiHost());
        open();
        {
            // While the holder has the database open, the deletion must leave that file and its
            // write-ahead log exactly as they are.
            DatabaseHolder holder(c.held, DatabaseHolder::Hold::Open);
            ASSERT_TRUE(holder.holding());
            const QByteArray before = readBytes(c.held);
            // Two Yes answers cover the current week's second prompt. The last prompt names the
            // held file.
            MsgBoxScript boxes({vbYes, vbYes});
            click(c.row, 8, Qt::RightButton);
            EXPECT_EQ(boxes.prompts().back(), heldDatabaseText(c.held, "データの削除"));
            EXPECT_EQ(indexRows(), 4);
            EXPECT_EQ(window->flexKaisai->rowCount(), 4);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(readBytes(c.held), before);
            EXPECT_TRUE(QFileInfo::exists(c.held + "-wal"));
            // For the saved cases the held copy has its logs beside it. For the current week the
            // held file is in the data folder, so the saved folder keeps just the week.
            EXPECT_EQ(QDir(saved).entryList(QDir::Files), c.savedFiles);
        }
        // The holder is gone once its scope ends, so the same deletion now succeeds.
        MsgBoxScript boxes({vbYes, vbYes});
        click(c.row, 8, Qt::RightButton);
        EXPECT_EQ(indexRows(), 2);
        EXPECT_FALSE(QFileInfo::exists(c.held + "-wal"));
        EXPECT_FALSE(QFileInfo::exists(c.held + "-shm"));
        // For the saved cases nothing of the week is left, including the archive in mode 2.
        if (c.held == week)
            EXPECT_TRUE(QDir(saved).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(KaisaiTest, AnEmptyIndexShowsTheHeaderOnly)
{
    window.reset();
    main.reset();
    writeIndex({});
    // The main window is rebuilt over the empty index, so the instance lock is released before
    // start() runs a second time in the same test.
    releaseInstanceLock();
    start();
    window = std::make_unique<frmKaisai>(main->kaisaiHost());
    open();
    EXPECT_EQ(window->flexKaisai->rowCount(), 0);
    EXPECT_FALSE(KaisaiFound);
    // A release on a grid with no rows must neither accept nor close the dialog.
    send(QEvent::MouseButtonRelease, QPoint(50, 5), Qt::LeftButton);
    EXPECT_TRUE(window->isVisible());
}

} // namespace
