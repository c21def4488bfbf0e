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

constexpr int kDpi = 360;
constexpr int kMarginPixels = 60;   // 12 points at 360 dots an inch

// PDF points of a layout value.
double pointsOf(double layout)
{
    return kPdfMarginPoints + layout / 5;
}

// Layout x of a row anchor of slot n (direction 1: runner 1 at the right).
double xOf(double x1, double x2, int n, int direction = 1)
{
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

bool dark(QRgb c)
{
    return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80;
}

// A printed page: its words and its picture at 360 dots an inch.
struct Page {
    PdfText text;
    QImage image;
    QString pdf;

    QList<PdfWord> words() const { return text.wordsOn(1); }
    // The first word with this text whose left edge lies in [x1, x2) points, and whose top
    // lies in [y1, y2).
    PdfWord find(const QString& w, double x1 = 0, double x2 = 1e9, double y1 = 0, double y2 = 1e9) const
    {
        for (const PdfWord& word : text.wordsOn(1))
            if (word.text == w && word.xMin >= x1 && word.xMin < x2 && word.yMin >= y1 && word.yMin < y2)
                return word;
        return PdfWord{0, {}, 0, 0, 0, 0};
    }
    // The word of that text in the column band of slot n (direction 1).
    PdfWord inColumn(const QString& w, int n, double y1 = 0, double y2 = 1e9) const
    {
        return find(w, pointsOf(3575 - 205 * (n - 1)) - 1, pointsOf(3780 - 205 * (n - 1)), y1, y2);
    }
    // The pixel at a layout point.
    QRgb at(double x, double y) const { return image.pixel(kMarginPixels + qRound(x), kMarginPixels + qRound(y)); }
    // Dark pixels in a row of the page from x1 to x2 (layout).
    int darkInRow(double y, double x1, double x2) const
    {
        int n = 0;
        for (int x = qRound(x1); x < qRound(x2); ++x)
            n += dark(at(x, y));
        return n;
    }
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
        int n = 0;
        for (int y = qRound(y1); y < qRound(y2); ++y)
            for (int x = qRound(x1); x < qRound(x2); ++x)
                n += at(x, y) == toQRgb(color);
        return n;
    }
    // The colour of the darkest pixels inside a word's box.
    QRgb inkOf(const PdfWord& w) const
    {
        QRgb darkest = qRgb(255, 255, 255);
        for (int y = qFloor(w.yMin * 5); y < qCeil(w.yMax * 5); ++y)
            for (int x = qFloor(w.xMin * 5); x < qCeil(w.xMax * 5); ++x)
                if (qGray(image.pixel(x, y)) < qGray(darkest))
                    darkest = image.pixel(x, y);
        return darkest;
    }
    // The silks picture of slot n (direction 1) as printed.
    QImage silks(int n) const { return image.copy(kMarginPixels + 3785 - 205 * n, kMarginPixels + 670, 195, 171); }
    // The cap of slot n (direction 1).
    QRect capOf(int n) const { return QRect(3840 - 205 * n, 600, 87, 52); }
};

class RaceCardPageTest : public ::testing::Test {
public:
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

    // The race as one page.
    Page print(const QString& raceNum = "11")
    {
        chooseRace(raceNum);
        QFile::remove(pdf());
        {
            PrinterDC dc(vbPRORLandscape);
            dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
            NewPrintSub1(dc, host);
            dc.EndDoc();
        }
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
        return Page{pdfText(pdf()), pdfPage(pdf(), 1, kDpi), pdf()};
    }

    // Keeps the last PDF and its page as a picture among the test outputs.
    void keep(const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + "/printer";
        QDir().mkpath(dir);
        QFile::remove(dir + "/" + name + ".pdf");
        QFile::copy(pdf(), dir + "/" + name + ".pdf");
        pdfPage(pdf(), 1, 150, true).save(dir + "/" + name + ".png");
    }

    // Sets columns of runner `umaban` of the race.
    void runner(const QString& raceNum, int umaban, const QString& assignments, const QVariantList& values = {})
    {
        QVariantList params = values;
        params << raceNum << twoDigits(umaban);
        exec("UPDATE UMA_RACE SET " + assignments + " WHERE JyoCD = '06' AND RaceNum = ? AND Umaban = ?", params);
    }
    void change(const QString& table, const QString& raceNum, int umaban, const QMap<QString, QString>& values)
    {
        QMap<QString, QString> row{{"Year", kYear}, {"MonthDay", kMonthDay}, {"JyoCD", kJyoCD},
                                   {"RaceNum", raceNum}, {"Umaban", twoDigits(umaban)}};
        row.insert(values);
        insertValues(DataCn, table, row);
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

// The grid: the outer frame 7 pixels wide, frame boundaries 6, the other lines 1, at any
// resolution; at 720 dots an inch every place doubles.
TEST_F(RaceCardPageTest, PensKeepTheirPixelWidthsAndPlacesScale)
{
    writeRace(DataCn, 18);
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
            if (w.text == "1" && w.yMin > pointsOf(480)) {   // the number row
                EXPECT_NEAR(w.xMin, pointsOf(3660), 1.2);
                break;
            }
        }
    }
    keep("race-card-720dpi");
}

struct PageCase {
    const char* name;
    int runners;
    std::function<void(RaceCardPageTest&, const QString& race)> setUp;
    std::function<void(const Page&)> check;
};

TEST_F(RaceCardPageTest, PagesOfRaces)
{
    const PageCase cases[] = {
        {"direction 2", 8, [](RaceCardPageTest&, const QString&) { CardDirection = 2; },
         [](const Page& p) {
             // Frame 1's number at 355 (box 335 to 415), runner 1's silks from 280.
             const PdfWord frame = p.find("1", pointsOf(335), pointsOf(415), pointsOf(376), pointsOf(480));
             EXPECT_EQ(frame.page, 1);
             EXPECT_GT(p.darkInRow(760, 280, 475), 0);
             EXPECT_EQ(p.darkInRow(760, 277, 280), 0);
             // The outer frame from 94 to 205 N + 275.
             EXPECT_GE(p.darkInRow(850, 90, 98), 5);
             EXPECT_GE(p.darkInRow(850, 205 * 8 + 271, 205 * 8 + 279), 5);
         }},
        {"direction 1", 8, [](RaceCardPageTest&, const QString&) {},
         [](const Page& p) {
             EXPECT_EQ(p.find("1", pointsOf(3640), pointsOf(3720), pointsOf(376), pointsOf(480)).page, 1);
             EXPECT_GT(p.darkInRow(760, 3580, 3775), 0);
             EXPECT_GE(p.darkInRow(850, 3778 - 205 * 8 - 4, 3778 - 205 * 8 + 4), 5);
         }},
        {"stage 1 drawn", 8,
         [](RaceCardPageTest& t, const QString& race) {
             t.exec("UPDATE RACE SET DataKubun = '1' WHERE RaceNum = ?", {race});
         },
         [](const Page& p) {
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
                 EXPECT_EQ(p.count(0xFFFFFF, 3840 - 205 * n, 600, 3840 - 205 * n + 87, 652), 87 * 52) << n;
             }
         }},
        {"16 runners", 16, [](RaceCardPageTest&, const QString&) {},
         [](const Page& p) {
             for (int f = 1; f <= 8; ++f) {
                 const double x = 3660 - 205 * (2 * f - 1) + 100;   // towards the first of the pair
                 EXPECT_EQ(p.find(QString::number(f), pointsOf(x - 20), pointsOf(x + 20), pointsOf(376),
                                  pointsOf(480)).page, 1) << f;
             }
         }},
        {"17 runners", 17, [](RaceCardPageTest&, const QString&) {},
         [](const Page& p) {
             const double seven = 3660 - 205 * 13 + 100, eight = 3660 - 205 * 15;
             EXPECT_EQ(p.find("7", pointsOf(seven - 20), pointsOf(seven + 20), pointsOf(376), pointsOf(480)).page, 1);
             EXPECT_EQ(p.find("8", pointsOf(eight - 20), pointsOf(eight + 20), pointsOf(376), pointsOf(480)).page, 1);
         }},
        {"18 runners", 18, [](RaceCardPageTest&, const QString&) {},
         [](const Page& p) {
             const double seven = 3660 - 205 * 13, eight = 3660 - 205 * 16;
             EXPECT_EQ(p.find("7", pointsOf(seven - 20), pointsOf(seven + 20), pointsOf(376), pointsOf(480)).page, 1);
             EXPECT_EQ(p.find("8", pointsOf(eight - 20), pointsOf(eight + 20), pointsOf(376), pointsOf(480)).page, 1);
         }},
        {"frames 5, 1, 2", 8, [](RaceCardPageTest&, const QString&) {},
         [](const Page& p) {
             const struct {
                 int frame;
                 QRgb text, box;
             } frames[] = {{5, qRgb(0, 0, 0), toQRgb(FKColor[3])},
                           {1, qRgb(0, 0, 0), qRgb(255, 255, 255)},
                           {2, qRgb(255, 255, 255), qRgb(0, 0, 0)}};
             for (const auto& f : frames) {
                 const PdfWord w = p.inColumn(QString::number(f.frame), f.frame, pointsOf(376), pointsOf(480));
                 ASSERT_EQ(w.page, 1) << f.frame;
                 EXPECT_EQ(p.at(numberX(f.frame) - 15, 395), f.box) << f.frame;
                 // The darkest ink of a white number on black is the box itself; look at its
                 // strokes: some pixels of the number's colour inside its box.
                 int strokes = 0;
                 for (int y = qFloor(w.yMin * 5); y < qCeil(w.yMax * 5); ++y)
                     for (int x = qFloor(w.xMin * 5); x < qCeil(w.xMax * 5); ++x)
                         strokes += p.image.pixel(x, y) == f.text;
                 EXPECT_GT(strokes, 20) << f.frame;
             }
         }},
        {"TorokuTosu 20 with 12 rows", 12,
         [](RaceCardPageTest& t, const QString& race) {
             t.exec("UPDATE RACE SET TorokuTosu = '20' WHERE RaceNum = ?", {race});
         },
         [](const Page& p) {
             EXPECT_EQ(p.inColumn("12", 12, pointsOf(480), pointsOf(580)).page, 1);
             EXPECT_EQ(p.find("13", 0, 1e9, pointsOf(480), pointsOf(580)).page, 0);
             EXPECT_GE(p.darkInRow(850, 3778 - 205 * 12 - 4, 3778 - 205 * 12 + 4), 5);
             EXPECT_EQ(p.darkInRow(850, 3778 - 205 * 13 - 4, 3778 - 205 * 13 + 4), 0);
         }},
        {"no runner rows", 8,
         [](RaceCardPageTest& t, const QString& race) {
             t.exec("DELETE FROM UMA_RACE WHERE RaceNum = ? AND JyoCD = '06'", {race});
         },
         [](const Page& p) {
             EXPECT_EQ(p.text.pages.size(), 1);
             EXPECT_EQ(p.find("1", 0, pointsOf(3760), pointsOf(376), pointsOf(580)).page, 0);
             EXPECT_NE(p.find(QStringLiteral("中山")).page, 0);   // the header column
             EXPECT_GE(p.darkInRow(850, 3774, 3782), 5);        // the frame closes at 3778
             EXPECT_EQ(p.darkInRow(850, 3000, 3770), 0);
         }},
    };
    int race = 0;
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString raceNum = twoDigits(++race + 20);
        writeRace(DataCn, c.runners, raceNum);
        CardDirection = 1;
        c.setUp(*this, raceNum);
        const Page page = print(raceNum);
        ASSERT_EQ(page.text.pages.size(), 1);
        c.check(page);
        if (QLatin1String(c.name) == QLatin1String("direction 2"))
            keep("race-card-direction2");
        else if (QLatin1String(c.name) == QLatin1String("direction 1"))
            keep("race-card-direction1");
    }
}

} // namespace
