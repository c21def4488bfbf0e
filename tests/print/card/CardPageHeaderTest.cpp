// The header column of a race-card page, printed at 360 dots an inch (a device pixel is a
// layout unit, 0.2 point) and read back from the PDF: its texts, their places, sizes and
// colours, the day-of changes it applies and the registrant list's page numbers.
#include "access/SharedState.h"
#include "card/CardState.h"
#include "platform/printer/PrinterDC.h"
#include "platform/ui/PictureBox.h"
#include "print/card/CardPageHeader.h"
#include "print/card/PageUnits.h"
#include "silks/SilksPalette.h"
#include "support/PdfPages.h"
#include "support/TestProgramFolder.h"

#include <gtest/gtest.h>

namespace {

constexpr double kPointsPerPixel = 72.0 / 360;

double pointsOf(double layout)
{
    // Layout units become PDF points after the margin. For example, 3797 units lie 759.4 points
    // beyond kPdfMarginPoints.
    return kPdfMarginPoints + layout * kPointsPerPixel;
}

RaceRec baseRace()
{
    // Venue 06 and race 11 are the indices the tests use in HassoChange[6][11] and
    // CourseChange[6][11]. Blank Fukudai and Kakko give no subtitle.
    RaceRec r;
    r.DataKubun = "2";
    r.Year = "2026";
    r.MonthDay = "1220";
    r.JyoCD = "06";
    r.Kaiji = "05";
    r.Nichiji = "08";
    r.RaceNum = "11";
    r.Hondai = "冬凪記念";
    r.Fukudai = " ";
    r.Kakko = " ";
    r.Ryakusyo6 = "冬凪記念";
    r.Nkai = "071";
    r.GradeCD = "A";
    r.SyubetuCD = "13";
    r.KigoCD = "A00";
    r.JyuryoCD = "3";
    r.JyokenCD[5] = "999";
    r.Kyori = "2500";
    r.KyoriBefore = "0000";
    r.TrackCD = "17";
    r.TrackCDBefore = "00";
    r.HassoTime = "1525";
    r.HassoTimeBefore = "0000";
    r.TorokuTosu = "16";
    return r;
}

// One page of a header: the race, and what else the page's state differs in.
struct Page {
    const char* name;
    // Runs after the page's race and globals are reset, and changes what this page differs in.
    std::function<void()> setUp;
    // The registrant-list page number passed to NewRaceNm.
    int lnkPage = 1;
};

// Each test gets its own program folder, title picture and list of races. The constructor and
// destructor set and restore the globals the header printing reads.
class CardPageHeaderTest : public ::testing::Test {
protected:
    // The title picture is filled with 0xFF8000, which appears as qRgb(0, 128, 255) at the foot of
    // the column in the last test.
    CardPageHeaderTest() : title(170, 68, 0xFF8000)
    {
        // Codes are looked up in the test folder's table. Printing goes to this test's PDF at 360
        // dpi, so one layout unit is one device pixel.
        CodeConv.FileName(folder.path() + "/CodeTable.csv");
        sendDocumentsToPdf(pdf());
        setTestResolution(360);
    }
    ~CardPageHeaderTest() override
    {
        // The globals changed here and by the tests are restored so that later tests start from
        // the defaults.
        sendDocumentsToPdf({});
        setTestResolution(kPrinterDpi);
        HassoChange = {};
        CourseChange = {};
        CardDirection = 1;
        keepPdf(pdf(), "printer", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    QString pdf() const { return folder.path() + "/header.pdf"; }

    // Prints a page for each, as the race-card print does (the form in force is the race
    // card, whatever print ran before); NowRace after each page is kept.
    PdfText print(const std::vector<Page>& pages)
    {
        PrtKeisiki = 1;
        PrinterDC dc(vbPRORLandscape);
        dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
        for (const Page& p : pages) {
            // Each page starts from the same race, date, race number and card kind. HassoChange
            // and CourseChange are not reset between pages, so each page's setUp sees what earlier
            // pages left in them.
            NowRace = baseRace();
            KaisaiMonthDay = "1220";
            CurRaceNum = "11";
            CardKubun = "2";
            CardDirection = 1;
            p.setUp();
            dc.StartPage();
            PrnScale = layoutScale(dc);
            // On registrant lists (CardKubun T) this registrants line appears at layout 3000, 300.
            // An entries card shows 出走予定馬 with the race's own count at 3300.
            NewRaceNm(dc, p.lnkPage, title, QStringLiteral("登録馬  25頭"));
            // Copying NowRace after NewRaceNm lets tests see the day-of changes it wrote into the
            // race, such as HassoTime 1535.
            after.push_back(NowRace);
            dc.EndPage();
        }
        dc.EndDoc();
        return pdfText(pdf());
    }

    // The colour of the darkest pixels inside a word's box on its page.
    QRgb inkOf(const PdfWord& w)
    {
        constexpr int dpi = 360;
        // Word boxes are in points, and 360/72 turns them into pixels of the page rendered at 360
        // dpi. For example, 100 points becomes pixel 500.
        const QRect box(qRound(w.xMin * dpi / 72), qRound(w.yMin * dpi / 72), qRound((w.xMax - w.xMin) * dpi / 72),
                        qRound((w.yMax - w.yMin) * dpi / 72));
        const QImage page = pdfPage(pdf(), w.page, dpi, false, box);
        // Starting from white, only pixels with a lower qGray replace the value, so anti-aliased
        // edges lose to solid ink and an empty box gives white.
        QRgb darkest = qRgb(255, 255, 255);
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < qGray(darkest))
                    darkest = page.pixel(x, y);
        return darkest;
    }

    TestProgramFolder folder;
    PictureBox title;
    std::vector<RaceRec> after;
};

TEST_F(CardPageHeaderTest, DateTimeMeetingVenueAndRaceNumber)
{
    // Page 1 has a one-digit race and a January date. Page 2 prints left to right, which moves the
    // column's left edge from 3790 to 100.
    const PdfText text = print({
        {"0105, 09:50, race 09", [] {
             KaisaiMonthDay = "0105";
             NowRace.HassoTime = "0950";
             CurRaceNum = "09";
         }},
        {"1123, race 11, left to right", [] {
             KaisaiMonthDay = "1123";
             CardDirection = 2;
         }},
    });
    ASSERT_EQ(text.pages.size(), 2);
    // " 1月 5日" at A + 7 = 3797, y 385; " 9:50" under "発走".
    const PdfWord month = wordOn(text, 1, "1月");
    // The month is padded with a leading space, so the word itself starts right of 3797.
    EXPECT_GT(month.xMin, pointsOf(3797));
    EXPECT_NEAR(month.yMin, pointsOf(385), 1);
    EXPECT_EQ(wordOn(text, 1, "5日").page, 1);
    EXPECT_NEAR(wordOn(text, 1, "発走").xMin, pointsOf(3790 + 45), 0.5);
    const PdfWord time = wordOn(text, 1, "9:50");
    EXPECT_NEAR(time.yMin, pointsOf(480), 1);
    // 8 points tall is the plain time size; changed times print at 9.
    EXPECT_NEAR(time.yMax - time.yMin, 8, 0.6);
    EXPECT_EQ(inkOf(time), qRgb(0, 0, 0));
    EXPECT_EQ(wordOn(text, 1, "5回").page, 1);
    EXPECT_EQ(wordOn(text, 1, "8日").page, 1);
    EXPECT_NEAR(wordOn(text, 1, "中山").xMin, pointsOf(3790 + 20), 0.5);
    // One digit at B + 20, two at B - 20.
    EXPECT_NEAR(wordOn(text, 1, "9").xMin, pointsOf(3810 + 20), 1);
    // On the left-to-right page B is 125, so "11" starts at 105 and the R at 225.
    EXPECT_NEAR(wordOn(text, 2, "11").xMin, pointsOf(125 - 20), 1);
    EXPECT_NEAR(wordOn(text, 2, "R").xMin, pointsOf(125 + 100), 1);
    EXPECT_EQ(wordOn(text, 2, "11月23日").page, 2);
    EXPECT_NEAR(wordOn(text, 2, "発走").xMin, pointsOf(100 + 45), 0.5);
}

TEST_F(CardPageHeaderTest, PostTimeChangesAndCancelledRaces)
{
    const PdfText text = print({
        {"stage 2, changed to 15:35", [] {
             NowRace.DataKubun = "2";
             // Stage 2 takes the day-of table: 1535 replaces 1525, prints larger in blue and is
             // written back to NowRace.
             HassoChange[6][11] = "1535";
         }},
        {"stage 5, before 15:25", [] {
             NowRace.DataKubun = "5";
             NowRace.HassoTime = "1540";
             // With a result, a HassoTimeBefore that is set marks the time as changed, so the
             // race's own 1540 prints in the changed style.
             NowRace.HassoTimeBefore = "1525";
             HassoChange[6][11] = "1600";   // a result takes the race's own time
         }},
        {"stage 5, unchanged", [] { NowRace.DataKubun = "5"; }},
        {"cancelled", [] { NowRace.DataKubun = "9"; }},
        {"venue outside the change table", [] {
             // A venue code that cannot index the table, with the table empty, still prints the
             // race's own 15:25.
             NowRace.JyoCD = "A6";
             HassoChange = {};
         }},
    });
    const PdfWord changed = wordOn(text, 1, "15:35");
    EXPECT_NEAR(changed.yMax - changed.yMin, 9, 0.6);
    EXPECT_EQ(inkOf(changed), qRgb(0, 120, 255));
    EXPECT_EQ(after[0].HassoTime, "1535");
    const PdfWord before = wordOn(text, 2, "15:40");
    EXPECT_NEAR(before.yMax - before.yMin, 9, 0.6);
    EXPECT_EQ(inkOf(before), qRgb(0, 120, 255));
    EXPECT_EQ(after[1].HassoTime, "1540");
    const PdfWord plain = wordOn(text, 3, "15:25");
    EXPECT_NEAR(plain.yMax - plain.yMin, 8, 0.6);
    EXPECT_EQ(inkOf(plain), qRgb(0, 0, 0));
    const PdfWord cancelled = wordOn(text, 4, "中");
    EXPECT_EQ(wordOn(text, 4, "止").page, 4);
    EXPECT_EQ(inkOf(cancelled), qRgb(255, 0, 0));
    EXPECT_EQ(wordOn(text, 5, "15:25").page, 5);
    // After a coloured item the text is black again.
    EXPECT_EQ(inkOf(wordOn(text, 1, "5回")), qRgb(0, 0, 0));
}

TEST_F(CardPageHeaderTest, TrackDistanceCourseNoteAndEdition)
{
    struct Case { const char* trackCD; const char* label; const char* note; };
    const Case cases[] = {
        {"10", "芝・直", ""},     {"18", "芝・右", "外回り"}, {"57", "障", "内→外"},
        {"51", "障", "襷"},       {"52", "障", "芝→ダ"},     {"24", "ダ・右", ""},
    };
    std::vector<Page> pages;
    for (const Case& c : cases)
        pages.push_back({c.trackCD, [trackCD = QString(c.trackCD)] { NowRace.TrackCD = trackCD; }});
    // Page 7: 241800 becomes track 24 and distance 1800, as after[6] shows.
    pages.push_back({"course change", [] { CourseChange[6][11] = "241800"; }});
    pages.push_back({"edition 105, an unknown track", [] {
                         NowRace.Nkai = "105";
                         NowRace.TrackCD = "99";
                     }});
    pages.push_back({"no edition", [] { NowRace.Nkai = "000"; }});
    pages.push_back({"an edition that is no number", [] { NowRace.Nkai = "0A1"; }});
    pages.push_back({"edition 060", [] { NowRace.Nkai = "060"; }});
    const PdfText text = print(pages);
    for (int n = 0; n < int(std::size(cases)); ++n) {
        SCOPED_TRACE(cases[n].trackCD);
        const PdfWord label = wordBeginning(text, n + 1, QString::fromUtf8(cases[n].label));
        // Every label starts at A + 15, y 785, in black when no course change applies; a note goes
        // below it at y 890.
        EXPECT_NEAR(label.xMin, pointsOf(3790 + 15), 0.5);
        EXPECT_NEAR(label.yMin, pointsOf(785), 1);
        if (*cases[n].note)
            EXPECT_NEAR(wordOn(text, n + 1, QString::fromUtf8(cases[n].note)).yMin, pointsOf(890), 1);
        EXPECT_EQ(inkOf(label), qRgb(0, 0, 0));
    }
    // The course change: its track and distance in blue, and in NowRace afterwards.
    const PdfWord distance = wordOn(text, 7, "1800m");
    EXPECT_EQ(inkOf(distance), qRgb(0, 120, 255));
    EXPECT_EQ(inkOf(wordBeginning(text, 7, "ダ・右")), qRgb(0, 120, 255));
    EXPECT_EQ(after[6].TrackCD, "24");
    EXPECT_EQ(after[6].Kyori, "1800");
    // The distance starts at A + 5.
    EXPECT_NEAR(wordOn(text, 1, "2500m").xMin, pointsOf(3790 + 5), 0.5);

    const PdfWord e105 = wordOn(text, 8, "第105回");
    const PdfWord e60 = wordOn(text, 11, "第60回");
    // The two-digit edition starts 10 layout units, 2 points, right of the three-digit one.
    EXPECT_NEAR(e60.xMin - e105.xMin, 10 * kPointsPerPixel, 0.3);
    EXPECT_NEAR(e60.yMin, pointsOf(940), 1);
    int labels = 0;
    // Counts words in the label band y 780..820 of page 8, where track 99 is set.
    for (const PdfWord& w : text.wordsOn(8))
        labels += w.yMin > pointsOf(780) && w.yMax < pointsOf(820);
    EXPECT_EQ(labels, 0) << "a track of no direction group has no label";
    // Editions 000 and 0A1 print no 第…回 word at all.
    for (int page : {9, 10})
        for (const PdfWord& w : text.wordsOn(page))
            EXPECT_FALSE(w.text.startsWith("第")) << page;
}

TEST_F(CardPageHeaderTest, RegistrantPagesAndTheEntriesLine)
{
    const PdfText text = print({
        {"registrants 1 of 2", [] {
             CardKubun = "T";
             // The list prints its own date, 12月27日, from TokuMonthDay rather than KaisaiMonthDay.
             TokuMonthDay = "1227";
             TokuRaceNum = "11";
             // 025 with lnkPage 1 and 2 gives １／２ and ２／２; 018 on page 3 gives １／１.
             TokuTorokuTosu = "025";
             HassoChange[6][11] = "1535";
             // These would rewrite NowRace on a race card.
             CourseChange[6][11] = "241800";
         }},
        {"registrants 2 of 2", [] {
             CardKubun = "T";
             TokuTorokuTosu = "025";
         }, 2},
        {"18 registrants", [] {
             CardKubun = "T";
             TokuTorokuTosu = "018";
         }},
        {"entries", [] { CardKubun = "1"; NowRace.DataKubun = "1"; }},
    });
    EXPECT_EQ(wordOn(text, 1, "１／２").page, 1);
    EXPECT_NEAR(wordOn(text, 1, "ページ").xMin, pointsOf(3790 + 20), 0.5);
    EXPECT_EQ(wordOn(text, 2, "２／２").page, 2);
    EXPECT_EQ(wordOn(text, 3, "１／１").page, 3);
    EXPECT_EQ(wordOn(text, 1, "12月27日").page, 1);
    // Page 0 means the word was not found.
    EXPECT_EQ(wordOn(text, 1, "発走").page, 0);
    // No day-of change on a registrant list.
    EXPECT_EQ(after[0].TrackCD, "17");
    EXPECT_EQ(wordOn(text, 1, "2500m").page, 1);
    const PdfWord registrants = wordOn(text, 1, "登録馬");
    EXPECT_NEAR(registrants.xMin, pointsOf(3000), 0.5);
    EXPECT_NEAR(registrants.yMin, pointsOf(300), 1);
    const PdfWord entries = wordOn(text, 4, "出走予定馬");
    EXPECT_NEAR(entries.xMin, pointsOf(3300), 0.5);
    EXPECT_NEAR(entries.yMin, pointsOf(300), 1);
    // The count 16頭 comes from the race's TorokuTosu of 16.
    EXPECT_EQ(wordOn(text, 4, "16頭").page, 4);
    EXPECT_EQ(wordOn(text, 1, "出走予定馬").page, 0);
}

TEST_F(CardPageHeaderTest, TheVerticalNamesOfTheRace)
{
    struct Case {
        const char* name;
        std::function<void()> setUp;
        const char* raceName;
        const char* subtitle;
        const char* conditions;
    };
    const Case cases[] = {
        {"a named race", [] {}, "冬凪記念（ＪｐｎⅠ）", "", "３歳以上オープン・(混合)馬齢"},
        {"a nameless race", [] {
             // With a blank Hondai the name is built from the race kind and condition: SyubetuCD
             // 11 with 703 gives ２歳未勝利.
             NowRace.Hondai = "  ";
             NowRace.SyubetuCD = "11";
             NowRace.JyokenCD[5] = "703";
             NowRace.GradeCD = " ";
         }, "２歳未勝利", "", "(混合)馬齢"},
        {"a nameless jump race", [] {
             NowRace.Hondai = " ";
             // SyubetuCD 18 with 999 and grade F gives the jump name with its grade in brackets.
             NowRace.SyubetuCD = "18";
             NowRace.JyokenCD[5] = "999";
             NowRace.GradeCD = "F";
         }, "障害３歳以上オープン（Ｊ・ＧⅠ）", "", "(混合)馬齢"},
        {"subtitle and bracket", [] {
             // The subtitle's trailing space is dropped before the bracket is added in full-width
             // parentheses.
             NowRace.Fukudai = "グランプリ ";
             NowRace.Kakko = "ファン投票";
         }, "冬凪記念（ＪｐｎⅠ）", "グランプリ（ファン投票）", "３歳以上オープン・(混合)馬齢"},
        {"a name cut at 23 characters", [] {
             // The 25-character name keeps its first 23 characters, and grade E adds no bracket.
             NowRace.Hondai = "アイウエオカキクケコサシスセソタチツテトナニヌネノ";
             NowRace.GradeCD = "E";
         }, "アイウエオカキクケコサシスセソタチツテトナニヌ", "", "３歳以上オープン・(混合)馬齢"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The race is reset before each case so that one case's fields cannot carry into the next.
        NowRace = baseRace();
        c.setUp();
        const HeaderNames names = headerNames();
        EXPECT_EQ(names.name, QString::fromUtf8(c.raceName));
        EXPECT_EQ(names.subtitle, QString::fromUtf8(c.subtitle));
        EXPECT_EQ(names.conditions, QString::fromUtf8(c.conditions));
    }

    // On the page: the name hangs from V (3930), the subtitle from V + 25 and the name then
    // from V - 15, each downwards from y 995; the conditions from A + 50 at y 1190.
    print({{"subtitle", [] {
                NowRace.Fukudai = "グランプリ";
            }},
           {"plain", [] {}}});
    const QImage page1 = pdfPage(pdf(), 1, 360);
    const QImage page2 = pdfPage(pdf(), 2, 360);
    // The margin in points times 5 (360/72) gives its width in pixels, which is added to every
    // layout coordinate.
    const int edge = qRound(kPdfMarginPoints * 5);
    auto inkBetween = [&](const QImage& page, int left, int right, int top, int bottom) {
        int ink = 0;
        for (int y = edge + top; y < edge + bottom; ++y)
            for (int x = edge + left; x < edge + right; ++x)
                ink += qGray(page.pixel(x, y)) < 128;
        return ink;
    };
    EXPECT_GT(inkBetween(page2, 3930 - 70, 3930, 995, 1180), 500);          // 14 points: 70 units
    // Nothing is drawn right of V on the plain page.
    EXPECT_EQ(inkBetween(page2, 3930, 3960, 995, 1180), 0);
    EXPECT_GT(inkBetween(page1, 3955 - 40, 3955, 995, 1100), 100);          // the subtitle
    // The gap between the subtitle and the name, moved to V - 15, stays blank.
    EXPECT_EQ(inkBetween(page1, 3915 + 2, 3955 - 40, 995, 1100), 0);
    EXPECT_GT(inkBetween(page1, 3915 - 70, 3915, 995, 1180), 500);
    EXPECT_GT(inkBetween(page2, 3845 - 50, 3845, 1190, 1400), 300);         // conditions, 10 points
    // The title picture at the foot of the column.
    EXPECT_EQ(page2.pixel(edge + 3790 + 80, edge + 2430 + 30), qRgb(0, 128, 255));
}

} // namespace
