// The race-card and newspaper print dialog and its job on the sample week: the race
// boxes of each venue, the document of the ticked races with an injected page routine,
// the forced orientation and the document's name, the printer dialog's cancel, the
// progress box's cancel, a failing page, and the print from the main window while a
// registrant list is shown.
#include "access/Connections.h"
#include "access/MainState.h"
#include "access/SharedState.h"
#include "card/CardPictures.h"
#include "card/CardState.h"
#include "download/frmDataImport.h"
#include "import/DownloadState.h"
#include "mainwin/frmMain.h"
#include "platform/db/Recordset.h"
#include "platform/printer/PrintDialog.h"
#include "platform/printer/PrintSystem.h"
#include "platform/printer/Printer.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/PrinterError.h"
#include "platform/printer/Printers.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/VbScrollBar.h"
#include "print/card/RaceCardPage.h"
#include "print/card/frmFKPrint.h"
#include "print/card/frmPrnMSG.h"
#include "print/newspaper/NPPrintSub1.h"
#include "print/newspaper/NPPrintSub2.h"
#include "recordfolder/RecordFolderLink.h"
#include "silks/SilksPalette.h"
#include "support/DatabaseFaults.h"
#include "support/FreshPrinters.h"
#include "support/Headlines.h"
#include "support/ModalAnswer.h"
#include "support/PdfPages.h"
#include "support/Screenshot.h"
#include "support/TestPrintServer.h"
#include "support/TestProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The sample week's databases after a new user's first update, made once.
QTemporaryDir& sampleDatabases()
{
    static QTemporaryDir dir;
    return dir;
}

void importSampleWeek()
{
    TestProgramFolder folder;
    folder.makeDataDb();
    folder.makeLinkDb();
    CodeConv.FileName(folder.path() + "/CodeTable.csv");   // the index names the venues
    setRecordFolder(TestProgramFolder::builtProgramFolder() + "/sample");
    {
        MsgBoxScript boxes;
        frmDataImport window(std::make_unique<RecordFolderLink>());
        window.today = [] { return QDate(2026, 12, 15); };
        window.Form_Load();
        window.cmdRead_Click();
    }
    DB_Close();
    LinkDB_Close();
    for (const char* name : {"Data.mdb", "Link.mdb"})
        QFile::copy(folder.dataPath(name), sampleDatabases().filePath(name));
}

class FKPrintJob : public ::testing::Test {
protected:
    static void SetUpTestSuite() { importSampleWeek(); }

    FKPrintJob()
    {
        for (const char* name : {"Data.mdb", "Link.mdb"})
            QFile::copy(sampleDatabases().filePath(name), folder.dataPath(name));
        CodeConv.FileName(folder.path() + "/CodeTable.csv");
        DataCn.Open(folder.dataPath("Data.mdb"));
        KaisaiYear = "2026";
        KaisaiMonthDay = "1219";
        KaisaiDataKubun = "2";
        KaisaiJyoCD = {QString(), "06", "09", QString()};
        ColorSet = "0";
        FKColor = standardPalette();
        TokuMode = false;
        sendDocumentsToPdf(pdf());
        setTestResolution(360);
    }
    ~FKPrintJob() override
    {
        dialog.reset();
        DB_Close();
        sendDocumentsToPdf({});
        setTestResolution(kPrinterDpi);
        frmPrnMSG::HideBox();
        BusyFlag = false;
        PrnCancel = false;
        TokuMode = false;
        SelKaisai = 0;
    }

    QString pdf() const { return folder.path() + "/job.pdf"; }

    // The dialog on the sample Saturday, its page routine the recording one.
    frmFKPrint& open(const std::array<QString, 4>& venues = {QString(), "中山", "阪神", QString()})
    {
        PageRoutines pages{recorder(), recorder(), recorder()};
        dialog = std::make_unique<frmFKPrint>(
            FKPrintHost{"2026年12月19日(土)", venues, pages, [this] { ++unloads; }, &mainWindow});
        dialog->Form_Load();
        dialog->show();
        return *dialog;
    }

    // Prints one line naming the race on its page, and notes what the job set for it.
    PageRoutine recorder()
    {
        return [this](PrinterDC& hDC) {
            races << CurJyoCD + "-" + CurRaceNum;
            busyDuring = BusyFlag && PrintNow && !mainWindow.isEnabled();
            tokuDuring = TokuMode;
            if (onPage)
                onPage(int(races.size()));
            hDC.StartPage();
            hDC.TextOut(200, 200, "P" + CurJyoCD + "-" + CurRaceNum);
            if (drawOnPage)
                drawOnPage(hDC);
            hDC.EndPage();
        };
    }

    void tick(frmFKPrint& w, std::initializer_list<int> boxes)
    {
        for (int i : boxes)
            w.chkJoRNo[i]->setChecked(true);
    }

    // The dialog opened and the races ticked of its first venue printed.
    frmFKPrint& printFirstVenue(std::initializer_list<int> boxes)
    {
        frmFKPrint& w = open();
        w.chkJo[1]->setChecked(true);
        tick(w, boxes);
        w.cmdStart->click();
        return w;
    }

    FreshPrinters printers;
    TestProgramFolder folder;
    QWidget mainWindow;
    std::unique_ptr<frmFKPrint> dialog;
    QStringList races;
    bool busyDuring = false;
    bool tokuDuring = true;
    int unloads = 0;
    std::function<void(int)> onPage;
    std::function<void(PrinterDC&)> drawOnPage;   // more on each page, after its line
};

TEST_F(FKPrintJob, TheDialogListsTheRacesOfATickedVenue)
{
    DataCn.Execute("DELETE FROM RACE WHERE MonthDay = '1219' AND JyoCD = '09' AND RaceNum = '12'");
    DataCn.Execute("UPDATE RACE SET DataKubun = '9' WHERE MonthDay = '1219' AND JyoCD = '09' AND RaceNum = '03'");
    KaisaiDataKubun = "1";
    frmFKPrint& w = open();
    EXPECT_EQ(w.txtYMD->text(), "2026年12月19日(土)　（枠番確定前）");
    EXPECT_EQ(w.chkJo[1]->text(), "中山");
    EXPECT_TRUE(w.framJo[2]->isHidden());

    w.chkJo[2]->setChecked(true);
    EXPECT_FALSE(w.framJo[2]->isHidden());
    for (int k = 1; k <= 11; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(w.chkJoRNo[12 + k]->text(), QString::number(k).rightJustified(2, ' ') + "Ｒ");
        EXPECT_FALSE(w.chkJoRNo[12 + k]->isHidden());
        EXPECT_EQ(w.RaceNumList[12 + k], QString::number(k).rightJustified(2, '0'));
    }
    EXPECT_TRUE(w.chkJoRNo[24]->isHidden());
    EXPECT_EQ(w.chkJoRNo[15]->palette().color(QPalette::WindowText), QColor::fromRgb(toQRgb(FKColor[1])));
    EXPECT_NE(w.chkJoRNo[14]->palette().color(QPalette::WindowText), QColor::fromRgb(toQRgb(FKColor[1])));

    w.chkJoAll[2]->setChecked(true);
    int ticked = 0;
    for (int i = 13; i <= 24; ++i)
        ticked += w.chkJoRNo[i]->isChecked();
    EXPECT_EQ(ticked, 11);
    // Unticking the venue clears its races; ticking it again starts clear.
    w.chkJo[2]->setChecked(false);
    EXPECT_TRUE(w.framJo[2]->isHidden());
    EXPECT_FALSE(w.chkJoAll[2]->isChecked());
    w.chkJo[2]->setChecked(true);
    for (int i = 13; i <= 24; ++i)
        EXPECT_FALSE(w.chkJoRNo[i]->isChecked()) << i;
    // A venue the day does not have is not seen and cannot be ticked.
    EXPECT_FALSE(w.chkJo[2]->isHidden());
    EXPECT_TRUE(w.chkJo[3]->isHidden());
    w.chkJo[3]->setChecked(true);
    EXPECT_FALSE(w.chkJo[3]->isChecked());
    EXPECT_TRUE(w.framJo[3]->isHidden());
    saveScreenshot(w, "frmFKPrint");
}

// With the user's own colour sets the print set becomes the active palette, and stays.
TEST_F(FKPrintJob, TheDialogMakesThePrintPaletteActive)
{
    const SilksPalette display = [] { SilksPalette p = standardPalette(); p[1] = 0x0000C0; return p; }();
    const SilksPalette print = [] { SilksPalette p = standardPalette(); p[2] = 0xC00000; return p; }();
    FKColor1 = display;
    FKColor2 = print;
    ColorSet = "1";
    FKColor = display;
    {
        MsgBoxScript boxes;
        open();
        EXPECT_TRUE(boxes.prompts().isEmpty());
        EXPECT_EQ(FKColor, print);
        EXPECT_EQ(GetSetting("Color", "PrtSet"), "1");
        dialog.reset();
        EXPECT_EQ(FKColor, print);
    }
    // A display set never registered is said, and the print set is used all the same.
    FKColor1[1] = 0xFFFFFF;
    MsgBoxScript boxes;
    frmFKPrint& w = open();
    EXPECT_EQ(boxes.prompts(), QStringList{"標準色２は未登録です！"});
    EXPECT_EQ(FKColor, print);
    EXPECT_TRUE(w.optSetColor[1]->isChecked());

    ColorSet = "0";
    open();
    EXPECT_EQ(FKColor, standardPalette());
    FKColor1 = FKColor2 = standardPalette();
}

// The fourth venue box, the copies group and the printer set-up are on the form but never
// shown; the copies box takes 1 to 50 and the spinner writes into it.
TEST_F(FKPrintJob, TheHiddenControlsAreThereAndCheckTheirCopies)
{
    frmFKPrint& w = open();
    for (QWidget* hidden : std::initializer_list<QWidget*>{w.chkJo[4], w.txtBusu, w.vsbBusu, w.chkButani, w.cmdPrinter})
        EXPECT_FALSE(hidden->isVisibleTo(&w)) << hidden->metaObject()->className();
    EXPECT_EQ(w.txtBusu->text(), "1");
    EXPECT_EQ(w.chkButani->text(), "部単位印刷");
    EXPECT_EQ(w.cmdPrinter->text(), "プリンタの設定");

    const struct {
        const char* text;
        bool refused;
    } cases[] = {{"", true}, {"0", true}, {"51", true}, {"-3", true}, {"x", true},
                 {"50", false}, {"1", false}, {"12", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MsgBoxScript boxes;
        w.txtBusu->setText("7");
        w.txtBusu->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(boxes.prompts(), c.refused ? QStringList{"印刷部数は１～５０に設定して下さい！"} : QStringList{});
        if (c.refused)
            EXPECT_EQ(boxes.flags().front(), vbExclamation);
    }
    EXPECT_EQ(w.txtBusu->maxLength(), 3);

    MsgBoxScript boxes;
    w.vsbBusu->setValue(50);
    EXPECT_EQ(w.txtBusu->text(), "50");
    w.vsbBusu->setValue(9);
    EXPECT_EQ(w.txtBusu->text(), "9");
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(FKPrintJob, NothingTickedIsSaidAndChangesNothing)
{
    MsgBoxScript boxes;
    PrintDialogScript printers({pdfPrinterName()});
    frmFKPrint& w = open();
    w.chkJo[1]->setChecked(true);
    w.cmdStart->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"レースがチェックされていません！"});
    EXPECT_EQ(boxes.flags().front(), vbExclamation);
    EXPECT_TRUE(printers.orientations().empty());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.result(), 0);
    EXPECT_FALSE(QFileInfo::exists(pdf()));
}

TEST_F(FKPrintJob, TheTickedRacesOfEveryVenueMakeOneDocument)
{
    // A third venue of the day, with two races.
    for (const char* raceNum : {"01", "02"})
        DataCn.Execute("INSERT INTO RACE (Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum, DataKubun)"
                       " VALUES ('2026', '1219', '07', '05', '03', ?, '2')",
                       {QString::fromLatin1(raceNum)});
    KaisaiJyoCD[3] = "07";
    MsgBoxScript boxes;
    PrintDialogScript printers({pdfPrinterName()});
    SelKaisai = 2;
    frmFKPrint& w = open({QString(), "中山", "阪神", "中京"});
    w.chkJo[3]->setChecked(true);
    w.chkJo[1]->setChecked(true);
    tick(w, {26, 3, 1, 12});
    w.cmdStart->click();

    EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join('|'));
    EXPECT_EQ(races, (QStringList{"06-01", "06-03", "06-12", "07-02"}));
    EXPECT_TRUE(busyDuring);
    EXPECT_EQ(unloads, 1);
    const PdfText text = pdfText(pdf());
    ASSERT_EQ(text.pages.size(), 4);
    EXPECT_EQ(text.word("P06-01").page, 1);
    EXPECT_EQ(text.word("P07-02").page, 4);
    EXPECT_EQ(SelKaisai, 1);
    EXPECT_EQ(PrnKind, 5);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(BusyFlag || PrintNow);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(frmPrnMSG::Loaded(), nullptr);
    EXPECT_EQ(currentPrinterName(), pdfPrinterName());
}

// On the PDF printer the file holds the copies chosen in the dialog, collated or not as
// chosen there, each copy of a race's page whole (its text and its pictures).
TEST_F(FKPrintJob, ThePdfPrinterWritesTheCopiesChosenCollatedAsChosen)
{
    struct Case {
        const char* name;
        int copies;
        bool collate;
        QStringList pages;
    };
    const Case cases[] = {
        {"collated", 2, true, {"P06-01", "P06-03", "P06-01", "P06-03"}},
        {"uncollated", 2, false, {"P06-01", "P06-01", "P06-03", "P06-03"}},
        {"three uncollated", 3, false, {"P06-01", "P06-01", "P06-01", "P06-03", "P06-03", "P06-03"}},
        {"one copy", 1, false, {"P06-01", "P06-03"}},
    };
    drawOnPage = [](PrinterDC& hDC) { hDC.FillRect({0, 0, 20, 20}, CreateSolidBrush(0xFF0000)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pdf());
        MsgBoxScript boxes;
        PrintDialogScript printers({pdf()});
        printers.onChoose([&c](QPrinter& chosen) {
            chosen.setCopyCount(c.copies);
            chosen.setCollateCopies(c.collate);
        });
        printFirstVenue({1, 3});
        EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join('|'));
        const PdfText written = pdfText(pdf());
        QStringList pages;
        for (int page = 1; page <= written.pages.size(); ++page)
            pages << (written.wordsOn(page).isEmpty() ? QString() : written.wordsOn(page).front().text);
        EXPECT_EQ(pages, c.pages);
        // A picture drawn on the page is in each copy of it.
        QList<QRgb> marks;
        for (int page = 1; page <= written.pages.size(); ++page)
            marks << pdfPage(pdf(), page, 72).pixel(kPdfMarginPoints + 2, kPdfMarginPoints + 2);
        EXPECT_EQ(marks, QList<QRgb>(c.pages.size(), qRgb(0, 0, 255)));
    }
}

TEST_F(FKPrintJob, EachFormForcesItsOrientationAndNamesItsDocument)
{
    struct Case { const char* name; int keisiki; int layout; int orientation; const char* title; };
    const Case cases[] = {
        {"race card", 1, 2, vbPRORLandscape, "MorlinPRO 出馬表印刷"},
        {"vertical sheet", 2, 1, vbPRORLandscape, "MorlinPRO 新聞印刷"},
        {"horizontal sheet", 2, 2, vbPRORPortrait, "MorlinPRO 新聞印刷"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pdf());
        PrintDialogScript printers({pdfPrinterName()});
        frmFKPrint& w = open();
        w.optKeisiki[c.keisiki]->click();
        EXPECT_EQ(w.frmLayout->isEnabled(), c.keisiki == 2);
        w.optLayout[c.layout]->setChecked(true);
        w.chkJo[2]->setChecked(true);
        tick(w, {13});
        w.cmdStart->click();
        EXPECT_EQ(printers.orientations(), std::vector<int>{c.orientation});
        const PdfText text = pdfText(pdf());
        ASSERT_EQ(text.pages.size(), 1);
        EXPECT_EQ(text.pages[0].width() > text.pages[0].height(), c.orientation == vbPRORLandscape);
        EXPECT_EQ(pdfTitle(pdf()), QString::fromUtf8(c.title));
        EXPECT_EQ(GetSetting("Print", "形式"), QString::number(c.keisiki));
        EXPECT_EQ(PrtKeisiki, c.keisiki);
    }
    EXPECT_EQ(GetSetting("Print", "縦横"), "2");
    // The next dialog opens on the form and layout last printed.
    frmFKPrint& again = open();
    EXPECT_TRUE(again.optKeisiki[2]->isChecked());
    EXPECT_TRUE(again.optLayout[2]->isChecked());
    EXPECT_TRUE(again.frmLayout->isEnabled());
}

TEST_F(FKPrintJob, ACancelledPrinterDialogKeepsTheDialogAndTheChoices)
{
    PrintDialogScript printers({QString()});
    frmFKPrint& w = open();
    w.optKeisiki[2]->click();
    w.optLayout[2]->setChecked(true);
    w.chkJo[1]->setChecked(true);
    tick(w, {2});
    w.cmdStart->click();
    EXPECT_EQ(printers.orientations(), std::vector<int>{vbPRORPortrait});
    EXPECT_TRUE(races.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdf()));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.chkJoRNo[2]->isChecked());
    EXPECT_EQ(GetSetting("Print", "形式"), "2");
    EXPECT_EQ(GetSetting("Print", "縦横"), "2");
    EXPECT_FALSE(BusyFlag || PrintNow);
    EXPECT_TRUE(mainWindow.isEnabled());
}

TEST_F(FKPrintJob, TheProgressBoxCancelsBeforeTheNextRace)
{
    PrintDialogScript printers({pdfPrinterName()});
    onPage = [](int n) {
        ASSERT_NE(frmPrnMSG::Loaded(), nullptr);
        EXPECT_TRUE(frmPrnMSG::Loaded()->isVisible());
        if (n == 3)
            frmPrnMSG::Loaded()->cmdCan->click();
    };
    frmFKPrint& w = printFirstVenue({1, 2, 3, 4, 5});
    EXPECT_EQ(races, (QStringList{"06-01", "06-02", "06-03"}));
    EXPECT_FALSE(QFileInfo::exists(pdf()));
    EXPECT_EQ(QDir(folder.path()).entryList({"*.pdf"}, QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_FALSE(BusyFlag || PrintNow);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(mainWindow.isEnabled());
}

TEST_F(FKPrintJob, AFailingPageOrPrinterIsReportedAndLeavesNoDocument)
{
    const QString before = currentPrinterName();
    {
        MsgBoxScript boxes;
        PrintDialogScript printers({pdfPrinterName()});
        onPage = [](int n) {
            if (n == 2)
                throw PrinterError("PDF", "the page cannot be drawn");
        };
        frmFKPrint& w = printFirstVenue({1, 2, 3});
        EXPECT_EQ(boxes.prompts(), QStringList{"プリンターエラーが発生しました！\nPDF：the page cannot be drawn"});
        EXPECT_EQ(races.size(), 2);
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(QFileInfo::exists(pdf()));
    EXPECT_FALSE(BusyFlag || PrintNow);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(frmPrnMSG::Loaded(), nullptr);
    EXPECT_EQ(currentPrinterName(), before);

    // A PDF folder that cannot take the file: the same message, no page drawn.
    sendDocumentsToPdf(folder.path() + "/missing/job.pdf");
    races.clear();
    onPage = nullptr;
    MsgBoxScript boxes;
    PrintDialogScript printers({pdfPrinterName()});
    printFirstVenue({1});
    EXPECT_EQ(headlines(boxes.prompts()), QStringList{"プリンターエラーが発生しました！"});
    EXPECT_TRUE(races.isEmpty());
    EXPECT_FALSE(BusyFlag);
}

TEST_F(FKPrintJob, TheRaceCardPrintsAPagePerRaceWithItsRunners)
{
    PrintDialogScript printers({pdfPrinterName()});
    PictureBox title(170, 68, 0xFF8000), picture5(53, 49), bosi(kBosiWidth, kBosiHeight),
        bosi1(kBosiCellWidth, kBosiHeight);
    bosi.PaintPicture(picBosiImage(), 0, 0, kBosiWidth, kBosiHeight);
    const CardPrintHost host{picture5, bosi, bosi1, title, QString(), {}};
    PageRoutines pages{[&](PrinterDC& hDC) { NewPrintSub1(hDC, host); }, {}, {}};
    dialog = std::make_unique<frmFKPrint>(FKPrintHost{"2026年12月19日(土)", {QString(), "中山", "阪神", QString()},
                                                      pages, {}, &mainWindow});
    dialog->Form_Load();
    dialog->optKeisiki[1]->click();
    dialog->chkJo[1]->setChecked(true);
    tick(*dialog, {1, 11});
    dialog->cmdStart->click();
    const PdfText text = pdfText(pdf());
    ASSERT_EQ(text.pages.size(), 2);
    EXPECT_EQ(text.word("12月19日").page, 1);
    EXPECT_NE(text.word("中山").page, 0);
    // Each page has its header and the runners of its race, numbered from 1.
    for (int page : {1, 2}) {
        int runners = 0;
        for (const PdfWord& w : text.wordsOn(page))
            runners += w.text == "1" || w.text == "2";
        EXPECT_GE(runners, 2) << page;
    }
    keepPdf(pdf(), "printer", "sample-race-cards");
}

// The card print on a real queue, with B4 (JIS), two copies and 丁合い chosen in its
// dialog: the job carries them and the queue puts the pages on B4; afterwards the queue
// is current again with its own settings, so a list printed next (the printer object's
// way, as the payout list prints) goes out on its default paper in one copy.
TEST_F(FKPrintJob, TheDialogsPaperCopiesAndCollationServeItsJobOnTheQueue)
{
    TestPrintServer server;
    if (!server.running())
        GTEST_SKIP() << "no print server of our own can run here: " << server.whyNot().toStdString();
    ASSERT_TRUE(server.addQueue("Office", TestPrintServer::postScriptDriver())) << server.lastError().toStdString();
    ASSERT_TRUE(server.setDefault("Office")) << server.lastError().toStdString();
    sendDocumentsToPdf({});
    forgetCurrentPrinter();
    ASSERT_EQ(currentPrinterName(), "Office");
    {
        PrintDialogScript printers({"Office"});
        printers.onChoose([](QPrinter& chosen) {
            chosen.setPageSize(QPageSize(QPageSize::JisB4));
            chosen.setCopyCount(2);
            chosen.setCollateCopies(true);
        });
        printFirstVenue({1, 11});
    }
    const QMap<QString, QString> card = server.finishedJob(server.lastJob("Office"));
    EXPECT_EQ(card.value("job-state"), "completed");
    EXPECT_EQ(card.value("job-name"), "MorlinPRO 出馬表印刷");
    EXPECT_EQ(card.value("media"), "JISB4");
    EXPECT_EQ(card.value("orientation-requested"), "landscape");
    EXPECT_EQ(card.value("copies"), "2");
    EXPECT_EQ(card.value("multiple-document-handling"), "separate-documents-collated-copies");
    const PdfText output = pdfText(server.outputPdf("Office"));
    ASSERT_FALSE(output.pages.isEmpty());
    EXPECT_EQ(qRound(std::min(output.pages[0].width(), output.pages[0].height())), 727);
    EXPECT_EQ(qRound(std::max(output.pages[0].width(), output.pages[0].height())), 1029);
    EXPECT_EQ(currentPrinterName(), "Office");

    Printer list;
    list.setOrientation(vbPRORLandscape);
    list.Print("払戻金");
    list.EndDoc();
    const QMap<QString, QString> next = server.finishedJob(server.lastJob("Office"));
    EXPECT_EQ(next.value("media"), "A4");
    EXPECT_EQ(next.value("copies"), "1");
    forgetCurrentPrinter();
}

// A card print while the print server does not answer goes to the PDF printer, and then the
// printer current before is current again, as after every card print: the default queue,
// once the server answers again.
TEST_F(FKPrintJob, TheEarlierPrinterComesBackWhileTheServerDoesNotAnswer)
{
    TestPrintServer server;
    if (!server.running())
        GTEST_SKIP() << "no print server of our own can run here: " << server.whyNot().toStdString();
    for (const char* queue : {"Office", "Other"})
        ASSERT_TRUE(server.addQueue(queue, TestPrintServer::pdfDriver())) << server.lastError().toStdString();
    ASSERT_TRUE(server.setDefault("Other")) << server.lastError().toStdString();
    QFile::remove(pdf());
    forgetCurrentPrinter();
    forgetUnansweredPrintSystem();
    server.freeze();
    {
        MsgBoxScript boxes;
        PrintDialogScript printers({pdfPrinterName()});
        printFirstVenue({1});
        EXPECT_EQ(headlines(boxes.prompts()), QStringList{"プリントサーバー（" + qEnvironmentVariable("CUPS_SERVER") + "）が応答しません！"});
    }
    EXPECT_EQ(pdfText(pdf()).pages.size(), 1);
    server.thaw();
    forgetUnansweredPrintSystem();
    EXPECT_EQ(currentPrinterName(), "Other");
}

// The races of a venue that cannot be read are told once, with the database's text, and
// the venue lists none of them.
TEST_F(FKPrintJob, AVenueWhoseRacesCannotBeReadListsNone)
{
    SavedDatabase saved(DataCn);
    for (DbFault fault : kDbFaults) {
        SCOPED_TRACE(faultName(fault));
        saved.restore();
        MsgBoxScript boxes;
        frmFKPrint& w = open();
        injectFault(DataCn, fault, "RACE");
        w.chkJo[1]->setChecked(true);
        ASSERT_EQ(boxes.prompts().size(), 1);
        EXPECT_TRUE(boxes.prompts()[0].startsWith("データベースの読み書きでエラーが発生しました。\n"))
            << qPrintable(boxes.prompts()[0]);
        EXPECT_GT(boxes.prompts()[0].size(), QString("データベースの読み書きでエラーが発生しました。\n").size());
        for (int i = 1; i <= 12; ++i)
            EXPECT_TRUE(w.chkJoRNo[i]->isHidden()) << i;
        w.chkJoAll[1]->setChecked(true);
        w.cmdStart->click();
        EXPECT_EQ(boxes.prompts().last(), "レースがチェックされていません！");
        if (fault == DbFault::Corrupted)
            saveScreenshot(w, "frmFKPrint_unreadable_venue");
    }
}

// A change table of the race (scratches, jockeys, silks) that cannot be read ends the
// race-card print as a printer failure does: no document, so no card passes without the
// day's changes; the message comes once the progress box and the hourglass are gone and
// the job's flags are clear.
TEST_F(FKPrintJob, AChangeTableThatCannotBeReadPrintsNoCard)
{
    const struct {
        DbFault fault;
        const char* table;
    } cases[] = {
        {DbFault::Closed, "TORIKESI_JYOGAI"},
        {DbFault::WrongLayout, "TORIKESI_JYOGAI"},
        {DbFault::WrongLayout, "KISYU_CHANGE"},
        {DbFault::WrongLayout, "FUKU_CHANGE"},
        {DbFault::Corrupted, "FUKU_CHANGE"},
    };
    PictureBox title(170, 68, 0xFF8000), picture5(53, 49), bosi(kBosiWidth, kBosiHeight),
        bosi1(kBosiCellWidth, kBosiHeight);
    const CardPrintHost host{picture5, bosi, bosi1, title, QString(), {}};
    SavedDatabase saved(DataCn);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(faultName(c.fault)) + " " + c.table);
        saved.restore();
        QFile::remove(pdf());
        PrintDialogScript printers({pdfPrinterName()});
        MsgBoxScript boxes;
        PageRoutines pages{[&](PrinterDC& hDC) { NewPrintSub1(hDC, host); }, {}, {}};
        dialog = std::make_unique<frmFKPrint>(FKPrintHost{"2026年12月19日(土)", {QString(), "中山", "阪神", QString()},
                                                          pages, {}, &mainWindow});
        dialog->Form_Load();
        dialog->optKeisiki[1]->click();
        dialog->chkJo[1]->setChecked(true);
        tick(*dialog, {1, 2});
        injectFault(DataCn, c.fault, c.table);
        bool clearAtMessage = false;
        boxes.onPrompt([&](const QString&) {
            clearAtMessage = frmPrnMSG::Loaded() == nullptr && QApplication::overrideCursor() == nullptr && !BusyFlag
                             && !PrintNow && mainWindow.isEnabled();
        });
        dialog->cmdStart->click();
        EXPECT_EQ(headlines(boxes.prompts()), QStringList{"プリンターエラーが発生しました！"});
        EXPECT_TRUE(clearAtMessage);
        EXPECT_FALSE(QFileInfo::exists(pdf()));
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
}

// The newspaper sheets' course record (RECORD) and win odds (ODDS_TANPUKU): a week's
// database of an older layout without the table prints the sheets with the cell empty;
// a table that is there and cannot be read ends the print as a printer failure does, no
// document, the message once the box, the pointer and the flags are gone.
TEST_F(FKPrintJob, ANewspaperTableThatCannotBeReadPrintsNoSheet)
{
    const struct {
        std::optional<DbFault> fault;   // none: the table is not in the week's database
        const char* table;
    } cases[] = {
        {std::nullopt, "RECORD"},       {std::nullopt, "ODDS_TANPUKU"},
        {DbFault::WrongLayout, "RECORD"}, {DbFault::Corrupted, "RECORD"},
        {DbFault::WrongLayout, "ODDS_TANPUKU"}, {DbFault::Corrupted, "ODDS_TANPUKU"},
    };
    PictureBox title(170, 68, 0xFF8000), picture5(53, 49);
    const SheetPictures pictures{title, picture5};
    SavedDatabase saved(DataCn);
    for (int layout : {1, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.fault ? faultName(*c.fault) : "no table") + " " + c.table + " layout "
                         + std::to_string(layout));
            saved.restore();
            QFile::remove(pdf());
            PrintDialogScript printers({pdfPrinterName()});
            MsgBoxScript boxes;
            PageRoutines pages{{},
                               [&](PrinterDC& hDC) { NPPrintSub1(hDC, pictures, {}); },
                               [&](PrinterDC& hDC) { NPPrintSub2(hDC, pictures, {}); }};
            dialog = std::make_unique<frmFKPrint>(
                FKPrintHost{"2026年12月19日(土)", {QString(), "中山", "阪神", QString()}, pages, {}, &mainWindow});
            dialog->Form_Load();
            dialog->optKeisiki[2]->click();
            dialog->optLayout[layout]->click();
            dialog->chkJo[1]->setChecked(true);
            tick(*dialog, {1, 11});
            if (c.fault)
                injectFault(DataCn, *c.fault, c.table);
            else
                DataCn.Execute(QString("DROP TABLE ") + c.table);
            bool clearAtMessage = false;
            boxes.onPrompt([&](const QString&) {
                clearAtMessage = frmPrnMSG::Loaded() == nullptr && QApplication::overrideCursor() == nullptr
                                 && !BusyFlag && !PrintNow && mainWindow.isEnabled();
            });
            dialog->cmdStart->click();
            if (!c.fault) {
                EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join("|"));
                EXPECT_EQ(pdfText(pdf()).pages.size(), 2);
                continue;
            }
            EXPECT_EQ(headlines(boxes.prompts()), QStringList{"プリンターエラーが発生しました！"});
            EXPECT_TRUE(clearAtMessage);
            EXPECT_FALSE(QFileInfo::exists(pdf()));
        }
    }
}

// The print from the main window while a registrant list is shown: the ticked races print,
// and the list comes back.
class FKPrintFromMain : public FKPrintJob {
protected:
    ~FKPrintFromMain() override
    {
        main.reset();
        releaseInstanceLock();
        HoyuUpdate.clear();   // start-up set the origin option: later updates would fetch texts
        OriginDir.clear();
    }
    std::unique_ptr<frmMain> main;
};

TEST_F(FKPrintFromMain, ARegistrantListShownBeforeComesBack)
{
    DB_Close();
    // Origins set up and the data updated once: start-up offers and reads nothing by itself.
    QDir().mkpath(folder.dataPath("origin"));
    SaveSetting("JVData", "JVFromTime", "20261218160000");
    SaveSetting("File", "LastYMD", "20261220");   // the day the index holds
    main = std::make_unique<frmMain>();
    ASSERT_TRUE(main->Form_Load());
    frmMain& w = *main;
    ASSERT_EQ(w.cmdKai[1]->text(), "中山");
    w.printPages.NewPrintSub1 = recorder();

    // A special race of next week with two registrants of the sample.
    DataCn.Execute("INSERT INTO TOKU_RACE (Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum, DataKubun, Hondai, Nkai,"
                   " GradeCD, TorokuTosu, TrackCD, Kyori, YoubiCD)"
                   " VALUES ('2026', '1227', '05', '05', '09', '11', '1', '特別登録ステークス', '000', 'E', '002',"
                   " '11', '1600', '1')");
    int num = 0;
    for (Recordset horses(DataCn, "SELECT KettoNum, Bamei FROM UMA ORDER BY KettoNum LIMIT 2"); !horses.Eof();
         horses.MoveNext())
        DataCn.Execute("INSERT INTO TOKU (Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum, Num, KettoNum, Bamei)"
                       " VALUES ('2026', '1227', '05', '05', '09', '11', ?, ?, ?)",
                       {QString::number(++num).rightJustified(3, '0'), horses.Text("KettoNum"), horses.Text("Bamei")});
    Recordset toku(DataCn, "SELECT * FROM TOKU_RACE");
    ASSERT_FALSE(toku.Eof());
    TokuYear = toku.Text("Year");
    TokuMonthDay = toku.Text("MonthDay");
    TokuJyoCD = toku.Text("JyoCD");
    TokuRaceNum = toku.Text("RaceNum");
    TokuTorokuTosu = toku.Text("TorokuTosu");
    w.showTokuHeader(toku);
    TokuMode = true;
    CardKubun = "T";
    w.showTokuFirstPage();
    const QString tokuHeader = w.txtRnm->text();
    ASSERT_FALSE(tokuHeader.isEmpty());

    MsgBoxScript boxes;
    PrintDialogScript printers({pdfPrinterName()});
    ASSERT_TRUE(answered<frmFKPrint>(
        [&w](frmFKPrint& dialog) {
            EXPECT_TRUE(w.txtRnm->text().isEmpty());   // the card is emptied first
            dialog.chkJo[1]->setChecked(true);
            dialog.chkJoRNo[1]->setChecked(true);
            dialog.chkJoRNo[2]->setChecked(true);
            dialog.cmdStart->click();
        },
        [&w] { w.mnuFileItem_Click(31); }));
    EXPECT_EQ(races, (QStringList{"06-01", "06-02"}));
    EXPECT_FALSE(tokuDuring);
    EXPECT_EQ(pdfText(pdf()).pages.size(), 2);
    EXPECT_TRUE(TokuMode);
    EXPECT_EQ(w.txtRnm->text(), tokuHeader);
    EXPECT_FALSE(w.cmdTKPrint->isHidden());
    EXPECT_GT(cardColumns, 0);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join('|'));
}

} // namespace
