/*
 * Sets up and tears down the main-window tests. Every test starts from module globals reset as in
 * a new process, plus a program folder holding an origin folder, a data database and a stored
 * JVFromTime setting. The main window is built only when `start()` is called. `writeIndex` must
 * fill Link.mdb's KAISAI table before that start. `startAndClose` scripts message-box answers
 * around one start and close and returns the prompts shown, and the screenshot helpers write PNGs
 * to a screenshots folder beside the test program.
 */
#include "MainWindowFixture.h"

#include "access/Connections.h"
#include "access/SharedState.h"
#include "access/MainState.h"
#include "card/CardState.h"
#include "platform/db/Connection.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/Settings.h"
#include "print/card/frmFKPrint.h"
#include "support/ModalAnswer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

namespace {

// Closes both databases, returns each global it touches to empty, zero or false, and gives up the
// single-instance lock. Both the constructor and the destructor call it, so no test sees what
// another left.
void resetState()
{
    DB_Close();
    LinkDB_Close();
    KaisaiYear.clear();
    KaisaiMonthDay.clear();
    KaisaiDataKubun.clear();
    DBFileName.clear();
    KaisaiJyoCD = {};
    KaisaiFound = false;
    BusyFlag = false;
    MainMinimized = false;
    KaisaiSelJyo = 0;
    KaisaiSelRace = 0;
    SelKaisai = 0;        // no venue chosen: the payout window opens on the first
    GridReady = false;
    SaveMode = 0;
    SaveDir.clear();
    LastYMD.clear();
    HoyuUpdate.clear();   // start-up sets the origin option and folder of its program folder
    OriginDir.clear();
    cardColumns = 0;      // no card drawn
    SelUmaban = 0;        // no runner chosen on the card
    releaseInstanceLock();
}

} // namespace

MainWindowTest::MainWindowTest()
{
    resetState();
    // A program folder whose horse-name-origin texts are set up and whose data were updated
    // once (its week's database stands): start-up offers and reads nothing by itself.
    QDir().mkpath(folder.dataPath("origin"));
    folder.makeDataDb();
    SaveSetting("JVData", "JVFromTime", "20261218160000");
}

MainWindowTest::~MainWindowTest()
{
    // The window is destroyed before `resetState`, so anything it sets while closing is cleared as
    // well.
    main.reset();
    resetState();
}

void MainWindowTest::writeIndex(const std::vector<KaisaiRow>& rows)
{
    // Each row becomes one KAISAI record, its 18 fields bound to the placeholders in the struct's
    // order.
    folder.makeLinkDb();
    Connection cn;
    cn.Open(folder.dataPath("Link.mdb"));
    for (const auto& r : rows)
        cn.Execute("INSERT INTO KAISAI VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {r.Year, r.MonthDay, r.DataKubun, r.LinkDB, r.JyoCD1, r.JyoCD2, r.JyoCD3, r.KaisaiBi, r.Ba1,
                    r.Ba2, r.Ba3, r.Main1, r.Main2, r.Main3, r.Seiseki, r.RaceNum1, r.RaceNum2, r.RaceNum3});
    cn.Close();
}

frmMain& MainWindowTest::start()
{
    main = std::make_unique<frmMain>();
    // The load is checked without stopping the test, so a failed load still hands back the window.
    EXPECT_TRUE(main->Form_Load());
    return *main;
}

QStringList MainWindowTest::startAndClose(std::deque<int> answers)
{
    // The script lives across both the start and the close, so prompts from either are recorded.
    // The lock is released after the window is gone so that a later start can take it again.
    MsgBoxScript boxes(std::move(answers));
    start();
    main->close();
    main.reset();
    releaseInstanceLock();
    return boxes.prompts();
}

void MainWindowTest::printCardOfTheFirstRace()
{
    // When the frmFKPrint dialog opened by file menu item 31 appears, the callback ticks the first
    // venue and its first race and starts the print. The dialog not appearing is a fatal failure
    // of this helper only.
    ASSERT_TRUE(answered<frmFKPrint>(
        [](frmFKPrint& d) {
            d.chkJo[1]->setChecked(true);
            d.chkJoRNo[1]->setChecked(true);
            d.cmdStart->click();
        },
        [this] { main->mnuFileItem_Click(31); }));
}

void MainWindowTest::saveScreenshot(QWidget& window, const QString& name)
{
    // Beside the test program: start-up makes the program folder the current directory.
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folder);
    window.grab().save(folder + "/" + name + ".png");
}

void MainWindowTest::saveScreenshotWithNotice(QWidget& window, QWidget& notice, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folder);
    // The image covers the union of both windows, and each grab is drawn at its offset from the
    // union's corner. For example, a window at (100,100) and a notice at (120,650) give a notice
    // drawn at (20,550).
    const QRect around = window.geometry().united(notice.geometry());
    QImage shot(around.size(), QImage::Format_RGB32);
    shot.fill(Qt::darkGray);   // the screen around the window
    QPainter painter(&shot);
    painter.drawPixmap(window.geometry().topLeft() - around.topLeft(), window.grab());
    painter.drawPixmap(notice.geometry().topLeft() - around.topLeft(), notice.grab());
    painter.end();
    shot.save(folder + "/" + name + ".png");
}

KaisaiRow sundayRow()
{
    // Venues "06" and "08" each have 11 races; the third venue's fields stay empty.
    return {"2027", "0105", "2", "Data.mdb", "06", "08", "", "2027/ 1/ 5(日)", "中山", "京都", "",
            "中山金杯", "京都金杯", "", "", "11", "11", ""};
}

KaisaiRow savedSundayRow()
{
    // Only the day, data kind and database name change, so the row points at the saved week's
    // database.
    KaisaiRow row = sundayRow();
    row.Year = "2026";
    row.MonthDay = "1227";
    row.DataKubun = "9";
    row.LinkDB = "Data20261227.mdb";
    return row;
}
