// The horizontal newspaper sheet printed to PDF and read back: the page frame, grid and
// header row at 360 dots an inch (a device pixel is a layout unit), at 600 and on a device
// that reports none; the frame numbers and each band's identity and records.
#include "HorizontalSheet.h"

#include "access/SharedState.h"
#include "card/CardState.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/Printers.h"
#include "platform/ui/Settings.h"
#include "print/card/PageUnits.h"
#include "print/newspaper/NPPrintSub2.h"
#include "support/QStringPrint.h"
#include "support/TableRows.h"

namespace {

const QRgb kBlue = qRgb(0, 120, 255);   // FKColor(2) of the standard palette
const QRgb kRed = qRgb(255, 0, 0);      // FKColor(1)

// Points from the page's top-left corner of a device position at 600 dots an inch.
double at600(double pixels)
{
    return kPdfMarginPoints + pixels * 72.0 / 600;
}

using SheetTest = HorizontalSheetTest;

TEST_F(SheetTest, At600DotsAnInchEveryPositionScales)
{
    setTestResolution(kPrinterDpi);
    race(2);
    cn.Execute("DELETE FROM ODDS_TANPUKU WHERE Umaban = '02'");
    const PdfText text = print();
    // The header reference 277 is 462 pixels; "父" stands 20 units below it.
    EXPECT_NEAR(wordOn(text, 1, "父").yMin, at600(std::round(462 + 20 * 600.0 / 360)), 1);
    // "枠　番" hangs from its top-right corner (233, 512).
    const PdfWord waku = wordOn(text, 1, "枠");
    EXPECT_NEAR(waku.xMax, at600(233), 0.5);
    EXPECT_NEAR(waku.yMin, at600(512), 1);
    // Band 2 lies 325 pixels below band 1.
    EXPECT_NEAR(wordBeginning(text, 1, "栗東・岡部").yMin - wordBeginning(text, 1, "美浦・田村").yMin, 325 * 72.0 / 600,
                0.05);
    // "取" of the runner without odds at x 2752, pixel 4587.
    EXPECT_NEAR(wordOn(text, 1, "取").xMin, at600(4587), 0.3);
}

TEST_F(SheetTest, ADeviceReportingNoResolutionIsDrawnUnscaled)
{
    race(2);
    QImage image(2900, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        PrinterDC dc(image, 0);
        NPPrintSub2(dc, {title, silks}, {});
    }
    EXPECT_EQ(PrnScale, 1.0);
    auto blackNear = [&](int x, int y, bool across) {
        for (int d = -3; d <= 3; ++d)
            if (isBlack(image.pixel(across ? x + d : x, across ? y : y + d)))
                return true;
        return false;
    };
    EXPECT_TRUE(blackNear(97, 700, true));    // the outer frame's left edge
    EXPECT_TRUE(blackNear(2802, 700, true));  // its right edge
    EXPECT_TRUE(blackNear(1300, 843, false)); // its bottom under two bands
    EXPECT_TRUE(isWhite(image.pixel(1300, 860)));
    EXPECT_TRUE(isBlack(image.pixel(1385, 700)));   // the statistics column's rule
}

TEST_F(SheetTest, AnEntriesListPrintsInNameOrderWithoutFrames)
{
    race(3);
    raceSet({{"DataKubun", "1"}});
    for (int n = 1; n <= 3; ++n)
        runnerSet(n, {{"Wakuban", "0"}, {"DataKubun", "1"}});
    const PdfText text = print();
    EXPECT_EQ(CardKubun, "1");
    // Name order: アオゾラノキセキ, キタノハヤテ, ミッドナイトベル.
    EXPECT_EQ(textIn(text, 250, bandTop(2), 718, bandTop(3)).contains("キタノハヤテ"), true);
    EXPECT_EQ(textIn(text, 250, bandTop(3), 718, bandTop(4)).contains("ミッドナイトベル"), true);
    EXPECT_EQ(UmaWaku[2], "12");
    const QImage p = page(1);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const double boundary = bandTop(i) + 195;
        EXPECT_TRUE(isBlack(at(p, 1300, boundary - 3)));   // the heavy line between every two runners
        EXPECT_TRUE(isBlack(at(p, 104, boundary)));        // the separator from x 100
        EXPECT_TRUE(isWhite(at(p, 125, boundary - 60)));   // no frame colour cell
    }
    // No frame and no runner numbers.
    EXPECT_TRUE(wordsIn(text, 100, 450, 200, 1100).isEmpty());
}

TEST_F(SheetTest, TwoRunnersOfOneFrameShareTheFrameColumn)
{
    race(3);
    for (int n : {2, 3})
        runnerSet(n, {{"Wakuban", "3"}});
    print();
    const QImage p = page(1);
    const double inside = bandTop(2) + 195;   // between runners 2 and 3
    EXPECT_TRUE(isBlack(at(p, 160, inside)));
    EXPECT_EQ(at(p, 145, inside), kRed);        // the frame column stays open
    EXPECT_TRUE(isWhite(at(p, 1300, inside - 4)));   // no heavy line
    EXPECT_EQ(at(p, 125, bandTop(2) + 100), kRed);
    EXPECT_EQ(at(p, 125, bandTop(3) + 100), kRed);
    EXPECT_TRUE(isBlack(at(p, 1300, bandTop(1) + 193)));   // frames 1 and 3 meet under a heavy line
}

TEST_F(SheetTest, OneRunnerAndNoRunners)
{
    struct Case {
        const char* name;
        int runners;
        std::function<void()> setUp;
        int bands;
    };
    const Case cases[] = {
        {"one runner", 1, [] {}, 1},
        {"PageUmaCnt 0", 2, [this] { raceSet({{"TorokuTosu", "00"}}); }, 0},
        {"no runner rows", 2, [this] { cn.Execute("DELETE FROM UMA_RACE WHERE Year = '2027'"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cn.Execute("DELETE FROM RACE");
        cn.Execute("DELETE FROM UMA_RACE");
        cn.Execute("DELETE FROM UMA");
        cn.Execute("DELETE FROM ODDS_TANPUKU");
        race(c.runners);
        c.setUp();
        const PdfText text = print();
        EXPECT_EQ(PageUmaCnt, c.bands);
        const QImage p = page(1);
        const double bottom = 195.0 * c.bands + 453;
        EXPECT_TRUE(isBlack(at(p, 2000, bottom)));
        EXPECT_TRUE(isWhite(at(p, 2000, bottom + 8)));
        EXPECT_TRUE(isWhite(at(p, 2000, bottom - 10)));   // no separator or heavy line above the frame
        EXPECT_TRUE(isBlack(at(p, 718, 440)));             // the column rules run to the last band
        EXPECT_EQ(isBlack(at(p, 718, 460)), c.bands > 0);
        EXPECT_FALSE(wordBeginning(text, 1, "ニューイヤーステークス").text.isEmpty());   // the title
        EXPECT_FALSE(wordOn(text, 1, "馬主名").text.isEmpty());
        EXPECT_FALSE(wordOn(text, 1, "５行目=頭数,馬番,人気,単勝ｵｯｽﾞ。").text.isEmpty());
        EXPECT_EQ(wordOn(text, 1, "アオゾラノキセキ").text.isEmpty(), c.bands == 0);
    }
}

TEST_F(SheetTest, WinOddsByRunnerNumber)
{
    race(9);
    const char* const stored[] = {"0000", "0035", "1234", "----", "    "};
    for (int n = 1; n <= 5; ++n)
        cn.Execute("UPDATE ODDS_TANPUKU SET TanOdds = ?, TanNinki = ? WHERE Umaban = ?",
                   {stored[n - 1], QString::number(n), cardweek::twoDigits(n)});
    cn.Execute("DELETE FROM ODDS_TANPUKU WHERE Umaban = '08'");
    const PdfText text = print();
    const QStringList want{"     ", "  3.5", "123.4", " ﾄﾘｹｼ", "     ", " 22.2", " 25.7", "     ", " 32.7"};
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(UmaOddsStr[n], want[n - 1]) << n;
    struct Band {
        int n;
        const char* shows;
    };
    for (const Band& b : {Band{1, "取消"}, Band{2, "②3.5"}, Band{3, "③123"}, Band{4, "取消"}, Band{5, "取消"},
                          Band{8, "取消"}, Band{9, "32"}}) {
        SCOPED_TRACE(b.n);
        EXPECT_EQ(textIn(text, 2750, bandTop(b.n), 2800, bandTop(b.n) + 195), QString::fromUtf8(b.shows));
    }
    EXPECT_NEAR(wordsIn(text, 2750, bandTop(8), 2800, bandTop(9)).value(0).xMin, pointsOf(2752), 0.5);
}

TEST_F(SheetTest, StatisticsLabelsByTheRaceSurface)
{
    struct Case {
        const char* track;
        const char* labels;
    };
    const Case cases[] = {
        {"18", "芝・右芝・左芝・～1600芝・～2200芝・2201～芝・重．不良"},
        {"24", "ダ・右ダ・左ダ・～1600ダ・～2200ダ・2201～ダ・重．不良"},
        {"51", "障害芝・～1600芝・～2200芝・2201～障害・重．不"},
        {"99", ""},
    };
    race(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        raceSet({{"TrackCD", c.track}});
        const PdfText text = print();
        // (The PDF's text layer reads the full-width tilde as a wave dash.)
        EXPECT_EQ(textIn(text, 1180, 270, 1385, 450).replace(QChar(0x301C), QChar(0xFF5E)), QString::fromUtf8(c.labels));
        const QImage p = page(1);
        for (double y : {277 + 55, 277 + 138})
            EXPECT_TRUE(isBlack(at(p, 1300, y))) << y;
    }
}

TEST_F(SheetTest, TheHeaderRowAndTheNotice)
{
    SaveSetting("Help", "MorlinPage", "https://example.jp/morlin/");
    race(1);
    raceSet({{"Kaiji", "03"}, {"Nichiji", "08"}});
    const PdfText text = print();
    EXPECT_EQ(meeting, "3回中山8日  ");
    struct Item {
        const char* text;
        double x, y;
    };
    for (const Item& i : {Item{"馬主名", 1015, 315}, Item{"賞金・総賞金", 995, 386}, Item{"性齢", 640, 297},
                          Item{"１行目=年月日,レース名,着順。", 1387, 279},
                          Item{"「MorlinＰＲＯ」のホームページは", 2220, 317},
                          Item{"https://example.jp/morlin/", 2230, 377}}) {
        SCOPED_TRACE(i.text);
        const PdfWord w = wordOn(text, 1, QString::fromUtf8(i.text));
        EXPECT_FALSE(w.text.isEmpty());
        EXPECT_NEAR(w.xMin, pointsOf(i.x), 0.5);
        EXPECT_NEAR(w.yMin, pointsOf(i.y), 1.2);
    }
    EXPECT_EQ(textIn(text, 1385, 275, 2204, 450),
              QString::fromUtf8("１行目=年月日,レース名,着順。２行目=開催場日,馬場状態,レース条件。"
                                "３行目=距離,ﾀｲﾑ,上がり３Ｆ。４行目=重量,騎手,通過順。５行目=頭数,馬番,人気,単勝ｵｯｽﾞ。"
                                "６行目=1(2)着馬及びﾀｲﾑ差,馬体重。縦太罫は90日以上休養"));
    EXPECT_EQ(textIn(text, 2750, 275, 2800, 450), QString::fromUtf8("単勝オッズ"));
}

TEST_F(SheetTest, WithoutAnAddressTheNoticeIsLeftOut)
{
    SaveSetting("Help", "MorlinPage", "");
    race(1);
    const PdfText text = print();
    EXPECT_EQ(textIn(text, 2204, 275, 2750, 420), "");
}

} // namespace
