#include "platform/printer/PrintDialog.h"
#include "platform/printer/Printer.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/PrinterError.h"
#include "platform/printer/PrintReporting.h"
#include "platform/ui/MsgBox.h"
#include "support/FileSizeLimit.h"
#include "support/FreshHome.h"
#include "support/FreshPrinters.h"
#include "support/ModalAnswer.h"
#include "support/PdfPages.h"
#include "support/SmallDisk.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <functional>

namespace {

constexpr double kPointsPerTwip = 1.0 / 20;
// Where (0, 0) of the printer lands on a page of the PDF, in points.
constexpr double kOrigin = kPdfMarginPoints;

double pointsOf(double twips)
{
    return kOrigin + twips * kPointsPerTwip;
}

// Every document of the test goes to out.pdf in a folder of its own; it is kept as
// printer/<test>.pdf in the test folder, to be looked at.
class PrinterTest : public ::testing::Test {
protected:
    PrinterTest() { sendDocumentsToPdf(pdf()); }
    ~PrinterTest() override
    {
        sendDocumentsToPdf({});
        keepPdf(pdf(), QStringLiteral("printer"),
                QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }

    QString pdf() const { return dir.filePath(QStringLiteral("out.pdf")); }

    QTemporaryDir dir;
    Printer printer;
};

TEST_F(PrinterTest, TextStandsWhereThePositionSays)
{
    printer.setFontName(QStringLiteral("ＭＳ 明朝"));
    printer.setFontSize(12);
    printer.setCurrentX(1440);
    printer.setCurrentY(1440);
    printer.Print(QStringLiteral("漢"), PrintEnd::StayOnLine);
    EXPECT_DOUBLE_EQ(printer.CurrentX(), 1440 + printer.TextWidth(QStringLiteral("漢")));
    EXPECT_DOUBLE_EQ(printer.CurrentY(), 1440);

    // A line leaves the position at its end point, where the next text starts.
    printer.Line(500, 3000, 2000, 3500);
    EXPECT_DOUBLE_EQ(printer.CurrentX(), 2000);
    EXPECT_DOUBLE_EQ(printer.CurrentY(), 3500);
    printer.Print(QStringLiteral("終"));
    printer.EndDoc();

    const PdfText text = pdfText(pdf());
    ASSERT_EQ(text.pages.size(), 1);
    const PdfWord kan = text.word(QStringLiteral("漢"));
    EXPECT_NEAR(kan.xMin, pointsOf(1440), 0.5);
    EXPECT_NEAR(kan.yMin, pointsOf(1440), 0.5);
    EXPECT_NEAR(kan.yMax - kan.yMin, 12, 0.5);
    const PdfWord end = text.word(QStringLiteral("終"));
    EXPECT_NEAR(end.xMin, pointsOf(2000), 0.5);
    EXPECT_NEAR(end.yMin, pointsOf(3500), 0.5);
}

// A text that must fit its cell prints as Print prints it where it fits; a wider one is
// condensed to its room and no more, and the position moves behind the condensed text.
TEST(Printer, PrintFitCondensesJustEnoughToFitItsRoom)
{
    struct Case {
        const char* name;
        const char* face;
        const char* text;
        double room;   // twips
        bool condensed;
    };
    const Case cases[] = {
        {"fits", "ＭＳ 明朝", "99999.9", 700, false},   // seven half-width cells of 90 twips
        {"fits exactly", "ＭＳ 明朝", "99999.9", 630, false},
        {"too wide", "ＭＳ 明朝", "99999.9", 540, true},
        {"proportional", "ＭＳ Ｐ明朝", "9999.9-9999.9", 600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage fittedPage(1200, 200, QImage::Format_RGB32), plainPage(1200, 200, QImage::Format_RGB32);
        fittedPage.fill(Qt::white);
        plainPage.fill(Qt::white);
        Printer fitted(fittedPage), plain(plainPage);
        for (Printer* p : {&fitted, &plain}) {
            p->setFontName(QString::fromUtf8(c.face));
            p->setFontSize(9);
            p->setCurrentX(200);
            p->setCurrentY(100);
        }
        const QString text = QString::fromUtf8(c.text);
        const double natural = plain.TextWidth(text);
        fitted.PrintFit(text, c.room, PrintEnd::StayOnLine);
        plain.Print(text, PrintEnd::StayOnLine);
        const double fittedEnd = fitted.CurrentX(), plainEnd = plain.CurrentX();
        fitted.EndDoc();
        plain.EndDoc();
        EXPECT_EQ(natural > c.room, c.condensed);
        if (!c.condensed) {
            EXPECT_TRUE(fittedPage == plainPage);
            EXPECT_DOUBLE_EQ(fittedEnd, plainEnd);
            continue;
        }
        EXPECT_LE(fittedEnd, 200 + c.room);
        EXPECT_GT(fittedEnd, 200 + c.room * 0.95);   // no narrower than it needs
        // No ink right of the room (the page is drawn at kPrinterDpi).
        const int right = qCeil((200 + c.room) * kPrinterDpi / 1440.0) + 1;
        for (int y = 0; y < fittedPage.height(); ++y)
            for (int x = right; x < fittedPage.width(); ++x)
                ASSERT_EQ(qGray(fittedPage.pixel(x, y)), 255) << x << " " << y;
    }
}

TEST_F(PrinterTest, EndingALineMovesDownByTheFontInForce)
{
    printer.setFontName(QStringLiteral("ＭＳ ゴシック"));
    printer.setFontSize(11);
    const double line11 = printer.TextHeight(QStringLiteral("あ"));
    printer.setFontSize(9);
    const double line9 = printer.TextHeight(QStringLiteral("あ"));
    // One em, as the face the program names is high.
    EXPECT_DOUBLE_EQ(line11, 11 * 20);
    EXPECT_DOUBLE_EQ(line9, 9 * 20);

    printer.setCurrentX(700);
    printer.Print(QStringLiteral("一行目"), PrintEnd::StayOnLine);
    printer.setFontSize(11);
    printer.Print();
    EXPECT_DOUBLE_EQ(printer.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(printer.CurrentY(), line11);
    printer.setFontSize(9);
    printer.Print(QStringLiteral("二行目"));
    EXPECT_DOUBLE_EQ(printer.CurrentY(), line11 + line9);
    printer.EndDoc();

    const PdfText text = pdfText(pdf());
    const PdfWord first = text.word(QStringLiteral("一行目"));
    const PdfWord second = text.word(QStringLiteral("二行目"));
    EXPECT_NEAR(first.xMin, pointsOf(700), 0.5);
    EXPECT_NEAR(first.yMin, pointsOf(0), 0.5);
    EXPECT_NEAR(second.xMin, pointsOf(0), 0.5);
    EXPECT_NEAR(second.yMin - first.yMin, line11 * kPointsPerTwip, 0.5);
    EXPECT_NEAR(second.yMax - second.yMin, 9, 1.5);
}

TEST_F(PrinterTest, TextWidthIsTheWidthOnPaper)
{
    struct Case { const char* font; double size; bool bold; const char* text; };
    const Case cases[] = {
        {"ＭＳ Ｐゴシック", 9, false, "ProportionalWidths,AndKana:ｱｲｳエオ1234"},
        {"ＭＳ 明朝", 12, true, "重賞勝利一覧＊ＡＢＣ"},
        {"ＭＳ ゴシック", 10.5, false, "固定幅ｺﾃｲﾊﾊﾞ0123456789"},
    };
    QList<double> widths;
    for (const Case& c : cases) {
        printer.setFontName(QString::fromUtf8(c.font));
        printer.setFontSize(c.size);
        printer.setFontBold(c.bold);
        widths << printer.TextWidth(QString::fromUtf8(c.text));
        printer.Print(QString::fromUtf8(c.text));
    }
    printer.EndDoc();
    // The lines from left to right: pdftotext may cut a line into words where the
    // script changes.
    QList<QPair<double, double>> lines;   // left and right of each line, top to bottom
    double top = -1;
    for (const PdfWord& w : pdfText(pdf()).words) {
        if (std::abs(w.yMin - top) > 0.5)
            lines.append({w.xMin, w.xMax});
        top = w.yMin;
        lines.back().second = std::max(lines.back().second, w.xMax);
    }
    ASSERT_EQ(lines.size(), std::size(cases));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_NEAR(lines[i].first, pointsOf(0), 0.5);
        EXPECT_NEAR(lines[i].second - lines[i].first, widths[i] * kPointsPerTwip, 0.5);
    }
}

// The odds sheets put their columns at the widths of probe texts in the fixed faces: a
// half-width character is 10 twips a point wide, a full-width one 20.
TEST_F(PrinterTest, FixedFacesMeasureHalfWidthAsTenAndFullWidthAsTwentyTwipsAPoint)
{
    struct Case { const char* text; int halves; };
    const Case cases[] = {
        {"1", 1}, {"12", 2}, {"10 ", 3}, {"12345 ", 6}, {"123456   ", 9}, {"1234567   ", 10},
        {"ア", 2}, {"アアアアアアアアア ", 19}, {"   １番     ", 12}, {"ﾄﾘｹｼ", 4},
    };
    for (const char* face : {"ＭＳ 明朝", "ＭＳ ゴシック"})
        for (const double size : {8.0, 9.0, 10.0, 12.0})
            for (const bool bold : {false, true})
                for (const Case& c : cases) {
                    SCOPED_TRACE(QString("%1 %2 %3 \"%4\"").arg(QString::fromUtf8(face)).arg(size).arg(bold)
                                     .arg(QString::fromUtf8(c.text)).toStdString());
                    printer.setFontName(QString::fromUtf8(face));
                    printer.setFontSize(size);
                    printer.setFontBold(bold);
                    EXPECT_DOUBLE_EQ(printer.TextWidth(QString::fromUtf8(c.text)), c.halves * 10 * size);
                }
}

// The ink across a run of pixels, in pixels of full black.
double inkOf(const QImage& page, QPoint from, QPoint step, int count)
{
    double ink = 0;
    for (int i = 0; i < count; ++i, from += step)
        ink += (255 - qGray(page.pixel(from))) / 255.0;
    return ink;
}

TEST_F(PrinterTest, BoxesAreOutlinesAtTheDrawWidth)
{
    printer.Line(1440, 1440, 2880, 2880, LineKind::Box);
    printer.setDrawWidth(2);
    printer.Line(4320, 1440, 5760, 2880, LineKind::Box);
    EXPECT_EQ(printer.DrawWidth(), 2);
    printer.EndDoc();

    constexpr int dpi = 600;
    const auto px = [](double twips) { return qRound(pointsOf(twips) * dpi / 72); };
    const QImage page = pdfPage(pdf(), 1, dpi, true, QRect(0, 0, px(6000), px(3000)));
    ASSERT_FALSE(page.isNull());
    const int midY = px(2160);
    struct Edge { const char* name; int x; double dots; };
    const Edge edges[] = {{"first box, left", px(1440), 1}, {"first box, right", px(2880), 1},
                          {"second box, left", px(4320), 2}, {"second box, right", px(5760), 2}};
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.name);
        EXPECT_NEAR(inkOf(page, QPoint(e.x - 8, midY), QPoint(1, 0), 17), e.dots, 0.3);
    }
    const double top1 = inkOf(page, QPoint(px(2160), px(1440) - 8), QPoint(0, 1), 17);
    const double top2 = inkOf(page, QPoint(px(5040), px(1440) - 8), QPoint(0, 1), 17);
    EXPECT_NEAR(top2, 2 * top1, 0.3);
    // Unfilled: the insides stay white.
    EXPECT_EQ(inkOf(page, QPoint(px(1440) + 10, midY), QPoint(1, 0), px(2880) - px(1440) - 20), 0);
    EXPECT_EQ(inkOf(page, QPoint(px(4320) + 10, midY), QPoint(1, 0), px(5760) - px(4320) - 20), 0);
}

TEST_F(PrinterTest, PicturesTakeTheNearestPixel)
{
    // A 53 x 49 checkerboard of two colours, one pixel a square.
    const QRgb colourA = qRgb(200, 30, 30), colourB = qRgb(30, 30, 200);
    QImage picture(53, 49, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x + y) % 2 ? colourB : colourA);
    printer.PaintPicture(picture, 815, 730, 790, 730);
    // Part of it, into a second rectangle: the 2 x 1 pixels at (4, 7) are B then A.
    printer.PaintPicture(picture, 3000, 730, 790, 730, 4, 7, 2, 1);
    printer.EndDoc();

    // Shown four times larger than the printer's dots, where poppler smooths nothing.
    constexpr int scale = 4;
    constexpr int dpi = scale * kPrinterDpi;
    // The picture covers whole printer dots.
    const auto px = [](double twips) {
        return scale * (qRound(kOrigin * kPrinterDpi / 72) + qRound(twips * kPrinterDpi / 1440));
    };
    const QRect area(px(815), px(730), px(815 + 790) - px(815), px(730 + 730) - px(730));
    const QImage shown = pdfPage(pdf(), 1, dpi, false, area);
    ASSERT_FALSE(shown.isNull());
    int other = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            other += shown.pixel(x, y) != colourA && shown.pixel(x, y) != colourB;
    EXPECT_EQ(other, 0);

    // Along a row and down a column the colour changes at every cell edge, each within
    // a printer dot of where the nearest picture pixel changes.
    const auto changes = [&](QPoint from, QPoint step, int count) {
        QList<int> at;
        for (int i = 1; i < count; ++i)
            if (shown.pixel(from + step * i) != shown.pixel(from + step * (i - 1)))
                at << i;
        return at;
    };
    const QList<int> across = changes(QPoint(0, shown.height() / 98), QPoint(1, 0), shown.width());
    ASSERT_EQ(across.size(), 52);
    for (int i = 1; i <= 52; ++i)
        EXPECT_NEAR(across[i - 1], double(i) * shown.width() / 53, scale) << "column edge " << i;
    const QList<int> down = changes(QPoint(shown.width() / 106, 0), QPoint(0, 1), shown.height());
    ASSERT_EQ(down.size(), 48);
    for (int i = 1; i <= 48; ++i)
        EXPECT_NEAR(down[i - 1], double(i) * shown.height() / 49, scale) << "row edge " << i;
    EXPECT_EQ(shown.pixel(0, 0), colourA);

    const QImage part = pdfPage(pdf(), 1, dpi, false, area.translated(px(3000) - px(815), 0));
    EXPECT_EQ(part.pixel(area.width() / 4, area.height() / 2), colourB);
    EXPECT_EQ(part.pixel(area.width() * 3 / 4, area.height() / 2), colourA);
}

// A picture painted again at the same size, as the loaned-silks sheet paints each cell ten
// times, is held once in the PDF file; another size or a changed picture is a picture of
// its own.
TEST_F(PrinterTest, APicturePaintedAgainIsHeldOnce)
{
    QImage picture(55, 51, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 30));
    for (int k = 0; k < 3; ++k)   // the cells' places round to whole dots differently
        printer.PaintPicture(picture, 790, 730 * (k + 1), 790, 730);
    printer.PaintPicture(picture, 3000, 730, 395, 365);
    picture.setPixel(0, 0, qRgb(30, 30, 200));
    printer.PaintPicture(picture, 790, 4 * 730, 790, 730);
    printer.EndDoc();

    const QList<PdfImage> images = pdfImages(pdf());
    ASSERT_EQ(images.size(), 5);
    EXPECT_EQ(images[1].object, images[0].object);
    EXPECT_EQ(images[2].object, images[0].object);
    EXPECT_NE(images[3].object, images[0].object);
    EXPECT_NE(images[4].object, images[0].object);
    EXPECT_NE(images[4].object, images[3].object);
    // Each cell is whole: the red of its picture down to its last row of dots.
    const auto dot = [](double twips) { return qRound(kOrigin * kPrinterDpi / 72) + qRound(twips * kPrinterDpi / 1440); };
    const int x = dot(790 + 395), top = dot(730);
    const QImage shown = pdfPage(pdf(), 1, kPrinterDpi, false, QRect(x, top, 1, dot(4 * 730) - top));
    ASSERT_FALSE(shown.isNull());
    for (int y = 0; y < shown.height(); ++y)
        ASSERT_EQ(shown.pixel(0, y), qRgb(200, 30, 30)) << "dot " << y;
}

namespace {

// A silks-like picture: a black frame round a field of the colour, white stripes across it.
QImage stripedPicture(QRgb field)
{
    QImage picture(55, 51, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool frame = x == 0 || y == 0 || x == picture.width() - 1 || y == picture.height() - 1;
            picture.setPixel(x, y, frame ? qRgb(0, 0, 0) : (x + y) % 12 < 4 ? qRgb(255, 255, 255) : field);
        }
    return picture;
}

// The pictures in a row of cells 330 dots apart, each a picture at its own size in dots.
void paintInCells(Printer& printer, const QList<QImage>& pictures)
{
    for (qsizetype k = 0; k < pictures.size(); ++k)
        printer.PaintPicture(pictures[k], 792 * (k + 1), 720, 790, 730);
}

// The colour of each printer dot of the area (in dots from the printable area's corner) as
// the PDF file shows it: the page at four times the dots, where poppler smooths nothing,
// read at the middle of each dot.
QImage shownDots(const QString& pdf, const QRect& area)
{
    constexpr int scale = 4;
    const int origin = qRound(kOrigin * kPrinterDpi / 72);
    const QImage shown = pdfPage(pdf, 1, scale * kPrinterDpi, false,
                                 QRect((area.topLeft() + QPoint(origin, origin)) * scale, area.size() * scale));
    if (shown.isNull())
        return {};
    QImage dots(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < dots.height(); ++y)
        for (int x = 0; x < dots.width(); ++x)
            dots.setPixel(x, y, shown.pixel(x * scale + scale / 2, y * scale + scale / 2));
    return dots;
}

// Whether the colour lies, channel by channel, among the colours of the dot and its eight
// neighbours (within the rounding of a blend).
bool mixOfNeighbours(QRgb colour, const QImage& dots, QPoint at)
{
    constexpr int rounding = 8;
    const auto channels = [](QRgb c) { return std::array<int, 3>{qRed(c), qGreen(c), qBlue(c)}; };
    std::array<int, 3> low{255, 255, 255}, high{0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const std::array<int, 3> c = channels(dots.pixel(at + QPoint(dx, dy)));
            for (int i = 0; i < 3; ++i) {
                low[i] = std::min(low[i], c[i]);
                high[i] = std::max(high[i], c[i]);
            }
        }
    const std::array<int, 3> c = channels(colour);
    for (int i = 0; i < 3; ++i)
        if (c[i] < low[i] - rounding || c[i] > high[i] + rounding)
            return false;
    return true;
}

} // namespace

// The loaned-silks sheet paints one silks in each frame colour: a picture that is a held one
// with one colour changed is that one's image over a dot of the new colour, so that the PDF
// file holds the shape once; every printer dot shows what the picture itself shows.
TEST_F(PrinterTest, APictureInAnotherColourIsTheHeldOneOverThatColour)
{
    const QRgb red = qRgb(200, 30, 30), blue = qRgb(30, 30, 200), green = qRgb(30, 160, 30);
    QImage stray = stripedPicture(blue);
    stray.setPixel(20, 20, red);   // not one colour changed throughout
    const QList<QImage> pictures{stripedPicture(red), stripedPicture(blue), stripedPicture(blue),
                                 stripedPicture(green), stray};
    paintInCells(printer, pictures);
    printer.EndDoc();

    // Drawn: red; blue's dot, the shape, its mask; the same again; green's dot, the shape,
    // its mask; the stray picture.
    const QList<PdfImage> images = pdfImages(pdf());
    ASSERT_EQ(images.size(), 11);
    const PdfImage& shape = images[2];
    for (const int k : {1, 4, 7}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(images[k].size, QSize(1, 1));
        EXPECT_EQ(images[k + 1].object, shape.object);
        EXPECT_EQ(images[k + 2].type, "mask");
    }
    EXPECT_EQ(images[4].object, images[1].object);
    EXPECT_NE(images[7].object, images[1].object);
    EXPECT_NE(shape.object, images[0].object);
    EXPECT_EQ(images[10].type, "image");
    EXPECT_NE(images[10].object, images[0].object);
    EXPECT_NE(images[10].object, shape.object);

    // Dot by dot as on a page image, where each picture is its own dots.
    QImage page(7016, 4961, QImage::Format_RGB32);
    Printer onPage(page);
    paintInCells(onPage, pictures);
    onPage.EndDoc();
    const QRect cells(330, 300, 5 * 330, 304);
    const QImage shown = shownDots(pdf(), cells);
    ASSERT_FALSE(shown.isNull());
    const QImage want = page.copy(cells);
    for (int y = 0; y < cells.height(); ++y)
        for (int x = 0; x < cells.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), want.pixel(x, y)) << "dot " << x << ", " << y;

    // At the printer's resolution, where poppler blends neighbouring dots, each dot is a mix
    // of the colours the picture shows around it: the new colour is never blended with
    // the one it took the place of.
    const int origin = qRound(kOrigin * kPrinterDpi / 72);
    const QImage blended = pdfPage(pdf(), 1, kPrinterDpi, true, cells.translated(origin, origin));
    ASSERT_FALSE(blended.isNull());
    for (int y = 1; y + 1 < cells.height(); ++y)
        for (int x = 1; x + 1 < cells.width(); ++x)
            ASSERT_TRUE(mixOfNeighbours(blended.pixel(x, y), want, QPoint(x, y))) << "dot " << x << ", " << y;
}

TEST_F(PrinterTest, DocumentsBeginWithOutputAndEndOnce)
{
    EXPECT_FALSE(printer.hasDocument());
    printer.EndDoc();   // nothing to end
    printer.KillDoc();
    EXPECT_FALSE(QFileInfo::exists(pdf()));

    printer.Print(QStringLiteral("一枚目"));
    EXPECT_TRUE(printer.hasDocument());
    printer.NewPage();
    EXPECT_DOUBLE_EQ(printer.CurrentY(), 0);
    printer.Print(QStringLiteral("二枚目"));
    EXPECT_FALSE(QFileInfo::exists(pdf()));   // still being drawn
    printer.EndDoc();
    printer.EndDoc();
    EXPECT_FALSE(printer.hasDocument());

    const PdfText text = pdfText(pdf());
    ASSERT_EQ(text.pages.size(), 2);
    EXPECT_EQ(text.word(QStringLiteral("一枚目")).page, 1);
    EXPECT_EQ(text.word(QStringLiteral("二枚目")).page, 2);
    // Only the document: no temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});

    const QString killed = dir.filePath(QStringLiteral("killed.pdf"));
    sendDocumentsToPdf(killed);
    printer.Print(QStringLiteral("捨てる"));
    printer.Line(0, 0, 1000, 1000);
    printer.KillDoc();
    EXPECT_FALSE(printer.hasDocument());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
}

// A PDF file gets the mode of the user's new files under each umask, and is told of once it
// stands whole; a discarded document is not.
TEST_F(PrinterTest, APdfFileGetsTheUmasksModeAndIsToldOf)
{
    struct Case { mode_t umask; mode_t mode; };
    const Case cases[] = {{022, 0644}, {027, 0640}, {077, 0600}, {002, 0664}};
    QStringList told;
    QObject listening;
    QObject::connect(&writtenPdfFiles(), &WrittenPdfFiles::written, &listening,
                     [&](const QString& path) { told << path; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        const mode_t before = ::umask(c.umask);
        printer.Print(QStringLiteral("x"));
        printer.EndDoc();
        ::umask(before);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pdf()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.mode);
    }
    EXPECT_EQ(told, QStringList(std::size(cases), pdf()));
    printer.Print(QStringLiteral("y"));
    printer.KillDoc();
    EXPECT_EQ(told.size(), qsizetype(std::size(cases)));
}

TEST_F(PrinterTest, SettingsOutliveTheDocument)
{
    printer.setOrientation(vbPRORLandscape);
    printer.setFontName(QStringLiteral("ＭＳ 明朝"));
    printer.setFontSize(14);
    printer.setFontBold(true);
    printer.Print(QStringLiteral("最初"));
    printer.EndDoc();

    const QString second = dir.filePath(QStringLiteral("second.pdf"));
    sendDocumentsToPdf(second);
    printer.Print(QStringLiteral("次"));
    EXPECT_EQ(printer.Orientation(), vbPRORLandscape);
    // Portrait from the next page on.
    printer.setOrientation(vbPRORPortrait);
    printer.NewPage();
    printer.Print(QStringLiteral("縦"));
    printer.EndDoc();

    const PdfText text = pdfText(second);
    ASSERT_EQ(text.pages.size(), 2);
    EXPECT_GT(text.pages[0].width(), text.pages[0].height());
    EXPECT_LT(text.pages[1].width(), text.pages[1].height());
    const PdfWord next = text.word(QStringLiteral("次"));
    EXPECT_NEAR(next.yMax - next.yMin, 14, 0.5);
    EXPECT_NEAR(next.yMin, pointsOf(0), 0.5);
    EXPECT_TRUE(pdfFonts(second).join(' ').contains(QStringLiteral("IPAMincho")));
}

TEST_F(PrinterTest, ScaleHeightIsThePrintableHeightOfThePage)
{
    // A4 (595 x 842 points) less the unprintable edge above and below.
    const double edge = 2 * kPdfMarginPoints * 20;
    printer.setOrientation(vbPRORLandscape);
    EXPECT_NEAR(printer.ScaleHeight(), 595 * 20 - edge, 2);
    printer.setOrientation(vbPRORPortrait);
    printer.NewPage();
    EXPECT_NEAR(printer.ScaleHeight(), 842 * 20 - edge, 2);
    printer.KillDoc();
}

TEST_F(PrinterTest, FailingOutputThrowsAndLeavesNoDocument)
{
    sendDocumentsToPdf(dir.filePath(QStringLiteral("missing/out.pdf")));
    EXPECT_THROW(printer.Print(QStringLiteral("紙")), PrinterError);
    EXPECT_FALSE(printer.hasDocument());
    EXPECT_NO_THROW(printer.EndDoc());

    // The next output begins a document afresh; drawing off the page or with nothing to
    // draw is no failure.
    sendDocumentsToPdf(pdf());
    printer.Print(QStringLiteral("紙"));
    EXPECT_NO_THROW(printer.PaintPicture(QImage(), 0, 0, 790, 730));
    EXPECT_NO_THROW(printer.PaintPicture(QImage(4, 4, QImage::Format_RGB32), 100, 100, -50, 0));
    EXPECT_NO_THROW(printer.Line(-500, -500, 99999, 99999, LineKind::Box));
    printer.setCurrentY(99999);
    EXPECT_NO_THROW(printer.Print(QStringLiteral("外")));
    printer.EndDoc();
    EXPECT_EQ(pdfText(pdf()).pages.size(), 1);

    // A folder that goes away while the document is drawn fails at its end.
    QTemporaryDir gone;
    const QString lost = gone.filePath(QStringLiteral("lost.pdf"));
    sendDocumentsToPdf(lost);
    printer.Print(QStringLiteral("紙"));
    ASSERT_TRUE(gone.remove());
    EXPECT_THROW(printer.EndDoc(), PrinterError);
    EXPECT_FALSE(printer.hasDocument());
}

// A document that cannot be written whole (here a file-size limit cuts it short) is a
// printer failure at its end, and nothing of it is left: no file, no temporary file.
TEST_F(PrinterTest, ADocumentCutShortFailsAndLeavesNoFile)
{
    QImage picture(530, 490, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
    printer.Print(QStringLiteral("紙"));
    printer.PaintPicture(picture, 0, 300, 7900, 7300);
    {
        FileSizeLimit limit(4096);
        EXPECT_THROW(printer.EndDoc(), PrinterError);
    }
    EXPECT_FALSE(printer.hasDocument());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});

    // Room again: the same document prints.
    printer.Print(QStringLiteral("紙"));
    printer.PaintPicture(picture, 0, 300, 7900, 7300);
    EXPECT_NO_THROW(printer.EndDoc());
    EXPECT_EQ(pdfText(pdf()).words.value(0).text, QStringLiteral("紙"));
}

// A print of the PDF printer onto a full disk fails saying so, in the user's words, after the
// file it names; nothing of it is left, neither the hidden file it was drawn into nor the
// name it took.
TEST(PdfPrinter, AFullDiskIsToldAsSuch)
{
    const FreshHome home;
    const FreshPrinters printers;
    const auto disk = SmallDisk::mount(home.documents(), 64 * 1024);
    if (!disk)
        GTEST_SKIP() << "no small disk can be mounted here";
    ASSERT_TRUE(setCurrentPrinter(pdfPrinterName()));
    QImage noise(300, 300, QImage::Format_RGB32);   // more than the disk holds, however compressed
    QRandomGenerator random(88);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xff000000u);
    MsgBoxScript boxes;
    Printer printer;
    EXPECT_FALSE(printReporting(printer, [&] {
        printer.Print(QStringLiteral("紙"));
        printer.PaintPicture(noise, 0, 300, 7900, 7300);
        printer.EndDoc();
    }));
    ASSERT_EQ(boxes.prompts().size(), 1);
    const QStringList lines = boxes.prompts()[0].split('\n');
    ASSERT_EQ(lines.size(), 2) << boxes.prompts()[0].toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("プリンターエラーが発生しました！"));
    const QRegularExpression told("^" + QRegularExpression::escape(home.documents())
                                  + QStringLiteral("/Tarvik3_\\d{8}_\\d{6}\\.pdf：ディスクの空きが足りません$"));
    EXPECT_TRUE(told.match(lines[1]).hasMatch()) << lines[1].toStdString();
    EXPECT_EQ(QDir(home.documents()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST(Printers, ThePdfPrinterIsAlwaysThere)
{
    const QStringList printers = installedPrinters();
    ASSERT_FALSE(printers.isEmpty());
    EXPECT_EQ(printers.back(), pdfPrinterName());
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        EXPECT_EQ(currentPrinterName(), pdfPrinterName());
    }
    EXPECT_TRUE(setCurrentPrinter(pdfPrinterName()));
    EXPECT_FALSE(setCurrentPrinter(QStringLiteral("no such printer")));
    EXPECT_EQ(currentPrinterName(), pdfPrinterName());
}

TEST(Printers, ThePrintDialogForcesTheOrientation)
{
    Printer& printer = systemPrinter();
    printer.setOrientation(vbPRORPortrait);
    {
        PrintDialogScript script({QString()});
        EXPECT_FALSE(ShowPrintDialog(vbPRORLandscape));
        EXPECT_EQ(printer.Orientation(), vbPRORPortrait);
    }
    PrintDialogScript script({pdfPrinterName()});
    EXPECT_TRUE(ShowPrintDialog(vbPRORLandscape));
    EXPECT_EQ(currentPrinterName(), pdfPrinterName());
    EXPECT_EQ(printer.Orientation(), vbPRORLandscape);
    EXPECT_EQ(script.orientations(), std::vector<int>{vbPRORLandscape});
    printer.setOrientation(vbPRORPortrait);
}

TEST(Printers, ThePdfPrinterWritesANewFileForEveryDocument)
{
    FreshHome home;
    ASSERT_TRUE(setCurrentPrinter(pdfPrinterName()));
    {
        Printer printer;
        for (const char* text : {"一", "二"}) {
            printer.Print(QString::fromUtf8(text));
            printer.EndDoc();
        }
    }

    const QDir documents(home.documents());
    const QStringList files = documents.entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(files.size(), 2);
    QStringList texts;
    for (const QString& file : files) {
        EXPECT_TRUE(file.startsWith(QLatin1String("Tarvik3_")) && file.endsWith(QLatin1String(".pdf"))) << file.toStdString();
        texts << pdfText(documents.filePath(file)).words.value(0).text;
    }
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8("一"), QString::fromUtf8("二")}));
}

// Two documents open at once on the PDF printer, begun in the same second: each keeps the
// file name it took when it began.
TEST(Printers, DocumentsBegunTogetherGetFilesOfTheirOwn)
{
    FreshHome home;
    ASSERT_TRUE(setCurrentPrinter(pdfPrinterName()));
    {
        Printer first;
        Printer second;
        first.Print(QStringLiteral("一"));
        second.Print(QStringLiteral("二"));
        first.EndDoc();
        second.EndDoc();
    }

    const QDir documents(home.documents());
    const QStringList files = documents.entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(files.size(), 2) << files.join(' ').toStdString();
    QStringList texts;
    for (const QString& file : files)
        texts << pdfText(documents.filePath(file)).words.value(0).text;
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8("一"), QString::fromUtf8("二")}));
}


QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One page with the text, as a print job draws it on the device context.
void printPage(PrinterDC& dc, const QString& text)
{
    dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
    dc.StartPage();
    dc.TextOut(100, 100, text);
    dc.EndPage();
    dc.EndDoc();
}

// The files that the PDF printer tells of while it lives.
class ToldFiles {
public:
    ToldFiles()
    {
        QObject::connect(&writtenPdfFiles(), &WrittenPdfFiles::written, &context_,
                         [this](const QString& path) { files << path; });
    }
    QStringList files;

private:
    QObject context_;
};

// A file chosen in the print dialog is written by that dialog's job alone: every later
// print without a dialog of its own writes a new file of its own in the documents folder,
// and the chosen file stays as the job left it.
TEST(Printers, AFileChosenInTheDialogIsWrittenByItsOwnJobAlone)
{
    FreshHome home;
    const QString card = home.path(QStringLiteral("card.pdf"));
    PrintDialogScript script({card});
    const std::optional<QString> chosen = ShowPrintDialog(vbPRORLandscape);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, card);
    EXPECT_EQ(currentPrinterName(), pdfPrinterName());
    PrinterDC job(vbPRORLandscape, *chosen);
    printPage(job, QStringLiteral("出馬表"));
    const QByteArray cardBytes = contentsOf(card);
    ASSERT_EQ(pdfText(card).words.value(0).text, QStringLiteral("出馬表"));

    struct Case {
        const char* name;
        std::function<void(const QString&)> print;
    };
    const Case cases[] = {
        {"the printer object (lists and sheets)",
         [](const QString& text) {
             Printer printer;
             printer.Print(text);
             printer.EndDoc();
         }},
        {"a device context of the current printer (the registrant list)",
         [](const QString& text) {
             PrinterDC dc(vbPRORLandscape);
             printPage(dc, text);
         }},
        {"a second document on the dialog's device context", [&job](const QString& text) { printPage(job, text); }},
    };
    QStringList before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToldFiles told;
        const QString text = QString::fromUtf8(c.name).section(' ', 1, 1);
        c.print(text);
        const QStringList files = QDir(home.documents()).entryList({QStringLiteral("Tarvik3_*.pdf")}, QDir::Files);
        ASSERT_EQ(files.size(), before.size() + 1) << files.join(' ').toStdString();
        QStringList added = files;
        for (const QString& file : before)
            added.removeAll(file);
        ASSERT_EQ(added.size(), 1);
        const QString written = QDir(home.documents()).filePath(added[0]);
        EXPECT_EQ(pdfText(written).words.value(0).text, text);
        EXPECT_EQ(told.files, QStringList{written});
        EXPECT_EQ(contentsOf(card), cardBytes);
        before = files;
    }
}

// The dialog offers a new file in the documents folder, which it makes first (the home
// folder when it cannot be made), and its job writes the file under that very name.
TEST(Printers, TheDialogOffersAFileInAFolderThatExistsAndItsJobWritesThatName)
{
    struct Case {
        const char* name;
        bool fileInTheWay;   // a file stands where the documents folder would be
    };
    for (const Case c : {Case{"no documents folder", false}, Case{"a file named Documents", true}}) {
        SCOPED_TRACE(c.name);
        FreshHome home;
        if (c.fileInTheWay) {
            QFile blocker(home.documents());
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        PrintDialogScript script({pdfPrinterName()});
        const std::optional<QString> offered = ShowPrintDialog(vbPRORPortrait);
        ASSERT_TRUE(offered);
        const QFileInfo file(*offered);
        EXPECT_EQ(file.absolutePath(), c.fileInTheWay ? home.path() : home.documents());
        EXPECT_TRUE(file.fileName().startsWith(QLatin1String("Tarvik3_"))) << offered->toStdString();
        EXPECT_TRUE(QFileInfo(file.absolutePath()).isDir());
        PrinterDC job(vbPRORPortrait, *offered);
        ToldFiles told;
        printPage(job, QStringLiteral("新聞"));
        EXPECT_EQ(told.files, QStringList{*offered});
        EXPECT_EQ(pdfText(*offered).words.value(0).text, QStringLiteral("新聞"));
    }
}

// The real dialog, answered by its own buttons once it shows, in a fresh home without a
// documents folder: it offers a file there, which its job writes, in the copies chosen there.
TEST(Printers, ThePrintDialogOfThePlatform)
{
    FreshHome home;
    ASSERT_TRUE(setCurrentPrinter(pdfPrinterName()));
    Printer& printer = systemPrinter();
    printer.setOrientation(vbPRORPortrait);
    QStringList shownFiles;
    QStringList refusals;   // the warnings of a dialog that refuses its file
    const auto answer = [&](bool print) {
        return [&, print](QPrintDialog& dialog) {
            for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>())
                if (edit->text().endsWith(QLatin1String(".pdf")))
                    shownFiles << edit->text();
            QDir::current().mkpath(QStringLiteral("printer"));
            dialog.grab().save(QStringLiteral("printer/print-dialog.png"));
            if (!print) {
                dialog.reject();
                return;
            }
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    refusals << box->text();
                    box->reject();
                }
            });
            // Two copies, not collated.
            auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
            auto* collate = dialog.findChild<QCheckBox*>(QStringLiteral("collate"));
            ASSERT_NE(copies, nullptr);
            ASSERT_NE(collate, nullptr);
            copies->setValue(2);
            collate->setChecked(false);
            // Its own Print button, which checks the file before the dialog closes.
            QDialogButtonBox* buttons = dialog.findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            ASSERT_NE(buttons->button(QDialogButtonBox::Ok), nullptr);
            buttons->button(QDialogButtonBox::Ok)->click();
        };
    };
    std::optional<QString> chosen;
    EXPECT_TRUE(answered<QPrintDialog>(answer(false), [&] { chosen = ShowPrintDialog(vbPRORLandscape); }));
    EXPECT_FALSE(chosen);
    EXPECT_EQ(printer.Orientation(), vbPRORPortrait);
    shownFiles.clear();
    EXPECT_TRUE(answered<QPrintDialog>(answer(true), [&] { chosen = ShowPrintDialog(vbPRORLandscape); }));
    ASSERT_TRUE(chosen) << refusals.join(' ').toStdString();
    EXPECT_TRUE(refusals.isEmpty());
    EXPECT_EQ(currentPrinterName(), pdfPrinterName());
    EXPECT_EQ(printer.Orientation(), vbPRORLandscape);
    printer.setOrientation(vbPRORPortrait);
    EXPECT_EQ(QFileInfo(*chosen).absolutePath(), home.documents());
    EXPECT_EQ(shownFiles, QStringList{*chosen});
    // Its job holds the copies chosen there, as chosen.
    PrinterDC job(vbPRORLandscape, *chosen);
    job.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
    for (const QString& race : {QStringLiteral("出馬表"), QStringLiteral("新聞")}) {
        job.StartPage();
        job.TextOut(100, 100, race);
        job.EndPage();
    }
    job.EndDoc();
    const PdfText written = pdfText(*chosen);
    QStringList pages;
    for (int page = 1; page <= written.pages.size(); ++page)
        pages << written.wordsOn(page).value(0).text;
    EXPECT_EQ(pages, (QStringList{"出馬表", "出馬表", "新聞", "新聞"}));
    forgetCurrentPrinter();
}

} // namespace

TEST_F(PrinterTest, BoxesAndCirclesAreFilledWhileTheFillIsSolid)
{
    printer.setFillStyle(0);
    printer.setFillColor(0xC0FFFF);   // light yellow
    printer.Line(1000, 1000, 2000, 2000, LineKind::Box);
    printer.Circle(3000, 1500, 400);
    EXPECT_DOUBLE_EQ(printer.CurrentX(), 3000);
    EXPECT_DOUBLE_EQ(printer.CurrentY(), 1500);
    printer.setFillStyle(1);
    printer.Line(4000, 1000, 5000, 2000, LineKind::Box);
    printer.Circle(6000, 1500, 400);
    printer.EndDoc();

    const int dpi = 72;
    const QImage page = pdfPage(pdf(), 1, dpi);
    auto at = [&](double x, double y) { return QColor(page.pixel(qRound(pointsOf(x)), qRound(pointsOf(y)))); };
    EXPECT_EQ(at(1500, 1500), QColor(255, 255, 192));
    EXPECT_EQ(at(3000, 1500), QColor(255, 255, 192));
    EXPECT_EQ(at(4500, 1500), QColor(Qt::white));
    EXPECT_EQ(at(6000, 1500), QColor(Qt::white));
    // The outline of the circle is black.
    EXPECT_LT(at(3000, 1100).lightness(), 128);
}

TEST_F(PrinterTest, NewPageBeginsThePageWithTheNextOutput)
{
    printer.Print(QStringLiteral("一枚目"));
    printer.NewPage();
    printer.Print(QStringLiteral("二枚目"));
    printer.NewPage();   // ended right after: no empty last page
    printer.EndDoc();
    EXPECT_EQ(pdfText(pdf()).pages.size(), 2);

    // Two page ends in a row leave an empty page between.
    printer.Print(QStringLiteral("一"));
    printer.NewPage();
    printer.NewPage();
    printer.Print(QStringLiteral("三"));
    printer.EndDoc();
    const PdfText text = pdfText(pdf());
    ASSERT_EQ(text.pages.size(), 3);
    EXPECT_EQ(text.word(QStringLiteral("三")).page, 3);
}

// On an image the printer draws at its own resolution from the image's top-left; a new
// page is a white sheet.
TEST(PrinterOnImage, DrawsInTwipsAtThePrintersDots)
{
    QImage page(1200, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    Printer printer(page);
    printer.setDrawWidth(3);
    printer.Line(1440, 720, 1440 + 720, 720);   // one inch in, half an inch down
    EXPECT_NEAR(printer.ScaleHeight(), 800 * 1440.0 / kPrinterDpi, 0.01);
    printer.EndDoc();
    EXPECT_EQ(qGray(page.pixel(kPrinterDpi + 100, kPrinterDpi / 2)), 0);
    EXPECT_EQ(qGray(page.pixel(kPrinterDpi + 100, kPrinterDpi / 2 + 4)), 255);
    printer.Print(QStringLiteral("次"));
    printer.NewPage();
    printer.EndDoc();
    EXPECT_EQ(qGray(page.pixel(kPrinterDpi + 100, kPrinterDpi / 2)), 255);
}

TEST_F(PrinterTest, CopiesRepeatEveryPageOfAPdfInOrder)
{
    printer.setCopies(3);
    printer.Print(QStringLiteral("一枚目"));
    printer.NewPage();
    printer.Print(QStringLiteral("二枚目"));
    printer.EndDoc();
    const PdfText text = pdfText(pdf());
    ASSERT_EQ(text.pages.size(), 6);
    for (int page = 1; page <= 6; ++page) {
        const QList<PdfWord> words = text.wordsOn(page);
        ASSERT_EQ(words.size(), 1) << "page " << page;
        EXPECT_EQ(words[0].text, page % 2 ? QStringLiteral("一枚目") : QStringLiteral("二枚目"));
    }
    // The copies stay set; below 1 counts as 1.
    printer.Print(QStringLiteral("再"));
    printer.EndDoc();
    EXPECT_EQ(pdfText(pdf()).pages.size(), 3);
    printer.setCopies(0);
    EXPECT_EQ(printer.Copies(), 1);
}

TEST_F(PrinterTest, APictureRectangleBeyondThePictureLeavesThePageBlank)
{
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 30));
    // Twice the picture's size from its middle: only its lower right quarter is painted,
    // at the top-left of the 2000 x 2000 twips asked for.
    printer.PaintPicture(picture, 1000, 1000, 2000, 2000, 5, 5, 20, 20);
    printer.EndDoc();
    const QImage page = pdfPage(pdf(), 1, 144);
    const auto at = [&](double twipsX, double twipsY) {
        return page.pixel(qRound((kOrigin + twipsX / 20) * 2), qRound((kOrigin + twipsY / 20) * 2));
    };
    EXPECT_EQ(at(1200, 1200), qRgb(200, 30, 30));
    EXPECT_EQ(at(1400, 1400), qRgb(200, 30, 30));
    EXPECT_EQ(at(1700, 1200), qRgb(255, 255, 255));   // beyond the right edge
    EXPECT_EQ(at(1200, 1700), qRgb(255, 255, 255));   // beyond the bottom edge
    EXPECT_EQ(at(2800, 2800), qRgb(255, 255, 255));
}
