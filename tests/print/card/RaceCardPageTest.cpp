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
#include "silks/SilksArtwork.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "support/CardWeek.h"
#include "support/PdfPages.h"
#include "support/TableRows.h"
#include "support/TestProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace cardweek;

// The card's background colour, set in the fixture.
constexpr long kWhite = 0xFFFFFF;

// At 360 dots an inch a point is 5 device pixels, and so 5 layout units at scale 1.
constexpr int kDpi = 360;
constexpr int kMarginPixels = 60;   // 12 points at 360 dots an inch

// PDF points of a layout value.
double pointsOf(double layout)
{
    // Five layout units make a point. The PDF's margin is added, so the result can be compared
    // with word boxes read from the file.
    return kPdfMarginPoints + layout / 5;
}

// Layout x of a row anchor of slot n (direction 1: runner 1 at the right).
double xOf(double x1, double x2, int n, int direction = 1)
{
    // Direction 1 steps left from x1 by 205 per slot, and direction 2 steps right from x2. For
    // example, nameX(3) is 3720 - 410 = 3310, and nameX(3, 2) is 420 + 410 = 830.
    return direction == 1 ? x1 - 205 * (n - 1) : x2 + 205 * (n - 1);
}
double nameX(int n, int direction = 1)
{
    return xOf(3720, 420, n, direction);
}
double numberX(int n, int direction = 1)
{
    return xOf(3660, 355, n, direction);
}
double sexX(int n)
{
    return xOf(3580, 290, n);
}
double lineX(int n)
{
    return xOf(3770, 470, n);
}

// The first column of runner 1's silks picture (CardWeek's) that is not all white.
int silksInk()
{
    // Draws runner 1's silks text into a fresh picture through the global FukuStr, which this call
    // overwrites. The tests scale the returned column by 195 / 53 to predict where the printed
    // silks begin, and -1 means the picture stayed white.
    PictureBox picture(kFukuWidth, kFukuHeight);
    FukuStr = QStringLiteral("水色，赤山形一本輪，水色袖");
    FukuDisp2(picture);
    for (int x = 0; x < kFukuWidth; ++x)
        for (int y = 0; y < kFukuHeight; ++y)
            if (picture.Point(x, y) != 0xFFFFFF)
                return x;
    return -1;
}

bool dark(QRgb c)
{
    // All three channels must be below 80, so coloured fills and light antialiased edges do not
    // count as dark.
    return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80;
}

// A printed page: its words and its picture at 360 dots an inch.
struct Page {
    // The words read from the PDF, with boxes in points that already include the margin.
    PdfText text;
    // The PDF's first page rendered at kDpi, with the margin in its top-left 60 pixels.
    QImage image;
    QString pdf;

    // Only page 1 is searched; the tests assert that each race prints on one page.
    QList<PdfWord> words() const { return text.wordsOn(1); }
    // The first word with this text whose left edge lies in [x1, x2) points, and whose top
    // lies in [y1, y2).
    PdfWord find(const QString& w, double x1 = 0, double x2 = 1e9, double y1 = 0, double y2 = 1e9) const
    {
        // Words are taken in the PDF's text order, so the first match wins when several words
        // carry the same text.
        for (const PdfWord& word : text.wordsOn(1))
            if (word.text == w && word.xMin >= x1 && word.xMin < x2 && word.yMin >= y1 && word.yMin < y2)
                return word;
        // A word with page 0 stands for "not found". Callers test .page for 0 or 1 rather than
        // comparing positions.
        return PdfWord{0, {}, 0, 0, 0, 0};
    }
    // The word of that text in the column band of slot n (direction 1).
    PdfWord inColumn(const QString& w, int n, double y1 = 0, double y2 = 1e9) const
    {
        // Slot n's band runs from 3575 to 3780 layout, shifted left 205 per slot, with one point
        // of slack on the left. Slot 2, for example, spans pointsOf(3370) - 1 to pointsOf(3575).
        return find(w, pointsOf(3575 - 205 * (n - 1)) - 1, pointsOf(3780 - 205 * (n - 1)), y1, y2);
    }
    // The pixel at a layout point.
    QRgb at(double x, double y) const { return image.pixel(kMarginPixels + qRound(x), kMarginPixels + qRound(y)); }
    // Dark pixels in a row of the page from x1 to x2 (layout).
    int darkInRow(double y, double x1, double x2) const
    {
        // The range is half-open after rounding: x1 is counted, x2 is not.
        int n = 0;
        for (int x = qRound(x1); x < qRound(x2); ++x)
            n += dark(at(x, y));
        return n;
    }
    // The same count down a column, over [y1, y2).
    int darkInColumn(double x, double y1, double y2) const
    {
        int n = 0;
        for (int y = qRound(y1); y < qRound(y2); ++y)
            n += dark(at(x, y));
        return n;
    }
    // Pixels of the colour in a rectangle (layout).
    int count(long color, double x1, double y1, double x2, double y2) const
    {
        // Counts exact matches only, so antialiased edges of the colour fall outside the count.
        int n = 0;
        for (int y = qRound(y1); y < qRound(y2); ++y)
            for (int x = qRound(x1); x < qRound(x2); ++x)
                n += at(x, y) == toQRgb(color);
        return n;
    }
    // The colour of the darkest pixels inside a word's box.
    QRgb inkOf(const PdfWord& w) const
    {
        // Works in image pixels: points times 5. No margin is added, because the word boxes
        // already contain it, unlike at(). An empty box returns white.
        QRgb darkest = qRgb(255, 255, 255);
        for (int y = qFloor(w.yMin * 5); y < qCeil(w.yMax * 5); ++y)
            for (int x = qFloor(w.xMin * 5); x < qCeil(w.xMax * 5); ++x)
                if (qGray(image.pixel(x, y)) < qGray(darkest))
                    darkest = image.pixel(x, y);
        return darkest;
    }
    // The first layout x from x1 on whose pixels between y1 and y2 are not all white.
    int firstInk(int x1, int x2, int y1, int y2) const
    {
        // x is the outer loop, so the result is the leftmost column with any non-white pixel in
        // [y1, y2). Any colour counts, not only dark ones, and -1 means the span was all white.
        for (int x = x1; x < x2; ++x)
            for (int y = y1; y < y2; ++y)
                if (at(x, y) != qRgb(255, 255, 255))
                    return x;
        return -1;
    }
    // The silks picture of slot n (direction 1) as printed.
    QImage silks(int n) const { return image.copy(kMarginPixels + 3785 - 205 * n, kMarginPixels + 670, 195, 171); }
    // The cap of slot n (direction 1).
    QRect capOf(int n) const { return QRect(3840 - 205 * n, 600, 87, 52); }
};

// Declared ahead because PageCase's setUp takes the fixture by reference before the class is
// defined.
class RaceCardPageTest;

// A race of `runners` runners, what the case changes in it, and what its page shows.
struct PageCase {
    const char* name;
    // Passed to writeRace as the race's runner count.
    int runners;
    // Runs after the race is written and the items reset, with the race number as two digits.
    std::function<void(RaceCardPageTest&, const QString& race)> setUp;
    // Runs on the page printed after setUp.
    std::function<void(const Page&)> check;
};

class RaceCardPageTest : public ::testing::Test {
public:
    RaceCardPageTest()
    {
        // Each fixture gets its own data database and code table inside the test folder.
        DataCn.Open(folder.makeDataDb());
        CodeConv.FileName(folder.path() + "/CodeTable.csv");
        FKColor = standardPalette();
        CardBackColor = kWhite;
        CardDirection = 1;
        TokuMode = false;
        PrtKeisiki = 1;
        defaultItems();
        KisyuNmKubun = 0;
        ChokyoNmKubun = 1;
        // The cap source is painted from picBosiImage at its full size before any page prints.
        bosi.PaintPicture(picBosiImage(), 0, 0, kBosiWidth, kBosiHeight);
        // Printed documents go to this PDF, which print() then reads back.
        sendDocumentsToPdf(pdf());
        setTestResolution(360);
    }
    ~RaceCardPageTest() override
    {
        // Undoes the PDF output and the resolution, and puts the shared card state back: the
        // direction, the open record set, the database and a fresh CodeConv.
        sendDocumentsToPdf({});
        setTestResolution(kPrinterDpi);
        CardDirection = 1;
        RsUma.Close();
        DB_Close();
        CodeConv = clsCodeConv();
    }

    QString pdf() const { return folder.path() + "/card.pdf"; }

    // Rows: jockey, trainer, owner, recent results; sire and dam, name and marks, silks.
    static void defaultItems()
    {
        // Every item is cleared first, so no switch left on by an earlier case survives.
        DspItem.fill(0);
        for (int item : {3, 4, 1, 9, 11, 12, 13})
            DspItem[item] = 1;
    }
    static void onlyItems(std::initializer_list<int> items)
    {
        DspItem.fill(0);
        // Items 11, 12 and 13 stay on in every onlyItems call; the cases add their rows to these.
        for (int item : {11, 12, 13})
            DspItem[item] = 1;
        for (int item : items)
            DspItem[item] = 1;
    }

    // The race as one page.
    Page print(const QString& raceNum = "11")
    {
        // The race is chosen before printing. The old PDF is removed, so the page read back can
        // only come from this print.
        chooseRace(raceNum);
        QFile::remove(pdf());
        {
            // The block ends the device's life before the file is read back.
            PrinterDC dc(vbPRORLandscape);
            dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
            NewPrintSub1(dc, host);
            dc.EndDoc();
        }
        // Any message box that printing raised fails the test, listing the prompts joined by '|'.
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
        return Page{pdfText(pdf()), pdfPage(pdf(), 1, kDpi), pdf()};
    }

    // Keeps the last PDF and its page as a picture among the test outputs.
    void keep(const QString& name)
    {
        // chopped(4) drops the four characters of the kept PDF's extension, so the 150-dot picture
        // is saved beside it under the same name.
        const QString kept = keepPdf(pdf(), "printer", name);
        pdfPage(pdf(), 1, 150, true).save(kept.chopped(4) + ".png");
    }

    // Sets columns of runner `umaban` of the race.
    void runner(const QString& raceNum, int umaban, const QString& assignments, const QVariantList& values = {})
    {
        // The caller's values bind first, to the placeholders in assignments, then the race number
        // and runner number bind to the WHERE clause. The racecourse code is fixed at '06'.
        QVariantList params = values;
        params << raceNum << twoDigits(umaban);
        exec("UPDATE UMA_RACE SET " + assignments + " WHERE JyoCD = '06' AND RaceNum = ? AND Umaban = ?", params);
    }
    void change(const QString& table, const QString& raceNum, int umaban, const QMap<QString, QString>& values)
    {
        // The key columns come first. QMap::insert with a map replaces keys both maps share, so a
        // case's values can override them.
        QMap<QString, QString> row{{"Year", kYear}, {"MonthDay", kMonthDay}, {"JyoCD", kJyoCD},
                                   {"RaceNum", raceNum}, {"Umaban", twoDigits(umaban)}};
        row.insert(values);
        insertValues(DataCn, table, row);
    }

    // Each case on a race of its own (race numbers from firstRace + 1), its page kept as
    // a picture under its name.
    template <std::size_t N>
    void run(const PageCase (&cases)[N], int firstRace)
    {
        // Pre-increment makes the first race firstRace + 1; run(cases, 20) prints races "21", "22"
        // and so on.
        int race = firstRace;
        for (const PageCase& c : cases) {
            SCOPED_TRACE(c.name);
            const QString raceNum = twoDigits(++race);
            writeRace(DataCn, c.runners, raceNum);
            // Cases change the direction and the items, so both are reset before each setUp.
            CardDirection = 1;
            defaultItems();
            c.setUp(*this, raceNum);
            const Page page = print(raceNum);
            // ASSERT_EQ returns from run itself, so a page count other than 1 skips the remaining
            // cases too.
            ASSERT_EQ(page.text.pages.size(), 1);
            c.check(page);
            QString name = QString::fromUtf8(c.name);
            // Each run of other characters becomes one dash: "frames 5, 1, 2" becomes
            // "frames-5-1-2".
            name.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
            keep("race-card-" + name);
        }
    }

    // The horse of runner i of a race written by writeRace.
    static QString horseOf(int i, const QString& raceNum) { return "20230" + twoDigits(i) + raceNum + "0"; }

    void exec(const QString& sql, const QVariantList& params = {}) { DataCn.Execute(sql, params); }

    // Constructed first among the members, so the folder exists before the constructor body uses
    // it.
    TestProgramFolder folder;
    MsgBoxScript boxes;
    // The same 53 x 49 size as the silks source in the picture tests.
    PictureBox picture5{53, 49};
    PictureBox bosi{kBosiWidth, kBosiHeight};
    PictureBox bosi1{kBosiCellWidth, kBosiHeight};
    PictureBox title{170, 68, 0xFF8000};
    // Declared after the four pictures, so those pictures are already constructed when host takes
    // them.
    CardPrintHost host{picture5, bosi, bosi1, title, QString(), {}};
};

// The grid: the outer frame 7 pixels wide, frame boundaries 6, the other lines 1, at any
// resolution; at 720 dots an inch every place doubles.
TEST_F(RaceCardPageTest, PensKeepTheirPixelWidthsAndPlacesScale)
{
    // Written once, with the default race number; both resolutions print the same race.
    writeRace(DataCn, 18);
    // Indexed by dpi == 720: slot 0 holds 360 dots, slot 1 holds 720.
    double numberTop[2] = {};
    for (int dpi : {360, 720}) {
        SCOPED_TRACE(dpi);
        setTestResolution(dpi);
        chooseRace();
        QFile::remove(pdf());
        {
            PrinterDC dc(vbPRORLandscape);
            dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
            NewPrintSub1(dc, host);
            dc.EndDoc();
        }
        // The scale follows the device: 1 at 360, 2 at 720.
        EXPECT_DOUBLE_EQ(PrnScale, dpi / 360.0);
        const double k = dpi / 360.0;
        // The row of device pixels at y 850.
        const QImage row = pdfPage(pdf(), 1, dpi, false, QRect(0, qRound((60 + 850) * k), qRound(4210 * k), 1));
        ASSERT_FALSE(row.isNull());
        // Dark pixels across a vertical line, between two layout x.
        auto width = [&](double x1, double x2) {
            int n = 0;
            for (int x = qRound((60 + x1) * k); x < qRound((60 + x2) * k); ++x)
                n += dark(row.pixel(x, 0));
            return n;
        };
        EXPECT_EQ(width(3950, 3975), 7);    // outer frame at 3963
        EXPECT_EQ(width(3355, 3380), 6);    // frame 2 begins at slot 3: 3984 - 615
        EXPECT_EQ(width(3565, 3590), 1);    // slot 2 shares frame 1: 3985 - 410
        const PdfText text = pdfText(pdf());
        for (const PdfWord& w : text.wordsOn(1)) {
            // The first "1" below 480 layout units is frame 1's number in the number row, found at
            // either resolution.
            if (w.text == "1" && w.yMin > pointsOf(480)) {   // the number row
                EXPECT_NEAR(w.xMin, pointsOf(3660), 1.2);
                numberTop[dpi == 720] = w.yMin;
                break;
            }
        }
    }
    // 2 device pixels above 495 layout units: 0.4 point at 360, 0.2 at 720.
    EXPECT_NEAR(numberTop[1] - numberTop[0], 0.2, 0.05);

    // A device that reports no resolution prints at one pixel a layout unit.
    setTestResolution(0);
    // With no resolution reported, the page prints with the fixture's settings as at 360 dots.
    const Page page = print();
    EXPECT_DOUBLE_EQ(PrnScale, 1.0);
    EXPECT_NEAR(page.inColumn("1", 1, pointsOf(480), pointsOf(580)).xMin, pointsOf(3660), 1.2);
    keep("race-card-720dpi");
}


TEST_F(RaceCardPageTest, PagesOfRaces)
{
    const PageCase cases[] = {
        {"direction 2", 8, [](RaceCardPageTest&, const QString&) { CardDirection = 2; },
         [](const Page& p) {
             // Frame 1's number at 355 (box 335 to 415), runner 1's silks from 280.
             const PdfWord frame = p.find("1", pointsOf(335), pointsOf(415), pointsOf(376), pointsOf(480));
             EXPECT_EQ(frame.page, 1);
             // Runner 1's silks start at 280. The first inked column of the 53-wide picture is
             // scaled to 195 with integer division, within 4 units.
             EXPECT_NEAR(p.firstInk(277, 475, 670, 841), 280 + silksInk() * 195 / 53, 4);
             // The outer frame from 94 to 205 N + 275.
             EXPECT_GE(p.darkInRow(850, 90, 98), 5);
             // The right outer frame of 8 runners: 205 x 8 + 275 = 1915, searched from 1911 to
             // 1919.
             EXPECT_GE(p.darkInRow(850, 205 * 8 + 271, 205 * 8 + 279), 5);
         }},
        {"direction 1", 8, [](RaceCardPageTest&, const QString&) {},
         [](const Page& p) {
             EXPECT_EQ(p.find("1", pointsOf(3640), pointsOf(3720), pointsOf(376), pointsOf(480)).page, 1);
             EXPECT_NEAR(p.firstInk(3577, 3775, 670, 841), 3580 + silksInk() * 195 / 53, 4);
             // Direction 1 closes the frame 8 columns left of 3778: 3778 - 1640 = 2138.
             EXPECT_GE(p.darkInRow(850, 3778 - 205 * 8 - 4, 3778 - 205 * 8 + 4), 5);
         }},
        {"stage 1 drawn", 8,
         [](RaceCardPageTest& t, const QString& race) {
             // DataKubun '1' with the written frame numbers kept.
             t.exec("UPDATE RACE SET DataKubun = '1' WHERE RaceNum = ?", {race});
         },
         [](const Page& p) {
             // CardKubun is a global that printing sets from the race's data.
             EXPECT_EQ(CardKubun, "2");
             // Umaban order, frame bands and numbers: runner 3 (frame 3) is the third column.
             EXPECT_EQ(p.at(3880 - 205 * 3, 470), toQRgb(FKColor[1]));
             EXPECT_EQ(p.inColumn("3", 3, pointsOf(480), pointsOf(580)).page, 1);
             EXPECT_EQ(p.inColumn("3", 3, pointsOf(376), pointsOf(480)).page, 1);
             EXPECT_EQ(p.inColumn(QStringLiteral("キ"), 3, pointsOf(860), pointsOf(1000)).page, 1);   // キタノハヤテ
         }},
        {"stage 1 entries", 8,
         [](RaceCardPageTest& t, const QString& race) {
             t.exec("UPDATE RACE SET DataKubun = '1' WHERE RaceNum = ?", {race});
             // With DataKubun '1' and every Wakuban '0', the runners come in name order.
             t.exec("UPDATE UMA_RACE SET Wakuban = '0' WHERE RaceNum = ? AND JyoCD = '06'", {race});
         },
         [](const Page& p) {
             EXPECT_EQ(CardKubun, "1");
             // Name order: アオゾラノキセキ, エアリアルステップ, キタノハヤテ, ゴールデンシャワー ...
             EXPECT_EQ(p.inColumn(QStringLiteral("エ"), 2, pointsOf(860), pointsOf(1000)).page, 1);
             EXPECT_EQ(p.inColumn(QStringLiteral("キ"), 3, pointsOf(860), pointsOf(1000)).page, 1);
             for (int n = 2; n <= 8; ++n)   // a thick line between every two columns
                 EXPECT_EQ(p.darkInRow(850, 3984 - 205 * n - 10, 3984 - 205 * n + 10), 6) << n;
             EXPECT_EQ(p.at(3880 - 205 * 3, 470), qRgb(255, 255, 255));   // no band
             for (int n = 1; n <= 8; ++n) {
                 EXPECT_EQ(p.inColumn(QString::number(n), n, pointsOf(376), pointsOf(580)).page, 0) << n;
                 // Each cap box stays white, all 87 x 52 = 4524 pixels.
                 EXPECT_EQ(p.count(0xFFFFFF, 3840 - 205 * n, 600, 3840 - 205 * n + 87, 652), 87 * 52) << n;
             }
         }},
        {"16 runners", 16, [](RaceCardPageTest&, const QString&) {},
         [](const Page& p) {
             for (int f = 1; f <= 8; ++f) {
                 // Frame f holds slots 2f - 1 and 2f, and its number sits about halfway between
                 // them: numberX(2f) + 100. For frame 1 that is 3660 - 205 + 100 = 3555.
                 const double x = 3660 - 205 * (2 * f - 1) + 100;   // towards the first of the pair
                 EXPECT_EQ(p.find(QString::number(f), pointsOf(x - 20), pointsOf(x + 20), pointsOf(376),
                                  pointsOf(480)).page, 1) << f;
             }
         }},
        {"17 runners", 17, [](RaceCardPageTest&, const QString&) {},
         [](const Page& p) {
             // Of 17 runners, frame 7 holds slots 13 and 14, so its number is at numberX(14) +
             // 100. Frame 8 holds 15 to 17, so its number sits over the middle slot, 16.
             const double seven = 3660 - 205 * 13 + 100, eight = 3660 - 205 * 15;
             EXPECT_EQ(p.find("7", pointsOf(seven - 20), pointsOf(seven + 20), pointsOf(376), pointsOf(480)).page, 1);
             EXPECT_EQ(p.find("8", pointsOf(eight - 20), pointsOf(eight + 20), pointsOf(376), pointsOf(480)).page, 1);
         }},
        {"18 runners", 18, [](RaceCardPageTest&, const QString&) {},
         [](const Page& p) {
             // Of 18 runners, frames 7 and 8 each hold three slots (13 to 15 and 16 to 18), and
             // each number sits over the middle one: numberX(14) and numberX(17).
             const double seven = 3660 - 205 * 13, eight = 3660 - 205 * 16;
             EXPECT_EQ(p.find("7", pointsOf(seven - 20), pointsOf(seven + 20), pointsOf(376), pointsOf(480)).page, 1);
             EXPECT_EQ(p.find("8", pointsOf(eight - 20), pointsOf(eight + 20), pointsOf(376), pointsOf(480)).page, 1);
         }},
        {"frame 8 at slots 7 and 8 of 8", 8,
         [](RaceCardPageTest& t, const QString& race) {
             // Slot 7 joins frame 8 with slot 8, and no runner keeps frame 7.
             t.exec("UPDATE UMA_RACE SET Wakuban = '8' WHERE RaceNum = ? AND JyoCD = '06' AND Umaban = '07'", {race});
         },
         [](const Page& p) {
             // Only the last slot prints it, towards slot 7; nothing over slot 7 itself.
             const double moved = 3660 - 205 * 7 + 100, own = 3660 - 205 * 6;
             EXPECT_EQ(p.find("8", pointsOf(moved - 20), pointsOf(moved + 20), pointsOf(376), pointsOf(480)).page, 1);
             EXPECT_EQ(p.find("8", pointsOf(own - 20), pointsOf(own + 20), pointsOf(376), pointsOf(480)).page, 0);
             // No runner is in frame 7, so no "7" appears anywhere in the frame row.
             EXPECT_EQ(p.find("7", 0, 1e9, pointsOf(376), pointsOf(480)).page, 0);
         }},
        {"frames 5, 1, 2", 8, [](RaceCardPageTest&, const QString&) {},
         [](const Page& p) {
             // Frame 1 is black on white, frame 2 is white on black, and frame 5 is black on
             // palette colour 3.
             const struct {
                 int frame;
                 QRgb text, box;
             } frames[] = {{5, qRgb(0, 0, 0), toQRgb(FKColor[3])},
                           {1, qRgb(0, 0, 0), qRgb(255, 255, 255)},
                           {2, qRgb(255, 255, 255), qRgb(0, 0, 0)}};
             for (const auto& f : frames) {
                 const PdfWord w = p.inColumn(QString::number(f.frame), f.frame, pointsOf(376), pointsOf(480));
                 ASSERT_EQ(w.page, 1) << f.frame;
                 // 15 units left of the number's anchor lies inside its box, away from its
                 // strokes.
                 EXPECT_EQ(p.at(numberX(f.frame) - 15, 395), f.box) << f.frame;
                 // The darkest ink of a white number on black is the box itself; look at its
                 // strokes: some pixels of the number's colour inside its box.
                 int strokes = 0;
                 // Word boxes times 5 give image pixels, margin included.
                 for (int y = qFloor(w.yMin * 5); y < qCeil(w.yMax * 5); ++y)
                     for (int x = qFloor(w.xMin * 5); x < qCeil(w.xMax * 5); ++x)
                         strokes += p.image.pixel(x, y) == f.text;
                 EXPECT_GT(strokes, 20) << f.frame;
             }
         }},
        {"TorokuTosu 20 with 12 rows", 12,
         [](RaceCardPageTest& t, const QString& race) {
             // The declared count is 20, but the columns follow the 12 runners written.
             t.exec("UPDATE RACE SET TorokuTosu = '20' WHERE RaceNum = ?", {race});
         },
         [](const Page& p) {
             EXPECT_EQ(p.inColumn("12", 12, pointsOf(480), pointsOf(580)).page, 1);
             EXPECT_EQ(p.find("13", 0, 1e9, pointsOf(480), pointsOf(580)).page, 0);
             EXPECT_GE(p.darkInRow(850, 3778 - 205 * 12 - 4, 3778 - 205 * 12 + 4), 5);
             // The frame closes after column 12 at 3778 - 2460 = 1318; nothing is drawn one column
             // further left.
             EXPECT_EQ(p.darkInRow(850, 3778 - 205 * 13 - 4, 3778 - 205 * 13 + 4), 0);
         }},
        {"no runner rows", 8,
         [](RaceCardPageTest& t, const QString& race) {
             // The race keeps its header but has no runner rows.
             t.exec("DELETE FROM UMA_RACE WHERE RaceNum = ? AND JyoCD = '06'", {race});
         },
         [](const Page& p) {
             EXPECT_EQ(p.text.pages.size(), 1);
             EXPECT_EQ(p.find("1", 0, pointsOf(3760), pointsOf(376), pointsOf(580)).page, 0);
             EXPECT_NE(p.find(QStringLiteral("中山")).page, 0);   // the header column
             // The frame still closes at 3778, with nothing inside from 3000 to 3770.
             EXPECT_GE(p.darkInRow(850, 3774, 3782), 5);        // the frame closes at 3778
             EXPECT_EQ(p.darkInRow(850, 3000, 3770), 0);
         }},
    };
    run(cases, 20);
}


// Red, blue and the others of the palette as the page shows them.
QRgb palette(int k)
{
    // FKColor is indexed from 1 in the tests, and toQRgb turns its value into the page's pixel
    // form.
    return toQRgb(FKColor[k]);
}

TEST_F(RaceCardPageTest, SilksCapsAndMarks)
{
    const PageCase cases[] = {
        {"silks texts", 8,
         [](RaceCardPageTest& t, const QString& race) {
             // Runners 1 to 5 get these texts; runner 5's is a single space.
             const char* silks[] = {"青・白，赤袖", "白", "青・白袖", "青，白袖", " "};
             for (int k = 0; k < 5; ++k)
                 t.runner(race, k + 1, "Fukusyoku = ?", {QString::fromUtf8(silks[k])});
         },
         [](const Page& p) {
             EXPECT_EQ(p.silks(1), p.silks(2));   // both "・" and "，": white
             EXPECT_EQ(p.silks(3), p.silks(4));   // "・" read as "，"
             EXPECT_NE(p.silks(3), p.silks(2));
             EXPECT_EQ(p.silks(5), p.silks(2));   // none: white
             // UmaFuku is indexed by runner number. The space is stored as an empty text, while
             // runner 3's text is kept as written.
             EXPECT_EQ(UmaFuku[5], "");
             EXPECT_EQ(UmaFuku[3], "青・白袖");
         }},
        {"silks switch off", 8, [](RaceCardPageTest&, const QString&) { DspItem[13] = 0; },
         [](const Page& p) {
             for (int n = 2; n <= 8; ++n)
                 EXPECT_EQ(p.silks(n), p.silks(1)) << n;
             // With the switch off, every picture matches runner 1's, yet the silks text is still
             // read into UmaFuku.
             EXPECT_EQ(UmaFuku[1], "水色，赤山形一本輪，水色袖");
         }},
        {"caps of frames 3 to 5", 14,
         [](RaceCardPageTest& t, const QString& race) {
             // Of 14 runners, slots 3 and 4 share frame 3 and slot 5 opens frame 4, all three with
             // the same silks.
             for (int n : {3, 4, 5})
                 t.runner(race, n, "Fukusyoku = '赤，白星散，青袖'");
             for (int n : {7, 8})
                 t.runner(race, n, "Fukusyoku = '白'");
         },
         [](const Page& p) {
             auto in = [&](int n, int k) {
                 // QRect::right() is left + width - 1, so right() + 1 closes the half-open range
                 // count uses.
                 const QRect r = p.capOf(n);
                 return p.count(FKColor[k], r.left(), r.top(), r.right() + 1, r.bottom() + 1);
             };
             const int plain = in(3, 1);
             EXPECT_GT(plain, 500);
             // The second runner of frame 3 prints its frame colour on 30 to 70 percent of the
             // plain cap's pixels.
             EXPECT_GT(in(4, 1), plain * 3 / 10);   // half white, half red
             EXPECT_LT(in(4, 1), plain * 7 / 10);
             EXPECT_NEAR(in(5, 2), plain, plain / 20);   // frame 4: same silks, plain blue
             EXPECT_NEAR(in(7, 3), in(8, 3), plain / 20);   // "白" twice: plain yellow
             EXPECT_NEAR(in(8, 3), plain, plain / 20);
         }},
        {"caps of frame 8 of 18", 18,
         [](RaceCardPageTest& t, const QString& race) { t.runner(race, 17, "Fukusyoku = '桃，白星散，桃袖'"); },
         [](const Page& p) {
             // Of 18 runners, frame 8 holds slots 16, 17 and 18. Slot 16's cap is plain, while 17
             // and 18 carry less colour and differ from each other.
             auto pink = [&](int n) {
                 const QRect r = p.capOf(n);
                 return p.count(FKColor[6], r.left(), r.top(), r.right() + 1, r.bottom() + 1);
             };
             EXPECT_GT(pink(16), 500);
             EXPECT_LT(pink(17), pink(16) * 7 / 10);
             EXPECT_LT(pink(18), pink(16) * 7 / 10);
             // Translating by 60, 60 turns a layout rect into image pixels.
             EXPECT_NE(p.image.copy(p.capOf(17).translated(60, 60)), p.image.copy(p.capOf(18).translated(60, 60)));
         }},
        {"caps of slots 16 and 18 alike", 18, [](RaceCardPageTest&, const QString&) {},
         [](const Page& p) {
             auto pink = [&](int n) {
                 const QRect r = p.capOf(n);
                 return p.count(FKColor[6], r.left(), r.top(), r.right() + 1, r.bottom() + 1);
             };
             // With the default silks, slot 17 is plain like 16, and slot 18 is patterned like a
             // second cap.
             EXPECT_NEAR(pink(17), pink(16), pink(16) / 20);   // 17 differs: plain
             EXPECT_LT(pink(18), pink(16) * 7 / 10);           // 18 as 16: the second
             EXPECT_EQ(p.image.copy(p.capOf(18).translated(60, 60)).size(), QSize(87, 52));
         }},
        {"second cap of frame 1", 16,
         [](RaceCardPageTest& t, const QString& race) { t.runner(race, 2, "Fukusyoku = '水色，赤山形一本輪，水色袖'"); },
         [](const Page& p) {
             // Of 16 runners, frame 1 holds slots 1 and 2, and only the second cap shows colour 7.
             const QRect one = p.capOf(1), two = p.capOf(2);
             EXPECT_EQ(p.count(FKColor[7], one.left(), one.top(), one.right() + 1, one.bottom() + 1), 0);
             EXPECT_GT(p.count(FKColor[7], two.left(), two.top(), two.right() + 1, two.bottom() + 1), 150);
         }},
        {"marks", 8,
         [](RaceCardPageTest& t, const QString& race) {
             // Three mark codes: runners 1 and 2 show two or three marks each, and runner 3's code
             // shows none of the six checked.
             t.runner(race, 1, "UmaKigoCD = '07'");
             t.runner(race, 2, "UmaKigoCD = '25'");
             t.runner(race, 3, "UmaKigoCD = '13'");
         },
         [](const Page& p) {
             const double y1 = pointsOf(870), y2 = pointsOf(900);
             const struct {
                 int slot;
                 const char* mark;
                 double charX;
             } marks[] = {{1, "父", -105}, {1, "抽", -34}, {2, "父", -132}, {2, "市", -67}, {2, "地", 0}};
             for (const auto& m : marks) {
                 const PdfWord w = p.inColumn(QString::fromUtf8(m.mark), m.slot, y1, y2);
                 EXPECT_NEAR(w.xMin, pointsOf(nameX(m.slot) + m.charX), 1.5) << m.mark << m.slot;
             }
             // 地 of 25 in a box (its top edge a straight line from X - 9 to X + 51), 市 in a
             // circle (nothing near the corner of its bounds).
             EXPECT_GE(p.darkInRow(879, nameX(2) - 9, nameX(2) + 51), 58);
             // Row 877 near the left corner of the circled mark's bounds stays free of dark
             // pixels.
             EXPECT_EQ(p.darkInRow(877, nameX(2) - 78, nameX(2) - 68), 0);
             for (const char* mark : {"父", "抽", "市", "地", "外", "招"})
                 EXPECT_EQ(p.inColumn(QString::fromUtf8(mark), 3, y1, y2).page, 0) << mark;
         }},
    };
    run(cases, 40);
}

TEST_F(RaceCardPageTest, NameAndProfileRows)
{
    const PageCase cases[] = {
        {"names of 9, 10 and 14 characters", 8,
         [](RaceCardPageTest& t, const QString& race) {
             t.runner(race, 1, "Bamei = 'アイウエオカキクケ'");
             t.runner(race, 2, "Bamei = 'アイウエオカキクケコ'");
             t.runner(race, 3, "Bamei = 'アイウエオカキクケコサシスセ'");
         },
         [](const Page& p) {
             const struct {
                 int slot;
                 double points, dx;
             } names[] = {{1, 16, 0}, {2, 14, -7}, {3, 9, -20}};
             for (const auto& n : names) {
                 const PdfWord a = p.inColumn(QStringLiteral("ア"), n.slot, pointsOf(940), pointsOf(960));
                 ASSERT_EQ(a.page, 1) << n.slot;
                 EXPECT_NEAR(a.yMax - a.yMin, n.points, 0.5) << n.slot;
                 // The middle at X - size / 2 puts the character's right edge at the anchor X. For
                 // slot 2, nameX(2) - 7 = 3508, then pointsOf(3508) - 7.
                 EXPECT_NEAR((a.xMin + a.xMax) / 2, pointsOf(nameX(n.slot) + n.dx) - n.points / 2, 1.5) << n.slot;
             }
         }},
        {"sex and age", 8,
         [](RaceCardPageTest& t, const QString& race) {
             // Runner 1's four-character text prints at 9 points, runner 2's two-character text at
             // 10, both from sexX.
             t.runner(race, 1, "SexCD = '3', Barei = '10'");
             t.runner(race, 2, "SexCD = '1', Barei = '03'");
         },
         [](const Page& p) {
             const PdfWord gelding = p.inColumn(QStringLiteral("ｾﾝ10"), 1, pointsOf(1660), pointsOf(1700));
             const PdfWord colt = p.inColumn(QStringLiteral("牡3"), 2, pointsOf(1660), pointsOf(1700));
             ASSERT_EQ(gelding.page, 1);
             ASSERT_EQ(colt.page, 1);
             EXPECT_NEAR(gelding.yMax - gelding.yMin, 9, 0.6);
             EXPECT_NEAR(colt.yMax - colt.yMin, 10, 0.6);
             EXPECT_NEAR(gelding.xMin, pointsOf(sexX(1)), 1);
         }},
        {"weights carried", 8,
         [](RaceCardPageTest& t, const QString& race) {
             // Weights are held in tenths: '535' prints "53.5" and '550' prints "55". '000' prints
             // nothing in runner 3's column.
             t.runner(race, 1, "Futan = '535'");
             t.runner(race, 2, "Futan = '550'");
             t.runner(race, 3, "Futan = '000'");
         },
         [](const Page& p) {
             const double y1 = pointsOf(1720), y2 = pointsOf(1760);
             // The weight stands 60 units right of the sex text's left edge.
             EXPECT_NEAR(p.inColumn("53.5", 1, y1, y2).xMin, pointsOf(sexX(1) + 60), 1);
             EXPECT_EQ(p.inColumn("55", 2, y1, y2).page, 1);
             for (const PdfWord& w : p.words())
                 if (w.yMin >= y1 && w.yMin < y2 && w.xMin >= pointsOf(3575 - 410) && w.xMin < pointsOf(3780 - 410))
                     ADD_FAILURE() << "runner 3 weighs " << w.text.toStdString();
         }},
        {"weight changes", 8,
         [](RaceCardPageTest& t, const QString& race) {
             // Runner 1's weight rises from 55 to 56, and the new weight and its mark print in
             // palette colour 2. Runner 2's row carries '000' as the new weight, so its "56" stays
             // black, along with its other mark.
             t.change("KISYU_CHANGE", race, 1,
                      {{"HappyoTime", "01051000"}, {"AtoFutan", "560"}, {"MaeFutan", "550"}, {"AtoMinaraiCD", "1"},
                       {"AtoKisyuName", "代役騎手"}});
             t.runner(race, 1, "Futan = '550'");
             t.change("KISYU_CHANGE", race, 2,
                      {{"HappyoTime", "01051000"}, {"AtoFutan", "000"}, {"MaeFutan", "560"}, {"AtoMinaraiCD", "3"},
                       {"AtoKisyuName", "代役騎手"}});
         },
         [](const Page& p) {
             const double y1 = pointsOf(1720), y2 = pointsOf(1760);
             const PdfWord changed = p.inColumn("56", 1, y1, y2), mark = p.inColumn("☆", 1, y1, y2);
             const PdfWord kept = p.inColumn("56", 2, y1, y2), apprentice = p.inColumn("▲", 2, y1, y2);
             ASSERT_EQ(changed.page, 1);
             ASSERT_EQ(mark.page, 1);
             ASSERT_EQ(kept.page, 1);
             ASSERT_EQ(apprentice.page, 1);
             EXPECT_EQ(p.inkOf(changed), palette(2));
             EXPECT_EQ(p.inkOf(mark), palette(2));
             EXPECT_EQ(p.inkOf(kept), qRgb(0, 0, 0));
             EXPECT_EQ(p.inkOf(apprentice), qRgb(0, 0, 0));
             // The substitute's name appears in runner 1's jockey row, in colour 2 as well.
             EXPECT_EQ(p.inColumn(QStringLiteral("代"), 1, pointsOf(1800)).page, 1);   // the jockey row too
             EXPECT_EQ(p.inkOf(p.inColumn(QStringLiteral("代"), 1, pointsOf(1800))), palette(2));
         }},
        {"weight changes without the jockey row", 8,
         [](RaceCardPageTest& t, const QString& race) {
             // Item 3 off. The changed weights still print in colour 2, but no substitute's name
             // appears.
             DspItem[3] = 0;
             for (int n : {3, 5})
                 t.change("KISYU_CHANGE", race, n,
                          {{"HappyoTime", "01051000"}, {"AtoFutan", "570"}, {"MaeFutan", "560"},
                           {"AtoMinaraiCD", "0"}, {"AtoKisyuName", "代役騎手"}});
         },
         [](const Page& p) {
             for (int n : {3, 5}) {
                 const PdfWord w = p.inColumn("57", n, pointsOf(1720), pointsOf(1760));
                 ASSERT_EQ(w.page, 1) << n;
                 EXPECT_EQ(p.inkOf(w), palette(2)) << n;
             }
             EXPECT_EQ(p.inColumn(QStringLiteral("代"), 3, pointsOf(1800)).page, 0);
         }},
        {"change rows of a number without runner", 8,
         [](RaceCardPageTest& t, const QString& race) {
             // Change rows for 4, 6 and for 19, a number with no runner among the 8.
             for (int n : {19, 4, 6})
                 t.change("KISYU_CHANGE", race, n,
                          {{"HappyoTime", "01051000"}, {"AtoFutan", "580"}, {"MaeFutan", "560"},
                           {"AtoMinaraiCD", "0"}, {"AtoKisyuName", "代役騎手"}});
             // An older change of runner 4: the newest one wins.
             t.change("KISYU_CHANGE", race, 4,
                      {{"HappyoTime", "01050900"}, {"AtoFutan", "590"}, {"MaeFutan", "560"}, {"AtoMinaraiCD", "0"},
                       {"AtoKisyuName", "旧騎手"}});
         },
         [](const Page& p) {
             for (int n : {4, 6}) {
                 EXPECT_EQ(p.inColumn("58", n, pointsOf(1720), pointsOf(1760)).page, 1) << n;
                 EXPECT_EQ(p.inColumn(QStringLiteral("代"), n, pointsOf(1800)).page, 1) << n;
             }
             EXPECT_EQ(p.inColumn(QStringLiteral("旧"), 4, pointsOf(1800)).page, 0);
             EXPECT_EQ(p.inColumn(QStringLiteral("代"), 5, pointsOf(1800)).page, 0);
             // Runner 5 has no change row and keeps its written weight.
             EXPECT_EQ(p.inColumn("57.5", 5, pointsOf(1720), pointsOf(1760)).page, 1);
         }},
        {"stage 5 with a jockey changed", 8,
         [](RaceCardPageTest& t, const QString& race) {
             // Runner 1 is at stage 5 with an earlier jockey code recorded.
             t.runner(race, 1, "DataKubun = '5', KisyuCodeBefore = '12345'");
             t.change("KISYU_CHANGE", race, 1,
                      {{"HappyoTime", "01051000"}, {"AtoFutan", "000"}, {"MaeFutan", "560"}, {"AtoMinaraiCD", "0"},
                       {"AtoKisyuName", "代役騎手"}});
         },
         [](const Page& p) {
             // With that stage and a change row, the page prints runner 1's own jockey in colour 2
             // and shows no substitute.
             const PdfWord own = p.inColumn(QStringLiteral("青"), 1, pointsOf(1800), pointsOf(1900));   // 青木一郎
             ASSERT_EQ(own.page, 1);
             EXPECT_EQ(p.inkOf(own), palette(2));
             EXPECT_EQ(p.inColumn(QStringLiteral("代"), 1, pointsOf(1800)).page, 0);
         }},
        {"switches 3, 4, 1 and 2", 8, [](RaceCardPageTest&, const QString&) { onlyItems({3, 4, 1, 2}); },
         [](const Page& p) {
             // With these four items, the owner's opening bracket prints, but none of runner 1's
             // silks text does, although item 2 is on.
             EXPECT_EQ(p.inColumn(QStringLiteral("（"), 1, pointsOf(1800)).page, 1);   // the owner
             EXPECT_EQ(p.inColumn(QStringLiteral("山"), 1, pointsOf(1800)).page, 0);   // 水色，赤山形…
         }},
        {"switches 2, 5 and 6", 8, [](RaceCardPageTest&, const QString&) { onlyItems({2, 5, 6}); },
         [](const Page& p) {
             const PdfWord silks = p.inColumn(QStringLiteral("山"), 1, pointsOf(1800));
             const PdfWord breeder = p.inColumn(QStringLiteral("日"), 1, pointsOf(1800), pointsOf(1830));
             const PdfWord born = p.inColumn(QStringLiteral("年"), 1, pointsOf(1800));
             ASSERT_EQ(silks.page, 1);
             ASSERT_EQ(breeder.page, 1);
             ASSERT_EQ(born.page, 1);
             // The three rows run from the right: silks text, then breeder, then birth date, with
             // one point of slack at each join.
             EXPECT_GT(silks.xMin, breeder.xMax - 1);   // from the right
             EXPECT_GT(breeder.xMin, born.xMax - 1);
             EXPECT_NEAR(born.xMax, pointsOf(lineX(1) - 130), 3);
         }},
        {"owners of 15 and 14 characters", 8,
         [](RaceCardPageTest& t, const QString& race) {
             onlyItems({1});
             t.runner(race, 1, "BanusiName = 'アイウエオカキクケコサシスセソ'");
             t.runner(race, 2, "BanusiName = 'アイウエオカキクケコサシスセ'");
         },
         [](const Page& p) {
             const PdfWord fifteen = p.inColumn(QStringLiteral("ア"), 1, pointsOf(1800));
             const PdfWord fourteen = p.inColumn(QStringLiteral("ア"), 2, pointsOf(1800));
             // A 15-character owner prints at 9 points, one of 14 at 10.
             EXPECT_NEAR(fifteen.yMax - fifteen.yMin, 9, 0.5);
             EXPECT_NEAR(fourteen.yMax - fourteen.yMin, 10, 0.5);
         }},
        {"born 2019-03-05", 8,
         [](RaceCardPageTest& t, const QString& race) {
             onlyItems({6});
             t.exec("UPDATE UMA SET BirthDate = '20190305' WHERE KettoNum = ?", {horseOf(1, race)});
         },
         [](const Page& p) {
             const double x = lineX(1);
             // The year's digits side by side (one word, its middle between theirs at x - 20 and
             // x + 5), the month's and the day's alone at x - 5; 8 points wide.
             const struct {
                 const char* digits;
                 double middle, dy;
             } groups[] = {{"１９", -7.5, 5}, {"３", -5, 110}, {"５", -5, 220}};
             for (const auto& g : groups) {
                 const PdfWord w = p.inColumn(QString::fromUtf8(g.digits), 1, pointsOf(1810 + g.dy - 15),
                                              pointsOf(1810 + g.dy + 10));
                 ASSERT_EQ(w.page, 1) << g.digits;
                 // The expected middle lies 4 points left of x + middle, half the 8-point width.
                 EXPECT_NEAR((w.xMin + w.xMax) / 2, pointsOf(x + g.middle) - 4, 1) << g.digits;
             }
             EXPECT_EQ(p.inColumn(QStringLiteral("０"), 1, pointsOf(1800)).page, 0);
         }},
    };
    run(cases, 50);
}

TEST_F(RaceCardPageTest, RecentResultsAndScratches)
{
    const PageCase cases[] = {
        {"seven past races", 8,
         [](RaceCardPageTest& t, const QString& race) {
             // Runner 1 gets seven past races: the two the race data already has, changed here,
             // and five added.
             onlyItems({9});
             const QString horse = horseOf(1, race);
             t.exec("UPDATE UMA_RACE SET KakuteiJyuni = '03', Ninki = '12' WHERE KettoNum = ? AND MonthDay = '1206'",
                    {horse});
             t.exec("UPDATE UMA_RACE SET IJyoCD = '4' WHERE KettoNum = ? AND MonthDay = '1115'", {horse});
             const char* places[] = {"06", "07", "08", "09", "11"};
             // The added races fall on 0901 down to 0501, with places 06 to 11 and popularity 01.
             for (int k = 0; k < 5; ++k)
                 insertValues(DataCn, "UMA_RACE",
                              {{"Year", "2026"}, {"MonthDay", twoDigits(9 - k) + "01"}, {"JyoCD", "05"},
                               {"RaceNum", "01"}, {"DataKubun", "7"}, {"Umaban", "01"}, {"KettoNum", horse},
                               {"KakuteiJyuni", QString::fromUtf8(places[k])}, {"Ninki", "01"}, {"IJyoCD", "0"}});
         },
         [](const Page& p) {
             const double x = pointsOf(lineX(1) - 50);
             auto placeAt = [&](const QString& w, int line) {
                 // Result lines start 100 units below 1810 and step 45 units.
                 const double y = pointsOf(1810 + 100 + 45 * line);
                 return p.find(w, x - 1, x + 8, y - 1.5, y + 1.5).page == 1;
             };
             EXPECT_TRUE(placeAt("3", 0));
             EXPECT_TRUE(placeAt(QStringLiteral("中止"), 1));   // name 5 of code 4
             EXPECT_TRUE(placeAt("6", 2));
             EXPECT_TRUE(placeAt("8", 4));
             EXPECT_EQ(p.inColumn("9", 1, pointsOf(1900), pointsOf(2500)).page, 0);   // the sixth
             EXPECT_EQ(p.inColumn("11", 1, pointsOf(1900), pointsOf(2500)).page, 0);
             // The popularity row at 1810 + 450 shows the newest race's '12'.
             const double ninki = pointsOf(1810 + 450);
             EXPECT_EQ(p.find("12", x - 1, x + 8, ninki - 1.5, ninki + 1.5).page, 1);
             EXPECT_EQ(p.inColumn(QStringLiteral("着"), 1, pointsOf(1800), pointsOf(1830)).page, 1);
             EXPECT_EQ(p.inColumn(QStringLiteral("人"), 1, pointsOf(2140), pointsOf(2170)).page, 1);
         }},
        {"scratches", 8,
         [](RaceCardPageTest& t, const QString& race) {
             // Runners 1 and 2 are scratched in their own rows with two codes. Runner 3 is
             // scratched through a TORIKESI_JYOGAI row, and 19 has no runner.
             t.runner(race, 1, "DataKubun = '7', IJyoCD = '2'");
             t.runner(race, 2, "DataKubun = '7', IJyoCD = '3'");
             t.change("TORIKESI_JYOGAI", race, 3, {{"DataKubun", "1"}});
             t.change("TORIKESI_JYOGAI", race, 19, {{"DataKubun", "2"}});
         },
         [](const Page& p) {
             const struct {
                 int slot;
                 const char* first;
             } labels[] = {{1, "発"}, {2, "競"}, {3, "出"}};
             for (const auto& l : labels) {
                 const PdfWord w = p.inColumn(QString::fromUtf8(l.first), l.slot, pointsOf(1855), pointsOf(1875));
                 ASSERT_EQ(w.page, 1) << l.first;
                 // The word's box is converted back to layout (times 5, less the margin 60) to
                 // count red under the label.
                 EXPECT_GT(p.count(FKColor[1], w.xMin * 5 - 60, w.yMin * 5 - 60, w.xMax * 5 - 60, w.yMax * 5 - 60), 100)
                     << l.first;
                 EXPECT_NEAR(w.yMax - w.yMin, 14, 0.5) << l.first;
                 // Each label is 14 points high, centred 5 units left of the name anchor.
                 EXPECT_NEAR((w.xMin + w.xMax) / 2, pointsOf(nameX(l.slot) - 5) - 7, 1.5) << l.first;
             }
             // 4-pixel rules at X - 25 and X - 60 from 500 to 2450.
             const double x = nameX(3);
             for (double rule : {x - 25, x - 60}) {
                 // Each rule is 4 pixels wide.
                 EXPECT_EQ(p.darkInRow(850, rule - 4, rule + 4), 4) << rule;
                 // Black down the column, red where the label lies over it.
                 EXPECT_EQ(p.darkInColumn(rule, 500, 2450) + p.count(FKColor[1], rule, 500, rule + 1, 2450), 1950)
                     << rule;
                 EXPECT_EQ(p.darkInColumn(rule, 2452, 2490), 0) << rule;
             }
             for (int n : {4, 5})
                 EXPECT_EQ(p.darkInRow(850, nameX(n) - 64, nameX(n) - 21), 0) << n;
         }},
        {"a runner without its horse", 8,
         [](RaceCardPageTest& t, const QString& race) {
             onlyItems({6});
             // Runner 2's horse row is gone and its coat code is 99. Its dam, birth year and coat
             // do not print, while runner 1's still do.
             t.exec("DELETE FROM UMA WHERE KettoNum = ?", {horseOf(2, race)});
             t.runner(race, 2, "KeiroCD = '99'");
         },
         [](const Page& p) {
             EXPECT_EQ(p.inColumn(QStringLiteral("ハ"), 1, pointsOf(1000), pointsOf(1100)).page, 1);   // dam
             EXPECT_EQ(p.inColumn(QStringLiteral("ハ"), 2, pointsOf(1000), pointsOf(1100)).page, 0);
             EXPECT_EQ(p.inColumn(QStringLiteral("年"), 1, pointsOf(1800)).page, 1);
             EXPECT_EQ(p.inColumn(QStringLiteral("年"), 2, pointsOf(1800)).page, 0);
             for (const PdfWord& w : p.words())   // no coat
                 if (w.text.endsWith(QStringLiteral("毛")) && w.xMin >= pointsOf(3575 - 205)
                     && w.xMin < pointsOf(3780 - 205))
                     ADD_FAILURE() << w.text.toStdString();
         }},
    };
    run(cases, 70);
}

// A three-character coat and an abnormal result's name in the first row are condensed to
// end inside their column: nothing of them lies right of its rule.
TEST_F(RaceCardPageTest, TextsEndInsideTheirColumn)
{
    const PageCase cases[] = {
        {"three-character coats and an abnormal result", 4,
         [](RaceCardPageTest& t, const QString& race) {
             onlyItems({9});
             // Umaban 1 gets coat '02', 2 gets '04' and the rest '05', in every UMA_RACE row with
             // DataKubun '2'.
             t.exec("UPDATE UMA_RACE SET KeiroCD = CASE CAST(Umaban AS INTEGER) WHEN 1 THEN '02' WHEN 2 THEN '04'"
                    " ELSE '05' END WHERE DataKubun = '2'");
             t.exec("UPDATE UMA_RACE SET IJyoCD = '4' WHERE KettoNum = ? AND MonthDay = '1206'", {horseOf(1, race)});
         },
         [](const Page& p) {
             const QString shown = QCoreApplication::applicationDirPath() + "/screenshots";
             QDir().mkpath(shown);
             // A crop of the coat and result rows, x 3330 to 3890 and y 1640 to 2060 in layout, is
             // saved beside the executable.
             p.image.copy(kMarginPixels + 3330, kMarginPixels + 1640, 560, 420).save(shown + "/card_page_coats.png");
             for (int n = 1; n <= 3; ++n) {
                 SCOPED_TRACE(n);
                 // Slot n's right rule: 3780, 3575, 3370.
                 const double rule = 3780 - 205 * (n - 1);
                 int coats = 0;
                 for (const PdfWord& w : p.words())
                     if (w.text.size() == 3 && w.text.endsWith(QStringLiteral("毛")) && w.xMin >= pointsOf(rule - 205)
                         && w.xMin < pointsOf(rule)) {
                         ++coats;
                         EXPECT_LE(w.xMax, pointsOf(rule));
                     }
                 // Exactly one three-character coat word in each column, and it ends at or left of
                 // its rule.
                 EXPECT_EQ(coats, 1);
             }
             const PdfWord stopped = p.inColumn(QStringLiteral("中止"), 1, pointsOf(1900), pointsOf(2000));
             ASSERT_EQ(stopped.page, 1);
             EXPECT_LE(stopped.xMax, pointsOf(3780));
             // Right of the first column's rule (a frame boundary, 6 pixels) and left of the
             // heading texts at 3795, in the rows of the coat and of the result.
             for (double y : {1690.0, 1705.0, 1715.0, stopped.yMin * 5 - 60 + 10, stopped.yMin * 5 - 60 + 25})
                 EXPECT_EQ(p.darkInRow(y, 3784, 3794), 0) << y;
             for (double y : {1690.0, 1705.0, 1715.0})
                 EXPECT_EQ(p.darkInRow(y, 3577, 3579), 0) << y;   // between column 2 and column 1
             // The coats stop clear of their right rules' pens (the frame boundary's 6
             // pixels, the column line's 1): six white pixels before the pen.
             for (const double rule : {3780.0, 3575.0, 3370.0})
                 for (double y = 1683; y < 1725; ++y)
                     EXPECT_EQ(p.darkInRow(y, rule - 10, rule - 4), 0) << rule << " " << y;
         }},
        {"a 20-character owner and a silks text of 18 characters at 8 points", 4,
         [](RaceCardPageTest& t, const QString& race) {
             onlyItems({1, 2});
             t.runner(race, 1, "BanusiName = 'アイウエオカキクケコサシスセソタチツテト'");
             // 22 characters, of which the page keeps the first 18, up to "赤".
             t.runner(race, 1, "Fukusyoku = '黄，黒縦縞，袖黒一本輪，黒縦縞帽，赤白一文字'");
         },
         [](const Page& p) {
             // Both rows of column 1 end above the frame's bottom rule (2502, a 7-pixel
             // pen): every character above it, the band below it white.
             // The owner's column stands left of 3770, the silks text's 65 further left.
             QList<PdfWord> owner, silks;
             // Words in column 1 below 1800 are split at pointsOf(3715): the owner's to the right,
             // the silks text's to the left.
             for (const PdfWord& w : p.words())
                 if (w.xMin >= pointsOf(3575) && w.xMin < pointsOf(3780) && w.yMin >= pointsOf(1800)) {
                     (w.xMin >= pointsOf(3715) ? owner : silks) << w;
                     EXPECT_LE(w.yMax, pointsOf(2499)) << w.text.toStdString();
                 }
             // Sorting by top and joining rebuilds each column's text, read downwards.
             const auto down = [](QList<PdfWord> column) {
                 std::sort(column.begin(), column.end(),
                           [](const PdfWord& a, const PdfWord& b) { return a.yMin < b.yMin; });
                 QString s;
                 for (const PdfWord& w : column)
                     s += w.text;
                 return s;
             };
             // Every third row from 2506 to 2557 stays clear across the column.
             for (double y = 2506; y < 2560; y += 3)
                 EXPECT_EQ(p.darkInRow(y, 3580, 3777), 0) << y;
             // Condensed along the column, not cut: the owner whole, the silks text to its
             // eighteenth character.
             EXPECT_EQ(down(owner), QStringLiteral("アイウエオカキクケコサシスセソタチツテト"));
             EXPECT_EQ(down(silks), QStringLiteral("黄，黒縦縞，袖黒一本輪，黒縦縞帽，赤"));
         }},
    };
    run(cases, 90);
}

} // namespace
