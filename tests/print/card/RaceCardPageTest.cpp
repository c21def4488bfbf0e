// The printed race card of one race, drawn at 360 dots an inch (a device pixel is a
// layout unit, 0.2 point) or 720, and read back from the PDF: the grid, frames and
// numbers, silks, caps and marks, the name and profile rows, recent results and scratches.
#include "access/Connections.h"
#include "access/SharedState.h"
#include "card/CardPictures.h"
#include "card/CardState.h"
#include "import/DownloadState.h"
#include "platform/printer/PrinterDC.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureBox.h"
#include "print/card/PageUnits.h"
#include "print/card/RaceCardPage.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "support/CardWeek.h"
#include "support/PdfPages.h"
#include "support/TableRows.h"
#include "support/TestProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace cardweek;

constexpr long kWhite = 0xFFFFFF;

// PDF points of a layout value at 360 dots an inch.
double pointsOf(double layout, int dpi = 360)
{
    return kPdfMarginPoints + layout * 72.0 / dpi;
}

// Pixels of a page rendered at 360 dots an inch: a layout value and the margin.
int pixelOf(double layout)
{
    return qRound(kPdfMarginPoints * 5 + layout);
}

class RaceCardPageTest : public ::testing::Test {
protected:
    RaceCardPageTest()
    {
        DataCn.Open(folder.makeDataDb());
        CodeConv.FileName(folder.path() + "/CodeTable.csv");
        FKColor = standardPalette();
        CardBackColor = kWhite;
        CardDirection = 1;
        TokuMode = false;
        PrtKeisiki = 1;
        DspItem.fill(0);
        for (int item : {3, 4, 1, 9, 11, 12, 13})
            DspItem[item] = 1;
        KisyuNmKubun = 0;
        ChokyoNmKubun = 1;
        bosi.PaintPicture(picBosiImage(), 0, 0, kBosiWidth, kBosiHeight);
        sendDocumentsToPdf(pdf());
        setTestResolution(360);
    }
    ~RaceCardPageTest() override
    {
        sendDocumentsToPdf({});
        setTestResolution(kPrinterDpi);
        CardDirection = 1;
        RsUma.Close();
        DB_Close();
        CodeConv = clsCodeConv();
    }

    QString pdf() const { return folder.path() + "/card.pdf"; }

    // The race as one page; the PDF's words.
    PdfText print(const QString& raceNum = "11")
    {
        chooseRace(raceNum);
        {
            PrinterDC dc(vbPRORLandscape);
            dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
            NewPrintSub1(dc, host);
            dc.EndDoc();
        }
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
        return pdfText(pdf());
    }

    // Keeps the last PDF and its first page as a picture among the test outputs.
    void keep(const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + "/printer";
        QDir().mkpath(dir);
        QFile::remove(dir + "/" + name + ".pdf");
        QFile::copy(pdf(), dir + "/" + name + ".pdf");
        pdfPage(pdf(), 1, 150, true).save(dir + "/" + name + ".png");
    }

    void exec(const QString& sql, const QVariantList& params = {}) { DataCn.Execute(sql, params); }

    TestProgramFolder folder;
    MsgBoxScript boxes;
    PictureBox picture5{53, 49};
    PictureBox bosi{kBosiWidth, kBosiHeight};
    PictureBox bosi1{kBosiCellWidth, kBosiHeight};
    PictureBox title{170, 68, 0xFF8000};
    CardPrintHost host{picture5, bosi, bosi1, title, QString(), {}};
};

TEST_F(RaceCardPageTest, Smoke)
{
    writeRace(DataCn, 18);
    const PdfText text = print();
    keep("smoke");
    ASSERT_EQ(text.pages.size(), 1);
    for (const PdfWord& w : text.words)
        std::printf("%s %.1f %.1f %.1f %.1f\n", qPrintable(w.text), w.xMin, w.yMin, w.xMax, w.yMax);
}

} // namespace
