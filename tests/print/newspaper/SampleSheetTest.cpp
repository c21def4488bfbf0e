// Vertical newspaper sheets of the bundled sample week: the print job over one venue's
// races with the sheet as its page routine, an 18-runner race and a race put back to the
// entries stage kept as PDF under printer/ and as pictures under screenshots/ to look at;
// and the sheet printed through the main window's own page routine.
#include "NewspaperFixture.h"

#include "access/Connections.h"
#include "access/SharedState.h"
#include "access/MainState.h"
#include "import/DownloadState.h"
#include "mainwin/frmMain.h"
#include "platform/db/Recordset.h"
#include "platform/printer/PrintDialog.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/Printers.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/SingleInstance.h"
#include "print/card/frmFKPrint.h"
#include "print/card/frmPrnMSG.h"
#include "print/newspaper/NPPrintSub1.h"
#include "silks/SilksPalette.h"
#include "support/PdfPages.h"
#include "support/QStringPrint.h"
#include "support/TestProgramFolder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QTemporaryDir& sampleDatabases()
{
    // This function-local static creates the directory on first use and keeps it until the program
    // ends, so every test of the suite shares it.
    static QTemporaryDir dir;
    return dir;
}

// The sample week imported once for the suite: its databases kept aside.
void keepSampleWeek()
{
    // The import goes into a throwaway folder, and its two databases are copied aside before that
    // folder goes out of scope.
    TestProgramFolder folder;
    importSampleWeek(folder);
    for (const char* name : {"Data.mdb", "Link.mdb"})
        QFile::copy(folder.dataPath(name), sampleDatabases().filePath(name));
}

class SampleSheets : public ::testing::Test {
protected:
    // The import runs once per suite, and each test copies the kept files instead of importing
    // again.
    static void SetUpTestSuite() { keepSampleWeek(); }

    SampleSheets() : title(170, 68, 0xFF8000), silks(53, 49)
    {
        // Each test gets its own copy, so the UPDATE statements of one test never reach the next.
        for (const char* name : {"Data.mdb", "Link.mdb"})
            QFile::copy(sampleDatabases().filePath(name), folder.dataPath(name));
        CodeConv.FileName(folder.path() + "/CodeTable.csv");
        DataCn.Open(folder.dataPath("Data.mdb"));
        KaisaiYear = "2026";
        KaisaiMonthDay = "1220";
        KaisaiDataKubun = "2";
        // Slots 1 and 2 name the two venues the job may print, matching the dialog's venue list
        // below.
        KaisaiJyoCD = {QString(), "06", "09", QString()};
        ColorSet = "0";
        FKColor = standardPalette();
        TokuMode = false;
        sendDocumentsToPdf(pdf());
        setTestResolution(360);
    }
    ~SampleSheets() override
    {
        // The print job leaves these globals set: the progress box, busy and cancel flags, and
        // selected meeting. Resetting them keeps the next job from stopping or starting in the
        // wrong state.
        DB_Close();
        sendDocumentsToPdf({});
        setTestResolution(kPrinterDpi);
        frmPrnMSG::HideBox();
        BusyFlag = false;
        PrnCancel = false;
        SelKaisai = 0;
    }

    QString pdf() const { return folder.path() + "/job.pdf"; }

    // Keeps page `page` of the job as printer/<name>.pdf's picture screenshots/<name>.png.
    void keep(int page, const QString& name) const
    {
        keepPdf(pdf(), "printer", name);
        const QImage picture = pdfPage(pdf(), page, 150, true);
        ASSERT_FALSE(picture.isNull());
        const QString screenshots = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(screenshots);
        picture.save(screenshots + "/" + name + ".png");
    }

    TestProgramFolder folder;
    PictureBox title;
    PictureBox silks;
};

// The runner numbers printed in the number band of a page.
int runnerNumbers(const PdfText& text, int page)
{
    // Layout units are divided by 5 to give points (72/360). The band spans 29.6 to 40 points
    // below the margin, left of 722 points, and only words that parse as integers are counted.
    int count = 0;
    for (const PdfWord& w : text.wordsOn(page)) {
        bool number = false;
        w.text.toInt(&number);
        if (number && w.yMin > kPdfMarginPoints + 148 / 5.0 && w.yMax < kPdfMarginPoints + 200 / 5.0
            && w.xMax < kPdfMarginPoints + 3610 / 5.0)
            ++count;
    }
    return count;
}

TEST_F(SampleSheets, AVenuesRacesThroughTheJob)
{
    const Recordset big(DataCn, "SELECT RaceNum FROM RACE WHERE Year = '2026' AND MonthDay = '1220' AND JyoCD = '06'"
                                " AND TorokuTosu = '18' ORDER BY RaceNum");
    ASSERT_FALSE(big.Eof()) << "the sample Sunday has an 18-runner race";
    const int bigRace = big.Text("RaceNum").toInt();
    // The entries race is race 1 unless the big race is race 1, so the two races never coincide.
    const QString entriesRace = bigRace == 1 ? "02" : "01";
    // DataKubun 1 and zero frames put the race back to the entries stage, where no runner numbers
    // should print.
    DataCn.Execute("UPDATE RACE SET DataKubun = '1' WHERE MonthDay = '1220' AND JyoCD = '06' AND RaceNum = ?",
                   {entriesRace});
    DataCn.Execute("UPDATE UMA_RACE SET Wakuban = '0' WHERE MonthDay = '1220' AND JyoCD = '06' AND RaceNum = ?",
                   {entriesRace});

    PrintDialogScript printers({pdfPrinterName()});
    QWidget mainWindow;
    QStringList printed;
    std::vector<int> lanes;
    // Only the middle routine is set. Each call records the race and lane count, so the vector
    // index plus one is the page number, with races printed in order.
    PageRoutines pages{{}, [&](PrinterDC& hDC) {
                           NPPrintSub1(hDC, {title, silks}, {});
                           printed << CurRaceNum;
                           lanes.push_back(PageUmaCnt);
                       },
                       {}};
    frmFKPrint dialog(FKPrintHost{"2026年12月20日(日)", {QString(), "中山", "阪神", QString()}, pages, {}, &mainWindow});
    dialog.Form_Load();
    dialog.optKeisiki[2]->click();
    dialog.optLayout[1]->setChecked(true);
    dialog.chkJo[1]->setChecked(true);
    dialog.chkJoAll[1]->setChecked(true);
    {
        MsgBoxScript boxes;
        dialog.cmdStart->click();
        // No message box is expected; any prompt that did appear is printed in the failure
        // message.
        EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join('|'));
    }
    // Twelve races at the venue give twelve calls and twelve PDF pages.
    ASSERT_EQ(printed.size(), 12);
    const PdfText text = pdfText(pdf());
    ASSERT_EQ(text.pages.size(), 12);
    EXPECT_GT(text.pages[0].width(), text.pages[0].height()) << "landscape";
    EXPECT_EQ(lanes[bigRace - 1], 18);
    EXPECT_EQ(runnerNumbers(text, bigRace), 18);
    const int entriesPage = entriesRace.toInt();
    // The entries race still lays out at least ten lanes, yet prints none of their numbers.
    EXPECT_GE(lanes[entriesPage - 1], 10);
    EXPECT_EQ(runnerNumbers(text, entriesPage), 0);
    keep(bigRace, "newspaper_vertical_18_runners");
    keep(entriesPage, "newspaper_vertical_entries");
}

TEST_F(SampleSheets, TheMainWindowsPageRoutineShowsThePrintedRace)
{
    DB_Close();
    QDir().mkpath(folder.dataPath("origin"));
    SaveSetting("JVData", "JVFromTime", "20261218160000");
    SaveSetting("File", "LastYMD", "20261220");
    {
        frmMain w;
        ASSERT_TRUE(w.Form_Load());
        ASSERT_TRUE(w.printPages.NPPrintSub1);
        // The page routine reads these globals, and the assertions below check that it picked up
        // venue 09's race.
        CurJyoCD = "09";
        CurRaceNum = "11";
        PrnKind = 5;
        PrtKeisiki = 2;
        // StartDoc and EndDoc bracket a single call of the routine, which is why the PDF must have
        // exactly one page.
        PrinterDC dc(vbPRORLandscape);
        dc.StartDoc(QStringLiteral("MorlinPRO 新聞印刷"));
        w.printPages.NPPrintSub1(dc);
        dc.EndDoc();
        ASSERT_EQ(NowRace.JyoCD, "09");
        EXPECT_EQ(w.txtKaisai->text(), QString::number(NowRace.Kaiji.toInt()) + "回阪神"
                                           + QString::number(NowRace.Nichiji.toInt()) + "日  ");
        EXPECT_FALSE(w.txtRno->text().isEmpty());
    }
    // These steps run after the window's scope has ended: the instance lock is released and the
    // start-up options are cleared, so later tests start without them.
    releaseInstanceLock();
    HoyuUpdate.clear();   // start-up set the origin option: a later update would fetch texts
    OriginDir.clear();
    const PdfText text = pdfText(pdf());
    ASSERT_EQ(text.pages.size(), 1);
    // Both the venue name and the win-odds heading must appear on the single page the routine
    // printed.
    EXPECT_EQ(text.word("阪神").page, 1);
    EXPECT_EQ(text.word("単勝オッズ").page, 1);
}

} // namespace
