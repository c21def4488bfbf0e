#include "PayoutDay.h"

#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "platform/db/Recordset.h"
#include "platform/printer/Printer.h"
#include "platform/printer/Printers.h"
#include "platform/ui/ProgramFolder.h"
#include "results/HaraiList.h"
#include "results/HaraiPrint.h"
#include "results/SeisekiPrint.h"
#include "results/SeisekiTables.h"
#include "support/PdfPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace payoutday;

namespace {

// Twips of the page to the points pdftotext reports (the PDF printer's edge included).
double points(double twips)
{
    return twips / 20 + kPdfMarginPoints;
}

class PrintTest : public PayoutDayTest {
protected:
    PrintTest()
    {
        CodeConv.FileName(ProgramFolder() + "/CodeTable.csv");
        sendDocumentsToPdf(pdf());
    }
    ~PrintTest() override
    {
        sendDocumentsToPdf({});
        // Kept beside the test program to look at.
        keepPdf(pdf(), "results", QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }

    QString pdf() const { return dir.filePath("out.pdf"); }

    // The list as the grid shows it: HARAI_JYO's rows in order, every column as text.
    HaraiPrintSource listSource(bool sanTan = true)
    {
        HaraiPrintSource s{"2027年 1月 5日(日)", "3回中山5日  　１Ｒ～ １２Ｒ 確定  ",
                           "※払戻金は必ず主催者発表のものでご確認下さい。", {}, sanTan};
        for (Recordset rs(DataCn, "SELECT * FROM HARAI_JYO ORDER BY rowid"); !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (int c = 0; c < rs.FieldCount(); ++c)
                row << rs.Text(c);
            s.rows.push_back(row);
        }
        return s;
    }

    QTemporaryDir dir;
};

// A page of the print as a picture beside the test program, to look at.
void savePagePicture(const QString& pdf, int page, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folder);
    pdfPage(pdf, page, 110, true).save(folder + "/" + name + ".png");
}

QList<PdfWord> wordsLike(const PdfText& text, const QString& w)
{
    QList<PdfWord> found;
    for (const PdfWord& word : text.words)
        if (word.text == w)
            found << word;
    return found;
}

// The words between two heights (twips) that a rule at one of the x (twips) runs through,
// each with its rule: text that crosses the rules it was laid out between.
QStringList crossings(const PdfText& text, double top, double bottom, const std::vector<double>& rules)
{
    QStringList crossed;
    for (const PdfWord& w : text.words) {
        if (w.yMin < points(top) || w.yMax > points(bottom))
            continue;
        for (double x : rules) {
            if (w.xMin + 0.3 < points(x) && points(x) < w.xMax - 0.3)
                crossed << QString("%1 (p%2) at %3").arg(w.text).arg(w.page).arg(x);
        }
    }
    return crossed;
}

} // namespace

TEST_F(PrintTest, PayoutListPrintsMergedEntriesOnceBesideTheRaceNumber)
{
    Row race2 = singlePayout(2);
    race2.insert({{"PayUmarenKumi1", "1012"}});
    writePayout(DataCn, singlePayout(1));
    writePayout(DataCn, race2);
    HaraiJyo_Build(kJyoCD);
    HaraiList_Print(listSource());

    const PdfText text = pdfText(pdf());
    ASSERT_EQ(text.pages.size(), 1);
    EXPECT_GT(text.pages[0].width(), text.pages[0].height());
    EXPECT_FALSE(text.word("払戻金一覧").text.isEmpty());
    // One win text a race, on the race's second line beside its number.
    const QList<PdfWord> wins = wordsLike(text, "230円");
    ASSERT_EQ(wins.size(), 2);
    const PdfWord race1 = text.word("１Ｒ");
    EXPECT_NEAR(wins[0].yMin, race1.yMin, 2);
    // Place entries on every line.
    EXPECT_EQ(wordsLike(text, "110円").size(), 2);
    EXPECT_EQ(wordsLike(text, "150円").size(), 2);
    savePagePicture(pdf(), 1, "print_payout_list");
    // Every head and cell stands between its column's rules.
    EXPECT_EQ(crossings(text, 1280, 12000, {500, 1150, 2250, 3450, 4750, 6150, 7650, 9300, 11200, 13350, 14000, 15300}),
              QStringList());
    // 3-12 and 10-12 take the same five places.
    const PdfWord a = text.word("3-12");
    const PdfWord b = text.word("10-12");
    EXPECT_NEAR(a.xMax, b.xMax, 0.5);
    EXPECT_GT(a.xMin, b.xMin + 2);
    EXPECT_FALSE(text.word("３連単").text.isEmpty());
}

TEST_F(PrintTest, PayoutListOfAnOlderWeekAndALongList)
{
    DataCn.Execute("DROP TABLE ODDS_SANRENTAN_HEAD");
    DataCn.Execute("DROP TABLE HARAI_JYO");
    DataCn.Execute("CREATE TABLE HARAI_JYO (レース TEXT, 単勝 TEXT, 複勝 TEXT, 枠連 TEXT, 馬連 TEXT, ワイド TEXT,"
                   " 馬単 TEXT, ３連複 TEXT, 返還 TEXT, レース名 TEXT, 連番 INTEGER)");
    for (int race = 1; race <= 12; ++race) {
        Row row = singlePayout(race);
        for (int n = 4; n <= 7; ++n)   // seven wide entries: seven lines a race
            row.insert({{"PayWideKumi" + QString::number(n), "01" + two(n + 5)},
                        {"PayWidePay" + QString::number(n), "000000" + QString::number(100 + n)}});
        row.insert({{"HenkanUma3", "1"}, {"HenkanUma7", "1"}});
        writePayout(DataCn, row);
        writeRace(DataCn, race);
    }
    HaraiJyo_Build(kJyoCD);
    HaraiList_Print(listSource(false));

    const PdfText text = pdfText(pdf());
    ASSERT_EQ(text.pages.size(), 2);
    savePagePicture(pdf(), 1, "print_payout_list_long_page1");
    EXPECT_EQ(wordsLike(text, "払戻金一覧").size(), 2);   // the head on both pages
    EXPECT_EQ(wordsLike(text, "返還").size(), 2);
    EXPECT_TRUE(text.word("３連単").text.isEmpty());
    EXPECT_EQ(wordsLike(text, "234,560円").size(), 0);
    EXPECT_EQ(wordsLike(text, "230円").size(), 12);
    EXPECT_EQ(wordsLike(text, "107円").size(), 12);
    EXPECT_EQ(wordsLike(text, "3,7").size(), 12);   // the refund of each race once
    // No race is split: each page holds whole races, from the second line with its number
    // and win payout to the seventh with the last wide entry.
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        int wins = 0, lastWides = 0;
        for (const PdfWord& w : text.wordsOn(page)) {
            wins += w.text == "230円";
            lastWides += w.text == "107円";
        }
        EXPECT_GT(wins, 0);
        EXPECT_EQ(wins, lastWides);
    }
    // The refund column of layout B stands where layout A has it.
    EXPECT_NEAR(text.word("3,7").xMin, points(13450), 1);
}

namespace {

std::vector<QStringList> lists(const std::vector<SeisekiRow>& rows)
{
    std::vector<QStringList> out;
    for (const auto& r : rows)
        out.push_back(QStringList(r.begin(), r.end()));
    return out;
}

} // namespace

TEST_F(PrintTest, ResultSheet)
{
    writeRace(DataCn, 1);
    writeRunners(DataCn, 1,
                 {{1, {{"RecordUpKubun", "2"}}},
                  {2, {{"ZogenFugo", " "}, {"ZogenSa", "000"}}},
                  {3, {{"KakuteiJyuni", "00"}, {"IJyoCD", "1"}}}});
    writePayout(DataCn, singlePayout(1));
    RaceRec race;
    ASSERT_TRUE(RaceRec_Read(race, kYear, kMonthDay, kJyoCD, "01"));
    const SeisekiTitle t = titleTexts(race, "2027年 1月 5日(日)");
    SeisekiPrintSource s{t.lblYMD, t.lblRNo, t.lblRnm, t.lblTenko, t.lblRnm3, t.lblRnm2, t.lblDataKubun, {}, {}, {}};
    s.seiseki = lists(seisekiTable(race, kJyoCD, "01").rows);
    std::vector<RacePayoutRow> payouts;
    racePayoutRows(kJyoCD, "01", payouts);
    for (const auto& p : payouts)
        s.harai.push_back(QStringList(p.cells.begin(), p.cells.end()));
    for (const auto& h : halonRows(race))
        s.halon.push_back(QStringList(h.begin(), h.end()));

    Seiseki_Print(s);
    savePagePicture(pdf(), 1, "print_result_sheet");
    const PdfText first = pdfText(pdf());
    ASSERT_EQ(first.pages.size(), 1);
    EXPECT_LT(first.pages[0].width(), first.pages[0].height());
    EXPECT_NEAR(first.word("取消").xMin, points(550), 0.5);
    EXPECT_NEAR(first.word("R1.34.1").xMin, points(6300), 0.5);
    EXPECT_GT(first.word("1.34.2").xMin, points(6300) + 1.5);
    EXPECT_NEAR(first.word("払戻金").yMin, points(6000), 0.5);
    EXPECT_FALSE(first.word("確定成績").text.isEmpty());
    EXPECT_FALSE(first.word("ハロンタイム").text.isEmpty());
    EXPECT_FALSE(first.word("234,560円").text.isEmpty());
    // No change of weight: two blanks more than a change such as "+ 4".
    const PdfWord zero = first.word("0");
    EXPECT_GT(zero.xMin, points(9300) + 4);
    // Weights, times, margins and the last furlongs stand between their rules, and so do
    // the payouts and the laps.
    std::vector<double> tableRules = {500, 930,  1200, 1600, 2550, 4200, 4480, 4750, 5170,
                                      6250, 6850, 7300, 8280, 8680, 9250, 9680, 10550, 11000};
    EXPECT_EQ(crossings(first, 1580, 5990, tableRules), QStringList());
    EXPECT_EQ(crossings(first, 6280, 12000, {500, 1150, 2230, 3400, 4250, 4500, 5750, 11000}), QStringList());

    // Printing again gives the same sheet.
    const QString again = dir.filePath("again.pdf");
    sendDocumentsToPdf(again);
    Seiseki_Print(s);
    const PdfText second = pdfText(again);
    ASSERT_EQ(second.words.size(), first.words.size());
    for (int i = 0; i < first.words.size(); ++i) {
        EXPECT_EQ(second.words[i].text, first.words[i].text);
        EXPECT_DOUBLE_EQ(second.words[i].xMin, first.words[i].xMin);
        EXPECT_DOUBLE_EQ(second.words[i].yMin, first.words[i].yMin);
    }
}
