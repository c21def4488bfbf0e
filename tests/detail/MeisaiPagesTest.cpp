/*
 * Tests the detail window's pages: the profile, the result tables by condition, the
 * past-performance grid, the best-time search, the running styles of the field and the race video
 * picked from a past run. It also covers how missing rows and database failures show. Each test
 * changes the week's rows through update or pastRun, redraws the card where RACE rows changed, and
 * then opens or steps to a runner, which is when the window reads them. rowOf, kako and kakoCol
 * read grid cells; the last two find a past-performance column by its header text, so the asserts
 * do not depend on column order.
 */
#include "DetailFixture.h"

#include "access/MainState.h"
#include "access/SharedState.h"
#include "detail/basMeisai.h"
#include "platform/jvlink/JVLink.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBoxHook.h"
#include "support/ScriptedJVLink.h"
#include "support/Screenshot.h"
#include "support/TableRows.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The cells of a grid row from column `from` on.
QStringList rowOf(const FlexGrid& g, int row, int from = 0, int to = -1)
{
    QStringList cells;
    // With to < 0 the range runs to the last column; both ends are inclusive.
    for (int c = from; c <= (to < 0 ? g.Cols() - 1 : to); ++c)
        cells << g.TextMatrix(row, c);
    return cells;
}

// A KAKO column by its name.
QString kako(const FlexGrid& g, int row, const QString& column)
{
    for (int c = 0; c < g.Cols(); ++c)
        if (g.TextMatrix(0, c) == column)
            return g.TextMatrix(row, c);
    // A text no cell holds, so a failed assertion names the column that was not found.
    return "<no column " + column + ">";
}

int kakoCol(const FlexGrid& g, const QString& column)
{
    for (int c = 0; c < g.Cols(); ++c)
        if (g.TextMatrix(0, c) == column)
            return c;
    // -1 when no header cell matches.
    return -1;
}

TEST_F(DetailTest, ProfileClassAndPrizes)
{
    struct Case {
        const char* kind;
        const char* syutoku;
        const char* raceCount;
        const char* obstacleWins;
        const char* shows;
    };
    // Each case sets today's race kind (SyubetuCD) and runner 5's earnings, race count and
    // obstacle wins. A count of 000 is expected as 未出走, and 003 with no earnings as 未勝利. Kind 18
    // with one obstacle win is expected as 障害ＯＰ, and the last case keeps kind 13 and adds 未勝利 to
    // 1勝C.
    const Case cases[] = {
        {"13", "4000", "005", "0", "  4歳・1勝C"},     {"13", "80000", "005", "0", "  4歳・2勝C"},
        {"13", "150000", "005", "0", "  4歳・3勝C"},   {"13", "200000", "005", "0", "  4歳・オープン"},
        {"11", "0", "000", "0", "  4歳・未出走"},       {"11", "0", "003", "0", "  4歳・未勝利"},
        {"18", "0", "003", "0", "  4歳・障害未勝利"},   {"18", "0", "003", "1", "  4歳・障害ＯＰ"},
        {"13", "0", "003", "0", "  4歳・1勝C(未勝利)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        // The params bind to the ? placeholders in order.
        update("RACE", "SyubetuCD = ?", "Year = '2027'", {c.kind});
        update("UMA", "RuikeiSyutokuHeichi = ?, RaceCount = ?, Ba7Chakukaisu1 = ?", "KettoNum = ?",
               {c.syutoku, c.raceCount, c.obstacleWins, horse(5)});
        // Redrawn so the card holds the new race kind before the window opens.
        redrawCard();
        frmMeisai& w = open(5);
        EXPECT_EQ(w.lblBarei->text(), QString::fromUtf8(c.shows));
    }
    update("RACE", "SyubetuCD = '13'", "Year = '2027'");
    update("UMA", "RuikeiSyutokuHeichi = '12345', RuikeiHonsyoHeiti = '100', RuikeiHonsyoSyogai = '23'",
           "KettoNum = ?", {horse(5)});
    redrawCard();
    frmMeisai& w = open(5);
    // Earnings are stored in hundreds of yen: 12345 shows as 1,234,500円, and the two honsyo values
    // 100 + 23 = 123 show as 12,300円.
    EXPECT_EQ(w.lblSyutoku->text(), "     1,234,500円");
    EXPECT_EQ(w.lblHonsyo->text(), "        12,300円");
    EXPECT_EQ(w.lblFuka->text(), "             0円");
    EXPECT_EQ(w.lblBirthDate->text(), " 2023年 3月 6日");
    EXPECT_EQ(w.lblChokyosiName->text(), " 美浦・田村正規");
    EXPECT_EQ(w.lblBamei[0]->text(), "\n\n  ｷﾀﾉｵｰｼﾞｬ");
    EXPECT_EQ(w.lblBamei[4]->text(), "\n  サンデーブリッジ");
}

// A horse without a live master row shows nothing of the horse before it.
TEST_F(DetailTest, NoMasterRowLeavesNothingOfThePreviousHorse)
{
    // Runner 4 gets non-empty values, so the empty labels after the step show they were cleared
    // and not kept.
    update("UMA", "Kyakusitu2 = '4', SogoChakukaisu1 = '2'", "KettoNum = ?", {horse(4)});
    frmMeisai& w = open(4);
    w.tabMeisai->setCurrentIndex(2);
    EXPECT_EQ(w.lblKyakusitu[1]->text(), "4回 ");
    EXPECT_EQ(w.flexSogo->TextMatrix(1, 1), "2");
    EXPECT_FALSE(w.lblBreederName->text().isEmpty());
    // Runner 5's master row is marked deleted, so the step finds no horse (UmaFound false), while
    // MeisaiBamei still comes from the card.
    update("UMA", "DelKubun = '1'", "KettoNum = ?", {horse(5)});
    w.cmdNext->click();
    EXPECT_FALSE(UmaFound);
    EXPECT_EQ(MeisaiBamei, "エアリアルステップ");
    EXPECT_EQ(w.lblKyakusitu[1]->text(), "");
    EXPECT_EQ(w.flexSogo->TextMatrix(1, 1), "");
    EXPECT_EQ(w.lblBreederName->text(), "");
    EXPECT_EQ(w.lblBirthDate->text(), "");
    // The age stays, but without a class as ProfileClassAndPrizes shows it.
    EXPECT_EQ(w.lblBarei->text(), "  4歳");
    EXPECT_EQ(w.lblBamei[0]->text(), "");
    // The runs count from the result rows: the two of the fixture give 2 and 1.
    EXPECT_EQ(kako(*w.flexKako, 1, "走"), "2");
    EXPECT_EQ(kako(*w.flexKako, 2, "走"), "1");
}

TEST_F(DetailTest, NoRunnerRowShowsNoData)
{
    frmMeisai& w = open(4);
    // Runner 5's row of today's race is deleted after the window opened on runner 4, so the step
    // lands on a runner without a row.
    DataCn.Execute("DELETE FROM UMA_RACE WHERE Umaban = '05' AND Year = '2027'");
    w.cmdNext->click();
    EXPECT_TRUE(w.lblKakoMsg->isVisibleTo(w.tabMeisai->widget(1)));
    EXPECT_EQ(w.lblKakoMsg->text(), "データはありません！");
    EXPECT_FALSE(w.flexKako->isVisibleTo(w.tabMeisai->widget(1)));
    // The basic frame hides, while the conditions frame stays visible.
    EXPECT_FALSE(w.frameKihon->isVisibleTo(w.tabMeisai->widget(0)));
    EXPECT_TRUE(w.frameJoken->isVisibleTo(w.tabMeisai->widget(2)));
    EXPECT_EQ(w.lblSexCD->text(), "");
    EXPECT_EQ(w.lblTansyo->text(), "");
    EXPECT_EQ(MeisaiBamei, "");
}

TEST_F(DetailTest, ResultsByCondition)
{
    update("UMA",
           "Ba2Chakukaisu1 = '3', Ba2Chakukaisu2 = '1', Ba2Chakukaisu3 = '0', Ba2Chakukaisu4 = '2',"
           " Ba2Chakukaisu5 = '1', Ba2Chakukaisu6 = '5', Kyori1Chakukaisu1 = '4', SogoChakukaisu1 = '5',"
           " SogoChakukaisu4 = '3', ChuoChakukaisu1 = '4', ChuoChakukaisu4 = '1', Kyakusitu1 = '3',"
           " Kyakusitu2 = '5', Kyakusitu3 = '5', Kyakusitu4 = '1'",
           "KettoNum = ?", {horse(5)});
    frmMeisai& w = open(5);
    // Row 2 (Ba2) shows 3-1-0, others 2 + 1 + 5 = 8, total 12, and 4 of 12 in the top three gives
    // .333.
    EXPECT_EQ(rowOf(*w.flexBaba, 2), (QStringList{" 芝右", "3", "1", "0", "8", "12", " .333"}));
    EXPECT_EQ(rowOf(*w.flexKyori, 1), (QStringList{" 芝16下", "4", "0", "0", "0", "4", "1.000"}));
    EXPECT_EQ(rowOf(*w.flexBaba, 4), (QStringList{"", "", "", "", "", "", ""}));
    EXPECT_EQ(rowOf(*w.flexBaba, 1, 1), (QStringList{"0", "0", "0", "0", "0", "0"}));
    // The 地方海外 row is the total less the central counts: 5 − 4 = 1 win, 3 − 1 = 2 others, total 3,
    // rate 1/3.
    EXPECT_EQ(rowOf(*w.flexSogo, 3), (QStringList{"地方海外", "1", "0", "0", "2", "3", " .333"}));
    const long tinted = 0xE0E0FF;
    // Styles 2 and 3, the largest counts (5 and 5), are expected marked; styles 1 and 4 are not.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.lblKyakusitu[i]->styleSheet().contains("#FFE0E0"), i == 1 || i == 2) << i;
    EXPECT_EQ(w.lblKyakusitu[0]->text(), "3回 ");
    // Today: turf right-handed (track 18), 1600 m.
    EXPECT_EQ(w.flexBaba->cellBackColor(2, 3), tinted);
    EXPECT_EQ(w.flexBaba->cellBackColor(3, 3), FlexGrid::kBackColor);
    EXPECT_EQ(w.flexBaba->cellBackColor(0, 0), 0xC0FFFF);
    for (int r = 1; r <= 12; ++r)
        EXPECT_EQ(w.flexJyotai->cellBackColor(r, 2) == tinted, r <= 4) << r;

    struct Tint {
        const char* track;
        const char* kyori;
        int row;
    };
    // Each case moves today's race to a track and distance, and only one distance row is expected
    // tinted. For track 17, 1600 gives row 1, 1601 and 2200 give row 2, and 2201 gives row 3, so
    // the edges fall after 1600 and 2200.
    const Tint tints[] = {{"17", "1600", 1}, {"17", "1601", 2}, {"17", "2200", 2}, {"17", "2201", 3},
                          {"24", "1200", 4}, {"54", "3000", 6}};
    for (const Tint& t : tints) {
        SCOPED_TRACE(std::string(t.track) + " " + t.kyori);
        update("RACE", "TrackCD = ?, Kyori = ?", "Year = '2027'", {t.track, t.kyori});
        redrawCard();
        // A fresh window per case, since the card was redrawn.
        frmMeisai& again = open(5);
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(again.flexKyori->cellBackColor(r, 1) == tinted, r == t.row) << r;
    }
}

TEST_F(DetailTest, PastPerformanceCells)
{
    dropPastRuns();
    update("UMA", "SogoChakukaisu1 = '4', SogoChakukaisu6 = '8'", "KettoNum = ?", {horse(5)});
    const QString h = horse(5);
    pastRun(h, "2026", "1229", {{"RaceNum", "09"}, {"Time", "1345"}, {"RecordUpKubun", "2"}, {"Jyuni1c", "03"},
                                {"Jyuni2c", "03"}, {"Jyuni3c", "02"}, {"Jyuni4c", "01"}},
            {{"Ryakusyo6", " "}, {"KigoCD", "A02"}, {"JyuryoCD", "1"}, {"JyokenCD5", "703"},
             {"SyubetuCD", "18"}, {"TrackCD", "17"}});
    pastRun(h, "2026", "1129", {{"IJyoCD", "1"}, {"KakuteiJyuni", "00"}, {"Time", "0000"}, {"TimeDiff", "9999"}},
            {{"KigoCD", "N21"}});
    pastRun(h, "2026", "1101", {{"HaronTimeL3", "999"}, {"TimeDiff", "+003"}, {"Bamei1", "ミッドナイトベルズア"}},
            {{"KigoCD", "B03"}, {"GradeCD", "A"}, {"Ryakusyo6", "星河賞"}});
    // {"none", ""} writes no race row, which gives the race-less run of row 6.
    pastRun(h, "2026", "0701", {{"JyoCD", "44"}, {"DataKubun", "A"}}, {{"none", ""}});
    frmMeisai& w = open(5);
    const FlexGrid& g = *w.flexKako;
    // Rows: the header, the 連闘 row above the newest run, the runs of 12/29, 11/29 and 11/01, a
    // rest row and the run of 07/01.
    ASSERT_EQ(g.Rows(), 7);
    EXPECT_EQ(kako(g, 1, "年月日"), " 連　闘");
    EXPECT_EQ(g.cellBackColor(1, 1), 0xE0E0FF);
    // The master's counts 4 + 8 = 12 number the newest run 12 and each older counted run one less;
    // the cancelled run of row 3 takes no number.
    EXPECT_EQ(kako(g, 2, "走"), "12");
    EXPECT_EQ(kako(g, 2, "年月日"), "2026/12/29");
    EXPECT_EQ(kako(g, 2, "開催"), " 2東京 4");
    EXPECT_EQ(kako(g, 2, "馬場"), "良(晴)");
    EXPECT_EQ(kako(g, 2, "レース名"), "障害未勝利(混若H)");
    // Time 1345 shows as 1.34.5, and RecordUpKubun 2 is expected to add R and the blue foreground.
    EXPECT_EQ(kako(g, 2, "タイム"), "R1.34.5");
    EXPECT_EQ(g.cellForeColor(2, kakoCol(g, "タイム")), 0x0000FF);
    EXPECT_EQ(g.cellBackColor(2, kakoCol(g, "タイム")), 0xFFFFFF);
    EXPECT_EQ(kako(g, 2, "コーナー通過"), " 3- 3- 2- 1");
    EXPECT_EQ(kako(g, 2, "上3F"), "34.5");
    EXPECT_EQ(kako(g, 2, "負担"), "55.0");
    EXPECT_EQ(kako(g, 2, "秒差"), "-0.2");
    EXPECT_EQ(kako(g, 2, "コース"), "芝1600 05");
    EXPECT_EQ(g.cellBackColor(2, kakoCol(g, "コース")), 0xE0E0FF);   // today's course
    EXPECT_EQ(kako(g, 3, "走"), "  ");
    EXPECT_EQ(kako(g, 3, "着順"), "取消");
    EXPECT_EQ(kako(g, 3, "タイム"), "");
    EXPECT_EQ(kako(g, 3, "レース名"), "テストＳ(3上OP牝)");
    EXPECT_EQ(kako(g, 4, "走"), "11");
    // HaronTimeL3 999 shows empty, and TimeDiff +003 shows as 0.3.
    EXPECT_EQ(kako(g, 4, "上3F"), "");
    EXPECT_EQ(kako(g, 4, "秒差"), "0.3");
    // The ten-character winner's name shows as its first nine characters in half-width kana, with
    // *.
    EXPECT_EQ(kako(g, 4, "1(2)着馬"), "ﾐｯﾄﾞﾅｲﾄﾍﾞﾙｽﾞ*");
    EXPECT_EQ(kako(g, 4, "コーナー通過"), " 5- 3");
    EXPECT_TRUE(kako(g, 4, "レース名").startsWith("星河賞(")) << kako(g, 4, "レース名").toStdString();
    // 11/01 back to 07/01 is four months by month number.
    EXPECT_EQ(kako(g, 5, "年月日"), " 4ヶ月休養");
    EXPECT_EQ(kako(g, 5, "走"), "");
    // A run whose race is missing is listed with its own cells only.
    EXPECT_EQ(kako(g, 6, "走"), "10");
    EXPECT_EQ(kako(g, 6, "開催"), " 2大井 4");
    EXPECT_EQ(kako(g, 6, "レース名"), "");
    EXPECT_EQ(kako(g, 6, "馬場"), "");
    EXPECT_EQ(kako(g, 6, "タイム"), "1.34.5");
    EXPECT_EQ(g.cellBackColor(6, kakoCol(g, "レース名")), FlexGrid::kBackColor);
    EXPECT_EQ(g.cellBackColor(2, kakoCol(g, "着順")), 0xE0E0FF);
    // The R column stays in the grid with width 0.
    EXPECT_EQ(g.ColWidth(kakoCol(g, "R")), 0);
}

// The コース cell keeps the venue code for the race-video pick but shows the track and
// distance alone: it looks as a cell that holds no code.
TEST_F(DetailTest, TheCourseCellShowsNoVenueCode)
{
    dropPastRuns();
    pastRun(horse(5), "2026", "1129", {{"JyoCD", "08"}}, {{"TrackCD", "23"}, {"Kyori", "1800"}});
    frmMeisai& w = open(5);
    w.tabMeisai->setCurrentIndex(1);
    FlexGrid& g = *w.flexKako;
    int row = 0;
    // The first row with a 走 number is a run, not a rest or 連闘 row.
    for (int r = 1; r < g.Rows() && !row; ++r)
        if (!kako(g, r, "走").isEmpty())
            row = r;
    ASSERT_NE(row, 0);
    const int col = kakoCol(g, "コース");
    const QString stored = kako(g, row, "コース");
    ASSERT_TRUE(stored.endsWith(" 08")) << qPrintable(stored);
    saveScreenshot(w, "frmMeisai_kako");
    // processEvents first, so the viewport has painted the text just set before it is grabbed.
    auto cell = [&] {
        QApplication::processEvents();
        return g.viewport()->grab(g.visualRect(g.model()->index(row, col))).toImage();
    };
    const QImage shown = cell();
    // With the " 08" suffix (three characters) cut, identical pixels show the code was never
    // drawn.
    g.setTextMatrix(row, col, stored.left(stored.size() - 3));
    EXPECT_EQ(shown, cell()) << "the cell shows more than " << qPrintable(stored.left(stored.size() - 3));
    // The code is put back and still read back whole, as the video pick needs it.
    g.setTextMatrix(row, col, stored);
    EXPECT_EQ(g.TextMatrix(row, col), stored);
}

TEST_F(DetailTest, RestRowsCountCalendarMonths)
{
    struct Case {
        const char* newer;
        const char* older;
        const char* rest;   // empty for none
    };
    // 0420 after 0115 and 0401 after 0131 are both three months by month number, though the second
    // is 61 days. 0331 after 0101 is two months and is expected to give no rest row.
    const Case cases[] = {{"0420", "0115", " 3ヶ月休養"}, {"0401", "0131", " 3ヶ月休養"}, {"0331", "0101", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newer);
        dropPastRuns();
        pastRun(horse(5), "2026", c.newer);
        pastRun(horse(5), "2026", c.older);
        frmMeisai& w = open(5);
        const FlexGrid& g = *w.flexKako;
        int newer = 0;
        // Finds the newer run's row, stopping at the last row if the date is not shown.
        while (newer < g.Rows() - 1 && kako(g, newer, "年月日") != slashDate("2026", c.newer))
            ++newer;
        const QString below = kako(g, newer + 1, "年月日");
        EXPECT_EQ(below, c.rest[0] ? QString::fromUtf8(c.rest) : slashDate("2026", c.older));
        // Each case opens a fresh window.
        unloadMeisai();
    }
}

TEST_F(DetailTest, BestTimesRankTheField)
{
    dropPastRuns();
    // Horse 2's best is 1352, and its 999 last-3F shows empty. Horse 3 has two equal times; horse
    // 6 ran 1800 m, horse 7 has no time and horse 8 no race. So only horses 3, 2 and 4 are
    // expected.
    pastRun(horse(2), "2026", "1201", {{"Time", "1352"}, {"HaronTimeL3", "999"}});
    pastRun(horse(2), "2026", "1101", {{"Time", "1360"}});
    pastRun(horse(3), "2026", "1101", {{"Time", "1345"}, {"KakuteiJyuni", "03"}});
    pastRun(horse(3), "2026", "0901", {{"Time", "1345"}, {"RaceNum", "05"}});
    pastRun(horse(4), "2026", "1001", {{"Time", "1352"}, {"JyoCD", "06"}, {"Bamei", "ゴールデンシャワーズ"}});
    pastRun(horse(6), "2026", "1001", {{"Time", "1330"}}, {{"Kyori", "1800"}});
    pastRun(horse(7), "2026", "1001", {{"Time", "0000"}});
    pastRun(horse(8), "2026", "1001", {{"Time", "1200"}, {"RaceNum", "01"}}, {{"none", ""}});
    frmMeisai& w = open(1);
    w.tabMeisai->setCurrentIndex(3);
    EXPECT_EQ(w.cmbTrack->currentText(), "芝");
    EXPECT_EQ(w.cmbKyori->currentText(), "1600");
    w.cmdKensaku->click();
    const FlexGrid& g = *w.flexTime;
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(rowOf(g, 0), (QStringList{"順位", "馬番", "馬名", "タイム", "差", "馬場", "着順", "負担", "上3F",
                                        "年月日", "場", "R", "Time"}));
    // Horse 3 leads with 1:34.5; of its two equal runs, the one of 2026/11/1 is listed.
    EXPECT_EQ(rowOf(g, 1, 0, 11), (QStringList{"1", "3", "テストホース", "1:34.5", " ", "良", "3", "55.0", "34.5",
                                               "2026/11/ 1", "東京", "11"}));
    // Gaps are taken from the leader: 1:35.2 − 1:34.5 = 0.7. At equal times, horse 2 comes before
    // horse 4.
    EXPECT_EQ(rowOf(g, 2, 0, 4), (QStringList{"2", "2", "テストホース", "1:35.2", " 0.7"}));
    EXPECT_EQ(g.TextMatrix(2, 8), "");
    // A ten-character name is cut to nine with *.
    EXPECT_EQ(rowOf(g, 3, 0, 4), (QStringList{"3", "4", "ゴールデンシャワー*", "1:35.2", " 0.7"}));
    EXPECT_EQ(g.TextMatrix(3, 10), "中山");
    EXPECT_EQ(g.cellBackColor(3, 10), 0xE0E0FF);   // the venue of the shown meeting
    EXPECT_EQ(g.cellBackColor(1, 3), 0xE0E0FF);
    EXPECT_EQ(g.ColWidth(12), 0);
    saveScreenshot(w, "frmMeisai_zenba");

    // No run is at 1234 m, so the grid hides and the message shows.
    w.cmbKyori->setEditText("1234");
    w.cmdKensaku->click();
    EXPECT_FALSE(w.flexTime->isVisibleTo(w.Frame7));
    EXPECT_TRUE(w.lblTimeMsg->isVisibleTo(w.Frame7));
}

// A database failure in a handler of the window is reported with the engine's text and
// ends that handler only: the window stays as it was and the program runs on.
TEST_F(DetailTest, ADatabaseFailureInAHandlerIsReportedAndTheWindowStays)
{
    frmMeisai& w = open(1);
    w.tabMeisai->setCurrentIndex(3);
    // The renamed table makes the search's query fail.
    DataCn.Execute("ALTER TABLE TIMEALL RENAME TO TIMEALL_GONE");
    w.cmdKensaku->click();
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith("データベースの読み書きでエラーが発生しました。\n"));
    EXPECT_TRUE(boxes.prompts()[0].contains("TIMEALL")) << boxes.prompts()[0].toStdString();
    EXPECT_EQ(boxes.flags()[0], vbCritical);
    EXPECT_FALSE(w.lblTimeMsg->isVisibleTo(w.Frame7));   // not "データはありません！"
    // No transaction is left open by the failed handler.
    EXPECT_FALSE(DataCn.InTransaction());
    DataCn.Execute("ALTER TABLE TIMEALL_GONE RENAME TO TIMEALL");

    // The graded wins of the field read the race's runners when their tab is first shown.
    DataCn.Execute("ALTER TABLE UMA_RACE RENAME TO UMA_RACE_GONE");
    // Showing tab 4 builds the graded list, whose read of the runners now fails.
    w.tabMeisai->setCurrentIndex(4);
    ASSERT_EQ(boxes.prompts().size(), 2);
    EXPECT_TRUE(boxes.prompts()[1].contains("UMA_RACE")) << boxes.prompts()[1].toStdString();
    EXPECT_EQ(meisaiForm(), &w);
    EXPECT_EQ(w.tabMeisai->currentIndex(), 4);
    // JyusyoEdited stays false, so the next visit to the tab tries again.
    EXPECT_FALSE(w.JyusyoEdited);
    DataCn.Execute("ALTER TABLE UMA_RACE_GONE RENAME TO UMA_RACE");
    w.tabMeisai->setCurrentIndex(0);
    w.tabMeisai->setCurrentIndex(4);   // built once it can be
    EXPECT_EQ(boxes.prompts().size(), 2);
    EXPECT_TRUE(w.JyusyoEdited);
}

TEST_F(DetailTest, RunningStylesEndAtTheFirstRunnerWithoutAMaster)
{
    update("UMA", "Kyakusitu1 = '3', Kyakusitu2 = '5', Kyakusitu3 = '5', Kyakusitu4 = '1'", "KettoNum = ?",
           {horse(1)});
    update("UMA", "Kyakusitu1 = '2', Kyakusitu2 = '0', Kyakusitu3 = '0', Kyakusitu4 = '0'", "KettoNum = ?",
           {horse(2)});
    // Horse 3's master is deleted; rows 3 and 4 come out empty, so the list stops at it even
    // though horse 4 has a master.
    update("UMA", "DelKubun = '1'", "KettoNum = ?", {horse(3)});
    frmMeisai& w = open(1);
    w.tabMeisai->setCurrentIndex(3);
    const FlexGrid& g = *w.flexALLKyaku;
    EXPECT_EQ(rowOf(g, 1), (QStringList{"1", "アオゾラノキセキ", "3", "5", "5", "1"}));
    for (int c = 2; c <= 5; ++c)
        EXPECT_EQ(g.cellBackColor(1, c) == 0xE0E0FF, c == 3 || c == 4) << c;
    EXPECT_EQ(g.cellBackColor(2, 2), 0xE0E0FF);
    EXPECT_EQ(rowOf(g, 3), (QStringList{"", "", "", "", "", ""}));
    EXPECT_EQ(rowOf(g, 4), (QStringList{"", "", "", "", "", ""}));
    EXPECT_EQ(g.TextMatrix(0, 1), "　　馬　　名");
}

TEST_F(DetailTest, ThePickedRacesVideo)
{
    auto* link = new ScriptedJVLink;
    // The main window now owns the link; the raw pointer is kept to script its answers.
    main->JVLink1.reset(link);
    dropPastRuns();
    pastRun(horse(5), "2024", "0105", {{"JyoCD", "06"}, {"RaceNum", "11"}});
    pastRun(horse(5), "2023", "0903", {{"JyoCD", "06"}, {"RaceNum", "09"}});
    frmMeisai& w = open(5);
    w.tabMeisai->setCurrentIndex(1);
    ASSERT_TRUE(w.cmdView->isVisibleTo(w.tabMeisai->widget(1)));
    // Viewing is off until a run row is picked.
    EXPECT_FALSE(w.cmdView->isEnabled());
    auto pick = [&w](int row) {
        const QPoint at = w.flexKako->visualRect(w.flexKako->model()->index(row, 1)).center();
        // Selects the row and emits the grid's MouseUp as a click would.
        w.flexKako->setRow(row);
        emit w.flexKako->MouseUp(1, 0);
        (void)at;
    };
    // rows: 3ヶ月 rest (from the race day), 2024 run, 4ヶ月 rest, 2023 run
    int run2024 = 0, rest = 0, run2023 = 0;
    for (int r = 1; r < w.flexKako->Rows(); ++r) {
        const QString d = kako(*w.flexKako, r, "年月日");
        if (d == "2024/ 1/ 5")
            run2024 = r;
        else if (d == "2023/ 9/ 3")
            run2023 = r;
        else if (d.endsWith("ヶ月休養") && run2024 != 0)
            rest = r;
    }
    ASSERT_TRUE(run2024 && rest && run2023);
    pick(run2024);
    EXPECT_TRUE(w.cmdView->isEnabled());
    // The five parts join to the run's date, venue 06 and race 11; ViewKey[4] alone is the race
    // number, as the 2023 pick's 09 shows.
    EXPECT_EQ(w.ViewKey[0] + w.ViewKey[1] + w.ViewKey[2] + w.ViewKey[3] + w.ViewKey[4], "202401050611");
    // A rest row is no race, so viewing turns off again.
    pick(rest);
    EXPECT_FALSE(w.cmdView->isEnabled());
    pick(run2023);
    EXPECT_EQ(w.ViewKey[4], "09");

    const QString expired = QString("JVLink - Data Lab.利用権の有効期限が切れています。") + "\r"
                            + "利用権の再購入が必要です。" + "\r";
    // One scripted answer set per click: a check of 0 gives the not-public message and no play, a
    // play of -302 gives the expired message, and the third click plays.
    link->init(0).videoCheck(0);
    link->init(0).videoCheck(1).videoPlay(-302);
    link->init(0).videoCheck(1).videoPlay(0);
    w.cmdView->click();
    EXPECT_EQ(boxes.prompts().last(), "このレースは公開されていません");
    EXPECT_EQ(link->count(JVVideoPlayId), 0);
    w.cmdView->click();
    EXPECT_TRUE(boxes.prompts().last().startsWith(expired)) << boxes.prompts().last().toStdString();
    EXPECT_EQ(boxes.flags().back(), vbCritical);
    const int shown = boxes.prompts().size();
    // The third click plays without a message, with the 2023 key.
    w.cmdView->click();
    EXPECT_EQ(boxes.prompts().size(), shown);
    EXPECT_EQ(link->calls().back().args, QStringList{"202309030609"});

    // With no race name, the window refuses before any JVInit, so the count stays at 3.
    main->txtRnm->clear();
    w.cmdView->click();
    EXPECT_EQ(boxes.prompts().last(), "レースを表示して下さい");
    EXPECT_EQ(link->count(JVInitId), 3);

    // Another runner starts without a picked race.
    w.cmdNext->click();
    EXPECT_FALSE(w.cmdView->isEnabled());
    EXPECT_EQ(w.ViewKey[0], "");
}

} // namespace
