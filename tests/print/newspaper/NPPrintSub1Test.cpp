// The vertical newspaper sheet of a race of the card week, printed at 360 and at 600 dots
// an inch and read back from the PDF (positions in layout units): its outer frame and lanes,
// the frame colour boxes and the rules between frames, the band rules, the heads and keys
// by the race's surface, the notice, the frame and runner numbers, and the set-up the
// lanes are drawn from (frames, win odds, runner rows).
#include "NewspaperFixture.h"

#include "access/SharedState.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/Printers.h"
#include "platform/ui/Settings.h"
#include "print/card/PageUnits.h"
#include "print/newspaper/NPLane.h"
#include "print/newspaper/NPPrintSub1.h"
#include "silks/SilksPalette.h"
#include "support/CardWeek.h"
#include "support/QStringPrint.h"

#include <QCoreApplication>
#include <QDir>

#include <functional>

namespace {

class NPPrintSub1Test : public NewspaperTest, public ::testing::WithParamInterface<int> {
protected:
    NPPrintSub1Test()
    {
        useResolution(GetParam());
        cardweek::chooseRace();
    }

    // One sheet for each page; `between` runs before each page with its index.
    PdfText print(int pages = 1, const std::function<void(int)>& between = [](int) {})
    {
        PrinterDC dc(vbPRORLandscape);
        dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
        for (int n = 0; n < pages; ++n) {
            between(n);
            NPPrintSub1(dc, {title, silks}, [this](const QString& meeting) { shown << meeting; });
            lanes.push_back(PageUmaCnt);
        }
        dc.EndDoc();
        return pdfText(pdf());
    }

    // x of the frame number of slot i in place (x_i), in layout units.
    static double numberX(int i) { return 3500 - 195.0 * (i - 1); }
    // The words of the page in the frame band (their top from y 100 to 148) left of the
    // row heads, and those of the number band (y 150 to 198).
    static QList<PdfWord> band(const PdfText& text, int page, double y0, double y1)
    {
        QList<PdfWord> words;
        for (const PdfWord& w : wordsBetween(text, page, pointsOf(y0), pointsOf(y1)))
            if (w.xMax < pointsOf(3610))
                words.push_back(w);
        return words;
    }

    QStringList shown;
    std::vector<int> lanes;
};

TEST_P(NPPrintSub1Test, EightRunnersLeaveTheLeftOfThePageEmpty)
{
    cardweek::writeRace(cn, 8);
    const PdfText text = print();
    ASSERT_EQ(text.pages.size(), 1);
    EXPECT_EQ(lanes[0], 8);
    const QImage p = page(1);
    EXPECT_TRUE(isBlack(at(p, 2047, 1500)));   // the outer frame
    EXPECT_TRUE(isBlack(at(p, 3963, 1500)));
    EXPECT_TRUE(isBlack(at(p, 3000, 97)));
    EXPECT_TRUE(isBlack(at(p, 3000, 2802)));
    EXPECT_TRUE(isBlack(at(p, 2060, 1130)));   // band rules from the frame on
    for (double y = 0; y < 2850; y += 7)
        for (double x = 0; x < 2040; x += 7)
            ASSERT_TRUE(isWhite(at(p, x, y))) << x << ", " << y;
    EXPECT_EQ(shown, QStringList{"1回中山2日  "});
}

TEST_P(NPPrintSub1Test, NineRunnersBandRules)
{
    cardweek::writeRace(cn, 9);
    print();
    const QImage p = page(1);
    for (double y : kBandRules) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(isBlack(at(p, 1858, y)));
        EXPECT_TRUE(isBlack(at(p, 3783, y)));
        EXPECT_TRUE(isWhite(at(p, 1840, y)));
    }
    EXPECT_TRUE(isBlack(at(p, 1852, 1500)));   // the outer frame at 3607 - 195 * 9
    EXPECT_TRUE(isBlack(at(p, 3785, 1500)));   // the rule before the title strip
}

TEST_P(NPPrintSub1Test, EntriesListWithoutFrames)
{
    cardweek::writeRace(cn, 6);
    cn.Execute("UPDATE RACE SET DataKubun = '1'");
    cn.Execute("UPDATE UMA_RACE SET Wakuban = '0'");
    const PdfText text = print();
    EXPECT_EQ(CardKubun, "1");
    EXPECT_TRUE(band(text, 1, 95, 198).isEmpty()) << "no frame or runner numbers";
    const QImage p = page(1);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(isWhite(at(p, laneLeft(i) + 50, 125))) << "no colour box";
        // A heavy rule at every lane boundary, from the top of the frame band.
        EXPECT_TRUE(isBlack(at(p, 3804 - 195 * i - 1, 101)));
        EXPECT_TRUE(isBlack(at(p, 3804 - 195 * i + 1, 1500)));
        EXPECT_EQ(UmaWaku[i], QString::number(10 + i));
    }
}

TEST_P(NPPrintSub1Test, EntriesStageWithFramesPrintsAsACard)
{
    cardweek::writeRace(cn, 8);
    cn.Execute("UPDATE RACE SET DataKubun = '1'");
    const PdfText text = print();
    EXPECT_EQ(CardKubun, "2");
    EXPECT_EQ(band(text, 1, 95, 148).size(), 8);
    EXPECT_EQ(UmaWaku[8], "8");
}

TEST_P(NPPrintSub1Test, FramesOfTwoShareOneBox)
{
    cardweek::writeRace(cn, 16);
    print();
    const QImage p = page(1);
    const QRgb pink = qRgb(255, 150, 255);   // FKColor(6), frame 8
    // Slots 15 and 16 are frame 8: the boundary at 685 lies inside one box ...
    EXPECT_EQ(at(p, laneLeft(15), 125), pink);
    EXPECT_EQ(at(p, laneLeft(16) + 5, 125), pink);
    // ... the thin rule between them starts below the frame band, and no heavy rule.
    EXPECT_TRUE(isBlack(at(p, laneLeft(15), 175)));
    EXPECT_TRUE(isBlack(at(p, laneLeft(15), 1500)));
    EXPECT_TRUE(isWhite(at(p, laneLeft(15) - 2, 1500)));
    EXPECT_TRUE(isWhite(at(p, laneLeft(15) + 2, 1500)));
    // Frames 7 and 8 meet at the left edge of slot 14: a heavy rule at 3804 - 195 * 15.
    EXPECT_TRUE(isBlack(at(p, 3804 - 195 * 15 - 1, 1500)));
    EXPECT_TRUE(isBlack(at(p, 3804 - 195 * 15 + 1, 1500)));
    EXPECT_EQ(PrnWakuColor, 0xFFFFFF) << "the box of slot 1 (frame 1) is drawn last";
}

TEST_P(NPPrintSub1Test, FrameBoxColours)
{
    cardweek::writeRace(cn, 8);
    print();
    const QImage p = page(1);
    struct Case { int slot; QRgb box; };
    const Case cases[] = {
        {1, qRgb(255, 255, 255)}, {2, qRgb(0, 0, 0)}, {3, qRgb(255, 0, 0)}, {4, qRgb(0, 120, 255)},
        {5, qRgb(255, 255, 0)}, {6, qRgb(0, 192, 0)}, {7, qRgb(241, 160, 38)}, {8, qRgb(255, 150, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(at(p, laneLeft(c.slot) + 20, 125), c.box);
    }
}

TEST_P(NPPrintSub1Test, StatisticsAndGoingKeysBySurface)
{
    cardweek::writeRace(cn, 4);
    const char* const tracks[] = {"17", "24", "51", "99"};
    const PdfText text = print(4, [&](int n) { cn.Execute("UPDATE RACE SET TrackCD = ?", {QString(tracks[n])}); });
    struct Case { const char* track; const char* direction; const char* going; };
    const Case cases[] = {
        {"17", "芝・右", "芝・良．稍重"}, {"24", "ダ・右", "ダ・良．稍重"}, {"51", "障害", "障害・良．稍重"},
    };
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(cases[n].track);
        const PdfWord direction = wordOn(text, n + 1, QString::fromUtf8(cases[n].direction));
        EXPECT_NEAR(direction.xMin, pointsOf(3650), 0.5);
        EXPECT_NEAR(direction.yMin, pointsOf(1163), 1);
        const PdfWord going = wordOn(text, n + 1, QString::fromUtf8(cases[n].going));
        EXPECT_NEAR(going.xMin, pointsOf(3620), 0.5);
        EXPECT_NEAR(going.yMin, pointsOf(1323), 1);
    }
    // (pdftotext reads the tilde back as a wave dash)
    EXPECT_NEAR(wordOn(text, 2, "ダ・〜1600").yMin, pointsOf(1230), 1);
    EXPECT_NEAR(wordOn(text, 3, "芝・〜1600").yMin, pointsOf(1230), 1);
    EXPECT_NEAR(wordOn(text, 1, "芝・2201〜").yMin, pointsOf(1290), 1);
    // No surface group: only the total row and the odds head.
    const QList<PdfWord> keys = wordsBetween(text, 4, pointsOf(1130), pointsOf(1380));
    QStringList heads;
    for (const PdfWord& w : keys)
        if (w.xMin > pointsOf(3610) && w.xMax < pointsOf(3785))
            heads << w.text;
    EXPECT_EQ(heads, QStringList{"全成績"});
    EXPECT_EQ(wordOn(text, 4, "単勝オッズ").page, 4);
}

TEST_P(NPPrintSub1Test, RowHeadsAndLegends)
{
    cardweek::writeRace(cn, 4);
    const PdfText text = print();
    struct Case { const char* text; double x, y; };
    const Case cases[] = {
        {"馬主名", 3650, 1017}, {"調教師", 3650, 973}, {"見方", 3700, 1438}, {"全成績", 3650, 1133},
        {"単勝オッズ", 3625, 2758}, {"重量ブリンカ", 3615, 888}, {"賞金・総賞金", 3620, 1099},
        {"①年月日・", 3620, 1488}, {"(90日以上)", 3630, 2148},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PdfWord w = wordOn(text, 1, QString::fromUtf8(c.text));
        EXPECT_NEAR(w.xMin, pointsOf(c.x), 0.6);
        EXPECT_NEAR(w.yMin, pointsOf(c.y), 1);
    }
}

// The legend of the dam's line at every resolution a printer may have, a printer that
// reports none (0) among them.
class NPLegendResolutions : public NPPrintSub1Test {};

TEST_P(NPLegendResolutions, TheDamLegendEndsAboveTheCoatHead)
{
    cardweek::writeRace(cn, 4);
    const PdfText text = print();
    // The vertical legend is read back one glyph a word or as one word; its last glyph
    // ends above the cell of the coat head below it.
    double bottom = 0;
    for (const PdfWord& w : text.wordsOn(1))
        if (w.xMin > pointsOf(3610) && w.yMin >= pointsOf(250) && w.yMax < pointsOf(700)
            && QStringLiteral("母・（母の父）").contains(w.text.left(1)))
            bottom = std::max(bottom, w.yMax);
    const PdfWord coat = wordBeginning(text, 1, "毛");
    ASSERT_FALSE(coat.text.isEmpty());
    ASSERT_GT(bottom, 0);
    EXPECT_LT(bottom, coat.yMin);
    EXPECT_LT(bottom, pointsOf(645));
}

TEST_P(NPPrintSub1Test, NoticeWithAndWithoutTheAddress)
{
    cardweek::writeRace(cn, 4);
    const PdfText text = print(2, [](int n) {
        SaveSetting("Help", "MorlinPage", n == 0 ? "https://morlin.example.jp/" : "");
    });
    auto columnText = [&](int page, double x0, double x1) {
        QList<PdfWord> column;
        for (const PdfWord& w : text.wordsOn(page))
            if (w.xMin >= pointsOf(x0) && w.xMax <= pointsOf(x1) && w.yMin > pointsOf(2200))
                column << w;
        std::sort(column.begin(), column.end(), [](const PdfWord& a, const PdfWord& b) { return a.yMin < b.yMin; });
        QString s;
        for (const PdfWord& w : column)
            s += w.text;
        return s;
    };
    EXPECT_EQ(columnText(1, 3705, 3755), "「MorlinＰＲＯ」のホームページは");
    EXPECT_EQ(columnText(1, 3650, 3685), "https://morlin.example.jp/");
    EXPECT_EQ(columnText(2, 3705, 3755), "");
    EXPECT_EQ(columnText(2, 3650, 3685), "");
}

// The notice and a long address are condensed down their columns to end above the rule of
// the win-odds row: white pixels stand between their last ink and the rule.
TEST_P(NPPrintSub1Test, TheNoticeAndItsAddressEndAboveTheWinOddsRule)
{
    cardweek::writeRace(cn, 4);
    SaveSetting("Help", "MorlinPage", "https://www.morlin-pro.example.jp/support/index.html");
    print();
    const QImage p = page(1);
    const double margin = kPdfMarginPoints * dpi / 72;
    auto px = [&](double layout) { return qRound(margin + layout * dpi / 360); };
    int rule = px(2740);
    while (rule < px(2760) && !isBlack(p.pixel(px(3615), rule)))
        ++rule;
    ASSERT_LT(rule, px(2760));
    const struct {
        const char* name;
        double x0, x1;
    } columns[] = {{"notice", 3705, 3755}, {"address", 3650, 3685}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.name);
        int lastInk = -1;
        for (int y = px(2218); y < rule; ++y)
            for (int x = px(c.x0); x <= px(c.x1); ++x)
                if (!isWhite(p.pixel(x, y)))
                    lastInk = y;
        EXPECT_GT(lastInk, px(2600)) << "the column runs down to the rule";
        EXPECT_LT(lastInk, rule - 1) << "no white row above the rule";
    }
    const QString shown = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(shown);
    p.copy(QRect(px(3600), px(2150), px(3800) - px(3600), px(2850) - px(2150)))
        .save(shown + "/np_notice_" + QString::number(dpi) + ".png");
}

TEST_P(NPPrintSub1Test, FrameNumberPlaces)
{
    // Slots where the frame number stands: in place (x_i + 10) or moved (x_i + 100); the
    // frames of the racing rules, or with some slots given another frame.
    struct Case {
        int n;
        std::vector<std::pair<int, int>> inPlace, moved;
        std::vector<std::pair<int, QString>> frames = {};
    };
    const Case cases[] = {
        {8, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}}, {}},
        {10, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}, {{8, 7}, {10, 8}}},
        {16, {}, {{2, 1}, {4, 2}, {6, 3}, {8, 4}, {10, 5}, {12, 6}, {14, 7}, {16, 8}}},
        {17, {{16, 8}}, {{2, 1}, {4, 2}, {6, 3}, {8, 4}, {10, 5}, {12, 6}, {14, 7}}},
        {18, {{14, 7}, {17, 8}}, {{2, 1}, {4, 2}, {6, 3}, {8, 4}, {10, 5}, {12, 6}}},
        // Frame 8 at slots 7 and 8 of 8: plain text over slot 7, and moved at slot 8.
        {8, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 8}}, {{8, 8}}, {{7, "8"}}},
        // Frame 8 at slots 6 and 7 of 7: over slot 6 (N - 1), and moved at slot 7.
        {7, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 8}}, {{7, 8}}, {{6, "8"}, {7, "8"}}},
    };
    int page = 0;
    const PdfText text = print(int(std::size(cases)), [&](int n) {
        for (const char* table : {"RACE", "UMA_RACE", "UMA", "ODDS_TANPUKU"})
            cn.Execute(QString("DELETE FROM ") + table);
        cardweek::writeRace(cn, cases[n].n);
        for (const auto& [slot, frame] : cases[n].frames)
            cn.Execute("UPDATE UMA_RACE SET Wakuban = ? WHERE Umaban = ?", {frame, cardweek::twoDigits(slot)});
    });
    for (const Case& c : cases) {
        ++page;
        SCOPED_TRACE(c.n);
        QList<QPair<QString, double>> want;
        for (const auto& [slot, frame] : c.inPlace)
            want.push_back({QString::number(frame), pointsOf(numberX(slot) + 10)});
        for (const auto& [slot, frame] : c.moved)
            want.push_back({QString::number(frame), pointsOf(numberX(slot) + 100)});
        std::sort(want.begin(), want.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        QList<PdfWord> got = band(text, page, 95, 148);
        std::sort(got.begin(), got.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        ASSERT_EQ(got.size(), want.size());
        for (int k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].text, want[k].first);
            EXPECT_NEAR(got[k].xMin, want[k].second, 0.6) << got[k].text.toStdString();
        }
        // Runner numbers 1 to 9 at x_i + 10, 10 to 18 at x_i - 5.
        for (const PdfWord& w : band(text, page, 150, 198)) {
            const int i = w.text.toInt();
            EXPECT_NEAR(w.xMin, pointsOf(numberX(i) + (i < 10 ? 10 : -5)), 0.6) << i;
        }
        EXPECT_EQ(band(text, page, 150, 198).size(), c.n);
    }
}

TEST_P(NPPrintSub1Test, FrameDigitColours)
{
    cardweek::writeRace(cn, 10);
    print();
    const QImage p = page(1);
    // The pixels inside the number box of slot i (in place, or moved onto the boundary).
    auto boxHas = [&](int slot, bool moved, QRgb color) {
        const double x0 = numberX(slot) + (moved ? 100 : 0);
        for (double y = 104; y < 144; ++y)
            for (double x = x0 + 1; x < x0 + 27; ++x)
                if (at(p, x, y) == color)
                    return true;
        return false;
    };
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    struct Case { int slot; bool moved; bool blackDigit; };
    const Case cases[] = {{1, false, true}, {2, false, false}, {3, false, false}, {4, false, false},
                          {5, false, true}, {6, false, false}, {8, true, false}, {10, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_TRUE(boxHas(c.slot, c.moved, c.blackDigit ? black : white));
    }
    // The box of frame 5 holds no white, that of frame 2 no colour but black and white.
    EXPECT_FALSE(boxHas(5, false, white));
}

TEST_P(NPPrintSub1Test, WinOddsBySlotOfTheirOwnRunner)
{
    cardweek::writeRace(cn, 9);
    struct Case { int umaban; const char* tanOdds; const char* text; };
    const Case cases[] = {{1, "0015", "  1.5"}, {2, "1234", "123.4"}, {3, "----", " ﾄﾘｹｼ"},
                          {4, "0000", "     "}, {5, "****", " ﾄﾘｹｼ"}, {6, "    ", "     "}};
    for (const Case& c : cases)
        cn.Execute("UPDATE ODDS_TANPUKU SET TanOdds = ?, TanNinki = ? WHERE Umaban = ?",
                   {QString(c.tanOdds), QString::number(c.umaban), cardweek::twoDigits(c.umaban)});
    cn.Execute("DELETE FROM ODDS_TANPUKU WHERE Umaban = '08'");
    print();
    EXPECT_TRUE(TanOddsFlag);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.umaban);
        EXPECT_EQ(UmaOddsStr[c.umaban], QString::fromUtf8(c.text));
        EXPECT_EQ(UmaNinki[c.umaban], c.umaban);
    }
    EXPECT_EQ(UmaOddsStr[8], "     ") << "a slot without an odds row";
    EXPECT_EQ(UmaOddsStr[9], " 32.7");
    EXPECT_EQ(UmaOddsStr[7], " 25.7");

    // Without odds rows the flag is down and the slots keep what they held.
    cn.Execute("DELETE FROM ODDS_TANPUKU");
    print();
    EXPECT_FALSE(TanOddsFlag);
    EXPECT_EQ(UmaOddsStr[9], " 32.7");
}

TEST_P(NPPrintSub1Test, LanesAreBoundByTheRunnerRows)
{
    cardweek::writeRace(cn, 12);
    const PdfText text = print(2, [&](int n) {
        if (n == 0)
            cn.Execute("UPDATE RACE SET TorokuTosu = '20'");
        else
            cn.Execute("DELETE FROM UMA_RACE");
    });
    ASSERT_EQ(text.pages.size(), 2);
    EXPECT_EQ(lanes, (std::vector<int>{12, 0}));
    const QImage twelve = page(1);
    EXPECT_TRUE(isBlack(at(twelve, 3607 - 195 * 12, 1500)));
    EXPECT_EQ(band(text, 1, 150, 198).size(), 12);
    // No runner rows: frame, grid and title only.
    const QImage none = page(2);
    EXPECT_TRUE(isBlack(at(none, 3607, 1500)));
    EXPECT_TRUE(isBlack(at(none, 3700, 1130)));
    EXPECT_TRUE(isWhite(at(none, 3590, 1500)));
    EXPECT_TRUE(band(text, 2, 95, 198).isEmpty());
    EXPECT_EQ(wordOn(text, 2, "発走").page, 2);
    EXPECT_EQ(wordOn(text, 2, "単勝オッズ").page, 2);
}

TEST_P(NPPrintSub1Test, OneRacesGapsLoseNothingOfTheOthers)
{
    cardweek::writeRace(cn, 6);
    cardweek::writeRace(cn, 5, "10");
    // Race 10: codes missing from the code tables, no odds or change tables in the week.
    cn.Execute("UPDATE RACE SET TrackCD = '99', YoubiCD = '9', SyubetuCD = '99', JyokenCD5 = '998', KigoCD = 'ZZZ',"
               " JyuryoCD = '9' WHERE RaceNum = '10'");
    cn.Execute("DROP TABLE ODDS_TANPUKU");
    cn.Execute("DROP TABLE KISYU_CHANGE");
    const char* const races[] = {"10", "07", "11"};   // race 7 is not in the week
    const PdfText text = print(3, [&](int n) { CurRaceNum = races[n]; });
    ASSERT_EQ(text.pages.size(), 3);
    EXPECT_EQ(lanes, (std::vector<int>{5, 0, 6}));
    EXPECT_FALSE(TanOddsFlag);
    EXPECT_EQ(wordOn(text, 1, "1600m").page, 1);
    EXPECT_EQ(wordOn(text, 1, "全成績").page, 1);
    EXPECT_EQ(band(text, 1, 150, 198).size(), 5);
    EXPECT_EQ(wordOn(text, 2, "単勝オッズ").page, 2);
    EXPECT_EQ(wordOn(text, 2, "1600m").page, 0) << "no other race's title";
    EXPECT_EQ(band(text, 3, 150, 198).size(), 6);
    EXPECT_EQ(wordBeginning(text, 3, "芝・右").page, 3);
}

TEST_P(NPPrintSub1Test, ADeviceReportingNoResolutionDrawsUnscaled)
{
    cardweek::writeRace(cn, 8);
    QImage image(4000, 2900, QImage::Format_RGB32);
    image.fill(Qt::white);
    PrinterDC dc(image, 0);
    dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
    NPPrintSub1(dc, {title, silks}, {});
    dc.EndDoc();
    EXPECT_EQ(PrnScale, 1);
    EXPECT_TRUE(isBlack(image.pixel(2047, 1500)));
    EXPECT_TRUE(isWhite(image.pixel(2040, 1500)));
    EXPECT_TRUE(isBlack(image.pixel(3785, 1500)));
    EXPECT_TRUE(isBlack(image.pixel(2100, 1130)));
    EXPECT_EQ(image.pixel(laneLeft(3) + 20, 125), qRgb(255, 0, 0));
}

TEST_P(NPPrintSub1Test, RunnerRowsForTheLanes)
{
    cardweek::writeRace(cn, 5);
    // An entries list runs in name order.
    NowRace.Year = cardweek::kYear;
    NowRace.MonthDay = cardweek::kMonthDay;
    NowRace.JyoCD = cardweek::kJyoCD;
    NowRace.RaceNum = "11";
    CardKubun = "1";
    SheetRows entries;
    QStringList names;
    for (; !entries.runners.Eof(); entries.runners.MoveNext())
        names << entries.runners.Text("Bamei");
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(names.size(), 5);

    // A card by Umaban, with its changes by runner number (the newest jockey row first).
    cn.Execute("INSERT INTO KISYU_CHANGE (Year, MonthDay, JyoCD, RaceNum, Umaban, HappyoTime, AtoKisyuName)"
               " VALUES (?, ?, ?, '11', '03', ?, ?)",
               {cardweek::kYear, cardweek::kMonthDay, cardweek::kJyoCD, QString("01051000"), QString("古い騎手")});
    cn.Execute("INSERT INTO KISYU_CHANGE (Year, MonthDay, JyoCD, RaceNum, Umaban, HappyoTime, AtoKisyuName)"
               " VALUES (?, ?, ?, '11', '03', ?, ?)",
               {cardweek::kYear, cardweek::kMonthDay, cardweek::kJyoCD, QString("01051200"), QString("新しい騎手")});
    cn.Execute("INSERT INTO TORIKESI_JYOGAI (Year, MonthDay, JyoCD, RaceNum, Umaban, DataKubun)"
               " VALUES (?, ?, ?, '11', '05', '1')",
               {cardweek::kYear, cardweek::kMonthDay, cardweek::kJyoCD});
    CardKubun = "2";
    SheetRows card;
    EXPECT_EQ(card.runners.Text("Umaban"), "01");
    ASSERT_TRUE(card.jockeys.of(3));
    EXPECT_EQ(card.jockeys.of(3)->Text("AtoKisyuName"), "新しい騎手");
    EXPECT_FALSE(card.jockeys.of(4));
    ASSERT_TRUE(card.scratches.of(5));
    EXPECT_EQ(card.scratches.of(5)->Text("DataKubun"), "1");
    EXPECT_FALSE(card.silks.of(1));
    EXPECT_EQ(UmaWaku[3], "3");
}

INSTANTIATE_TEST_SUITE_P(Dpi, NPPrintSub1Test, ::testing::Values(360, 600),
                         [](const auto& info) { return std::to_string(info.param); });
INSTANTIATE_TEST_SUITE_P(Dpi, NPLegendResolutions, ::testing::Values(0, 300, 360, 600, 1200),
                         [](const auto& info) { return std::to_string(info.param); });

} // namespace
