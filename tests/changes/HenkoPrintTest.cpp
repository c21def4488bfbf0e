/*
 * Tests how frmHenko prints silks pictures to a PDF. Each cmdPrint click adds PrnRetu columns of
 * PrnMaisu pictures to a pending page. The page comes out when it cannot take another click, or
 * when cmdEnd is pressed. HenkoPrnX and HenkoPrnCnt then return to 0. dot turns twips of the
 * printable area into page pixels past the PDF margin. columnsOnPage renders page 1 and samples
 * the centre of each place to count the columns in the silks colour.
 */
#include "HenkoFixture.h"

#include "access/MainState.h"
#include "changes/HenkoPrint.h"
#include "platform/printer/Printer.h"
#include "silks/SilksPalette.h"
#include "support/Headlines.h"
#include "support/PdfPages.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

constexpr int kDpi = 144;   // ten twips a pixel
constexpr long kWhite = 0xFFFFFF;

// A page pixel at a point in twips of the printable area.
QPoint dot(double xTwips, double yTwips, int dpi = kDpi)
{
    // For example, at 144 dpi the point (1210, 1095) twips lies 121 and 109 pixels past the
    // margin.
    const double perTwip = dpi / 1440.0;
    const double margin = kPdfMarginPoints * dpi / 72.0;
    return {static_cast<int>(margin + xTwips * perTwip), static_cast<int>(margin + yTwips * perTwip)};
}

bool near(QRgb a, long want)
{
    const QRgb b = toQRgb(want);
    // Each channel may differ by at most 7 from the wanted colour.
    return std::abs(qRed(a) - qRed(b)) < 8 && std::abs(qGreen(a) - qGreen(b)) < 8 && std::abs(qBlue(a) - qBlue(b)) < 8;
}

// The silks of the print tests: plain red, a body colour at the picture's centre.
const QString kRed = QStringLiteral("赤");

class HenkoPrint : public HenkoTest {
protected:
    void SetUp() override
    {
        HenkoTest::SetUp();
        // A page left pending by another test is dropped before and after each test; TearDown also
        // stops sending documents to the PDF.
        sendDocumentsToPdf(pdf());
        dropSilksPage();
    }
    void TearDown() override
    {
        dropSilksPage();
        sendDocumentsToPdf({});
    }

    QString pdf() const { return dir.filePath("silks.pdf"); }

    // Keeps the page under build/tests/printer to be looked at.
    void keep(const QString& name) const { keepPdf(pdf(), "printer", name); }

    frmHenko& openWithRed()
    {
        // Shows the red silks in runner 1's window. Printing needs silks on show, otherwise it
        // prompts.
        frmHenko& h = open(1);
        h.txtFukusyk->setPlainText(kRed);
        h.cmdDisp->click();
        return h;
    }

    // The columns on the page: pictures of the silks' colour at the centre of each place,
    // `pictures` of them down each column.
    int columnsOnPage(int pictures, long color) const
    {
        const QImage page = pdfPage(pdf(), 1, kDpi);
        if (page.isNull())
            return -1;
        int columns = 0;
        // Column k's centre is at x 815k+395 and picture j's at y 730j+365, so column 1, picture 1
        // is at (1210, 1095). Checking one place beyond each count catches an extra picture or
        // column. The scan stops at the first column with no picture.
        for (int k = 1; k <= kSilksColumnsPerPage + 1; ++k) {
            int shown = 0;
            for (int j = 1; j <= pictures + 1; ++j)
                shown += near(page.pixel(dot(815 * k + 395, 730 * j + 365)), color);
            if (shown == 0)
                break;
            EXPECT_EQ(shown, pictures) << "column " << k;
            EXPECT_TRUE(near(page.pixel(dot(815 * k + 395, 730 * (pictures + 1) + 365)), kWhite));
            ++columns;
        }
        return columns;
    }

    QTemporaryDir dir;
};

TEST_F(HenkoPrint, ThePageComesOutWhenItCannotTakeAnotherClick)
{
    struct Case {
        int retu;
        int clicks;
        int columns;
    };
    // The clicks times retu give 16, 15 and 16 columns; one more click would not fit on the page.
    const Case cases[] = {{1, 16, 16}, {3, 5, 15}, {8, 2, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.retu);
        PrnRetu = c.retu;
        PrnMaisu = 5;
        frmHenko& h = openWithRed();
        // Prompts are counted first, so only those from the clicks are compared.
        const qsizetype before = boxes.prompts().size();
        for (int i = 1; i < c.clicks; ++i)
            h.cmdPrint->click();
        EXPECT_FALSE(QFile::exists(pdf()));
        // lblPSu shows the number of clicks pending while nothing has come out yet.
        EXPECT_EQ(h.lblPSu->text(), QString::number(c.clicks - 1));
        EXPECT_TRUE(h.lblPSu->isVisible());
        h.cmdPrint->click();
        EXPECT_EQ(boxes.prompts().mid(before), QStringList{"ここで印刷を開始します"});
        ASSERT_TRUE(QFile::exists(pdf()));
        const PdfText text = pdfText(pdf());
        ASSERT_EQ(text.pages.size(), 1);
        EXPECT_GT(text.pages[0].width(), text.pages[0].height());   // landscape
        EXPECT_EQ(columnsOnPage(5, FKColor[1]), c.columns);
        EXPECT_EQ(HenkoPrnX, 0);
        EXPECT_EQ(HenkoPrnCnt[1], 0);
        keep(QString("henko_silks_%1x5").arg(c.retu));
        QFile::remove(pdf());
    }
}

TEST_F(HenkoPrint, EachPictureStandsInItsPlace)
{
    PrnRetu = 2;
    PrnMaisu = 3;
    frmHenko& h = openWithRed();
    h.cmdPrint->click();
    h.cmdEnd->click();
    // At five twips a pixel: the border of each picture is black from its first twips.
    constexpr int dpi = 288;
    const QImage page = pdfPage(pdf(), 1, dpi);
    ASSERT_FALSE(page.isNull());
    auto dark = [&](double x, double y) { return qGray(page.pixel(dot(x, y, dpi))) < 128; };
    // Along the middle of picture (2, 3): from x 1630 to 2420 twips; nothing in the 25
    // twips between the columns. Down the middle of column 1: from y 730 to 2920.
    const double midY = 730 * 3 + 365;
    EXPECT_FALSE(dark(1630 - 8, midY));
    EXPECT_TRUE(dark(1630 + 6, midY));
    EXPECT_TRUE(dark(1630 + 790 - 6, midY));
    EXPECT_FALSE(dark(1630 + 790 + 8, midY));
    // 815 + 790 + 12 = 1617, which lies in the gap between column 1's right edge at 1605 and
    // column 2's left edge at 1630.
    EXPECT_FALSE(dark(815 + 790 + 12, midY));
    EXPECT_FALSE(dark(815 + 395, 730 - 8));
    EXPECT_TRUE(dark(815 + 395, 730 + 6));
    EXPECT_TRUE(dark(815 + 395, 730 * 4 - 6));
    EXPECT_FALSE(dark(815 + 395, 730 * 4 + 8));
    keep("henko_silks_places");
}

TEST_F(HenkoPrint, TheEndButtonPrintsThePendingPage)
{
    PrnRetu = 1;
    PrnMaisu = 5;
    frmHenko& h = openWithRed();
    for (int i = 0; i < 3; ++i)
        h.cmdPrint->click();
    EXPECT_FALSE(QFile::exists(pdf()));
    // cmdEnd prints the three pending columns without a prompt.
    h.cmdEnd->click();
    ASSERT_EQ(pdfText(pdf()).pages.size(), 1);
    EXPECT_EQ(columnsOnPage(5, FKColor[1]), 3);
    EXPECT_TRUE(boxes.prompts().isEmpty());
    keep("henko_silks_end");
}

TEST_F(HenkoPrint, UnshownSilksPrintNothing)
{
    frmHenko& h = openWithRed();
    // The text no longer matches the silks shown, so cmdPrint refuses and nothing is pending.
    h.txtFukusyk->setPlainText("青");
    h.cmdPrint->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"勝負服を表示して下さい！"});
    EXPECT_EQ(HenkoPrnCnt[1], 0);
    EXPECT_FALSE(henkoPrinter().hasDocument());
}

TEST_F(HenkoPrint, AFailingPrinterStartsTheNextClickOnAFreshPage)
{
    PrnRetu = 1;
    PrnMaisu = 5;
    frmHenko& h = openWithRed();
    // The path is in a folder that does not exist, so printing fails: the page is dropped and the
    // counters go back to 0. The next click then starts a fresh page, with HenkoPrnX at one column
    // of 815.
    sendDocumentsToPdf(dir.filePath("missing/folder/silks.pdf"));
    h.cmdPrint->click();
    EXPECT_EQ(headlines(boxes.prompts()), QStringList{"プリンターエラーが発生しました！"});
    EXPECT_EQ(boxes.flags().back(), vbOKOnly | vbExclamation);
    EXPECT_EQ(HenkoPrnX, 0);
    EXPECT_EQ(HenkoPrnCnt[1], 0);
    sendDocumentsToPdf(pdf());
    h.cmdPrint->click();
    EXPECT_EQ(HenkoPrnX, 815);
    h.cmdEnd->click();
    EXPECT_EQ(columnsOnPage(5, FKColor[1]), 1);
}

TEST_F(HenkoPrint, ThePendingPageIsADocumentOfItsOwn)
{
    frmHenko& h = openWithRed();
    h.cmdPrint->click();
    const QString other = dir.filePath("other.pdf");
    sendDocumentsToPdf(other);
    // A document printed on the system printer while a silks page is pending goes to its own file
    // and has nothing at the first silks place.
    Printer& printer = systemPrinter();
    printer.setFontName("ＭＳ ゴシック");
    printer.setFontSize(12);
    printer.Print("重賞勝利一覧");
    printer.EndDoc();
    EXPECT_FALSE(QFile::exists(pdf()));
    const PdfText text = pdfText(other);
    ASSERT_EQ(text.pages.size(), 1);
    EXPECT_FALSE(text.word("重賞勝利一覧").text.isEmpty());
    EXPECT_TRUE(near(pdfPage(other, 1, kDpi).pixel(dot(815 + 395, 730 + 365)), kWhite));

    h.cmdEnd->click();
    ASSERT_EQ(pdfText(pdf()).pages.size(), 1);
    // The silks page holds no text.
    EXPECT_TRUE(pdfText(pdf()).words.isEmpty());
    EXPECT_EQ(columnsOnPage(5, FKColor[1]), 1);
}

TEST_F(HenkoPrint, ThePaperTakesThePrintColours)
{
    ColorSet = "1";
    FKColor1 = standardPalette();
    FKColor2 = standardPalette();
    FKColor1[1] = 0x00C000;   // 赤 shown green
    FKColor2[1] = 0xC00000;   // and printed blue
    FKColor = FKColor1;
    frmHenko& h = openWithRed();
    // The body colour at the centre of the shown picture.
    const QRgb shown = h.picFukuBox.image().pixel(26, 24);
    ASSERT_EQ(shown, toQRgb(FKColor1[1]));
    // Printing uses FKColor2 on paper but leaves FKColor and the shown picture on FKColor1.
    h.cmdPrint->click();
    EXPECT_EQ(FKColor, FKColor1);
    EXPECT_EQ(h.picFukuBox.image().pixel(26, 24), shown);
    h.cmdEnd->click();
    EXPECT_EQ(columnsOnPage(5, FKColor2[1]), 1);
    keep("henko_silks_colour_sets");
    // These globals outlive the test, so they are put back for the tests after it.
    ColorSet = "0";
    FKColor = standardPalette();
}

} // namespace
