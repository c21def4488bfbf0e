// The horizontal newspaper sheet of an 18-runner race of the bundled sample week, printed
// through the main window's page routine with a scratch and a changed jockey: the main
// window shows the printed meeting, and the page is kept as PDF (printer/) and as a
// picture (screenshots/) to look at.
#include "NewspaperFixture.h"

#include "access/Connections.h"
#include "access/MainState.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "import/DownloadState.h"
#include "mainwin/frmMain.h"
#include "platform/db/Recordset.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/Printers.h"
#include "platform/ui/Settings.h"
#include "platform/ui/SingleInstance.h"
#include "print/newspaper/NPSheet.h"
#include "silks/SilksPalette.h"
#include "support/PdfPages.h"
#include "support/QStringPrint.h"
#include "support/TestProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

const QRgb kBlue = qRgb(0, 120, 255);   // FKColor(2) of the standard palette

TEST(HorizontalSampleSheet, AnEighteenRunnerRaceWithAScratchAndAChangedJockey)
{
    TestProgramFolder folder;
    // The sample week must import with exactly this one message, or the test stops before any
    // window is created.
    ASSERT_EQ(importSampleWeek(folder), QStringList({"データの更新を終了しました"}));
    QDir().mkpath(folder.dataPath("origin"));
    // Both settings are written before the main window is created, so they are already stored when
    // Form_Load runs.
    SaveSetting("JVData", "JVFromTime", "20261218160000");
    SaveSetting("File", "LastYMD", "20261220");
    {
        // The window lives in this inner block so it is destroyed before the database is closed
        // and the instance lock is released below.
        auto main = std::make_unique<frmMain>();
        ASSERT_TRUE(main->Form_Load());
        frmMain& w = *main;
        // Form_Load must have set the page routine; the assertion stops the test before it is
        // called while unset.
        ASSERT_TRUE(w.printPages.NPPrintSub2);

        // Only races of that date with 18 registered runners qualify, and the first by course and
        // race number is used.
        const Recordset race(DataCn, "SELECT * FROM RACE WHERE Year = '2026' AND MonthDay = '1220' AND TorokuTosu = '18'"
                                     " ORDER BY JyoCD, RaceNum");
        ASSERT_FALSE(race.Eof()) << "the sample Sunday has an 18-runner race";
        // The six keys are in the order of the six placeholders in both INSERTs below, so one list
        // serves both.
        const QVariantList key{race.Text("Year"), race.Text("MonthDay"), race.Text("JyoCD"), race.Text("Kaiji"),
                               race.Text("Nichiji"), race.Text("RaceNum")};
        // Runner 05 gets a scratch row, which the check for its banner text on the page depends
        // on.
        DataCn.Execute("INSERT INTO TORIKESI_JYOGAI (Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum, DataKubun, Umaban,"
                       " HappyoTime) VALUES (?, ?, ?, ?, ?, ?, '1', '05', '12200930')",
                       key);
        // Runner 09 gets a new jockey whose name begins with 代; the colour check below looks for
        // that glyph.
        DataCn.Execute("INSERT INTO KISYU_CHANGE (Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum, DataKubun, Umaban,"
                       " HappyoTime, AtoFutan, AtoKisyuName, AtoMinaraiCD) VALUES (?, ?, ?, ?, ?, ?, '1', '09',"
                       " '12201000', '000', '代打騎手', '0')",
                       key);
        // These globals select the meeting, race and print form the page routine prints, with the
        // standard colours.
        KaisaiYear = race.Text("Year");
        KaisaiMonthDay = race.Text("MonthDay");
        CurJyoCD = race.Text("JyoCD");
        CurRaceNum = race.Text("RaceNum");
        PrnKind = 5;
        PrtKeisiki = 2;
        FKColor = standardPalette();

        const QString kept = QCoreApplication::applicationDirPath() + "/printer/horizontal-sheet-18.pdf";
        QDir().mkpath(QFileInfo(kept).path());
        // The old file is removed so a PDF left by an earlier run cannot pass the checks.
        QFile::remove(kept);
        // Output goes to the file only while the document is printed; the empty path afterwards
        // ends the redirection.
        sendDocumentsToPdf(kept);
        {
            // The DC is scoped so it is gone before the redirection ends and the file is read.
            PrinterDC dc(vbPRORPortrait);
            dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
            w.printPages.NPPrintSub2(dc);
            dc.EndDoc();
        }
        sendDocumentsToPdf({});

        EXPECT_EQ(PageUmaCnt, 18);
        // Kaiji and Nichiji are printed as numbers, so "01" becomes "1", and the text ends in two
        // spaces.
        EXPECT_EQ(w.txtKaisai->text(), QString::number(race.Text("Kaiji").toInt()) + "回"
                                           + CodeConv.GetCodeName("2001", race.Text("JyoCD"), 3)
                                           + QString::number(race.Text("Nichiji").toInt()) + "日  ");
        const PdfText text = pdfText(kept);
        ASSERT_EQ(text.pages.size(), 1);
        EXPECT_FALSE(text.word("出").text.isEmpty());   // 出　走　取　消 over band 5
        bool blueJockey = false;
        // The page is rendered at 360 so that the word boxes, scaled by 5 (360/72 per point), fall
        // on its pixels.
        const QImage page = pdfPage(kept, 1, 360);
        for (const PdfWord& word : text.wordsOn(1))
            if (word.text == "代") {
                // For example a word at xMin 100.2 starts at pixel column 501.
                const QRect box(qRound(word.xMin * 5), qRound(word.yMin * 5), qRound((word.xMax - word.xMin) * 5),
                                qRound((word.yMax - word.yMin) * 5));
                for (int y = box.top(); y <= box.bottom(); ++y)
                    for (int x = box.left(); x <= box.right(); ++x)
                        blueJockey = blueJockey || page.pixel(x, y) == kBlue;
            }
        EXPECT_TRUE(blueJockey);

        const QString pictures = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(pictures);
        EXPECT_TRUE(pdfPage(kept, 1, 100, true).save(pictures + "/horizontal-sheet-18.png"));
        // The second picture is the top 1200 rows of the page rendered at 300.
        EXPECT_TRUE(pdfPage(kept, 1, 300, true, QRect(0, 0, 2480, 1200)).save(pictures + "/horizontal-sheet-18-top.png"));
    }
    // The globals set by start-up and by this test are reset here, after the window is gone, so
    // later tests do not inherit them.
    DB_Close();
    releaseInstanceLock();
    HoyuUpdate.clear();   // start-up set the origin option: a later update would fetch texts
    OriginDir.clear();
    KaisaiYear.clear();
    KaisaiMonthDay.clear();
    KaisaiJyoCD = {};
}

} // namespace
