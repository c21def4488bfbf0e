/*
 * Tests the builders behind the result sheet. titleTexts builds the heading labels, seisekiTable
 * the runners' grid, halonRows the laps, mile time and corners, and racePayoutRows one race's
 * payouts. Each test writes rows through PayoutDay's writers, reads the race back with
 * RaceRec_Read where it needs one, and compares the built texts cell by cell. The fixture points
 * CodeConv at the program folder's code table before any text is built.
 */
#include "PayoutDay.h"

#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "platform/ui/ProgramFolder.h"
#include "results/SeisekiTables.h"

#include <gtest/gtest.h>

using namespace payoutday;

namespace {

class SeisekiTablesTest : public PayoutDayTest {
protected:
    SeisekiTablesTest() { CodeConv.FileName(ProgramFolder() + "/CodeTable.csv"); }

    // A failed read fails the test but still returns the default record.
    RaceRec race(int n)
    {
        RaceRec r;
        EXPECT_TRUE(RaceRec_Read(r, kYear, kMonthDay, kJyoCD, two(n)));
        return r;
    }
};

} // namespace

TEST_F(SeisekiTablesTest, Header)
{
    writeRace(DataCn, 1);
    // Race 2 is at stage 3, with a main name, a 12th running and dirt going. Its title carries the
    // name, and the kind and condition move in front of lblRnm3.
    writeRace(DataCn, 2, {{"DataKubun", "3"}, {"Hondai", "ニューイヤーステークス"}, {"Nkai", "012"},
                          {"SibaBabaCD", "0"}, {"DirtBabaCD", "3"}, {"TenkoCD", "2"}});
    const SeisekiTitle t1 = titleTexts(race(1), "2027年 1月 5日(日)");
    EXPECT_EQ(t1.lblYMD, "2027年 1月 5日(日)  3回中山5日");
    EXPECT_EQ(t1.lblRNo, " 1R ");
    EXPECT_EQ(t1.lblRnm, "３歳以上未勝利");   // no name: kind and condition
    EXPECT_EQ(t1.lblRnm3, "(混合) 馬齢 ");
    EXPECT_EQ(t1.lblRnm2, "芝右   1600ｍ");
    EXPECT_EQ(t1.lblDataKubun, "確定成績");
    EXPECT_EQ(t1.lblTenko, "天候：晴  芝：良");

    const SeisekiTitle t2 = titleTexts(race(2), "");
    EXPECT_EQ(t2.lblRnm, " 第12回 ニューイヤーステークス");
    EXPECT_EQ(t2.lblRnm3, "３歳以上未勝利 (混合) 馬齢 ");
    EXPECT_EQ(t2.lblDataKubun, "３着まで確定");
    EXPECT_EQ(t2.lblTenko, "天候：曇  ダート：重");
    // Stages 1, 2 and 9 leave the stage label empty, unlike 7 and 3.
    for (const char* stage : {"1", "2", "9"}) {
        RaceRec r = race(1);
        r.DataKubun = stage;
        EXPECT_EQ(titleTexts(r, "").lblDataKubun, "") << stage;
    }
}

TEST_F(SeisekiTablesTest, ResultCells)
{
    writeRace(DataCn, 1);
    writeRunners(DataCn, 1,
                 {{1, {{"Time", "1345"}, {"RecordUpKubun", "2"}, {"HaronTimeL3", "345"}}},
                  {2, {{"HaronTimeL3", "090"}, {"TimeDiff", "+012"}, {"BaTaijyu", "000"}, {"ZogenFugo", " "},
                       {"ZogenSa", "000"}, {"Bamei", "ハナミズキノカオリ"}}},
                  {3, {{"KakuteiJyuni", "00"}, {"IJyoCD", "1"}, {"Time", "0000"}, {"HaronTimeL3", "000"},
                       {"TimeDiff", "0000"}}},
                  {4, {{"IJyoCD", "7"}, {"NyusenJyuni", "02"}, {"Bamei", "ヤマトナデシコノマイ"}}},
                  {5, {{"ChakusaCDP", "K  "}, {"ChakusaCD", "Z12"}, {"ZogenSa", "999"}, {"MinaraiCD", "3"}}},
                  {11, {{"KakuteiJyuni", "00"}, {"IJyoCD", "4"}}}});
    const SeisekiTable t = seisekiTable(race(1), kJyoCD, "01");
    // The heading row plus 14 runners gives 15 rows.
    ASSERT_EQ(t.rows.size(), 15u);
    EXPECT_EQ(t.rows[0], kSeisekiHeadings);
    EXPECT_EQ(t.rows[1][0], " 1");
    EXPECT_EQ(t.rows[1][7], "55.0");
    // Horse 1 has RecordUpKubun "2", so an R is placed before its time; "1345" reads as 1.34.5.
    EXPECT_EQ(t.rows[1][9], "R1.34.5");
    EXPECT_EQ(t.rows[1][10], "34.5");
    EXPECT_EQ(t.rows[1][12], " 0.0");
    // HaronTimeL3 "090" reads " 9.0", padded to four characters. TimeDiff "+012" reads " 1.2".
    EXPECT_EQ(t.rows[2][10], " 9.0");
    EXPECT_EQ(t.rows[2][12], " 1.2");
    EXPECT_EQ(t.rows[2][13], "   ");
    // A weight of "000" leaves the weight cell blank. A change of "000" with a blank sign reads "
    // 0".
    EXPECT_EQ(t.rows[2][14], "  0");
    EXPECT_EQ(t.rows[2][4], "ハナミズキノカオリ");
    // Horse 4 has IJyoCD 7 and NyusenJyuni 02, so its margin cell shows the placing it was demoted
    // from.
    EXPECT_EQ(t.rows[3][11], "( 2位降着)");
    // A ten-character name is cut to nine characters followed by "*". The nine-character name
    // above is kept whole.
    EXPECT_EQ(t.rows[3][4], "ヤマトナデシコノマ*");
    EXPECT_EQ(t.rows[4][11], "クビ+1/2");
    // ZogenSa "999" leaves the change cell empty.
    EXPECT_EQ(t.rows[4][14], "");
    // MinaraiCD "3" puts ▲ in front of the jockey.
    EXPECT_TRUE(t.rows[4][8].startsWith("▲"));
    EXPECT_EQ(t.rows[5][14], "+ 4");
    EXPECT_EQ(t.rows[6][8].left(2), "　 ");
    EXPECT_TRUE(t.wideMargin);
    // The unplaced horses 3 and 11 of 14 take rows 13 and 14.
    EXPECT_EQ(t.rows[13][2], " 3");
    // Horse 3 has IJyoCD 1, so it is placed under 取消 with empty time, last-furlongs and difference
    // cells. Horse 11 has IJyoCD 4 and reads 中止.
    EXPECT_EQ(t.rows[13][0], "取消");
    EXPECT_EQ(t.rows[13][9], "");
    EXPECT_EQ(t.rows[13][10], "");
    EXPECT_EQ(t.rows[13][12], "");
    EXPECT_EQ(t.rows[14][2], "11");
    EXPECT_EQ(t.rows[14][0], "中止");
}

TEST_F(SeisekiTablesTest, RunnersOfAnotherStageAreNoResult)
{
    writeRace(DataCn, 1);
    writeRunners(DataCn, 1, {}, "5");
    // The runners are at stage 5 while the race is at stage 7. Nothing is built at all, not even
    // the heading row.
    EXPECT_TRUE(seisekiTable(race(1), kJyoCD, "01").rows.empty());
}

TEST_F(SeisekiTablesTest, LapsAndCorners)
{
    RaceRec flat;
    flat.SyogaiMileTime = "0000";
    flat.LapTime.fill("000");
    flat.HaronTimeS3 = "350";
    flat.HaronTimeS4 = "000";
    flat.HaronTimeL3 = "000";
    flat.HaronTimeL4 = "000";
    for (auto& c : flat.CornerInfo)
        c = {"0", "0", ""};
    std::vector<HalonRow> rows = halonRows(flat);
    // A flat race with no laps still gives nine rows. The first-half line shows 3F as 35.0, and 4F
    // is left blank because its field is "000".
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0], (HalonRow{"ハロンタイム", ""}));
    EXPECT_EQ(rows[2], (HalonRow{"ラップ　前半", " 3F  35.0 -  4F      "}));
    EXPECT_EQ(rows[3], (HalonRow{"ラップ　上り", ""}));
    EXPECT_EQ(rows[5], (HalonRow{"１コーナー", ""}));

    for (int i = 1; i <= 10; ++i)
        flat.LapTime[i] = i == 2 ? "098" : "123";
    EXPECT_EQ(halonRows(flat).size(), 9u);
    EXPECT_EQ(halonRows(flat)[0][1], "12.3 -  9.8 - 12.3 - 12.3 - 12.3 - 12.3 - 12.3 - 12.3 - 12.3 - 12.3");
    // With 18 laps the first line ends in " - " and the rest go to a second line of eight laps.
    // This adds one row, giving ten.
    for (int i = 11; i <= 18; ++i)
        flat.LapTime[i] = "120";
    // Each corner entry gives the corner, its lap count and the order. A lap count of 2 adds "2周"
    // to the corner label.
    flat.CornerInfo[1] = {"3", "1", "1,2,3"};
    flat.CornerInfo[2] = {"4", "2", "(1,2),3"};
    rows = halonRows(flat);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_TRUE(rows[0][1].endsWith(" - "));
    EXPECT_EQ(rows[1][1].count(" - "), 7);
    EXPECT_EQ(rows[6], (HalonRow{"１コーナー", ""}));
    EXPECT_EQ(rows[7], (HalonRow{"２コーナー", ""}));
    EXPECT_EQ(rows[8], (HalonRow{"３コーナー", "1,2,3"}));
    EXPECT_EQ(rows[9], (HalonRow{"４コーナー 2周", "(1,2),3"}));

    RaceRec jump = flat;
    // A jump race with mile time 1523 leads with マイルタイム 1.52.3 and has nine rows despite its 18
    // laps.
    jump.SyogaiMileTime = "1523";
    rows = halonRows(jump);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0], (HalonRow{"マイルタイム", "1.52.3"}));
}

TEST_F(SeisekiTablesTest, PayoutsOfTheRace)
{
    Row row = singlePayout(1);
    row.insert({{"PayTansyoPay1", "000000150"}, {"PayWakurenKumi1", "36"}, {"PayUmatanKumi1", "0305"},
                {"PayReserved2Ninki1", "1234"}, {"HenkanUma3", "1"}, {"HenkanUma12", "1"}, {"HenkanDoWaku5", "1"}});
    writePayout(DataCn, row);
    std::vector<RacePayoutRow> rows;
    ASSERT_TRUE(racePayoutRows(kJyoCD, "01", rows));
    // All 14 rows are built, and the blank entries remain as rows.
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[0].cells, (std::array<QString, 4>{"単勝", " 5", "    150円", " 1人気"}));
    // The win row has colour 0xFFFFE0, while the refund rows below have -1.
    EXPECT_EQ(rows[0].color, 0xFFFFE0);
    EXPECT_EQ(rows[2].cells[0], "");
    EXPECT_EQ(rows[4].cells[1], " 3-6");
    // Exacta "0305" reads " 3→ 5".
    EXPECT_EQ(rows[9].cells[1], " 3→ 5");
    // A four-digit popularity fills the cell with no leading blank.
    EXPECT_EQ(rows[11].cells[3], "1234人気");
    EXPECT_EQ(rows[11].cells[1], "12→ 3→ 7");
    // Horses 3 and 12 share one refund row. Same-bracket 5 follows on the next row as " 5-5 ".
    EXPECT_EQ(rows[12].cells, (std::array<QString, 4>{"返還", "馬番", " 3番 12番 ", ""}));
    EXPECT_EQ(rows[12].color, -1);
    EXPECT_EQ(rows[13].cells, (std::array<QString, 4>{"", "同枠", " 5-5 ", ""}));
    // Race 2 has no HARAI row, so the call returns false and empties the vector it was given.
    EXPECT_FALSE(racePayoutRows(kJyoCD, "02", rows));
    EXPECT_TRUE(rows.empty());
}
