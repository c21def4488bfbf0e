// The device context: documents and pages, scale and rounding, text in both directions,
// opaque cells and boxes, lines and fills, bitmap transfer; read back from the PDF and
// compared with the same calls on an image.
#include "platform/printer/PrinterDC.h"
#include "platform/printer/PrinterError.h"
#include "platform/ui/PictureBox.h"
#include "support/PdfPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Test documents are drawn at 360 dots an inch: one device pixel is a layout unit, 0.2 point.
constexpr int kDpi = 360;
constexpr double kPointsPerPixel = 72.0 / kDpi;
// The PDF printer's unprintable edge in device pixels.
const int kEdge = qRound(kPdfMarginPoints / kPointsPerPixel);

double pointsOf(int pixels)
{
    return kPdfMarginPoints + pixels * kPointsPerPixel;
}

// Every document of a test goes to out.pdf in a folder of its own, kept as
// printer/<test>.pdf in the test folder to be looked at.
class PrinterDCTest : public ::testing::Test {
protected:
    PrinterDCTest()
    {
        sendDocumentsToPdf(pdf());
        setTestResolution(kDpi);
    }
    ~PrinterDCTest() override
    {
        sendDocumentsToPdf({});
        setTestResolution(kPrinterDpi);
        keepPdf(pdf(), QStringLiteral("printer"),
                QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }

    QString pdf() const { return dir.filePath(QStringLiteral("out.pdf")); }
    // The printed page at the test resolution, device pixel for device pixel, from the
    // origin of the device context.
    QImage devicePage(int page = 1) const
    {
        const QImage whole = pdfPage(pdf(), page, kDpi);
        return whole.isNull() ? whole : whole.copy(kEdge, kEdge, whole.width() - 2 * kEdge, whole.height() - 2 * kEdge);
    }

    QTemporaryDir dir;
};

// The ink of a rectangle of an image: how many pixels are not white.
int inkIn(const QImage& image, const QRect& area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 160;
    return ink;
}

// The smallest rectangle holding every dark pixel of the area.
QRect inkBox(const QImage& image, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(PrinterDCScale, LayoutUnitsFontHeightsAndRounding)
{
    struct Case { int dpi; double scale; int height7; };
    const Case cases[] = {{0, 1, -35}, {360, 1, -35}, {600, 600.0 / 360, -58}, {1200, 1200.0 / 360, -117}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        QImage image(10, 10, QImage::Format_RGB32);
        PrinterDC dc(image, c.dpi);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), c.dpi);
        EXPECT_DOUBLE_EQ(layoutScale(dc), c.scale);
        EXPECT_EQ(fontHeight(dc, 7), c.height7);
    }
    struct Round { double value; int want; };
    for (const Round& r : {Round{87.5, 88}, Round{52.5, 52}, Round{0.5, 0}, Round{1.5, 2}, Round{-2.5, -2},
                           Round{58.33, 58}, Round{3579.9, 3580}}) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(roundHalfEven(r.value), r.want);
    }
}

TEST_F(PrinterDCTest, TheDeviceReportsItsTestResolution)
{
    setTestResolution(0);
    PrinterDC zero(vbPRORLandscape);
    EXPECT_EQ(zero.GetDeviceCaps(LOGPIXELSX), 0);
    EXPECT_DOUBLE_EQ(layoutScale(zero), 1);
    setTestResolution(1200);
    PrinterDC fine(vbPRORLandscape);
    EXPECT_EQ(fine.GetDeviceCaps(LOGPIXELSX), 1200);
    fine.StartDoc(QStringLiteral("MorlinPRO 新聞印刷"));
    // A4 landscape less the edges, in 1200ths of an inch.
    EXPECT_NEAR(fine.GetDeviceCaps(HORZRES), (842 - 2 * kPdfMarginPoints) * 1200 / 72, 2);
    fine.AbortDoc();
}

TEST_F(PrinterDCTest, DocumentsPagesAndTheirName)
{
    {
        PrinterDC dc(vbPRORLandscape);
        EXPECT_THROW(dc.StartPage(), PrinterError);   // no document yet
        dc.TextOut(0, 0, QStringLiteral("前"));         // nothing to draw on: no failure
        dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
        for (const char* text : {"一枚目", "二枚目", "三枚目"}) {
            dc.StartPage();
            dc.TextOut(100, 100, QString::fromUtf8(text));
            dc.EndPage();
        }
        EXPECT_FALSE(QFileInfo::exists(pdf()));
        dc.EndDoc();
        EXPECT_FALSE(dc.hasDocument());
    }
    const PdfText text = pdfText(pdf());
    ASSERT_EQ(text.pages.size(), 3);
    EXPECT_GT(text.pages[0].width(), text.pages[0].height());
    EXPECT_EQ(text.word(QStringLiteral("三枚目")).page, 3);
    EXPECT_EQ(pdfTitle(pdf()), QStringLiteral("MorlinPRO 出馬表印刷"));

    const QString aborted = dir.filePath(QStringLiteral("aborted.pdf"));
    sendDocumentsToPdf(aborted);
    {
        PrinterDC dc(vbPRORPortrait);
        dc.StartDoc(QStringLiteral("MorlinPRO 新聞印刷"));
        dc.StartPage();
        dc.TextOut(100, 100, QStringLiteral("捨てる"));
        dc.EndPage();
        dc.AbortDoc();
    }
    EXPECT_FALSE(QFileInfo::exists(aborted));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});

    // A folder that cannot take the file: StartDoc fails, nothing is left open.
    sendDocumentsToPdf(dir.filePath(QStringLiteral("missing/out.pdf")));
    PrinterDC failing(vbPRORLandscape);
    EXPECT_THROW(failing.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷")), PrinterError);
    EXPECT_FALSE(failing.hasDocument());
    EXPECT_NO_THROW(failing.LineTo(100, 100));
}

// A print that sets up the current printer itself: its paper takes the later documents.
TEST_F(PrinterDCTest, ThePaperSetForTheCurrentPrinterTakesItsDocuments)
{
    setCurrentPaper(QPageSize(QPageSize::A5), 1);
    {
        PrinterDC dc(vbPRORLandscape);
        dc.StartDoc(QStringLiteral("Morlinの印刷"));
        dc.TextOut(100, 100, QStringLiteral("A5"));
        dc.EndDoc();
    }
    setCurrentPaper(QPageSize(QPageSize::A4), 1);
    const PdfText text = pdfText(pdf());
    ASSERT_EQ(text.pages.size(), 1);
    EXPECT_NEAR(text.pages[0].width(), 595, 1);
    EXPECT_NEAR(text.pages[0].height(), 420, 1);
}

TEST_F(PrinterDCTest, TextIsCutByItsByteCountAndStandsAtItsPoint)
{
    PrinterDC dc(vbPRORLandscape);
    dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
    dc.StartPage();
    const GdiObject old = dc.SelectObject(CreateFont(-50, 0, 0, QStringLiteral("ＭＳ 明朝")));
    EXPECT_EQ(std::get<GdiFont>(old).face, QStringLiteral("ＭＳ ゴシック"));
    dc.TextOut(400, 300, QStringLiteral("馬名ABC"), 4);
    dc.TextOut(400, 500, QStringLiteral("馬名ABC"), 5);   // the fifth byte holds "A"
    dc.TextOut(400, 700, QStringLiteral("出走"), 3);       // half of 走 is left out
    const QSize extent = dc.GetTextExtentPoint32(QStringLiteral("馬名"));
    EXPECT_EQ(extent, QSize(100, 50));
    dc.EndPage();
    dc.EndDoc();

    const PdfText text = pdfText(pdf());
    QStringList words;
    for (const PdfWord& w : text.words)
        words << w.text;
    EXPECT_EQ(words, (QStringList{"馬名", "馬名A", "出"}));
    const PdfWord name = text.word(QStringLiteral("馬名"));
    EXPECT_NEAR(name.xMin, pointsOf(400), 0.5);
    EXPECT_NEAR(name.yMax - name.yMin, 50 * kPointsPerPixel, 1);
    EXPECT_NEAR(name.xMax - name.xMin, 100 * kPointsPerPixel, 0.5);
}

TEST_F(PrinterDCTest, OpaqueCellsAndBoxesTakeTheBackgroundColour)
{
    const long grey = 0xC0C0C0;
    PrinterDC dc(vbPRORLandscape);
    dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
    dc.StartPage();
    dc.FillRect(RECT{0, 0, 1000, 200}, CreateSolidBrush(grey));
    dc.SelectObject(CreateFont(-60, 0, 700, QStringLiteral("ＭＳ ゴシック")));
    dc.TextOut(100, 50, QStringLiteral("一"));   // OPAQUE by default: a white cell
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    dc.TextOut(400, 50, QStringLiteral("一"));
    dc.SetBkMode(OPAQUE);
    // A white number on a black box.
    dc.SetBkColor(0);
    dc.SetTextColor(0xFFFFFF);
    dc.ExtTextOut(720, 60, ETO_OPAQUE, RECT{700, 40, 800, 140}, QStringLiteral("2"));
    EXPECT_EQ(dc.SetBkColor(0xFFFFFF), 0);
    EXPECT_EQ(dc.SetTextColor(0), 0xFFFFFF);
    dc.EndPage();
    dc.EndDoc();

    const QImage page = devicePage();
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.pixel(102, 52), qRgb(255, 255, 255));   // a corner of the opaque cell
    EXPECT_EQ(page.pixel(157, 107), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(98, 52), qRgb(192, 192, 192));     // outside it
    EXPECT_EQ(page.pixel(402, 52), qRgb(192, 192, 192));    // transparent: the grey stays
    EXPECT_GT(inkIn(page, QRect(400, 50, 60, 60)), 100);    // and the stroke is there
    for (QPoint corner : {QPoint(701, 41), QPoint(798, 41), QPoint(701, 138), QPoint(798, 138)})
        EXPECT_EQ(page.pixel(corner), qRgb(0, 0, 0)) << corner.x() << "," << corner.y();
    EXPECT_EQ(page.pixel(800, 90), qRgb(192, 192, 192));   // right edge outside
    const PdfWord two = pdfText(pdf()).word(QStringLiteral("2"));
    EXPECT_NEAR(two.xMin, pointsOf(720), 1);
    EXPECT_NEAR(two.yMin, pointsOf(60), 2);
    // White ink inside the black box: the digit itself.
    int white = 0;
    for (int y = 60; y < 120; ++y)
        for (int x = 720; x < 760; ++x)
            white += page.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_GT(white, 50);
}

TEST_F(PrinterDCTest, VerticalTextHangsFromTheColumnsTopRight)
{
    PrinterDC dc(vbPRORLandscape);
    dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
    dc.StartPage();
    dc.SelectObject(CreateFont(-80, 2700, 0, QStringLiteral("@ＭＳ 明朝")));
    dc.TextOut(3720, 200, QStringLiteral("アオゾラー"));
    EXPECT_EQ(dc.GetTextExtentPoint32(QStringLiteral("アオゾラー")), QSize(400, 80));
    dc.TextOut(3500, 200, QStringLiteral("ＴＶ1600m"));
    dc.SelectObject(CreateFont(-80, 2700, 0, QStringLiteral("ＭＳ 明朝")));
    dc.TextOut(3300, 200, QStringLiteral("ABC"));
    dc.SelectObject(CreateFont(-80, 0, 0, QStringLiteral("ＭＳ 明朝")));
    dc.TextOut(3000, 1000, QStringLiteral("ABC"));
    dc.EndPage();
    dc.EndDoc();

    const QImage page = devicePage();
    ASSERT_FALSE(page.isNull());
    const QString shown = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(shown);
    page.copy(3000, 150, 800, 650).save(shown + "/printer-vertical-text.png");

    // Every upright glyph inside its em column 3640 to 3720, one em apart downwards.
    const QRect column = inkBox(page, QRect(3600, 150, 160, 500));
    EXPECT_GE(column.left(), 3640);
    EXPECT_LE(column.right(), 3720);
    EXPECT_GE(column.top(), 200);
    EXPECT_LE(column.bottom(), 600);
    for (int k = 0; k < 4; ++k)
        EXPECT_GT(inkIn(page, QRect(3640, 200 + 80 * k, 80, 80)), 40) << "cell " << k;
    // ー stands: its stroke is tall and narrow.
    const QRect bar = inkBox(page, QRect(3640, 520, 80, 80));
    EXPECT_GT(bar.height(), 2 * bar.width());

    // Half-width text in a vertical face, and any text in a plain face, lies on its side:
    // the line runs down the column, taller than wide.
    const QRect side = inkBox(page, QRect(3200, 150, 160, 400));
    EXPECT_GE(side.left(), 3220);
    EXPECT_LE(side.right(), 3300);
    EXPECT_GT(side.height(), 3 * side.width() / 2);
    const QRect flat = inkBox(page, QRect(2950, 950, 400, 160));
    EXPECT_GT(flat.width(), 3 * flat.height() / 2);
    EXPECT_EQ(side.height(), flat.width());
    const QRect mixed = inkBox(page, QRect(3400, 150, 160, 600));
    EXPECT_GE(mixed.left(), 3420);
    EXPECT_LE(mixed.right(), 3500);
}

// A 53 x 49 picture whose every row and column differ: a gradient with a dark corner.
PictureBox asymmetricPicture()
{
    PictureBox picture(53, 49);
    for (int y = 0; y < 49; ++y)
        for (int x = 0; x < 53; ++x)
            picture.PSet(x, y, (x * 4) | ((y * 5) << 8) | ((x < 10 && y < 6 ? 0 : 0x80) << 16));
    picture.Line(40, 30, 52, 48, 0xFF7800, LineKind::BoxFilled);
    return picture;
}

TEST_F(PrinterDCTest, BitmapsAreCopiedPixelForPixelNeitherFlippedNorSmoothed)
{
    const PictureBox picture = asymmetricPicture();
    BITMAPINFOHEADER info{53, 49};
    std::vector<quint32> bits(53 * 49);
    EXPECT_EQ(GetDIBits(picture, 0, 49, bits, info), 49);
    // Bottom row first, blue in the low byte.
    EXPECT_EQ(bits[0], quint32(picture.image().pixel(0, 48) & 0xFFFFFF));
    EXPECT_EQ(bits[48 * 53 + 52], quint32(picture.image().pixel(52, 0) & 0xFFFFFF));
    EXPECT_EQ(bits[52], 0x0078FFu);   // &HFF7800 is RGB(0, 120, 255)
    std::vector<quint32> small(10);
    EXPECT_EQ(GetDIBits(picture, 0, 49, small, info), 0);

    PrinterDC dc(vbPRORLandscape);
    dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
    dc.StartPage();
    EXPECT_EQ(dc.StretchDIBits(300, 200, 195, 171, 0, 0, 53, 49, bits, info, DIB_RGB_COLORS, SRCCOPY), 49);
    EXPECT_EQ(dc.StretchDIBits(600, 200, 195, 171, 0, 0, 53, 49, bits, info, DIB_RGB_COLORS, SRCAND), 0);
    dc.EndPage();
    dc.EndDoc();

    // Four times larger than the device's pixels, where poppler smooths nothing.
    const int scale = 4;
    const QImage shown = pdfPage(pdf(), 1, scale * kDpi, false,
                                 QRect(scale * (kEdge + 300), scale * (kEdge + 200), scale * 195, scale * 171));
    ASSERT_FALSE(shown.isNull());
    const QImage want = picture.image().scaled(195, 171, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int wrong = 0;
    for (int y = 0; y < 171; ++y)
        for (int x = 0; x < 195; ++x)
            wrong += shown.pixel(scale * x + 1, scale * y + 1) != (want.pixel(x, y) | 0xFF000000u);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(shown.pixel(scale * 190, scale * 165), qRgb(0, 120, 255));
    EXPECT_EQ(shown.pixel(2, 2), picture.image().pixel(0, 0) | 0xFF000000u);   // the dark corner at the top
}

// The same drawing, on paper and on an image, gives the same pixels.
void drawFigures(PrinterDC& dc)
{
    const GdiObject oldPen = dc.SelectObject(CreatePen(PS_SOLID, 5, 0));
    dc.MoveToEx(100, 100);
    dc.LineTo(900, 100);
    dc.SelectObject(oldPen);
    dc.MoveToEx(100, 300);
    dc.LineTo(100, 600);
    dc.LineTo(400, 600);
    dc.Rectangle(500, 300, 700, 500);
    dc.FillRect(RECT{750, 300, 850, 400}, CreateSolidBrush(0xFF));
    dc.FillRect(RECT{750, 450, 750, 550}, CreateSolidBrush(0xFF));   // empty
}

TEST_F(PrinterDCTest, AnImageShowsThePrintedPagesPixels)
{
    {
        PrinterDC dc(vbPRORLandscape);
        dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
        dc.StartPage();
        drawFigures(dc);
        dc.EndPage();
        dc.EndDoc();
    }
    QImage image(1000, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        PrinterDC dc(image, kDpi);
        dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
        dc.StartPage();
        drawFigures(dc);
        dc.EndPage();
        dc.EndDoc();
    }
    const QImage page = devicePage().copy(0, 0, 1000, 700);
    int differ = 0;
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 1000; ++x)
            differ += page.pixel(x, y) != image.pixel(x, y);
    EXPECT_EQ(differ, 0);

    // GDI's edges: a line leaves out its end point, a fill its right and bottom edges.
    EXPECT_EQ(image.pixel(100, 599), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(399, 600), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(400, 600), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(849, 399), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(850, 399), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(849, 400), qRgb(255, 255, 255));
    // The rectangle's outline inside its right and bottom edge, the white brush within.
    EXPECT_EQ(image.pixel(699, 400), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(700, 400), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(600, 499), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(600, 400), qRgb(255, 255, 255));
    // The heavy pen: five pixels across.
    EXPECT_EQ(inkIn(image, QRect(500, 90, 1, 20)), 5);

    // A new page of an image is a white sheet.
    PrinterDC again(image, kDpi);
    again.StartPage();
    again.StartPage();
    EXPECT_EQ(inkIn(image, image.rect()), 0);
}

} // namespace

// Text that must fit its cell comes out as TextOut draws it where it fits; where it runs
// longer along its line than its room, it is condensed along the line to the room and
// no more, in a horizontal line, a vertical one and a line on its side alike.
TEST(PrinterDCFit, TextIsCondensedJustEnoughToFitItsRoom)
{
    struct Case {
        const char* name;
        int escapement;
        const char* face;
        const char* text;
        int room;
        bool condensed;
    };
    const Case cases[] = {
        {"fits", 0, "ＭＳ Ｐ明朝", "栗毛", 200, false},
        {"fits exactly", 0, "ＭＳ 明朝", "栗毛", 100, false},   // two ems of 50
        {"too wide", 0, "ＭＳ Ｐ明朝", "栃栗毛", 100, true},
        {"fixed face", 0, "ＭＳ ゴシック", "中止", 80, true},
        {"vertical fits", 2700, "@ＭＳ Ｐ明朝", "アオゾラ", 250, false},
        {"vertical", 2700, "@ＭＳ Ｐ明朝", "アオゾラノカナタヘ", 370, true},
        {"on its side", 2700, "ＭＳ 明朝", "ABCDEFGH", 150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.text);
        QImage fittedPage(700, 700, QImage::Format_RGB32), plainPage(700, 700, QImage::Format_RGB32);
        fittedPage.fill(Qt::white);
        plainPage.fill(Qt::white);
        const GdiFont font = CreateFont(-50, c.escapement, 0, QString::fromUtf8(c.face));
        const int x = c.escapement ? 600 : 100, y = 100;
        {
            PrinterDC fitted(fittedPage, kDpi), plain(plainPage, kDpi);
            fitted.SelectObject(font);
            plain.SelectObject(font);
            fitted.TextOutFit(x, y, text, c.room);
            plain.TextOut(x, y, text);
            const int natural = plain.GetTextExtentPoint32(text).width();
            const GdiFont f = fitted.fittedFont(text, c.room);
            EXPECT_EQ(f.condense < 100, c.condensed);
            EXPECT_EQ(natural > c.room, c.condensed);
            fitted.SelectObject(f);
            EXPECT_LE(fitted.GetTextExtentPoint32(text).width(), c.room);
            GdiFont wider = f;
            ++wider.condense;
            fitted.SelectObject(wider);
            if (c.condensed)
                EXPECT_GE(fitted.GetTextExtentPoint32(text).width(), c.room);   // one step more is too long
        }
        if (!c.condensed) {
            EXPECT_TRUE(fittedPage == plainPage);
            continue;
        }
        const QRect ink = inkBox(fittedPage, fittedPage.rect());
        EXPECT_LT(c.escapement ? ink.bottom() : ink.right(), (c.escapement ? y : x) + c.room);
        EXPECT_GT(c.escapement ? ink.bottom() : ink.right(), (c.escapement ? y : x) + c.room * 8 / 10);
    }
}
