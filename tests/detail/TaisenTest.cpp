/*
 * Tests the head-to-head view of a runner's past-runs grid. The fixture's taisen() opens runner
 * n's detail window, switches to the past-runs tab and ticks chkTaisen. run() records a past run
 * of horse n with its place and a rival name. The tests read the grid by header text through
 * kako() and colOf() and compare per-row summaries from lines(). They also cover the no-data
 * message, a registrant list (CardKubun "T"), and a build over a broken KAKO table that keeps the
 * old row and shows a critical box.
 */
#include "DetailFixture.h"

#include "access/SharedState.h"
#include "card/CardState.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBoxHook.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

namespace {

// Finds the column whose row-0 header equals column. A missing header yields a visible marker
// string instead of a crash, so the failing assertion names the absent column.
QString kako(const FlexGrid& g, int row, const QString& column)
{
    for (int c = 0; c < g.Cols(); ++c)
        if (g.TextMatrix(0, c) == column)
            return g.TextMatrix(row, c);
    return "<no column " + column + ">";
}

// Same header lookup as kako(), but it returns the index, or -1 when no header matches.
int colOf(const FlexGrid& g, const QString& column)
{
    for (int c = 0; c < g.Cols(); ++c)
        if (g.TextMatrix(0, c) == column)
            return c;
    return -1;
}

// YMD, R, the name column and 着順 of every row.
QStringList lines(const FlexGrid& g)
{
    QStringList out;
    // Row 0 holds the headers, so data rows start at 1.
    for (int r = 1; r < g.Rows(); ++r)
        out << kako(g, r, "YMD") + "|" + kako(g, r, "R") + "|" + kako(g, r, "レース名") + "|" + kako(g, r, "着順");
    return out;
}

class TaisenTest : public DetailTest {
protected:
    // The head-to-head view of runner n.
    frmMeisai& taisen(int n)
    {
        frmMeisai& w = open(n);
        // Index 1 is the tab whose widget holds flexKako and lblKakoMsg; the visibility checks
        // below are made against it.
        w.tabMeisai->setCurrentIndex(1);
        w.chkTaisen->click();
        return w;
    }
    void run(int n, const char* year, const char* md, const char* place, QMap<QString, QString> more = {},
             const QMap<QString, QString>& race = {})
    {
        // The given place overrides any KakuteiJyuni in more. The name follows n, so run(7, …)
        // stores Bamei "ライバル7".
        more.insert("KakuteiJyuni", place);
        more.insert("Bamei", QString("ライバル%1").arg(n));
        pastRun(horse(n), year, md, more, race);
    }
};

TEST_F(TaisenTest, SharedRacesWithTheirRivalsByPlace)
{
    dropPastRuns();
    run(5, "2003", "0504", "02");
    run(2, "2003", "0504", "03");
    run(3, "2003", "0504", "01", {{"RecordUpKubun", "2"}});
    run(5, "2003", "1228", "04", {{"RaceNum", "05"}}, {{"none", ""}});
    run(7, "2003", "1228", "01", {{"RaceNum", "05"}});
    run(5, "2003", "0601", "01");
    run(4, "2003", "0601", "10", {{"IJyoCD", "4"}});
    // Runner 5 runs alone here, so no block for 3/1 appears in want.
    run(5, "2003", "0301", "01");   // no rival of today
    // With the RACE row of 12/28 gone, that block's race columns must come out blank.
    DataCn.Execute("DELETE FROM RACE WHERE MonthDay = '1228'");
    frmMeisai& w = taisen(5);
    const FlexGrid& g = *w.flexKako;
    ASSERT_TRUE(w.flexKako->isVisibleTo(w.tabMeisai->widget(1)));
    // Each shared race gives a header row with date, R and race name. Its runners follow in place
    // order, and a row with no R, name or place closes the block. Runner 4's place is taken from
    // the grid, since its abnormal result shows a name instead of "10".
    const QStringList want{
        "2003/12/28| 5|| ", "2003/12/28| |  ライバル7| 1", "2003/12/28| |  ライバル5| 4", "2003/12/27| || ",
        "2003/ 6/ 1|11|テストＳ(3上OP)| ", "2003/ 6/ 1| |  ライバル5| 1",
        "2003/ 6/ 1| |  ライバル4|" + kako(g, 7, "着順"), "2003/ 6/ 0| || ",
        "2003/ 5/ 4|11|テストＳ(3上OP)| ", "2003/ 5/ 4| |  ライバル3| 1", "2003/ 5/ 4| |  ライバル5| 2",
        "2003/ 5/ 4| |  ライバル2| 3", "2003/ 5/ 3| || "};
    EXPECT_EQ(lines(g), want);
    // A race without its RACE row: race columns blank, the runners listed.
    EXPECT_EQ(kako(g, 1, "馬場"), "");
    EXPECT_EQ(kako(g, 1, "コース"), "");
    EXPECT_EQ(g.TextMatrix(1, 20), "ﾗｲﾊﾞﾙ7");
    EXPECT_EQ(kako(g, 9, "コース"), "芝1600");
    EXPECT_EQ(kako(g, 9, "馬場"), "良(晴)");
    EXPECT_EQ(g.cellBackColor(9, colOf(g, "レース名")), 0xC0FFFF);
    EXPECT_EQ(kako(g, 10, "タイム"), "R1:34.5");
    EXPECT_EQ(g.cellForeColor(10, colOf(g, "タイム")), 0x0000FF);
    EXPECT_EQ(g.cellBackColor(10, colOf(g, "タイム")), 0xFFFFFF);
    EXPECT_EQ(kako(g, 10, "コーナー通過"), " 5- 3");
    EXPECT_EQ(kako(g, 10, "秒差"), "-0.2");
    EXPECT_EQ(kako(g, 10, "増減"), "+4");
    EXPECT_NE(kako(g, 7, "着順"), "10");   // an abnormal result shows its name
    EXPECT_EQ(g.TextMatrix(0, 20), "  1着馬");
    shoot(w, "detail_taisen");

    // A second click leaves the head-to-head view, and header 20 returns to its normal text.
    w.chkTaisen->click();   // back to the normal view
    EXPECT_EQ(g.TextMatrix(0, 20), "1(2)着馬");

    // Every road back to the normal view unticks the box: a runner button, next, and a
    // click on the card.
    const std::function<void()> roads[] = {
        [&] { w.cmdUno[3]->click(); },
        [&] { w.cmdNext->click(); },   // to runner 4
        [&] { clickRunner(5); },
    };
    // Each road starts from a ticked box, so every road is checked from the head-to-head view.
    for (const auto& road : roads) {
        w.chkTaisen->click();
        ASSERT_TRUE(w.chkTaisen->isChecked());
        road();
        EXPECT_FALSE(w.chkTaisen->isChecked());
        EXPECT_EQ(g.TextMatrix(0, 20), "1(2)着馬");
    }
}

TEST_F(TaisenTest, NothingSharedShowsTheMessage)
{
    dropPastRuns();
    run(5, "2003", "0504", "01");
    frmMeisai& w = taisen(5);
    // Runner 5 has no rival in its only race, so the grid hides, the message shows and KAKO stays
    // empty.
    EXPECT_FALSE(w.flexKako->isVisibleTo(w.tabMeisai->widget(1)));
    EXPECT_TRUE(w.lblKakoMsg->isVisibleTo(w.tabMeisai->widget(1)));
    EXPECT_EQ(w.lblKakoMsg->text(), "データはありません！");
    EXPECT_EQ(Recordset(DataCn, "SELECT * FROM KAKO").RecordCount(), 0);
}

TEST_F(TaisenTest, ARegistrantListListsItsNominees)
{
    dropPastRuns();
    run(5, "2003", "0504", "02");
    run(9, "2003", "0504", "01");
    run(2, "2003", "0504", "03");   // not nominated
    run(5, "2003", "0405", "01");
    run(2, "2003", "0405", "02");
    frmMeisai& w = open(5);
    // With CardKubun "T", only horses listed in TokuKettoNum count as rivals. Slot 300 is the last
    // slot read, and horse 9 there is still listed. Runner 2 is unlisted, so it is dropped from
    // 5/4, and 4/5 has no block at all.
    CardKubun = "T";
    TokuTorokuTosu = "400";   // more than the list can hold: 300 are read
    TokuKettoNum.fill({});
    TokuKettoNum[1] = horse(5);
    TokuKettoNum[300] = horse(9);
    w.chkTaisen->click();
    const QStringList want{"2003/ 5/ 4|11|テストＳ(3上OP)| ", "2003/ 5/ 4| |  ライバル9| 1",
                           "2003/ 5/ 4| |  ライバル5| 2", "2003/ 5/ 3| || "};
    EXPECT_EQ(lines(*w.flexKako), want);
    // Restores the globals so later tests see the default card.
    CardKubun = "2";
    TokuKettoNum.fill({});
}

TEST_F(TaisenTest, AFailedBuildRollsBackAndSays)
{
    dropPastRuns();
    run(5, "2003", "0504", "02");
    run(9, "2003", "0504", "01");
    frmMeisai& w = open(5);
    // A KAKO table with only YMD makes the build fail. The 'kept' row surviving shows the work was
    // rolled back.
    DataCn.Execute("DROP TABLE KAKO");
    DataCn.Execute("CREATE TABLE KAKO (YMD TEXT)");
    DataCn.Execute("INSERT INTO KAKO (YMD) VALUES ('kept')");
    w.chkTaisen->click();
    ASSERT_FALSE(boxes.prompts().isEmpty());
    EXPECT_TRUE(boxes.prompts().last().startsWith("対戦成績を作成できませんでした。\n"));
    EXPECT_EQ(boxes.flags().back() & vbCritical, vbCritical);
    EXPECT_EQ(Recordset(DataCn, "SELECT * FROM KAKO").RecordCount(), 1);
    EXPECT_TRUE(w.lblKakoMsg->isVisibleTo(w.tabMeisai->widget(1)));
}

} // namespace
