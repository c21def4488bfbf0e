/*
 * Checks HaraiJyo_Build, which fills HARAI_JYO from a venue's HARAI and RACE rows of the day. Each
 * test reads the built table back in insertion order and compares cell texts. A race takes at
 * least three list rows, and more when a bet type has more entries. Odd and even races pad their
 * texts with different blanks, so the texts of neighbouring races differ. The build also returns a
 * head with the meeting number and whether the trifecta column exists, and it sets HaraiRaceNum to
 * the last race listed.
 */
#include "PayoutDay.h"

#include "access/SharedState.h"
#include "platform/db/Recordset.h"
#include "results/HaraiList.h"
#include "results/ResultState.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

using namespace payoutday;

namespace {

// The stored list, one string list a row in column order (null cells as "<null>").
std::vector<QStringList> listRows()
{
    std::vector<QStringList> rows;
    // Ordering by rowid gives the rows in the order the build inserted them. Null cells become
    // "<null>" so they can be told apart from blank text.
    for (Recordset rs(DataCn, "SELECT * FROM HARAI_JYO ORDER BY rowid"); !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        for (int c = 0; c < rs.FieldCount(); ++c)
            row << (rs.IsNull(rs.FieldName(c)) ? QString("<null>") : rs.Text(c));
        rows.push_back(row);
    }
    return rows;
}

// A middle dot stands for one blank.
QString dots(const char* text)
{
    // Expected texts write each blank as U+00B7 so the blanks can be counted. Each one is turned
    // back into a space.
    return QString::fromUtf8(text).replace(QChar(0x00B7), QLatin1Char(' '));
}

class HaraiListTest : public PayoutDayTest {};

} // namespace

TEST_F(HaraiListTest, EntryTextsByTypeAndParity)
{
    struct Case {
        const char* name;
        int race;
        Row fields;
        int column;
        const char* want;
    };
    // Race 1 is odd and race 2 even. Win 5 at 230 reads one leading blank in race 1 and two in
    // race 2. Amounts come from nine-digit fields with thousands commas, so 000012340 gives
    // 12,340円. A 000100000 win keeps a single blank before 100,000円.
    const Case cases[] = {
        {"win race 1", 1, {}, colTansyo, "·5····230円"},
        {"win race 2", 2, {}, colTansyo, "··5····230円"},
        {"place", 2, {}, colFukusyo, "·5····110円"},
        {"bracket odd", 1, {}, colWakuren, "3-6···1,230円"},
        {"quinella odd", 1, {}, colUmaren, "·3-12···4,560円"},
        {"exacta odd", 1, {}, colUmatan, "12→·3····12,340円"},
        {"trio odd", 1, {}, colSanrenpuku, "·3-·7-12····45,670円"},
        {"trifecta even", 2, {}, colSanrentan, "·12→·3→·7···234,560円"},
        {"refunds even", 2, {{"HenkanUma3", "1"}, {"HenkanUma7", "1"}}, colHenkan, "··3,7"},
        {"no refunds odd", 1, {}, colHenkan, "·"},
        {"win of 100,000 keeps its blank", 1, {{"PayTansyoPay1", "000100000"}}, colTansyo, "·5·100,000円"},
        {"bracket 00 odd", 1, {{"PayWakurenKumi1", "00"}}, colWakuren, "··"},
        {"bracket 00 even", 2, {{"PayWakurenKumi1", "00"}}, colWakuren, "·"},
        {"quinella of blanks", 2, {{"PayUmarenKumi1", "    "}}, colUmaren, "·"},
        {"no win entry", 1, {{"PayTansyoUmaban1", "  "}}, colTansyo, "··"},
        {"short name", 1, {}, colRaceName, "３歳未勝"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty HARAI so that only this case's race is listed.
        DataCn.Execute("DELETE FROM HARAI");
        Row row = singlePayout(c.race);
        for (auto it = c.fields.begin(); it != c.fields.end(); ++it)
            row.insert(it.key(), it.value());
        writePayout(DataCn, row);
        writeRace(DataCn, c.race);
        ASSERT_TRUE(HaraiJyo_Build(kJyoCD).found);
        const auto rows = listRows();
        // A race with at most three entries of each type fills exactly three rows.
        ASSERT_EQ(rows.size(), 3u);
        for (int r = 0; r < 3; ++r) {
            // Place lists three entries, so only its first row is compared. Every other column is
            // expected to read the same on all three rows.
            if (c.column == colFukusyo && r > 0)
                continue;
            EXPECT_EQ(rows[r][c.column], dots(c.want)) << "row " << r + 1;
        }
        // RACE is emptied so the next case's writeRace adds the only race row.
        DataCn.Execute("DELETE FROM RACE");
    }
}

TEST_F(HaraiListTest, RowsOfARace)
{
    Row deadHeat = singlePayout(1);
    // A dead heat for first: a second win entry, horse 7 at 180.
    deadHeat.insert({{"PayTansyoUmaban2", "07"}, {"PayTansyoPay2", "000000180"}});
    writePayout(DataCn, deadHeat);
    Row wide = singlePayout(2);
    // Wide entries 4 to 7 pair horse 1 with n+5. For n=4 this gives "0109" at 104, and for n=7
    // "0112" at 107. With the three wide entries from singlePayout, race 2 has seven entries and
    // so seven rows.
    for (int n = 4; n <= 7; ++n)
        wide.insert({{"PayWideKumi" + QString::number(n), "01" + two(n + 5)},
                     {"PayWidePay" + QString::number(n), "000000" + QString::number(100 + n)}});
    writePayout(DataCn, wide);
    writePayout(DataCn, singlePayout(12));
    writeRace(DataCn, 2);   // races 1 and 12 have no RACE row

    const HaraiListHead head = HaraiJyo_Build(kJyoCD);
    EXPECT_TRUE(head.found);
    EXPECT_EQ(head.Kaiji, "03");
    EXPECT_TRUE(head.sanTan);
    EXPECT_EQ(HaraiRaceNum, "12");

    const auto rows = listRows();
    // Race 1 takes three rows, race 2 seven and race 12 three.
    ASSERT_EQ(rows.size(), 3u + 7u + 3u);
    // The dead heat for first: entry 1, entry 2, the odd race's third-row blank.
    EXPECT_EQ(rows[0][colTansyo], dots("·5····230円"));
    EXPECT_EQ(rows[1][colTansyo], dots("·7····180円"));
    EXPECT_EQ(rows[2][colTansyo], " ");
    EXPECT_EQ(rows[0][colRace], "　１Ｒ");
    EXPECT_EQ(rows[0][colRaceName], " ");   // no RACE row: the odd race's name blank
    // Seven wide entries: rows 4 to 7 carry only the wide entries and the common cells.
    for (int r = 3; r <= 9; ++r)
        EXPECT_EQ(rows[r][colRenban], QString::number(r - 2));
    // Row 6 is race 2's fourth row, which holds wide entry 4.
    EXPECT_EQ(rows[6][colWide], dots("·1-·9·····104円"));
    EXPECT_EQ(rows[9][colWide], dots("·1-12·····107円"));
    // Race 2's seventh row has no win entry, so its cell is stored as null rather than blank.
    EXPECT_EQ(rows[9][colTansyo], "<null>");
    EXPECT_EQ(rows[9][colRace], "　２Ｒ");
    EXPECT_EQ(rows[9][colRaceName], "３歳未勝 ");   // the even race's name ends in a blank
    EXPECT_EQ(rows[10][colRace], "１２Ｒ");
    // Race 12 follows race 2 in the list: it takes the odd race's blanks, so that the two
    // races' texts never merge.
    EXPECT_EQ(rows[10][colRaceName], " ");
    EXPECT_EQ(rows[10][colTansyo], dots("·5····230円"));
    EXPECT_NE(rows[10][colHenkan], rows[9][colHenkan]);
}

TEST_F(HaraiListTest, OlderWeekWithoutTrifectaTable)
{
    // Without ODDS_SANRENTAN_HEAD, the build treats the week as one without trifecta. HARAI_JYO is
    // recreated with eleven columns and no ３連単 column.
    DataCn.Execute("DROP TABLE ODDS_SANRENTAN_HEAD");
    DataCn.Execute("DROP TABLE HARAI_JYO");
    DataCn.Execute("CREATE TABLE HARAI_JYO (レース TEXT, 単勝 TEXT, 複勝 TEXT, 枠連 TEXT, 馬連 TEXT, ワイド TEXT,"
                   " 馬単 TEXT, ３連複 TEXT, 返還 TEXT, レース名 TEXT, 連番 INTEGER)");
    writePayout(DataCn, singlePayout(1));
    const HaraiListHead head = HaraiJyo_Build(kJyoCD);
    EXPECT_FALSE(head.sanTan);
    const auto rows = listRows();
    ASSERT_EQ(rows.size(), 3u);
    // Eleven columns, so colSanrentan now indexes the refund column.
    EXPECT_EQ(rows[0].size(), 11);
    EXPECT_EQ(rows[0][colSanrentan], " ");   // the refund cell moved up
}

TEST_F(HaraiListTest, VenueWithoutPayoutsKeepsTheList)
{
    writePayout(DataCn, singlePayout(3));
    HaraiJyo_Build(kJyoCD);
    // Setting the race number by hand shows that a build which finds nothing leaves it alone.
    HaraiRaceNum = "03";
    // Venue 08 has no payouts, so the build reports not found and keeps the three rows already
    // listed.
    EXPECT_FALSE(HaraiJyo_Build("08").found);
    EXPECT_EQ(listRows().size(), 3u);
    EXPECT_EQ(HaraiRaceNum, "03");
}
