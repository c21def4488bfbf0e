/*
 * Tests the graded-wins tab of the detail window (tab index 4) and the printout of its list. Each
 * test starts from the detail fixture with the fixture's own past runs dropped. Prints are routed
 * to out.pdf in a fresh temporary folder, and TearDown clears that route again. win() writes
 * winning graded runs through pastRun, and gradedTab() opens runner 1 on the tab. rows() fills the
 * grid directly, so the print can be tested without database rows, and the printed PDF is read
 * back for its pages, words and fonts.
 */
#include "DetailFixture.h"

#include "access/SharedState.h"
#include "card/CardState.h"
#include "platform/printer/Printers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/Settings.h"
#include "support/Headlines.h"
#include "support/PdfPages.h"
#include "support/TableRows.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

class JyusyoTest : public DetailTest {
protected:
    void SetUp() override
    {
        // The base SetUp must run first: it draws the card and prepares the week's database that
        // dropPastRuns and later pastRun calls write to.
        DetailTest::SetUp();
        // The fixture's past runs would add rows to every list, so only the runs a test writes
        // itself are left.
        dropPastRuns();
        // Every print of a test goes to this one file, so each case reads the PDF right after its
        // click.
        sendDocumentsToPdf(pdf());
    }
    void TearDown() override
    {
        // Undoes SetUp's route with an empty path before the base teardown runs, the reverse of
        // SetUp's order.
        sendDocumentsToPdf({});
        DetailTest::TearDown();
    }

    QString pdf() const { return dir.filePath("out.pdf"); }
    // Keeps the printout as printer/<name>.pdf beside the test program, to be looked at.
    void keep(const QString& name) const { keepPdf(pdf(), "printer", name); }
    // A graded win of a horse (grade A unless given).
    void win(int n, const QString& year, const QString& monthDay, const QMap<QString, QString>& run = {},
             const QMap<QString, QString>& race = {})
    {
        // Race defaults are grade A and a short name; keys given in race replace them, so
        // {{"GradeCD", "C"}} gives a grade-C win.
        QMap<QString, QString> ra{{"GradeCD", "A"}, {"Ryakusyo10", "テスト記念"}};
        for (auto it = race.begin(); it != race.end(); ++it)
            ra[it.key()] = it.value();
        // The run's horse name is runner n's name on the card, unless the run map gives another.
        QMap<QString, QString> r{{"Bamei", UmaBamei[n]}};
        for (auto it = run.begin(); it != run.end(); ++it)
            r[it.key()] = it.value();
        // pastRun's defaults already make the horse the winner, so only the grade and name are
        // added here.
        pastRun(horse(n), year, monthDay, r, ra);
    }
    frmMeisai& gradedTab()
    {
        frmMeisai& w = open(1);
        // Showing this tab is what builds the list; ADatabaseFailureInAHandler checks that through
        // JyusyoEdited.
        w.tabMeisai->setCurrentIndex(4);
        return w;
    }
    // Fills the list with n rows of its own, for the print.
    static void rows(frmMeisai& w, int n)
    {
        FlexGrid& g = *w.flexJyusyo;
        // Row 0 stays the header, so n rows need n + 1.
        g.setRows(n + 1);
        for (int r = 1; r <= n; ++r) {
            // The names ウマk and レースk let PrintsSixtyRows look for the first and last row of each
            // page by text.
            g.setTextMatrix(r, 0, QString("ウマ%1").arg(r));
            g.setTextMatrix(r, 3, QString("レース%1").arg(r));
        }
    }

    // The folder and its PDFs go with the fixture; keep() is how a printout is kept to be looked
    // at.
    QTemporaryDir dir;
};

TEST_F(JyusyoTest, WinsOfTheFieldWithFirstTimeGradedStarters)
{
    // Makes today's race graded; NoGradedRaceTodayNoFirstStarters shows that without it nobody is
    // listed.
    update("RACE", "GradeCD = 'C'", "Year = '2027'");
    // Three wins of runner 1 on different race numbers, so they are three races. The first sets
    // the jockey, the second is grade C, and the third is a DataKubun A run at JyoCD 44, expected
    // as 大井.
    win(1, "2004", "0501", {{"RaceNum", "01"}, {"KisyuRyakusyo", "森川"}});
    win(1, "2004", "1225", {{"RaceNum", "02"}}, {{"GradeCD", "C"}});
    win(1, "2005", "0301", {{"RaceNum", "03"}, {"DataKubun", "A"}, {"JyoCD", "44"}});
    // Horse 2 has run but never in a graded race, so it is expected as a first-time graded starter
    // (重賞初出走).
    pastRun(horse(2), "2006", "0101", {{"Bamei", UmaBamei[2]}});                    // never graded
    pastRun(horse(3), "2006", "0102", {{"KakuteiJyuni", "02"}}, {{"GradeCD", "B"}});  // graded, no win
    // The card reads the changed RACE rows only when it is drawn again.
    redrawCard();
    frmMeisai& w = gradedTab();
    const FlexGrid& g = *w.flexJyusyo;
    // Ordered by name: アオゾラノキセキ (1) before ミッドナイトベル (2).
    ASSERT_EQ(g.Rows(), 7);
    // The name shows on the first row of a horse only; rows 2 and 3 leave column 0 empty.
    EXPECT_EQ(g.TextMatrix(1, 0), "アオゾラノキセキ");
    EXPECT_EQ(g.TextMatrix(1, 1), "2004/ 5/ 1");
    EXPECT_EQ(g.TextMatrix(1, 2), "東京");
    EXPECT_EQ(g.TextMatrix(1, 3), "テスト記念");
    EXPECT_EQ(g.TextMatrix(1, 5), "森川");
    // The first win, grade A by default, is tinted in the race column, while the grade-C win on
    // row 2 keeps the grid's plain background.
    EXPECT_EQ(g.cellBackColor(1, 3), 0xE0E0FF);
    EXPECT_EQ(g.TextMatrix(2, 0), "");
    EXPECT_EQ(g.TextMatrix(2, 1), "2004/12/25");
    EXPECT_EQ(g.cellBackColor(2, 3), FlexGrid::kBackColor);
    EXPECT_EQ(g.TextMatrix(3, 0), "");
    EXPECT_EQ(g.TextMatrix(3, 2), "大井");
    EXPECT_EQ(g.cellBackColor(3, 3), 0xE0FFE0);   // grade 1 at a local meeting
    // Row 4 is an empty row between horse 1's wins and horse 2.
    EXPECT_EQ(g.TextMatrix(4, 0) + g.TextMatrix(4, 3), "");
    EXPECT_EQ(g.TextMatrix(5, 0), "ミッドナイトベル");
    EXPECT_EQ(g.TextMatrix(5, 3), "重賞初出走");
    EXPECT_EQ(g.TextMatrix(0, 0), "　馬　名");
    // The print button shows with a list; NoGradedRaceTodayNoFirstStarters hides both.
    EXPECT_TRUE(w.cmdPrintJyu->isVisibleTo(w.tabMeisai->widget(4)));
    shoot(w, "frmMeisai_tab4_jyusyo_list");
}

TEST_F(JyusyoTest, NoGradedRaceTodayNoFirstStarters)
{
    // Today's race is left as the fixture has it, so horse 2's plain run makes no first-time
    // graded starter and there are no wins.
    pastRun(horse(2), "2006", "0101");
    frmMeisai& w = gradedTab();
    EXPECT_FALSE(w.flexJyusyo->isVisibleTo(w.tabMeisai->widget(4)));
    EXPECT_FALSE(w.cmdPrintJyu->isVisibleTo(w.tabMeisai->widget(4)));
    EXPECT_TRUE(w.lblJyusyoMsg->isVisibleTo(w.tabMeisai->widget(4)));
    EXPECT_EQ(w.lblJyusyoMsg->text(), "該当データはありません！");
}

TEST_F(JyusyoTest, ARegistrantListCountsTheHorsesWithoutRuns)
{
    win(1, "2005", "0501");
    // A registrant list ("T") of four horses for today's meeting; after dropPastRuns only horse 1
    // has a run, so 3 are reported without past data.
    CardKubun = "T";
    TokuYear = "2027";
    TokuMonthDay = "0110";
    TokuJyoCD = "05";
    TokuRaceNum = "11";
    TokuTorokuTosu = "4";
    // Num is padded to three digits, "001" to "004", by arg's width of 3 with '0' fill.
    for (int n = 1; n <= 4; ++n)
        insertValues(DataCn, "TOKU", {{"Year", TokuYear}, {"MonthDay", TokuMonthDay}, {"JyoCD", TokuJyoCD},
                                       {"Kaiji", "01"}, {"Nichiji", "01"}, {"RaceNum", TokuRaceNum},
                                       {"Num", QString("%1").arg(n, 3, 10, QChar('0'))}, {"KettoNum", horse(n)}});
    // The stored tab 4 makes loadMeisai open straight on the graded tab, so the prompt comes while
    // the window loads.
    SaveSetting("SubForm", "MeisaiTab", "4");
    frmMeisai& w = loadMeisai(main.get());
    EXPECT_EQ(w.flexJyusyo->TextMatrix(1, 0), "アオゾラノキセキ");
    EXPECT_EQ(boxes.prompts(), QStringList{"3頭の、過去成績データがありません！"});
}

TEST_F(JyusyoTest, TheListGrowsWithItsRows)
{
    for (int k = 0; k < 250; ++k)
        win(1, QString::number(1800 + k), "0501");
    frmMeisai& w = gradedTab();
    EXPECT_EQ(w.flexJyusyo->Rows(), 252);
    // Wins run in date order from row 1, so row r holds year 1799 + r: row 250 is 2049.
    EXPECT_EQ(w.flexJyusyo->TextMatrix(250, 1), "2049/ 5/ 1");
}

TEST_F(JyusyoTest, PrintsSixtyRowsAPageUnderTheRaceHeader)
{
    frmMeisai& w = gradedTab();
    struct Case {
        int rows;
        int pages;
    };
    // 25 rows fit one page; 61 need two (60 + 1); 250 need five (4 × 60 + 10).
    for (const Case c : {Case{25, 1}, Case{61, 2}, Case{250, 5}}) {
        SCOPED_TRACE(c.rows);
        // The same window is reused for every case; rows() resizes the grid each time.
        rows(w, c.rows);
        w.cmdPrintJyu->click();
        const PdfText text = pdfText(pdf());
        ASSERT_EQ(text.pages.size(), c.pages);
        for (int p = 1; p <= c.pages; ++p) {
            QStringList words;
            for (const PdfWord& word : text.wordsOn(p))
                words << word.text;
            EXPECT_TRUE(words.contains("重賞勝利一覧")) << p;
            EXPECT_TRUE(words.contains("馬名末尾の＊は１０文字以上")) << p;
            EXPECT_TRUE(words.contains("ｸﾞﾚｰﾄﾞ")) << p;
            EXPECT_TRUE(words.contains(main->txtRno->text())) << p;
            // Page p holds rows 60(p − 1) + 1 to min(60p, rows): with 61 rows, page 2 holds only
            // ウマ61.
            const int first = 60 * (p - 1) + 1;
            const int last = std::min(60 * p, c.rows);
            EXPECT_TRUE(words.contains(QString("ウマ%1").arg(first))) << p;
            EXPECT_TRUE(words.contains(QString("ウマ%1").arg(last))) << p;
            // Only a full page has a next row, and that row must not spill onto it.
            if (last < c.rows) {
                EXPECT_FALSE(words.contains(QString("ウマ%1").arg(last + 1))) << p;
            }
        }
        if (c.rows == 61)
            keep("graded_wins_61_rows");
    }
    // None of the three prints raised a message box.
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(JyusyoTest, GradeOneRowsPrintInGothic)
{
    struct Case {
        const char* kubun;
        bool gothic;
    };
    // A DataKubun 7 win is expected in the gothic face, an A win not.
    for (const Case c : {Case{"7", true}, Case{"A", false}}) {
        SCOPED_TRACE(c.kubun);
        // Each case starts with no past runs and ends with unloadMeisai, so the PDF holds one win
        // in a fresh window.
        dropPastRuns();
        win(1, "2005", "0501", {{"DataKubun", c.kubun}, {"RaceNum", c.gothic ? "01" : "02"}});
        frmMeisai& w = gradedTab();
        ASSERT_EQ(w.flexJyusyo->Rows(), 3);
        w.cmdPrintJyu->click();
        const QStringList fonts = pdfFonts(pdf());
        // A PDF may embed the font under a subset prefix ending in '+', so the pattern takes the
        // family alone or after a '+'.
        const QString gothic = mappedFamily("ＭＳ ゴシック");
        EXPECT_EQ(fonts.filter(QRegularExpression("\\+" + gothic + "$|^" + gothic + "$")).isEmpty(), !c.gothic)
            << fonts.join(", ").toStdString();
        unloadMeisai();
    }
}

TEST_F(JyusyoTest, AFailingPrinterDiscardsTheDocument)
{
    win(1, "2005", "0501");
    frmMeisai& w = gradedTab();
    // A path inside folders that do not exist makes the print fail.
    sendDocumentsToPdf(dir.filePath("missing/folder/out.pdf"));
    w.cmdPrintJyu->click();
    EXPECT_EQ(headlines(boxes.prompts()), QStringList{"プリンターエラーが発生しました！"});
    EXPECT_EQ(boxes.flags().back(), vbExclamation);
    // The failed print leaves no file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/folder/out.pdf")));
    // With the route restored, the same button prints one page, so the failure did not block later
    // prints.
    sendDocumentsToPdf(pdf());
    w.cmdPrintJyu->click();
    EXPECT_EQ(pdfText(pdf()).pages.size(), 1);
    keep("graded_wins_one_row");
}

} // namespace
