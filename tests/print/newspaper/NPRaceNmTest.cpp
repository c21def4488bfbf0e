// The newspaper title block in both geometries, printed at 360 dots an inch (a device
// pixel is a layout unit) and read back from the PDF: where its texts stand, their sizes
// and colours, the day-of changes it applies, the course record and the prize money.
#include "NewspaperFixture.h"

#include "access/SharedState.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/Printers.h"
#include "print/card/PageUnits.h"
#include "print/newspaper/NPRaceNm.h"
#include "support/QStringPrint.h"
#include "support/TableRows.h"

#include <functional>

namespace {

// Blue is the ink of a day-of change; the tests find it with hasInk or inkOf on the changed start
// time, distance and track label.
const QRgb kBlue = qRgb(0, 120, 255);   // FKColor(2) of the standard palette
const QRgb kRed = qRgb(255, 0, 0);      // FKColor(1)

// Every page starts from the same race: race 11, start time 15:25, and zeroed Before fields so
// that only a page's setUp gives a previous value. First and second prize are set so that
// PrizeMoney can trace them: 00150000 becomes 1500万円 and 00060000 becomes 600万円.
RaceRec baseRace()
{
    RaceRec r = fuyunagiKinen();
    r.RaceNum = "11";
    r.KyoriBefore = "0000";
    r.TrackCDBefore = "00";
    r.HassoTime = "1525";
    r.HassoTimeBefore = "0000";
    r.Honsyokin[1] = "00150000";
    r.Honsyokin[2] = "00060000";
    return r;
}

// One printed page. name labels the case for the reader, and setUp runs after print has reset the
// shared globals, so whatever it sets wins over those defaults.
struct Page {
    const char* name;
    std::function<void()> setUp = [] {};
};

// The two geometries: the block's references and the reference y/x of the course and record.
enum class Sheet { Vertical, Horizontal };

// Each TEST_P runs once for each Sheet. vertical() chooses landscape paper with NPRaceNm1, or
// portrait paper with NPRaceNm2.
class NPRaceNmTest : public NewspaperTest, public ::testing::WithParamInterface<Sheet> {
protected:
    bool vertical() const { return GetParam() == Sheet::Vertical; }

    // Prints a page of the block for each; NowRace after each page is kept. Under the block
    // every page prints "後" at (1000, 1000) to show the colours it left.
    PdfText print(const std::vector<Page>& pages)
    {
        // One DC holds all the pages, so a test's pages end up in one PDF whose page numbers match
        // the order of the list.
        PrinterDC dc(vertical() ? vbPRORLandscape : vbPRORPortrait);
        dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
        for (const Page& p : pages) {
            // Every global the block reads is reset for each page, so one page's setUp, or the
            // block's own writes to NowRace, cannot carry over to the next page.
            NowRace = baseRace();
            KaisaiYear = "2026";
            KaisaiMonthDay = "1220";
            CurJyoCD = "06";
            CurRaceNum = "11";
            CardKubun = "2";
            HassoChange = {};
            CourseChange = {};
            // setUp runs after the resets and before StartPage and the block, so the block sees
            // its overrides.
            p.setUp();
            dc.StartPage();
            // The scale is taken from the DC after StartPage, before the block draws anything that
            // depends on it.
            PrnScale = layoutScale(dc);
            vertical() ? NPRaceNm1(dc, title) : NPRaceNm2(dc, title);
            // The block writes applied changes back into NowRace, such as start time, track and
            // distance, so the race is captured per page: after[n] belongs to page n + 1.
            after.push_back(NowRace);
            // A new font is selected but no colours are set, so this word shows the text and
            // background colours that the block left behind.
            SelectedObject font(dc, pageFont(dc, QStringLiteral("ＭＳ 明朝"), 10));
            dc.TextOut(toDevice(1000), toDevice(1000), QStringLiteral("後"));
            dc.EndPage();
        }
        dc.EndDoc();
        return pdfText(pdf());
    }

    // x and y of a text position given in both geometries.
    double x(double v, double h) const { return pointsOf(vertical() ? v : h); }
    // This is the same choice as x, kept as a separate name so that each call shows which axis it
    // checks.
    double y(double v, double h) const { return pointsOf(vertical() ? v : h); }

    // Holds NowRace as it stood after each page, in page order.
    std::vector<RaceRec> after;
};

// Checks the block's rules, the title picture, the date and meeting lines, and the colours
// restored afterwards, in each geometry.
TEST_P(NPRaceNmTest, RulesPictureDateAndMeeting)
{
    const PdfText text = print({{"plain"}});
    const QImage p = page(1);
    if (vertical()) {
        // Each horizontal rule of the vertical block is black at x 3870 and white 3 units lower,
        // so every rule is under 3 units thick.
        for (double ry : {200, 300, 500, 2204, 2400, 2600}) {
            SCOPED_TRACE(ry);
            EXPECT_TRUE(isBlack(at(p, 3870, ry)));
            EXPECT_TRUE(isWhite(at(p, 3870, ry + 3)));
        }
        // The rules stop before x 3965.
        EXPECT_TRUE(isWhite(at(p, 3965, 200)));
        // The exact colour inside the title picture area, compared by value rather than as black
        // or white.
        EXPECT_EQ(at(p, 3870, 2160), qRgb(0, 128, 255));   // the title picture
        EXPECT_NEAR(wordBeginning(text, 1, "26年12月").xMin, pointsOf(3800), 1);
        EXPECT_NEAR(wordBeginning(text, 1, "26年12月").yMin, pointsOf(105), 1.5);
        EXPECT_NEAR(wordBeginning(text, 1, "20日(日)").yMin, pointsOf(155), 1.5);
        EXPECT_NEAR(wordBeginning(text, 1, "5回").yMin, pointsOf(205), 1.5);
        EXPECT_NEAR(wordOn(text, 1, "中山").xMin, pointsOf(3820), 1);
    } else {
        // In the horizontal block the rules run vertically: each is black at y 250 and white 3
        // units to its right.
        for (double rx : {200, 500, 2204, 2380, 2580}) {
            SCOPED_TRACE(rx);
            EXPECT_TRUE(isBlack(at(p, rx, 250)));
            EXPECT_TRUE(isWhite(at(p, rx + 3, 250)));
        }
        EXPECT_TRUE(isBlack(at(p, 230, 158)));
        EXPECT_EQ(at(p, 2110, 240), qRgb(0, 128, 255));
        EXPECT_NEAR(wordOn(text, 1, "26年").yMin, pointsOf(115), 1.5);
        EXPECT_NEAR(wordOn(text, 1, "12月").yMin, pointsOf(155), 1.5);
        EXPECT_NEAR(wordOn(text, 1, "(日)").yMin, pointsOf(235), 1.5);
        EXPECT_NEAR(wordOn(text, 1, "中山").xMin, pointsOf(290), 1);
        // The word is the padded nichiji " 8日". Its leading half-width blank moves the visible
        // glyphs about 3.5 points right of 390.
        EXPECT_NEAR(wordOn(text, 1, "8日").xMin, pointsOf(390) + 3.5, 1);   // " 8日"
    }
    // The colours the block leaves: black on white.
    const PdfWord afterward = wordOn(text, 1, "後");
    // Whatever colours the block switched to inside, black ink on a white background must be in
    // force afterwards.
    EXPECT_TRUE(isBlack(inkOf(afterward)));
    EXPECT_TRUE(isWhite(lightestOf(afterward)));
}

TEST_P(NPRaceNmTest, RaceNumberBoxes)
{
    // Page 1 prints race 9 and page 2 prints race 11. yn is the top of the box in the current
    // geometry.
    const PdfText text = print({{"race 9", [] { CurRaceNum = "09"; }}, {"race 11"}});
    const double yn = vertical() ? 310 : 170;
    // One digit over one box.
    const PdfWord nine = wordOn(text, 1, "9");
    EXPECT_NEAR(nine.xMin, x(3850, 270), 2);
    // The digit is white, drawn over its black box.
    EXPECT_TRUE(isWhite(lightestOf(nine)));
    const QImage one = page(1);
    const double left = vertical() ? 3790 : 210;
    // Points just inside the box corners are black, and points 3 units outside either side are
    // white, so the single box spans about left to left + 165.
    EXPECT_TRUE(isBlack(at(one, left + 2, yn - 3)));
    EXPECT_TRUE(isBlack(at(one, left + 162, yn + 98)));
    EXPECT_TRUE(isWhite(at(one, left - 3, yn + 50)));
    EXPECT_TRUE(isWhite(at(one, left + 168, yn + 50)));
    // Two digits, a box each, overlapping by 10 into one black area of the same extent.
    const double xa = vertical() ? 3810 : 230, xb = vertical() ? 3880 : 300;
    // The two-digit boxes end at the same edges as the single box. In vertical, left is 3790, xa
    // is 3810 (left + 20) and xb is 3880 (left + 90), so xa − 23 = 3787 = left − 3 and xb + 78 =
    // 3958 = left + 168.
    EXPECT_NEAR(wordBeginning(text, 2, "1").xMin, pointsOf(xa), 2);
    const QImage two = page(2);
    for (double bx : {xa - 18, xa + 68, xb - 8, xb + 73}) {
        SCOPED_TRACE(bx);
        EXPECT_TRUE(isBlack(at(two, bx, yn - 3)));
        EXPECT_TRUE(isBlack(at(two, bx, yn + 98)));
    }
    EXPECT_TRUE(isWhite(at(two, xa - 23, yn + 50)));
    EXPECT_TRUE(isWhite(at(two, xb + 78, yn + 50)));
}

TEST_P(NPRaceNmTest, StartTimeChanges)
{
    // HassoChange and CourseChange are indexed by course 06 and race 11, the CurJyoCD and
    // CurRaceNum that print sets.
    const PdfText text = print({
        {"stage 2, changed to 15:35", [] { HassoChange[6][11] = "1535"; }},
        {"a registrant list", [] {
             // A registrant list, CardKubun "T", ignores the change. It prints 15:25 in black, one
             // point shorter and further right, and HassoTime stays 1525.
             HassoChange[6][11] = "1535";
             CardKubun = "T";
         }},
        {"stage 5, unchanged", [] { NowRace.DataKubun = "5"; }},
        {"stage 5, before 15:25", [] {
             // At stage 5 the race's own HassoTime, 15:40, differs from HassoTimeBefore and is
             // shown blue, and it is kept in after[3].
             NowRace.DataKubun = "5";
             NowRace.HassoTime = "1540";
             NowRace.HassoTimeBefore = "1525";
             HassoChange[6][11] = "1600";   // a result takes the race's own time
         }},
        {"cancelled", [] {
             // In a cancelled race 中止 prints red. The course change is not applied: TrackCD stays
             // 17 and 2500m stays black.
             NowRace.DataKubun = "9";
             HassoChange[6][11] = "1535";
             CourseChange[6][11] = "241800";
         }},
    });
    const PdfWord changed = wordOn(text, 1, "15:35");
    EXPECT_TRUE(hasInk(changed, kBlue));
    // A changed time is about 9 points tall, against 8 on a registrant list.
    EXPECT_NEAR(changed.yMax - changed.yMin, 9, 0.6);
    EXPECT_NEAR(changed.xMin, x(3825, 375), 1.5);
    EXPECT_EQ(after[0].HassoTime, "1535");
    const PdfWord registrants = wordOn(text, 2, "15:25");
    EXPECT_FALSE(hasInk(registrants, kBlue));
    EXPECT_TRUE(hasInk(registrants, qRgb(0, 0, 0)));
    EXPECT_NEAR(registrants.yMax - registrants.yMin, 8, 0.6);
    EXPECT_NEAR(registrants.xMin, x(3830, 385), 1.5);
    EXPECT_EQ(after[1].HassoTime, "1525");
    EXPECT_FALSE(hasInk(wordOn(text, 3, "15:25"), kBlue));
    EXPECT_TRUE(hasInk(wordOn(text, 4, "15:40"), kBlue));
    EXPECT_EQ(after[3].HassoTime, "1540");
    // The two characters of 中止 are looked up one at a time.
    EXPECT_EQ(inkOf(wordOn(text, 5, "中")), kRed);
    EXPECT_EQ(wordOn(text, 5, "止").page, 5);
    EXPECT_EQ(inkOf(wordOn(text, 5, "2500m")), qRgb(0, 0, 0));
    EXPECT_EQ(after[4].TrackCD, "17");
}

TEST_P(NPRaceNmTest, CourseChangeAndItsRecord)
{
    // Two records at course 06: track 18 at 1800, which page 1 changes to, and track 17 at 2500,
    // which page 2 keeps as the race's own course.
    insertValues(cn, "RECORD", {{"RecInfoKubun", "1"}, {"JyoCD", "06"}, {"TrackCD", "18"}, {"Kyori", "1800"},
                                {"Year", "2024"}, {"MonthDay", "0105"}, {"SyubetuCD", "13"}, {"RecKubun", "2"},
                                {"RecTime", "1449"}, {"RecUmaBamei1", "アイウエオカキクケコ"}, {"RecUmaFutan1", "570"},
                                {"RecUmaKisyuName1", "山田　花子"}, {"TokuNum", "0000"}});
    insertValues(cn, "RECORD", {{"RecInfoKubun", "1"}, {"JyoCD", "06"}, {"TrackCD", "17"}, {"Kyori", "2500"},
                                {"Year", "2025"}, {"MonthDay", "0105"}, {"SyubetuCD", "13"}, {"RecKubun", "1"},
                                {"RecTime", "0589"}, {"RecUmaBamei1", "サンプル"}, {"RecUmaFutan1", "550"},
                                {"RecUmaKisyuName1", "原　一郎"}, {"TokuNum", "0000"}});
    const PdfText text = print({
        {"stage 1, a new course", [] {
             NowRace.DataKubun = "1";
             // "181800" is read as track 18 and distance 1800, as the after[0] checks show.
             CourseChange[6][11] = "181800";
         }},
        {"stage 2, unchanged"},
    });
    const PdfWord distance = wordOn(text, 1, "1800m");
    EXPECT_EQ(inkOf(distance), kBlue);
    EXPECT_NEAR(distance.xMin, x(3815, 2230), 1);
    EXPECT_NEAR(distance.yMin, y(2280, 165), 1.5);
    const PdfWord label = wordBeginning(text, 1, "芝・右");
    EXPECT_EQ(inkOf(label), kBlue);
    EXPECT_NEAR(label.yMin, y(2230, 115), 1.5);
    EXPECT_EQ(inkOf(wordOn(text, 1, "外回り")), kBlue);
    EXPECT_EQ(after[0].TrackCD, "18");
    EXPECT_EQ(after[0].Kyori, "1800");
    // The record of the new course.
    const PdfWord time = wordOn(text, 1, "1.44.9");
    EXPECT_NEAR(time.xMin, x(3825, 2410), 1.5);
    EXPECT_NEAR(time.yMin, y(2435, 143), 1.5);
    // RecKubun 2 gives the label レコード, and Year 2024 starts the date with 24/.
    EXPECT_EQ(wordOn(text, 1, "レコード").page, 1);
    EXPECT_EQ(wordOn(text, 1, "24/").page, 1);
    // Vertical breaks the horse's name over lines, while horizontal keeps at least its first six
    // characters together.
    if (vertical()) {
        EXPECT_EQ(wordOn(text, 1, "アイウエオ").page, 1);
        EXPECT_EQ(wordOn(text, 1, "カキクケ").page, 1);
    } else {
        EXPECT_EQ(wordOn(text, 1, "アイウエオカ").page, 1);
    }
    EXPECT_EQ(wordOn(text, 1, "山田花").page, 1);
    // Unchanged: black, the record of the race's own course, its time without minutes
    // further right.
    EXPECT_EQ(inkOf(wordOn(text, 2, "2500m")), qRgb(0, 0, 0));
    // On the own course, RecKubun 1 gives 基準ﾀｲﾑ instead of レコード. RecTime 0589 prints as 58.9, and
    // it starts further right than a time with minutes (3840 against 3825, 2440 against 2410).
    EXPECT_EQ(wordOn(text, 2, "レコード").page, 0);
    EXPECT_EQ(wordOn(text, 2, "基準ﾀｲﾑ").page, 2);
    EXPECT_NEAR(wordOn(text, 2, "58.9").xMin, x(3840, 2440), 1.5);
    EXPECT_EQ(wordOn(text, 2, "原一郎").page, 2);
}

TEST_P(NPRaceNmTest, TrackLabelsAndNotes)
{
    struct Case { const char* trackCD; const char* label; const char* note; };
    // Each TrackCD has its label and its optional note. 99 is not a known code, so it gets
    // neither.
    const Case cases[] = {
        {"10", "芝・直", nullptr}, {"51", "障", "襷"}, {"57", "障", "内→外"}, {"24", "ダ・右", nullptr},
        {"99", nullptr, nullptr},
    };
    std::vector<Page> pages;
    // The code is captured by value as a QString, because the lambda runs later, inside print.
    for (const Case& c : cases)
        pages.push_back({c.trackCD, [trackCD = QString(c.trackCD)] { NowRace.TrackCD = trackCD; }});
    const PdfText text = print(pages);
    for (int n = 0; n < int(std::size(cases)); ++n) {
        SCOPED_TRACE(cases[n].trackCD);
        // The words of the course cell.
        QStringList course;
        // The course cell is the span between the rules at 2204 and 2400 (vertical, along y) or
        // 2204 and 2380 (horizontal, along x), the rules checked in RulesPictureDateAndMeeting.
        for (const PdfWord& w : text.wordsOn(n + 1))
            if (vertical() ? w.yMin > pointsOf(2204) && w.yMax < pointsOf(2400)
                           : w.xMin > pointsOf(2204) && w.xMax < pointsOf(2380))
                course << w.text;
        if (cases[n].label) {
            const PdfWord label = wordBeginning(text, n + 1, QString::fromUtf8(cases[n].label));
            EXPECT_NEAR(label.xMin, x(3805, 2220), 1);
        }
        if (cases[n].note)
            EXPECT_NEAR(wordOn(text, n + 1, QString::fromUtf8(cases[n].note)).yMin, y(2340, 225), 1.5);
        // An unknown track: only the distance.
        if (!cases[n].label)
            EXPECT_EQ(course, QStringList{"2500m"});
    }
    // The note of a 襷 course keeps its leading full-width blank: it starts one em right.
    const PdfWord tasuki = wordOn(text, 2, "襷");
    EXPECT_NEAR(tasuki.xMin, x(3825, 2230) + 7, 1.5);
}

TEST_P(NPRaceNmTest, NamesAndEditionPlaces)
{
    const PdfText text = print({
        {"named, edition"},
        {"no edition", [] { NowRace.Nkai = "000"; }},
        {"subtitle", [] { NowRace.Fukudai = "グランプリ"; }},
    });
    // Nkai "000" drops the edition text.
    EXPECT_EQ(wordOn(text, 1, "第071回").page, 1);
    EXPECT_EQ(wordOn(text, 2, "第071回").page, 0);
    if (!vertical()) {
        // Without an edition the race name moves left from 660 to 510. With a subtitle the edition
        // moves down from 125 to 155, the name moves to 145, and the subtitle takes x 660.
        EXPECT_NEAR(wordOn(text, 1, "冬凪記念（ＪｐｎⅠ）").xMin, pointsOf(660), 1);
        EXPECT_NEAR(wordOn(text, 2, "冬凪記念（ＪｐｎⅠ）").xMin, pointsOf(510), 1);
        EXPECT_NEAR(wordOn(text, 1, "第071回").yMin, pointsOf(125), 1.5);
        EXPECT_NEAR(wordOn(text, 3, "第071回").yMin, pointsOf(155), 1.5);
        EXPECT_NEAR(wordOn(text, 3, "冬凪記念（ＪｐｎⅠ）").yMin, pointsOf(145), 1.5);
        EXPECT_NEAR(wordOn(text, 3, "グランプリ").xMin, pointsOf(660), 1);
    } else {
        EXPECT_NEAR(wordOn(text, 1, "第071回").xMin, pointsOf(3815), 1);
    }
}

TEST_P(NPRaceNmTest, PrizeMoney)
{
    const PdfText text = print({{"plain"}});
    // This word is the first prize line, traced from Honsyokin[1] in baseRace.
    const PdfWord first = wordOn(text, 1, "1500万円");
    ASSERT_EQ(first.page, 1);
    EXPECT_NEAR(first.yMin, y(2640, 115), 1.5);
    EXPECT_NEAR(wordOn(text, 1, "600万円").yMin, y(2670, 145), 1.5);
    // A prize with no amount still prints a line, as 0万円.
    EXPECT_EQ(wordOn(text, 1, "0万円").page, 1);
    if (vertical())
        EXPECT_NEAR(wordBeginning(text, 1, "賞").xMin, pointsOf(3830), 1);
}

// Names the instances Vertical and Horizontal, so each test name shows its geometry.
INSTANTIATE_TEST_SUITE_P(BothSheets, NPRaceNmTest, ::testing::Values(Sheet::Vertical, Sheet::Horizontal),
                         [](const auto& info) { return info.param == Sheet::Vertical ? "Vertical" : "Horizontal"; });

} // namespace
