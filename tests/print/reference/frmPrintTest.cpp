/*
 * Drives the reference-list print dialog as a user would: it is built from a date text and four
 * venue captions, loaded, shown, then its venue ticks, layout and kind buttons and Start or Cancel
 * are clicked. Printing goes to the fixture's PDF file, which is read back by page and word. The
 * chosen layout is kept in the Print/向き setting and passed to the system printer. Failure cases
 * make the PDF target unwritable or inject a database fault into one table, and expect a single
 * printer-error message, no document, and the progress box and wait cursor gone. The last test
 * reaches the dialog through the main window's file menu item 32.
 */
#include "ReferenceDay.h"

#include "../../mainwin/MainWindowFixture.h"
#include "access/MainState.h"
#include "access/SharedState.h"
#include "platform/printer/Printer.h"
#include "platform/printer/Printers.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "print/card/frmPrnMSG.h"
#include "print/reference/frmPrint.h"
#include "support/DatabaseFaults.h"
#include "support/Headlines.h"
#include "support/PdfPages.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace referenceday;

namespace {

// The date text the dialog shows, before any suffix that KaisaiDataKubun adds.
const QString kDate = "2027年 1月 5日(日)";

class PrintDialog : public ReferenceDayTest {
protected:
    // The dialog of a day whose venue buttons carry these captions, loaded and shown.
    std::unique_ptr<frmPrint> open(std::array<QString, 4> venues, int prnMuki = 0)
    {
        // The main window is the parent so its cursor can be checked after printing.
        auto window = std::make_unique<frmPrint>(PrintDayView{kDate, venues}, prnMuki, &mainWindow);
        window->Form_Load();
        window->show();
        return window;
    }

    QWidget mainWindow;
    MsgBoxScript boxes;
};

// Venues with empty captions cannot be ticked: clicking them leaves them clear.
TEST_F(PrintDialog, ADayWithOneCourseTicksItAndRefusesTheEmptyBoxes)
{
    auto w = open({"", "中山", "", ""});
    EXPECT_EQ(w->windowTitle(), "全出走馬・服色データの参照用印刷");
    EXPECT_EQ(w->txtYMD->text(), kDate);
    EXPECT_TRUE(w->chkJo[1]->isChecked());
    EXPECT_EQ(w->chkJo[1]->text(), "中山");
    for (int i : {2, 3}) {
        EXPECT_EQ(w->chkJo[i]->text(), "");
        w->chkJo[i]->click();
        EXPECT_FALSE(w->chkJo[i]->isChecked());
    }
    EXPECT_TRUE(w->optStyle[0]->isChecked());
    EXPECT_TRUE(w->optSyurui[0]->isChecked());
    EXPECT_FALSE(w->cmdPrinter->isVisible());
    EXPECT_EQ(w->PrnFontName, "ＭＳ ゴシック");
    EXPECT_EQ(w->PrnFontSize, 7);
}

// With every caption empty nothing can be ticked, so Start only warns, keeps the dialog open and
// writes no PDF.
TEST_F(PrintDialog, WithoutADayStartOnlySaysNoCourseIsTicked)
{
    auto w = open({});
    EXPECT_FALSE(w->chkJo[1]->isChecked());
    w->chkJo[1]->click();
    EXPECT_FALSE(w->chkJo[1]->isChecked());
    w->cmdStart->click();
    EXPECT_EQ(boxes.prompts(), QStringList({"競馬場がチェックされていません！"}));
    EXPECT_EQ(boxes.flags().front(), vbExclamation);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(PrintDialog, StartPrintsTheTickedCoursesAndCloses)
{
    writeCourse("06", 12, 3);
    writeCourse("08", 12, 3);
    writeCourse("05", 12, 3);
    auto w = open({"", "中山", "京都", "東京"});
    saveScreenshot(*w, "frmPrint");
    // Clearing first makes the click tick 中山 whatever its loaded state; 京都 stays unticked, so
    // exactly two pages result.
    w->chkJo[1]->setChecked(false);
    w->chkJo[1]->click();
    w->chkJo[3]->click();
    // The second kind prints the list whose page carries 服色データ参照用.
    w->optSyurui[1]->click();
    w->cmdStart->click();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(frmPrnMSG::Loaded(), nullptr);
    EXPECT_EQ(mainWindow.cursor().shape(), Qt::ArrowCursor);   // the pointer is back
    // A finished print leaves every venue box clear.
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(w->chkJo[i]->isChecked());
    const PdfText t = pdfText(pdf());
    ASSERT_EQ(t.pages.size(), 2);
    EXPECT_EQ(t.word("1回中山8日").page, 1);
    EXPECT_EQ(t.word("1回東京8日").page, 2);
    EXPECT_FALSE(t.word("服色データ参照用").text.isEmpty());
    // Untouched, the layout is stored as 0.
    EXPECT_EQ(GetSetting("Print", "向き"), "0");
}

// The layout is saved both on Cancel and on a plain close, and a reopened dialog restores it to
// the buttons and the printer.
TEST_F(PrintDialog, TheLayoutIsStoredOnClosingAndSetsThePrinter)
{
    {
        auto w = open({"", "中山", "", ""});
        w->optStyle[1]->click();
        EXPECT_EQ(w->PrnMuki, 1);
        EXPECT_EQ(systemPrinter().Orientation(), vbPRORLandscape);
        w->cmdCancel->click();
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(GetSetting("Print", "向き"), "1");
    systemPrinter().setOrientation(vbPRORPortrait);
    {
        auto w = open({"", "中山", "", ""});
        EXPECT_TRUE(w->optStyle[1]->isChecked());
        EXPECT_EQ(systemPrinter().Orientation(), vbPRORLandscape);
        w->optStyle[0]->click();
        EXPECT_EQ(systemPrinter().Orientation(), vbPRORPortrait);
        w->close();   // the title bar's close stores it too
    }
    EXPECT_EQ(GetSetting("Print", "向き"), "0");

    // A stored value that is no whole number leaves the program's layout.
    SaveSetting("Print", "向き", "x");
    // "x" is not a whole number, so the prnMuki of 1 passed in stays.
    auto w = open({"", "中山", "", ""}, 1);
    EXPECT_EQ(w->PrnMuki, 1);
    EXPECT_TRUE(w->optStyle[1]->isChecked());
    EXPECT_EQ(systemPrinter().Orientation(), vbPRORLandscape);
    systemPrinter().setOrientation(vbPRORPortrait);
}

TEST_F(PrintDialog, TheDateTellsWhetherTheFramesAreDrawn)
{
    const struct {
        const char* kubun;
        const char* suffix;
    } cases[] = {{"1", "　（枠番確定前）"}, {"3", "（ＧⅠのみ枠番確定）"}, {"9", ""}, {"2", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kubun);
        KaisaiDataKubun = c.kubun;
        auto w = open({"", "中山", "", ""});
        EXPECT_EQ(w->txtYMD->text(), kDate + QString::fromUtf8(c.suffix));
        if (QString(c.kubun) == "1")
            saveScreenshot(*w, "frmPrint_entries");
    }
}

TEST_F(PrintDialog, APrinterFailureLeavesNoDocumentAndSaysSo)
{
    writeCourse("06", 2);
    // The target folder does not exist, so the PDF cannot be written.
    sendDocumentsToPdf(dir.filePath("missing/out.pdf"));
    auto w = open({"", "中山", "", ""});
    w->cmdStart->click();
    EXPECT_EQ(headlines(boxes.prompts()), QStringList({"プリンターエラーが発生しました！"}));
    EXPECT_FALSE(systemPrinter().hasDocument());
    EXPECT_EQ(frmPrnMSG::Loaded(), nullptr);
    EXPECT_EQ(mainWindow.cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/out.pdf")));
    EXPECT_FALSE(w->isVisible());
}

// A list that cannot be read to its end is a printer failure: the pages already made are
// discarded with the document, and the message comes once the progress box and the
// hourglass are gone.
TEST_F(PrintDialog, AListThatCannotBeReadToItsEndLeavesNoDocument)
{
    const struct {
        int syurui;
        DbFault fault;
        const char* table;
    } cases[] = {
        {0, DbFault::WrongLayout, "UMA_RACE"},
        {0, DbFault::Corrupted, "TORIKESI_JYOGAI"},
        {0, DbFault::WrongLayout, "KISYU_CHANGE"},
        {1, DbFault::WrongLayout, "FUKU_CHANGE"},
        {1, DbFault::Closed, "RACE"},
    };
    writeCourse("06", 12, 3);
    writeCourse("08", 12, 3);
    // Each case starts from the saved database, so one case's fault does not carry into the next.
    SavedDatabase saved(DataCn);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.syurui) + " " + faultName(c.fault) + " " + c.table);
        saved.restore();
        QFile::remove(pdf());
        // Counting earlier prompts lets each case compare only its own messages.
        const qsizetype told = boxes.prompts().size();
        auto w = open({"", "中山", "京都", ""});
        w->chkJo[2]->click();
        w->optSyurui[c.syurui]->click();
        injectFault(DataCn, c.fault, c.table);
        bool clearAtMessage = false;
        // The callback captures the progress box and cursor state at the moment the message
        // appears.
        boxes.onPrompt([&](const QString&) {
            clearAtMessage = frmPrnMSG::Loaded() == nullptr && mainWindow.cursor().shape() == Qt::ArrowCursor;
        });
        w->cmdStart->click();
        EXPECT_EQ(headlines(boxes.prompts().mid(told)), QStringList({"プリンターエラーが発生しました！"}));
        EXPECT_TRUE(clearAtMessage);
        EXPECT_FALSE(systemPrinter().hasDocument());
        EXPECT_FALSE(QFile::exists(pdf()));
        EXPECT_FALSE(w->isVisible());
    }
}

// Menu item 32 clears the race fields and opens the dialog modally with the main window's date and
// venue captions.
TEST_F(MainWindowTest, FileCommand32ClearsTheRaceAndOpensTheReferenceLists)
{
    folder.makeDataDb();
    writeIndex({sundayRow()});
    SaveSetting("File", "LastYMD", "20270105");
    frmMain& w = start();
    w.txtKaisai->setText("1回中山2日");
    w.txtRnm->setText("テスト");
    QStringList captions;
    QString date;
    // The zero timer runs once the modal loop is running, because trigger does not return until
    // the dialog closes.
    QTimer::singleShot(0, [&] {
        if (auto* window = qobject_cast<frmPrint*>(QApplication::activeModalWidget())) {
            date = window->txtYMD->text();
            for (int i = 1; i <= 3; ++i)
                captions << window->chkJo[i]->text();
            // Choosing landscape then cancelling shows that the global PrnMuki and the stored
            // setting both take the new layout.
            window->optStyle[1]->click();
            window->cmdCancel->click();
        }
    });
    w.mnuFileItem[32]->trigger();
    EXPECT_EQ(date, w.txtYMD->text());
    EXPECT_FALSE(date.isEmpty());
    EXPECT_EQ(captions, QStringList({"中山", "京都", ""}));
    EXPECT_EQ(w.txtKaisai->text(), "");
    EXPECT_EQ(w.txtRnm->text(), "");
    EXPECT_EQ(PrnMuki, 1);
    EXPECT_EQ(GetSetting("Print", "向き"), "1");
    systemPrinter().setOrientation(vbPRORPortrait);
}

} // namespace
