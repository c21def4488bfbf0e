/*
 * Tests for the odds work tables. OddsSel_Make fills ODDS_SEL with one row per runner and sets
 * OddsHappyoTime and OddsKubunNm from the head row. OddJiku_Make (one axis) and OddJiku2_Make (up
 * to five axes) rebuild ODD_JIKU. Each test writes a race through the OddsWeekTest fixture, edits
 * odds rows to make a case, calls a maker through NowRace, and reads the table back by row
 * position. The helpers turn rows into "a-b" and "a-b-c" strings, so that whole combinations
 * compare at once.
 */
#include "odds/OddsWeek.h"

#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "support/CardWeek.h"
#include "support/TableRows.h"
#include "odds/OddsWork.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MsgBox.h"

#include <QStringList>

namespace {

using cardweek::twoDigits;

// Rows of a work table in their order, each column by name ("" for NULL).
std::vector<QMap<QString, QString>> tableRows(const QString& table)
{
    std::vector<QMap<QString, QString>> rows;
    // Rows come in rowid order, which the tests take as the order the maker wrote them, so rows[r]
    // is compared by position.
    for (Recordset rs(DataCn, "SELECT * FROM " + table + " ORDER BY rowid"); !rs.Eof(); rs.MoveNext()) {
        QMap<QString, QString> row;
        for (int c = 0; c < rs.FieldCount(); ++c)
            row[rs.FieldName(c)] = rs.Text(c);
        rows.push_back(row);
    }
    return rows;
}

// A pair of a group in one row: "5-9", or "" when the row holds none.
QString pair(const QMap<QString, QString>& row, const QString& group)
{
    // Only Kumi1 decides whether a group is present. For example, Kumi1 7 and Kumi2 3 give "7-3".
    if (row[group + "Kumi1"].isEmpty())
        return {};
    return row[group + "Kumi1"] + "-" + row[group + "Kumi2"];
}

QString trio(const QMap<QString, QString>& row)
{
    if (row["三連複Kumi1"].isEmpty())
        return {};
    return row["三連複Kumi1"] + "-" + row["三連複Kumi2"] + "-" + row["三連複Kumi3"];
}

// The axis goes as two digits (5 becomes "05") with its frame from UmaWaku, so UmaWaku must
// already hold the race's frames.
bool makeOne(int axis)
{
    return OddJiku_Make(NowRace.Year, NowRace.MonthDay, NowRace.JyoCD, NowRace.RaceNum, twoDigits(axis),
                        UmaWaku[axis]);
}

// Unused slots are padded with "00". For example, {5, 9} passes "05", "09", "00", "00", "00".
bool makeMany(std::vector<int> horses)
{
    QStringList s;
    for (int h : horses)
        s << twoDigits(h);
    while (s.size() < 5)
        s << "00";
    return OddJiku2_Make(NowRace.Year, NowRace.MonthDay, NowRace.JyoCD, NowRace.RaceNum, s[0], s[1], s[2], s[3], s[4]);
}

} // namespace

class OddsSelTest : public OddsWeekTest {};

TEST_F(OddsSelTest, ListsEveryRunnerAndSetsTheHeaderTexts)
{
    writeRace(18);
    MsgBoxScript boxes;
    // MsgBoxScript records each prompt instead of showing it, so an empty list means the build
    // raised no box.
    ASSERT_TRUE(OddsSel_Make(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    const auto rows = tableRows("ODDS_SEL");
    ASSERT_EQ(rows.size(), 18u);
    EXPECT_EQ(rows[0]["枠"], "1");
    EXPECT_EQ(rows[0]["馬"], "1");
    EXPECT_EQ(rows[0]["単勝"], "  4.7");                    // 0047
    // The place odds field holds the low and high odds joined by "-", each in its own five-wide
    // field.
    EXPECT_EQ(rows[0]["複勝"], "  1.1-  1.6");
    EXPECT_EQ(rows[17]["馬"], "18");
    EXPECT_EQ(rows[17]["枠"], "8");
    EXPECT_EQ(rows[14]["馬名"], "ヤマトナデシコノマ*");         // ten characters: nine and "*"
    EXPECT_EQ(rows[8]["馬名"], "ハナミズキノカオリ");          // nine: whole
    EXPECT_EQ(OddsHappyoTime, "14時 5分発表");
    EXPECT_EQ(OddsKubunNm, "中間");
}

TEST_F(OddsSelTest, HeadRowGivesTimeAndStage)
{
    writeRace(8);
    struct Case {
        const char* time;
        const char* stage;
        const char* wantTime;
        const char* wantStage;
    };
    // The last four characters of the time give the hour and minute, each right-aligned in two
    // places: "0930" gives " 9時30分発表".
    const Case cases[] = {
        {"00000000", "5", " ", "確定"},
        {"01050930", "2", " 9時30分発表", "前日売最終"},
        {"01051200", "9", "12時 0分発表", "レース中止"},
        {"01051200", "7", "12時 0分発表", ""},   // an unknown stage names none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        DataCn.Execute("UPDATE ODDS_TANPUKUWAKU_HEAD SET HappyoTime = ?, DataKubun = ?", {c.time, c.stage});
        // A value set beforehand shows that an unknown stage overwrites the name with "" rather
        // than leaving it as it was.
        OddsKubunNm = "前の値";
        ASSERT_TRUE(OddsSel_Make(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum));
        EXPECT_EQ(OddsHappyoTime, QString::fromUtf8(c.wantTime));
        EXPECT_EQ(OddsKubunNm, QString::fromUtf8(c.wantStage));
    }
}

TEST_F(OddsSelTest, WithoutOddsAsksForThemAndWithoutHeadRowFailsSilently)
{
    writeRace(8);
    MsgBoxScript boxes;
    // A race number with no odds rows fails and asks once for the odds.
    EXPECT_FALSE(OddsSel_Make(KaisaiYear, KaisaiMonthDay, CurJyoCD, "12"));
    EXPECT_EQ(boxes.prompts(), QStringList{"オッズを取得して下さい！"});

    DataCn.Execute("DELETE FROM ODDS_TANPUKUWAKU_HEAD");
    // Without the head row the maker fails without a second prompt, yet ODDS_SEL is still
    // refilled.
    EXPECT_FALSE(OddsSel_Make(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum));
    EXPECT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(tableRows("ODDS_SEL").size(), 8u);   // the list is rebuilt all the same
}

class OddJikuTest : public OddsWeekTest {};

TEST_F(OddJikuTest, OneAxisGivesARowAPartnerWithTheAxisRowInItsPlace)
{
    writeRace(18);
    struct Case {
        int axis;
        std::size_t rows;
        int axisRow;   // from 0; -1 for none
    };
    // Axis 18 has no row of its own: its 17 partners, 1 to 17, fill rows 0 to 16.
    for (const Case c : {Case{1, 18, 0}, Case{5, 18, 4}, Case{18, 17, -1}}) {
        SCOPED_TRACE(c.axis);
        ASSERT_TRUE(makeOne(c.axis));
        const auto rows = tableRows("ODD_JIKU");
        ASSERT_EQ(rows.size(), c.rows);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // For axis 5, rows[6] is partner 7: quinella "5-7", exacta "5-7", reverse exacta
            // "7-5".
            const int partner = static_cast<int>(r) + 1;   // the axis row stands in the axis's own place
            SCOPED_TRACE(r);
            EXPECT_EQ(rows[r]["Year"], cardweek::kYear);
            if (static_cast<int>(r) == c.axisRow) {
                EXPECT_EQ(pair(rows[r], "馬連"), "");
                EXPECT_EQ(pair(rows[r], "馬単"), "");
                continue;
            }
            // Quinella and wide put the lower number first; the exacta puts the axis first, and
            // the reverse exacta puts it second.
            const QString lo = QString::number(std::min(partner, c.axis));
            const QString hi = QString::number(std::max(partner, c.axis));
            EXPECT_EQ(pair(rows[r], "馬連"), lo + "-" + hi);
            EXPECT_EQ(pair(rows[r], "馬単"), QString::number(c.axis) + "-" + QString::number(partner));
            EXPECT_EQ(pair(rows[r], "馬単裏"), QString::number(partner) + "-" + QString::number(c.axis));
            EXPECT_EQ(pair(rows[r], "ワイド"), lo + "-" + hi);
            EXPECT_EQ(trio(rows[r]), "");
        }
    }
}

TEST_F(OddJikuTest, OddsTextsAndNumbersAsTheGridShowsThem)
{
    writeRace(18);
    // The odds rows are keyed by two-digit horse pairs. With "000123" the last digit is tenths,
    // which gives "   12.3".
    oddsweek::setOdds(DataCn, "ODDS_UMAREN", "0305", {{"Odds", "000123"}, {"Ninki", "001"}});
    oddsweek::setOdds(DataCn, "ODDS_UMATAN", "0305", {{"Odds", "012345"}});
    // For axis 3, the pair "0503" is partner 5 taking the axis's place, so it shows as the reverse
    // exacta.
    oddsweek::setOdds(DataCn, "ODDS_UMATAN", "0503", {{"Odds", "999999"}});
    oddsweek::setOdds(DataCn, "ODDS_WIDE", "0305", {{"OddsLow", "00012"}, {"OddsHigh", "00015"}});
    ASSERT_TRUE(makeOne(3));
    const auto row = tableRows("ODD_JIKU")[4];   // partner 5
    EXPECT_EQ(row["馬連Odds"], "   12.3");
    EXPECT_EQ(row["馬連Ninki"], "1");
    EXPECT_EQ(row["馬単Odds"], " 1234.5");
    EXPECT_EQ(row["馬単裏Odds"], "99999.9");
    EXPECT_EQ(row["ワイドOdds"], "   1.2-   1.5");
    // Combinations and popularity are stored as integers, which is why "001" reads back as "1".
    Recordset types(DataCn, "SELECT typeof(馬連Kumi1) AS k, typeof(馬連Ninki) AS n FROM ODD_JIKU LIMIT 1");
    EXPECT_EQ(types.Text("k"), "integer");
    EXPECT_EQ(types.Text("n"), "integer");
}

TEST_F(OddJikuTest, AMissingExactaLeavesItsRowEmptyAndShiftsNothing)
{
    writeRace(18);
    // Dropping one pair empties only that pair's exacta and wide cells in row 6, and row 7 keeps
    // partner 8, so no later row moves up.
    oddsweek::dropOdds(DataCn, "ODDS_UMATAN", "0307");
    oddsweek::dropOdds(DataCn, "ODDS_WIDE", "0307");
    ASSERT_TRUE(makeOne(3));
    const auto rows = tableRows("ODD_JIKU");
    ASSERT_EQ(rows.size(), 18u);
    EXPECT_EQ(pair(rows[6], "馬連"), "3-7");
    EXPECT_EQ(pair(rows[6], "馬単"), "");
    EXPECT_EQ(pair(rows[6], "ワイド"), "");
    EXPECT_EQ(pair(rows[6], "馬単裏"), "7-3");
    EXPECT_EQ(pair(rows[7], "馬単"), "3-8");
    EXPECT_EQ(pair(rows[7], "ワイド"), "3-8");
}

TEST_F(OddJikuTest, BracketOddsStandInOnlyInASmallField)
{
    // In an eight-runner field with no quinella rows, the quinella cells are still filled.
    writeRace(8);
    DataCn.Execute("DELETE FROM ODDS_UMAREN");
    ASSERT_TRUE(makeOne(3));
    auto rows = tableRows("ODD_JIKU");
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(pair(rows[0], "馬連"), "1-3");
    EXPECT_EQ(pair(rows[2], "馬連"), "");      // the axis row
    EXPECT_EQ(pair(rows[3], "馬連"), "3-4");
    EXPECT_EQ(pair(rows[3], "馬単"), "3-4");

    // The database starts again for a nine-runner race, where the same missing quinella makes the
    // build fail.
    freshDatabase();
    writeRace(9);
    DataCn.Execute("DELETE FROM ODDS_UMAREN");
    EXPECT_FALSE(makeOne(3));
    rows = tableRows("ODD_JIKU");
    EXPECT_FALSE(rows.empty());   // the other bet types are written all the same
    EXPECT_EQ(pair(rows[0], "馬連"), "");
}

TEST_F(OddJikuTest, SeveralAxesListThePairsAmongThemAndTheirTrios)
{
    writeRace(18);
    // Two axes give one row for each other runner, 16 here, each with a trio. Only the first row
    // also carries the pair between the axes.
    ASSERT_TRUE(makeMany({5, 9}));
    auto rows = tableRows("ODD_JIKU");
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(pair(rows[0], "馬連"), "5-9");
    EXPECT_EQ(pair(rows[0], "馬単"), "5-9");
    EXPECT_EQ(pair(rows[0], "馬単裏"), "9-5");
    EXPECT_EQ(pair(rows[0], "ワイド"), "5-9");
    QStringList trios;
    for (const auto& row : rows)
        trios << trio(row);
    // Each trio lists its numbers in ascending order, so the axes 5 and 9 sit wherever they fall
    // among the others.
    EXPECT_EQ(trios.join(' '), "1-5-9 2-5-9 3-5-9 4-5-9 5-6-9 5-7-9 5-8-9 5-9-10 5-9-11 5-9-12 5-9-13 5-9-14 "
                               "5-9-15 5-9-16 5-9-17 5-9-18");
    EXPECT_EQ(pair(rows[1], "馬連"), "");
    EXPECT_EQ(rows[1]["Year"], cardweek::kYear);

    // Three axes give one row per pair among them, (3,7), (3,12) and (7,12). Only the first row
    // carries the trio 3-7-12.
    ASSERT_TRUE(makeMany({3, 7, 12}));
    rows = tableRows("ODD_JIKU");
    ASSERT_EQ(rows.size(), 3u);
    QStringList seen;
    for (const auto& row : rows)
        seen << pair(row, "馬連") + "/" + pair(row, "馬単") + "/" + pair(row, "馬単裏") + "/" + pair(row, "ワイド")
                    + "/" + trio(row);
    EXPECT_EQ(seen, (QStringList{"3-7/3-7/7-3/3-7/3-7-12", "3-12/3-12/12-3/3-12/", "7-12/7-12/12-7/7-12/"}));
}

TEST_F(OddJikuTest, SeveralAxesKeepTheWalksOfTheirOwn)
{
    writeRace(8);
    // The reverse exacta stops at its first missing row.
    oddsweek::dropOdds(DataCn, "ODDS_UMATAN", "0503");
    ASSERT_TRUE(makeMany({3, 5, 7}));
    auto rows = tableRows("ODD_JIKU");
    EXPECT_EQ(pair(rows[0], "馬単裏"), "");
    // Row 1's reverse exacta 7-3 still has odds yet stays empty, while its forward exacta 3-7 is
    // filled.
    EXPECT_EQ(pair(rows[1], "馬単裏"), "");
    EXPECT_EQ(pair(rows[1], "馬単"), "3-7");

    // Without quinella the bracket pairs of the frames stand in, same-frame pairs included.
    DataCn.Execute("DELETE FROM ODDS_UMAREN");
    // The frame pair "55" has only dashes, and those show as the scratched text on the 5-5 row.
    insertValues(DataCn, "ODDS_WAKU", {{"Year", NowRace.Year}, {"MonthDay", NowRace.MonthDay}, {"JyoCD", NowRace.JyoCD},
                                       {"Kaiji", "01"}, {"Nichiji", "02"}, {"RaceNum", NowRace.RaceNum},
                                       {"Kumi", "55"}, {"Odds", "-----"}, {"Ninki", "--"}});
    ASSERT_TRUE(makeMany({3, 5}));
    rows = tableRows("ODD_JIKU");
    EXPECT_EQ(pair(rows[0], "馬連"), "3-5");
    EXPECT_EQ(pair(rows[1], "馬連"), "5-5");
    EXPECT_EQ(rows[1]["馬連Odds"], " ﾄﾘｹｼ");

    freshDatabase();
    writeRace(9);
    DataCn.Execute("DELETE FROM ODDS_UMAREN");
    // In a nine-runner field, several axes without quinella fail just as one axis does.
    EXPECT_FALSE(makeMany({3, 5}));
}

TEST_F(OddJikuTest, AFailedBuildRollsBackAndSaysSo)
{
    writeRace(18);
    ASSERT_TRUE(makeOne(3));
    // The trigger aborts the insert of the row whose quinella partner is 9, which happens partway
    // through axis 5's build.
    DataCn.Execute("CREATE TRIGGER refuse BEFORE INSERT ON ODD_JIKU WHEN NEW.馬連Kumi2 = 9"
                   " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    MsgBoxScript boxes;
    // The failure shows one critical box that begins with the work-table message.
    EXPECT_FALSE(makeOne(5));
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith(kWorkTableFailed));
    EXPECT_EQ(boxes.flags()[0], vbCritical);
    // Row 0 still holds axis 3's exacta "3-1", so the whole rebuild, including its clearing of the
    // table, was undone.
    EXPECT_EQ(pair(tableRows("ODD_JIKU")[0], "馬単"), "3-1");   // the last build stays whole
    EXPECT_FALSE(DataCn.InTransaction());
}
