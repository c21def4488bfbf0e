/*
 * Drives the payout list window and the race result window of one loaded day through their
 * widgets. The data is a database of twelve races at venue 06, with race 4 cancelled.
 * ResultWindowsTest starts the main window over that day and opens the list through it.
 * ResultWindowTest builds a result window on its own over the shared connection DataCn.
 * PayoutUpdateTest adds a scripted data service and records every requested sleep. A MsgBoxScript
 * member collects each prompt in order, so tests compare prompts() instead of answering boxes.
 * Globals such as SelKaisai, HaraiRaceNum, SeisekiJyoCD and SeisekiRaceNum are set before a window
 * loads, because the windows read them.
 */
#include "PayoutDay.h"

#include "../mainwin/MainWindowFixture.h"
#include "access/MainState.h"
#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "import/DownloadState.h"
#include "platform/db/Recordset.h"
#include "platform/printer/Printers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"
#include "platform/ui/Twips.h"
#include "platform/ui/frmSplash.h"
#include "results/ResultState.h"
#include "results/frmHarai.h"
#include "results/frmSeiseki.h"
#include "silks/SilksPalette.h"
#include "support/Headlines.h"
#include "support/HelpPages.h"
#include "support/PdfPages.h"
#include "support/RecordBuilder.h"
#include "support/ScriptedJVLink.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace payoutday;

namespace {

// Twelve races at venue 06 with results and payouts; race 4 cancelled.
void writeDay(Connection& cn)
{
    // Race 4 is written with DataKubun 9 and gets no payout row; this is what the tests below
    // treat as cancelled, e.g. stepping on from race 3 lands on race 5.
    for (int race = 1; race <= 12; ++race) {
        writeRace(cn, race, race == 4 ? Row{{"DataKubun", "9"}} : Row{});
        writeRunners(cn, race);
        if (race != 4)
            writePayout(cn, singlePayout(race));
    }
}

// While a modal window is up: `look` at it, then close it.
void whenModal(std::function<void(QWidget&)> look)
{
    // The zero-delay timer fires once an event loop runs, and a modal window's own loop is one, so
    // `look` sees the modal window opened by the call after whenModal. If no modal widget is up
    // when it fires, `look` is never called. `look` is captured by value because the argument ends
    // with this call.
    QTimer::singleShot(0, [look] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            look(*w);
            w->close();
        }
    });
}

// Writes the day into a fresh data database and closes it, indexes it as a Sunday, records it as
// the last opened day, then starts the main window.
class ResultWindowsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        Connection cn;
        cn.Open(folder.makeDataDb());
        writeDay(cn);
        cn.Close();
        writeIndex({sundayRow()});
        SaveSetting("File", "LastYMD", "20270105");
        start();
        CodeConv.FileName(folder.path() + "/CodeTable.csv");
        // With SelKaisai 0 the list opens on venue 1 (first test below); with 2 it opens on venue
        // 2.
        SelKaisai = 0;
    }

    // Null until the list window exists; findChild returns the first frmHarai child of the main
    // window.
    frmHarai* harai() { return main->findChild<frmHarai*>(); }

    frmHarai& openHarai()
    {
        // Harai_Show opens the list for the current SelKaisai; the test fails if no window was
        // created.
        main->Harai_Show();
        frmHarai* w = harai();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    // Every prompt the windows show lands here in order, which the tests read back through
    // prompts().
    MsgBoxScript boxes;
};

} // namespace

TEST_F(ResultWindowsTest, TheCommandOpensThePayoutListOfTheChosenVenue)
{
    for (const char* stage : {"1", "3"}) {
        KaisaiDataKubun = stage;
        // For both stage 1 and stage 3 the command adds one identical no-data prompt and opens no
        // window.
        main->mnuOptItem[33]->trigger();
    }
    EXPECT_EQ(boxes.prompts(), QStringList({"払戻金データはありません", "払戻金データはありません"}));
    KaisaiDataKubun = "2";
    // Neither this call (busy) nor the next one (empty day) opens a window or adds a prompt; the
    // count stays 2.
    BusyFlag = true;
    main->Harai_Show();
    BusyFlag = false;
    const QString day = main->txtYMD->text();
    main->txtYMD->clear();   // no day loaded
    main->Harai_Show();
    EXPECT_EQ(harai(), nullptr);
    EXPECT_EQ(boxes.prompts().size(), 2);
    main->txtYMD->setText(day);
    ASSERT_TRUE(main->cmdTbHarai->isEnabled());
    main->cmdTbHarai->click();
    frmHarai& w = *harai();
    EXPECT_EQ(w.windowTitle(), "払戻金");
    EXPECT_TRUE(w.isMaximized());
    EXPECT_FALSE(frmSplash::Loaded());
    EXPECT_EQ(w.txtYMD->text(), main->txtYMD->text());
    EXPECT_EQ(w.cmdKai[1]->text(), "中山");
    EXPECT_FALSE(w.cmdKai[3]->isVisibleTo(&w));
    EXPECT_EQ(frmMain::ButtonColor(w.cmdKai[1]), FKColor[3]);
    EXPECT_EQ(w.HaraiSelKaisai, 1);
    EXPECT_EQ(w.lblJo->text(), "3回中山5日  　１Ｒ～ １２Ｒ 確定  ");
    // HaraiRaceNum is set from the venue's race count, 12 here.
    EXPECT_EQ(HaraiRaceNum, "12");

    const FlexGrid& g = *w.flexHarai;
    ASSERT_TRUE(g.isVisibleTo(&w));
    EXPECT_EQ(g.Cols(), 12);
    // One heading row plus three rows for each of the 11 races with payouts; cancelled race 4 has
    // none, so 1 + 33 = 34 rows.
    EXPECT_EQ(g.Rows(), 1 + 11 * 3);
    EXPECT_EQ(g.TextMatrix(0, 1), "    単勝");
    EXPECT_EQ(g.TextMatrix(0, 9), " 返還");
    // Column 11 holds the row number at zero width.
    EXPECT_EQ(g.ColWidth(11), 0);
    // Races alternate background: race 1 is rows 1-3 (tinted), race 2 is rows 4-6 (plain), race 3
    // is rows 7-9 (tinted again).
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(g.cellBackColor(r, 0), 0xE0FFE0) << r;
    EXPECT_NE(g.cellBackColor(4, 5), 0xE0FFE0);
    EXPECT_EQ(g.cellBackColor(7, 10), 0xE0FFE0);   // race 3
    EXPECT_NE(g.cellBackColor(7, 11), 0xE0FFE0);   // the hidden row number stays
    // Column 1 merges equal neighbouring cells; column 2 does not.
    EXPECT_TRUE(g.MergeCol(1));
    EXPECT_FALSE(g.MergeCol(2));

    // However narrow the window, the list opens at its left edge, the race column shown.
    QApplication::processEvents();
    // The viewport is narrower than the columns together, so the list could scroll, yet it must
    // open at scroll 0 with column 0 at the left.
    EXPECT_LT(g.viewport()->width(), g.horizontalHeader()->length());
    EXPECT_EQ(g.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(g.columnViewportPosition(0), 0);
    w.resize(1280, 720);
    QApplication::processEvents();
    saveScreenshot(w, "frmHarai");
    // Grid width follows the window: 1280 px is 19200 twips, less 480, giving 18720 twips
    // converted back to pixels.
    EXPECT_EQ(g.width(), twipsToPixels(1280 * 15 - 480));

    // Again: brought forward, not loaded twice.
    main->Harai_Show();
    // A second Harai_Show with the window already open neither creates another window nor prompts.
    EXPECT_EQ(main->findChildren<frmHarai*>().size(), 1);
    EXPECT_EQ(boxes.prompts().size(), 2);
}

TEST_F(ResultWindowsTest, AVenueWithoutPayoutsShowsTheNoDataMessage)
{
    // Venue 2 has no payout rows, so the grid hides and lblNoData shows; printing then prompts
    // instead of printing.
    SelKaisai = 2;
    frmHarai& w = openHarai();
    EXPECT_EQ(w.HaraiSelKaisai, 2);
    EXPECT_FALSE(w.flexHarai->isVisibleTo(&w));
    EXPECT_TRUE(w.lblNoData->isVisibleTo(&w));
    EXPECT_EQ(w.lblJo->text(), "");
    w.cmdPrint->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"払戻金データがありません"});

    // Switching to venue 1 shows the grid and recolours the venue buttons: the chosen one
    // FKColor[3], the other -1.
    w.cmdKai[1]->click();
    EXPECT_TRUE(w.flexHarai->isVisibleTo(&w));
    EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
    EXPECT_EQ(frmMain::ButtonColor(w.cmdKai[1]), FKColor[3]);
    EXPECT_EQ(frmMain::ButtonColor(w.cmdKai[2]), -1);
}

TEST_F(ResultWindowsTest, ASavedWeekCannotBeUpdated)
{
    // Stage 9 still loads the list; only the update button is disabled.
    KaisaiDataKubun = "9";
    frmHarai& w = openHarai();
    EXPECT_FALSE(w.cmdKosin->isEnabled());
    EXPECT_TRUE(w.flexHarai->isVisibleTo(&w));
}

TEST_F(ResultWindowsTest, ARaceNumberClickOpensItsResult)
{
    frmHarai& w = openHarai();
    FlexGrid& g = *w.flexHarai;
    struct Case {
        const char* name;
        int currentRow;
        double x, y;
        const char* opens;   // nullptr: nothing opens
    };
    // Rows are 232 units high below the heading. A result opens only for 0 < x < 600 on a data
    // row. For example, y 232*33 is row 33, the last row of race 12, because race 4 has no rows
    // and race 12 is the 11th race listed (rows 31-33).
    const Case cases[] = {
        {"race 1", 2, 300, 232 * 2 + 5, "01"},   {"race 2 by any of its rows", 6, 1, 232 * 6, "02"},
        {"race 12", 33, 599, 232 * 33, "12"},    {"x 0", 2, 0, 232 * 2, nullptr},
        {"x 600", 2, 600, 232 * 2, nullptr},     {"heading row", 2, 300, 100, nullptr},
        {"below the rows", 2, 300, 232 * 34, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeisekiRaceNum.clear();
        QString shown;
        g.setRow(c.currentRow);
        // The modal result window opens inside the mouse-up handler; whenModal reads its race
        // label and closes it, so the handler returns.
        whenModal([&](QWidget& modal) { shown = static_cast<frmSeiseki&>(modal).lblRNo->text(); });
        w.flexHarai_MouseUp(2, 0, c.x, c.y);
        QApplication::processEvents();
        if (c.opens) {
            EXPECT_EQ(SeisekiRaceNum, c.opens);
            EXPECT_EQ(SeisekiJyoCD, "06");
            // The label is the race number right-justified to two characters plus "R ", e.g. "01"
            // gives " 1R ".
            EXPECT_EQ(shown, QString::number(QString(c.opens).toInt()).rightJustified(2) + "R ");
        } else {
            EXPECT_EQ(SeisekiRaceNum, "");
        }
    }

    // A real click on race 3's cell, the list at its top-left again.
    g.scrollToTop();
    g.horizontalScrollBar()->setValue(0);
    QString shown;
    whenModal([&](QWidget& modal) {
        shown = static_cast<frmSeiseki&>(modal).lblRNo->text();
        modal.resize(twipsToPixels(11670), modal.height());
        MainWindowTest::saveScreenshot(modal, "frmSeiseki");
    });
    // Row 8 is the middle row of race 3 (rows 7-9).
    const QRect cell = g.visualRect(g.model()->index(8, 0));
    const QPoint at = cell.center();
    // A real press and release on the viewport, so the click travels from Qt's mouse events
    // through to the handler.
    QMouseEvent press(QEvent::MouseButtonPress, at, g.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, g.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &release);
    QApplication::processEvents();
    EXPECT_EQ(shown, " 3R ");
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join("; ").toStdString();
}

// Loading and stepping in a result window opened from the list leaves the main window's NowRace at
// race 5, both after cmdNext and after the list closes.
TEST_F(ResultWindowsTest, TheResultWindowKeepsTheMainWindowsRace)
{
    main->cmdKai[1]->click();
    main->cmdRaceNum[5]->click();   // race 5 on the main window
    ASSERT_EQ(NowRace.RaceNum, "05");
    frmHarai& w = openHarai();
    SeisekiJyoCD = "06";
    SeisekiRaceNum = "02";
    // Parented to the list and loaded directly rather than through a click.
    frmSeiseki s(&w);
    s.Form_Load();
    EXPECT_EQ(s.SeisekiRace.RaceNum, "02");
    s.cmdNext_Click();
    EXPECT_EQ(NowRace.RaceNum, "05");
    w.close();
    EXPECT_EQ(NowRace.RaceNum, "05");
}

namespace {

// Writes the day into DataCn and sets the keys frmSeiseki reads; show(race) reloads the same
// window w for another race.
class ResultWindowTest : public PayoutDayTest {
protected:
    ResultWindowTest()
    {
        CodeConv.FileName(folder.path() + "/CodeTable.csv");
        writeDay(DataCn);
        // With HaraiRaceNum 12, pressing next on race 12 reports that there is no next race.
        HaraiRaceNum = "12";
        SeisekiJyoCD = "06";
    }

    void show(int race)
    {
        // two() gives two digits, e.g. 1 becomes "01", matching RaceNum in the tables.
        SeisekiRaceNum = two(race);
        w.Form_Load();
    }

    frmSeiseki w;
    MsgBoxScript boxes;
};

} // namespace

TEST_F(ResultWindowTest, ShowsTheRace)
{
    // The place column takes the system's button face from the palette.
    const QPalette before = QApplication::palette();
    // Button colour 0x123456 (red 0x12, blue 0x56) reads back as 0x563412, so the grid's colours
    // carry red in the low byte.
    QPalette palette = before;
    palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(palette);
    show(1);
    // The palette is restored right after loading, so only what Form_Load read is checked.
    QApplication::setPalette(before);
    EXPECT_EQ(w.flexSeiseki->cellBackColor(1, 0), 0x563412);
    EXPECT_EQ(w.flexSeiseki->cellBackColor(14, 0), 0x563412);
    EXPECT_EQ(w.windowTitle(), "競走成績");
    EXPECT_EQ(w.lblRNo->text(), " 1R ");
    EXPECT_EQ(w.lblDataKubun->text(), "確定成績");
    EXPECT_EQ(w.flexSeiseki->Rows(), 15);
    EXPECT_EQ(w.flexSeiseki->TextMatrix(0, 4), "馬  名");
    EXPECT_EQ(w.flexSeiseki->TextMatrix(1, 7), "55.0");
    EXPECT_EQ(w.flexHalon->Rows(), 9);
    EXPECT_EQ(w.flexHarai->Rows(), 12);
    EXPECT_EQ(w.flexHarai->TextMatrix(0, 0), "単勝");
    EXPECT_EQ(w.flexHarai->cellBackColor(0, 3), 0xFFFFE0);
    // These sizes hold for 12 payout rows; ThePayoutGridGrowsWithItsRows shows 13 rows adding 234
    // to both (9984 and 3039).
    EXPECT_EQ(w.Height(), 9750);
    EXPECT_EQ(w.HaraiHeight(), 2805);
}

// Each step loads a race and presses next or previous. Cancelled race 4 is skipped both ways, and
// stepping past either end prompts and stays put.
TEST_F(ResultWindowTest, StepsBetweenRacesSkippingCancelledOnes)
{
    struct Step {
        const char* name;
        int from;
        bool next;
        const char* message;
        const char* shows;
    };
    const Step steps[] = {
        {"previous on race 1", 1, false, "前のレースはありません。", "01"},
        {"next on the last race", 12, true, "次のレースはありません。", "12"},
        {"over the cancelled race 4", 3, true, nullptr, "05"},
        {"back over it", 5, false, nullptr, "03"},
        {"9 to 10 as text", 9, true, nullptr, "10"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        show(s.from);
        const int before = boxes.prompts().size();
        s.next ? w.cmdNext->click() : w.cmdPrev->click();
        EXPECT_EQ(SeisekiRaceNum, s.shows);
        EXPECT_EQ(w.lblRNo->text(), QString::number(QString(s.shows).toInt()).rightJustified(2) + "R ");
        if (s.message)
            EXPECT_EQ(boxes.prompts().value(before), s.message);
        else
            EXPECT_EQ(boxes.prompts().size(), before);
    }
    // Every race from the next one up to the last cancelled: the last, cancelled, shows.
    DataCn.Execute("UPDATE RACE SET DataKubun = '9' WHERE RaceNum IN ('11', '12')");
    show(10);
    w.cmdNext->click();
    EXPECT_EQ(SeisekiRaceNum, "12");
    EXPECT_EQ(w.lblDataKubun->text(), "");
    // The mirror case: with races 1 and 2 cancelled, previous from race 3 still ends on race 1.
    DataCn.Execute("UPDATE RACE SET DataKubun = '9' WHERE RaceNum IN ('01', '02')");
    show(3);
    w.cmdPrev->click();
    EXPECT_EQ(SeisekiRaceNum, "01");
}

// A missing runner row or race row leaves only the heading row of the result grid and no lap rows.
// A missing payout row empties only the payout grid. The window height stays 9750 in every case.
TEST_F(ResultWindowTest, ARaceWithoutItsRowsEmptiesItsTables)
{
    struct Case {
        const char* name;
        const char* sql;
        int resultRows;
        int lapRows;
    } cases[] = {
        {"no runner row of the race's stage", "UPDATE UMA_RACE SET DataKubun = '5' WHERE RaceNum = '02'", 1, 0},
        // the results come before the payouts: only the payout grid is empty
        {"no payout row", "DELETE FROM HARAI WHERE RaceNum = '02'", 15, 9},
        {"no race row", "DELETE FROM RACE WHERE RaceNum = '02'", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilding the full day each time keeps one case's damage out of the next.
        DataCn.Execute("DELETE FROM RACE");
        DataCn.Execute("DELETE FROM UMA_RACE");
        DataCn.Execute("DELETE FROM HARAI");
        writeDay(DataCn);
        show(1);
        // Race 1's payout grid is full before stepping, so the 0 rows below come from race 2.
        ASSERT_EQ(w.flexHarai->Rows(), 12);
        DataCn.Execute(c.sql);
        w.cmdNext->click();
        EXPECT_EQ(SeisekiRaceNum, "02");
        EXPECT_EQ(w.flexSeiseki->Rows(), c.resultRows);
        EXPECT_EQ(w.flexSeiseki->TextMatrix(0, 0), "着順");
        EXPECT_EQ(w.flexHalon->Rows(), c.lapRows);
        EXPECT_EQ(w.flexHarai->Rows(), 0);
        EXPECT_EQ(w.Height(), 9750);
    }
}

TEST_F(ResultWindowTest, ADatabaseErrorEmptiesTheTablesAndSaysSo)
{
    show(1);
    // Dropping UMA_RACE makes the next load fail. The result is one prompt with the read-failure
    // text, the result grid down to its heading, and an empty payout grid.
    DataCn.Execute("DROP TABLE UMA_RACE");
    w.cmdNext->click();
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith("成績データを読めませんでした。"));
    EXPECT_EQ(w.flexSeiseki->Rows(), 1);
    EXPECT_EQ(w.flexHarai->Rows(), 0);
}

TEST_F(ResultWindowTest, ThePayoutGridGrowsWithItsRows)
{
    // Race 2 gets a fourth place payout (13 rows), and the height grows by 234 twips per row over
    // 12.
    Row row = singlePayout(2);
    row.insert({{"PayFukusyoUmaban4", "09"}, {"PayFukusyoPay4", "000000130"}, {"PayFukusyoNinki4", "04"}});
    DataCn.Execute("DELETE FROM HARAI WHERE RaceNum = '02'");
    writePayout(DataCn, row);
    Row many = singlePayout(3);
    // n from 2 to 6 adds five rows of each of two kinds, 10 rows in all.
    for (int n = 2; n <= 6; ++n)   // a triple dead heat for third and more: 25 rows
        many.insert({{"PayUmatanKumi" + QString::number(n), "12" + two(n)},
                     {"PayUmatanPay" + QString::number(n), "000010000"},
                     {"PayReserved2Kumi" + QString::number(n), "1203" + two(n + 4)},
                     {"PayReserved2Pay" + QString::number(n), "000100000"}});
    // Four more wide payouts add 4 rows; the three Henkan fields add 3 rows, the last labelled 同枠;
    // 12 + 10 + 4 + 3 = 29.
    for (int n = 4; n <= 7; ++n)
        many.insert({{"PayWideKumi" + QString::number(n), "03" + two(n + 5)}, {"PayWidePay" + QString::number(n), "000000500"}});
    many.insert({{"HenkanUma1", "1"}, {"HenkanWaku1", "1"}, {"HenkanDoWaku1", "1"}});
    DataCn.Execute("DELETE FROM HARAI WHERE RaceNum = '03'");
    writePayout(DataCn, many);

    show(2);
    EXPECT_EQ(w.flexHarai->Rows(), 13);
    EXPECT_EQ(w.Height(), 9984);
    EXPECT_EQ(w.HaraiHeight(), 3039);
    // The widget height is the twips height converted to pixels.
    EXPECT_EQ(w.flexHarai->height(), twipsToPixels(3039));
    w.cmdNext->click();
    EXPECT_EQ(w.flexHarai->Rows(), 12 + 10 + 4 + 3);
    EXPECT_EQ(w.flexHarai->TextMatrix(w.flexHarai->Rows() - 1, 1), "同枠");
    w.cmdPrev->click();
    // Returning to race 2 after the taller race 3 gives race 2's own height again.
    EXPECT_EQ(w.Height(), 9984);
}

TEST_F(ResultWindowTest, PrintsTheSheetAndReportsAPrinterError)
{
    QTemporaryDir dir;
    show(1);
    sendDocumentsToPdf(dir.filePath("sheet.pdf"));
    w.cmdPrint->click();
    EXPECT_FALSE(pdfText(dir.filePath("sheet.pdf")).word("払戻金").text.isEmpty());
    EXPECT_TRUE(boxes.prompts().isEmpty());

    // A path inside a missing folder makes printing fail, which shows as one printer-error
    // headline.
    sendDocumentsToPdf(dir.filePath("missing/sheet.pdf"));
    w.cmdPrint->click();
    EXPECT_EQ(headlines(boxes.prompts()), QStringList{"プリンターエラーが発生しました！"});
    sendDocumentsToPdf({});
}

TEST_F(ResultWindowsTest, ThePayoutListPrintsAndReportsAPrinterError)
{
    QTemporaryDir dir;
    frmHarai& w = openHarai();
    sendDocumentsToPdf(dir.filePath("list.pdf"));
    w.cmdPrint->click();
    const PdfText text = pdfText(dir.filePath("list.pdf"));
    EXPECT_FALSE(text.word("払戻金一覧").text.isEmpty());
    EXPECT_FALSE(text.word("１２Ｒ").text.isEmpty());
    EXPECT_TRUE(boxes.prompts().isEmpty());

    sendDocumentsToPdf(dir.filePath("missing/list.pdf"));
    w.cmdPrint->click();
    EXPECT_EQ(headlines(boxes.prompts()), QStringList{"プリンターエラーが発生しました！"});
    sendDocumentsToPdf({});
}

namespace {

// The payout update against a scripted data service.
class PayoutUpdateTest : public ResultWindowsTest {
protected:
    void SetUp() override
    {
        ResultWindowsTest::SetUp();
        // Every sleep the update requests goes to this handler, which only records the duration;
        // TearDown installs an empty handler.
        setSleepHandler([this](int ms) { sleeps.push_back(ms); });
    }
    void TearDown() override { setSleepHandler({}); }

    // A payout record of race `race` at venue 06: one winner.
    static QByteArray payoutRecord(int race)
    {
        RecordBuilder hr(719);
        // Both builders use the same race key layout, so a race record and a payout record with
        // the same race number refer to one race.
        hr.head("HR", "1", "20270105").raceKey(12, kYear + kMonthDay + kJyoCD + "0305" + two(race));
        hr.set(103, 2, "05").set(105, 9, "000000230").set(114, 2, "01");
        return hr.bytes();
    }
    static QByteArray raceRecord(int race, const QString& dataKubun)
    {
        RecordBuilder ra(1272);
        ra.head("RA", dataKubun, "20270105").raceKey(12, kYear + kMonthDay + kJyoCD + "0305" + two(race));
        return ra.bytes();
    }

    ScriptedJVLink link;
    ScriptedJVLinkInPlace inPlace{link};
    std::vector<int> sleeps;
};

} // namespace

// Three refusals follow: stage 9, stage 1, then stage 2 with race 1's payout already at DataKubun
// 2. Each prompts once, none calls the service, and no wait box is left up.
TEST_F(PayoutUpdateTest, RefusedForSavedWeeksEntriesAndFinalPayouts)
{
    frmHarai& w = openHarai();
    KaisaiDataKubun = "9";
    w.cmdKosin_Click();
    KaisaiDataKubun = "1";
    w.cmdKosin_Click();
    KaisaiDataKubun = "2";
    DataCn.Execute("UPDATE HARAI SET DataKubun = '2' WHERE RaceNum = '01'");
    w.cmdKosin->click();
    EXPECT_EQ(boxes.prompts(), QStringList({"保存データは、払戻金の更新は出来ません", "枠順未確定で、払戻金の更新は出来ません",
                                            "確定払戻金が取得済みです。"}));
    EXPECT_TRUE(link.calls().empty());
    EXPECT_FALSE(frmSplash::Loaded());
}

TEST_F(PayoutUpdateTest, NewPayoutsRebuildTheList)
{
    frmHarai& w = openHarai();
    // Rows with Year 0000 at venues 06, 08 and 11 are written first; after the update
    // HaraiDataKubun holds their stages by venue and race, and the entry set at [1][1] is cleared.
    for (const auto& m : std::vector<Row>{{{"JyoCD", "06"}, {"RaceNum", "03"}, {"DataKubun", "7"}},
                                          {{"JyoCD", "08"}, {"RaceNum", "11"}, {"DataKubun", "5"}},
                                          {{"JyoCD", "11"}, {"RaceNum", "01"}, {"DataKubun", "7"}},
                                          {{"JyoCD", "06"}, {"RaceNum", "13"}, {"DataKubun", "7"}}})
        writePayout(DataCn, {{"RecordSpec", "HR"}, {"DataKubun", m["DataKubun"]}, {"Year", "0000"},
                             {"MonthDay", kMonthDay}, {"JyoCD", m["JyoCD"]}, {"Kaiji", "00"}, {"Nichiji", "00"},
                             {"RaceNum", m["RaceNum"]}});
    HaraiDataKubun[1][1] = "x";
    // The service returns race 3 at stage 7 and a first payout for race 4, which had none.
    link.realTimeOpen(0).record(raceRecord(3, "7")).record(payoutRecord(4));
    ASSERT_EQ(w.flexHarai->Rows(), 34);
    w.cmdKosin->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"払戻金が更新されました。"});
    // The second call carries the data spec and the day.
    EXPECT_EQ(link.calls()[1].args, QStringList({"0B12", "20270105"}));
    EXPECT_EQ(HaraiDataKubun[6][3], "7");
    EXPECT_EQ(HaraiDataKubun[8][11], "5");
    EXPECT_EQ(HaraiDataKubun[1][1], "");
    EXPECT_FALSE(SeisekiUpdated);   // race 3's record was at its marker's stage
    // One 1000 ms sleep while the update waits for its completion marker.
    EXPECT_EQ(sleeps, std::vector<int>{1000});
    // 34 rows plus the 3 of race 4's new payout.
    EXPECT_EQ(w.flexHarai->Rows(), 37);
    EXPECT_EQ(w.lblJo->text(), "3回中山5日  　１Ｒ～ １２Ｒ 確定  ");
    EXPECT_FALSE(frmSplash::Loaded());
    QApplication::processEvents();
    saveScreenshot(w, "frmHarai_after_update");
}

// Every outcome of the update against the scripted service: only the texts of the update
// and of the fetch, each shown after the wait box has gone and the pointer is back.
TEST_F(PayoutUpdateTest, TellsWhatTheFetchBroughtWithTheWaitBoxClosed)
{
    frmHarai& w = openHarai();
    const QString notStored = "取得した払戻情報を保存できませんでした。再度データ更新をして下さい。\r";
    struct Case {
        const char* name;
        std::function<void(ScriptedJVLink&)> script;
        const char* trigger;   // SQL that makes the database refuse, or nullptr
        QStringList says;      // a text ending in "\r" is the start of the one message shown
        std::vector<int> sleeps;
        int rows;              // rows of the payout list afterwards
    };
    const Case cases[] = {
        {"new payouts", [](ScriptedJVLink& l) { l.realTimeOpen(0).record(raceRecord(1, "7")).record(payoutRecord(4)); },
         nullptr, {"払戻金が更新されました。"}, {1000}, 37},
        {"results only", [](ScriptedJVLink& l) { l.realTimeOpen(0).record(raceRecord(2, "7")).record(payoutRecord(2)); },
         nullptr, {"速報成績が更新されました。"}, {}, 34},
        {"nothing new", [](ScriptedJVLink& l) { l.realTimeOpen(0).record(payoutRecord(2)); }, nullptr,
         {"更新された払戻情報はありません。"}, {}, 34},
        {"no data", [](ScriptedJVLink& l) { l.realTimeOpen(JVNoData); }, nullptr, {"払戻情報はありません"}, {}, 34},
        {"no data, refused close", [](ScriptedJVLink& l) { l.realTimeOpen(JVNoData).close(-1); }, nullptr,
         {"払戻情報はありません", "JVCloseエラー"}, {}, 34},
        {"open error", [](ScriptedJVLink& l) { l.realTimeOpen(JVMaintenance); }, nullptr,
         {"JVLink - サーバーメンテナンス中です。ホームページで確認して下さい"}, {}, 34},
        {"no JVInit", [](ScriptedJVLink& l) { l.init(-101); }, nullptr, {"JVLink - JVInitエラー"}, {}, 34},
        {"a refused record", [](ScriptedJVLink& l) { l.realTimeOpen(0).record(payoutRecord(4)); },
         "CREATE TRIGGER refuse BEFORE INSERT ON HARAI WHEN NEW.DataKubun <> '8'"
         " BEGIN SELECT RAISE(ABORT, 'refused'); END",
         {notStored}, {}, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing race 4's payouts and the Year 0000 rows undoes the previous case, so the rows
        // stay 34 unless the case stores a payout.
        DataCn.Execute("DELETE FROM HARAI WHERE RaceNum = '04' OR Year = '0000'");
        if (c.trigger)
            DataCn.Execute(c.trigger);
        w.cmdKai[1]->click();
        // A fresh ScriptedJVLink replaces the previous script and call log; inPlace still refers
        // to link.
        link = ScriptedJVLink();
        c.script(link);
        sleeps.clear();
        std::vector<bool> waiting;
        // At each prompt, this records whether the wait box is up or the window shows the wait
        // cursor; every entry must be false.
        boxes.onPrompt([&](const QString&) {
            waiting.push_back(frmSplash::Loaded() || w.cursor().shape() == Qt::WaitCursor);
        });
        const qsizetype before = boxes.prompts().size();
        w.cmdKosin->click();
        boxes.onPrompt({});
        if (c.trigger)
            DataCn.Execute("DROP TRIGGER refuse");

        const QStringList said = boxes.prompts().mid(before);
        ASSERT_EQ(said.size(), c.says.size()) << qPrintable(said.join(" | "));
        for (int i = 0; i < c.says.size(); ++i) {
            if (c.says[i].endsWith("\r"))
                EXPECT_TRUE(said[i].startsWith(c.says[i])) << qPrintable(said[i]);
            else
                EXPECT_EQ(said[i], c.says[i]);
        }
        EXPECT_EQ(waiting, std::vector<bool>(c.says.size(), false));
        EXPECT_EQ(sleeps, c.sleeps);
        EXPECT_EQ(w.flexHarai->Rows(), c.rows);
        EXPECT_FALSE(frmSplash::Loaded());
    }
}

// What the help says of a day whose results are in and whose payouts are not: the list
// reads as the help quotes it until the window's update brings the payouts, with the
// message the help quotes.
TEST_F(PayoutUpdateTest, ADayWithResultsShowsItsPayoutsAfterTheUpdateAsTheHelpSays)
{
    // HARAI is emptied while runners keep their placings, so the list opens on lblNoData. The help
    // page's "payouts" paragraph must name the update button and quote both that label and the
    // message after the update.
    DataCn.Execute("DELETE FROM HARAI");
    ASSERT_GT(Recordset(DataCn, "SELECT * FROM UMA_RACE WHERE KakuteiJyuni <> '00'").RecordCount(), 0);
    frmHarai& w = openHarai();
    ASSERT_TRUE(boxes.prompts().isEmpty());
    ASSERT_TRUE(w.lblNoData->isVisibleTo(&w));
    EXPECT_FALSE(w.flexHarai->isVisibleTo(&w));

    const QString said = helppages::part(helppages::page("harai.html"), "p", "payouts");
    const QStringList shown = helppages::shownTexts(said);
    EXPECT_TRUE(helppages::quotedNames(said).contains(w.cmdKosin->text())) << qPrintable(said);
    EXPECT_TRUE(shown.contains(w.lblNoData->text())) << qPrintable(said);

    // Payouts for races 1 and 2 bring the grid back.
    link.realTimeOpen(0).record(payoutRecord(1)).record(payoutRecord(2));
    w.cmdKosin->click();
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(shown.contains(boxes.prompts()[0])) << qPrintable(boxes.prompts()[0]);
    EXPECT_TRUE(w.flexHarai->isVisibleTo(&w));
    EXPECT_FALSE(w.lblNoData->isVisibleTo(&w));
}

TEST_F(PayoutUpdateTest, WithoutTheCompletionMarkerAfterTwentyPolls)
{
    frmHarai& w = openHarai();
    // The trigger deletes each DataKubun 8 row as soon as it is inserted, so the awaited marker
    // never appears. The update polls 20 times, sleeping 1000 ms each time, then prompts.
    DataCn.Execute("CREATE TRIGGER lost AFTER INSERT ON HARAI WHEN NEW.DataKubun = '8'"
                   " BEGIN DELETE FROM HARAI WHERE rowid = NEW.rowid; END");
    link.realTimeOpen(0).record(payoutRecord(2));
    w.cmdKosin->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"払戻金が表示できません！　再度データ更新をして下さい。"});
    EXPECT_EQ(sleeps, std::vector<int>(20, 1000));
    EXPECT_FALSE(frmSplash::Loaded());
}

// A failure to store skips the completion wait; the engine's text is told once, inside
// the update's own message.
TEST_F(PayoutUpdateTest, AStorageFailureIsToldOnceWithoutTheCompletionWait)
{
    frmHarai& w = openHarai();
    // Storing the DataKubun 8 row aborts with the disk-full text after race 4's payout row went
    // in.
    DataCn.Execute("CREATE TRIGGER full AFTER INSERT ON HARAI WHEN NEW.DataKubun = '8'"
                   " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    link.realTimeOpen(0).record(payoutRecord(4));
    w.cmdKosin->click();
    ASSERT_EQ(boxes.prompts().size(), 1) << qPrintable(boxes.prompts().join(" | "));
    EXPECT_TRUE(boxes.prompts()[0].startsWith("取得した払戻情報を保存できませんでした。再度データ更新をして下さい。\r"));
    // The engine's text appears exactly once in the message.
    EXPECT_EQ(boxes.prompts()[0].count("database or disk is full"), 1);
    EXPECT_TRUE(sleeps.empty());
    EXPECT_FALSE(frmSplash::Loaded());
    // The payout that was stored is listed.
    EXPECT_EQ(w.flexHarai->Rows(), 37);
}

TEST_F(ResultWindowsTest, AnOlderWeekShowsElevenColumns)
{
    // Dropping ODDS_SANRENTAN_HEAD and recreating HARAI_JYO with 11 columns gives a layout with
    // the return column at 8, the race name at 9 and the row number at 10, zero width.
    DataCn.Execute("DROP TABLE ODDS_SANRENTAN_HEAD");
    DataCn.Execute("DROP TABLE HARAI_JYO");
    DataCn.Execute("CREATE TABLE HARAI_JYO (レース TEXT, 単勝 TEXT, 複勝 TEXT, 枠連 TEXT, 馬連 TEXT, ワイド TEXT,"
                   " 馬単 TEXT, ３連複 TEXT, 返還 TEXT, レース名 TEXT, 連番 INTEGER)");
    frmHarai& w = openHarai();
    const FlexGrid& g = *w.flexHarai;
    ASSERT_EQ(g.Cols(), 11);
    EXPECT_EQ(g.TextMatrix(0, 8), "    返還");
    EXPECT_EQ(g.ColWidth(8), 1000);
    EXPECT_EQ(g.ColAlignment(8), flexAlignLeftCenter);
    EXPECT_EQ(g.TextMatrix(0, 9), "  レース名");
    EXPECT_EQ(g.ColWidth(10), 0);
    // Every column merges except 2, 5 and the hidden 10.
    for (int c : {0, 1, 3, 4, 6, 7, 8, 9})
        EXPECT_TRUE(g.MergeCol(c)) << c;
    for (int c : {2, 5, 10})
        EXPECT_FALSE(g.MergeCol(c)) << c;
    w.resize(1280, 720);
    QApplication::processEvents();
    saveScreenshot(w, "frmHarai_layoutB");
}

TEST_F(ResultWindowsTest, ADatabaseErrorClosesTheWaitBoxAndSaysSo)
{
    frmHarai& w = openHarai();
    // With HARAI_JYO gone, reselecting venue 1 fails. It gives one prompt, the wait box closed and
    // the grid hidden, and printing afterwards reports no data.
    DataCn.Execute("DROP TABLE HARAI_JYO");
    w.cmdKai[1]->click();
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith("払戻金データを読み書きできませんでした。"));
    EXPECT_FALSE(frmSplash::Loaded());
    EXPECT_FALSE(w.flexHarai->isVisibleTo(&w));
    w.cmdPrint->click();
    EXPECT_EQ(boxes.prompts().value(1), "払戻金データがありません");
}
