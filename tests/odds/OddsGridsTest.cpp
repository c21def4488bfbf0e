/*
 * Checks the grids that lay out odds for each bet type, built from the race and odds that
 * OddsWeekTest writes: the bracket and quinella/wide folds, the exacta grid, the popularity lists,
 * the trio grid of one axis and the trifecta selection lists. Each test writes a race of n runners
 * first and then reads cells by row and column, so the expected positions spell out the fold each
 * builder uses. The written odds rise with Kumi order, which makes popularity order the same as
 * Kumi order.
 */
#include "odds/OddsWeek.h"

#include "access/SharedState.h"
#include "odds/OddsGrids.h"
#include "platform/db/Recordset.h"
#include "silks/SilksPalette.h"
#include "platform/text/Text.h"
#include "support/CardWeek.h"

#include <QStringList>

namespace {

// The combinations a block list shows, in order.
QStringList entries(const OddsGrid& grid)
{
    // Blocks are three columns wide from column 1, with the combination in the middle one and
    // twenty lines each. A grid of 4 columns has one block, and a grid of 121 columns has forty.
    QStringList list;
    for (int col = 1; col + 2 < grid.Cols(); col += 3)
        for (int line = 0; line < 20; ++line)
            if (!grid.TextMatrix(line, col + 1).isEmpty())
                list << grid.TextMatrix(line, col + 1);
    return list;
}

// Marks each listed horse number with 1 in that row's array. Rows left out keep the values of a
// default-built selection.
SanTanSelection chosen(SanTanMethod method, std::initializer_list<int> row1, std::initializer_list<int> row2 = {},
                       std::initializer_list<int> row3 = {})
{
    SanTanSelection sel;
    sel.method = method;
    for (int h : row1)
        sel.selUma1[h] = 1;
    for (int h : row2)
        sel.selUma2[h] = 1;
    for (int h : row3)
        sel.selUma3[h] = 1;
    return sel;
}

} // namespace

class OddsGridsTest : public OddsWeekTest {};

TEST_F(OddsGridsTest, BracketPairsFoldIntoFourColumnPairs)
{
    writeRace(18);
    // The fold as laid out on the screen: a row's four cell pairs, "" for an empty pair,
    // "Fn" for the heading of frame n.
    const char* const layout[12][4] = {
        {"F1", "F2", "F3", "F4"}, {"1-1", "2-2", "3-3", "4-4"}, {"1-2", "2-3", "3-4", "4-5"},
        {"1-3", "2-4", "3-5", "4-6"}, {"1-4", "2-5", "3-6", "4-7"}, {"1-5", "2-6", "3-7", "4-8"},
        {"1-6", "2-7", "3-8", ""}, {"1-7", "2-8", "", "F5"}, {"1-8", "", "F6", "5-5"},
        {"", "F7", "6-6", "5-6"}, {"F8", "7-7", "6-7", "5-7"}, {"8-8", "7-8", "6-8", "5-8"},
    };
    const auto grid = wakuGrid();
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->Rows(), 12);
    ASSERT_EQ(grid->Cols(), 9);
    int pairs = 0;
    for (int r = 0; r < 12; ++r)
        for (int p = 0; p < 4; ++p) {
            const QString want = layout[r][p];
            // Pair p starts at column 1 + 2p, so the four pairs take columns 1, 3, 5 and 7 after
            // column 0, which is checked below to have zero width.
            const int col = 1 + 2 * p;
            SCOPED_TRACE(QString("row %1 pair %2 %3").arg(r).arg(p).arg(want).toStdString());
            if (want.startsWith('F')) {
                // Headings of frames 1 to 4 carry three leading blanks and frames 5 to 8 one,
                // before the full-width digit. Both cells of the pair repeat the heading.
                const QString blanks = want.mid(1).toInt() <= 4 ? "   " : " ";
                EXPECT_EQ(grid->TextMatrix(r, col), blanks + toFullWidthDigits(want.mid(1)) + "　枠");
                EXPECT_EQ(grid->TextMatrix(r, col + 1), grid->TextMatrix(r, col));
            } else if (want.isEmpty()) {
                EXPECT_EQ(grid->TextMatrix(r, col), "");
            } else {
                // A pair's first cell shows the second frame's digit (1-7 shows 7), and its second
                // cell holds non-blank odds.
                EXPECT_EQ(grid->TextMatrix(r, col), want.right(1));
                EXPECT_FALSE(grid->TextMatrix(r, col + 1).trimmed().isEmpty());
                ++pairs;
            }
        }
    // With eighteen runners all 36 frame pairs are present, same-frame ones included.
    EXPECT_EQ(pairs, 36);
    EXPECT_EQ(grid->CellBackColor(8, 7), FKColor[3]);   // frame 5's block keeps its text colour
    EXPECT_EQ(grid->CellForeColor(8, 7), kDefaultColor);
    // Cell (3, 3) is the first cell of pair 2-4, which lies inside frame 2's block.
    EXPECT_EQ(grid->CellBackColor(3, 3), kBlack);
    EXPECT_EQ(grid->CellForeColor(3, 3), kWhite);
    EXPECT_EQ(grid->ColWidth(0), 0);
}

TEST_F(OddsGridsTest, QuinellaAndWidePairsFoldIntoNineColumnPairs)
{
    writeRace(18);
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        const auto grid = umarenGrid(wide);
        ASSERT_TRUE(grid);
        int placed = 0;
        for (int i = 1; i <= 17; ++i)
            for (int j = i + 1; j <= 18; ++j) {
                // Top blocks of horses 1 to 9 from the left, lower blocks of 10 to 17 from the right.
                const int row = i <= 9 ? j - i : j + 1;
                // Tracing the formula: 1-2 lands at row 1, column 1; 10-11 at row 12, column 17;
                // 17-18 at row 19, column 3.
                const int col = i <= 9 ? 2 * i - 1 : 37 - 2 * i;
                EXPECT_EQ(grid->TextMatrix(row, col), QString::number(j)) << i << "-" << j;
                placed += grid->TextMatrix(row, col + 1).trimmed().isEmpty() ? 0 : 1;
            }
        // 18 * 17 / 2 = 153 pairs, each with a non-blank odds cell.
        EXPECT_EQ(placed, 153);
        EXPECT_EQ(grid->TextMatrix(0, 1), "        １");
        // The lower block of horse i has its heading on row i + 1. Horse 17's heading therefore
        // sits on row 18, in both cells of the pair at columns 3 and 4.
        EXPECT_EQ(grid->TextMatrix(18, 3), " １７");
        EXPECT_EQ(grid->TextMatrix(18, 4), " １７");
        EXPECT_EQ(grid->TextMatrix(18, 1), "");   // rows 18 and 19 of pair 1 and the gap rows stay empty
        EXPECT_EQ(grid->TextMatrix(10, 17), "");
        EXPECT_EQ(grid->ColWidth(2), wide ? 1100 : 700);
    }
    // Values are in tenths: 00099 and 00130 show as 9.9 and 13.0, and 001000 shows as 100.0. Each
    // grid is built again after the change, so it reads the new rows.
    oddsweek::setOdds(DataCn, "ODDS_WIDE", "0102", {{"OddsLow", "00099"}, {"OddsHigh", "00130"}});
    oddsweek::setOdds(DataCn, "ODDS_UMAREN", "0102", {{"Odds", "001000"}});
    EXPECT_EQ(umarenGrid(true)->TextMatrix(1, 2), "   9.9-  13.0");
    EXPECT_EQ(umarenGrid(true)->CellForeColor(1, 2), kBlue);
    EXPECT_EQ(umarenGrid(false)->TextMatrix(1, 2), "  100.0");
    EXPECT_EQ(umarenGrid(false)->CellForeColor(1, 2), kRed);
}

TEST_F(OddsGridsTest, SmallFieldsHaveFewerHeadersAndColumns)
{
    writeRace(10);
    const auto exacta = umatanGrid();
    ASSERT_TRUE(exacta);
    // Ten runners give 1 + 2 * 10 = 21 columns.
    EXPECT_EQ(exacta->Cols(), 21);
    EXPECT_EQ(exacta->TextMatrix(3, 9), "3");      // 5 -> 3
    EXPECT_EQ(exacta->TextMatrix(5, 9), "");       // 5 -> 5
    // The impossible 5 -> 5 cell is tinted as well as left empty.
    EXPECT_EQ(exacta->CellBackColor(5, 9), 0xE0FFE0);
    EXPECT_EQ(exacta->TextMatrix(0, 19), "      １０");

    const auto quinella = umarenGrid(false);
    // Column 17 is horse 9's pair in the top blocks; it has a heading because pair 9-10 exists.
    EXPECT_EQ(quinella->TextMatrix(0, 17), "        ９");   // a tenth runner exists
    EXPECT_EQ(quinella->TextMatrix(11, 17), "");           // no horse above 10
}

TEST_F(OddsGridsTest, PopularityListsRunInBlocksOfTwenty)
{
    struct Case {
        int runners;
        NinkiKind kind;
        int entries;
        int cols;
    };
    // The counts follow from the field: 5 * 4 = 20, 7 * 6 / 2 = 21, 18 * 17 = 306 and 18 * 17 * 16
    // / 6 = 816, while the 4896 trifectas stop at 800. The columns are 1 + 3 per block of twenty,
    // so 816 entries take 41 blocks and 124 columns.
    const Case cases[] = {
        {5, NinkiKind::Umatan, 20, 4},
        {7, NinkiKind::Umaren, 21, 7},
        {18, NinkiKind::Umatan, 306, 49},
        {18, NinkiKind::Sanren, 816, 124},
        {18, NinkiKind::SanTan, 800, 121},
    };
    int databases = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        // The first case uses the fixture's database. Each later case takes a new copy, because
        // writeRace adds rows to what is already there.
        if (databases++)
            freshDatabase();
        writeRace(c.runners);
        const auto list = ninkiList(c.kind, 3);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->count, c.entries);
        EXPECT_EQ(list->grid.Cols(), c.cols);
        EXPECT_EQ(entries(list->grid).size(), c.entries);
        EXPECT_EQ(list->grid.TextMatrix(0, 1), "1");
    }
    // The trio list tints the combinations holding the axis; 1- 2- 3 is the first.
    const auto trio = ninkiList(NinkiKind::Sanren, 3);
    // Horse 3, passed to ninkiList, is the axis. In Kumi order, rows 0 to 4 hold 1-2-3 to 1-2-7,
    // so row 4 holds no 3.
    EXPECT_EQ(trio->grid.TextMatrix(0, 2), " 1- 2- 3");
    EXPECT_EQ(trio->grid.CellBackColor(0, 2), 0xFFFFE0);
    EXPECT_EQ(trio->grid.CellBackColor(4, 2), kDefaultColor);   // 1- 2- 7
}

TEST_F(OddsGridsTest, PopularityListSkipsUnrankedAndColoursTrifectaOdds)
{
    writeRace(5);
    oddsweek::setOdds(DataCn, "ODDS_SANRENTAN", "010203", {{"Odds", "0009999"}});
    oddsweek::setOdds(DataCn, "ODDS_SANRENTAN", "010204", {{"Odds", "0010000"}});
    oddsweek::setOdds(DataCn, "ODDS_SANRENTAN", "010205", {{"Ninki", "----"}});
    const auto list = ninkiList(NinkiKind::SanTan);
    ASSERT_TRUE(list);
    // Five runners give 5 * 4 * 3 = 60 trifectas. The one whose rank is "----" is left out,
    // leaving 59.
    EXPECT_EQ(list->count, 59);
    EXPECT_EQ(list->grid.TextMatrix(0, 3), "  999.9");
    // 999.9 and 1000.0, on either side of 1000, take different colours.
    EXPECT_EQ(list->grid.CellForeColor(0, 3), kRed);
    EXPECT_EQ(list->grid.TextMatrix(1, 3), " 1000.0");
    EXPECT_EQ(list->grid.CellForeColor(1, 3), kGreen);
    // Row 2 holds 1-3-2 because the unranked 1-2-5 is not listed after 1-2-4.
    EXPECT_EQ(list->grid.TextMatrix(2, 2), " 1- 3- 2");
}

TEST_F(OddsGridsTest, TrioGridOfOneAxisFoldsItsPartners)
{
    writeRace(18);
    const auto grid = sanrenGrid(1);
    ASSERT_TRUE(grid);
    // Each block is headed by the lower partner in full-width digits, with the higher partners
    // beneath it: partner 2 lists 3 to 18 in rows 1 to 16.
    EXPECT_EQ(grid->TextMatrix(0, 1), "        ２");
    EXPECT_EQ(grid->TextMatrix(1, 1), "3");
    EXPECT_EQ(grid->TextMatrix(16, 1), "18");
    EXPECT_EQ(grid->TextMatrix(18, 1), "１７");
    EXPECT_EQ(grid->TextMatrix(19, 1), "18");
    EXPECT_EQ(grid->TextMatrix(11, 15), "１０");
    int shown = 0;
    for (int r = 0; r < 20; ++r)
        for (int c = 1; c <= 15; c += 2)
            shown += grid->TextMatrix(r, c).toInt() > 0 ? 1 : 0;
    EXPECT_EQ(shown, 136);   // 17 * 16 / 2: the trio 10-11-12 is no trio of horse 1

    freshDatabase();
    writeRace(10);
    oddsweek::setOdds(DataCn, "ODDS_SANREN", "010205", {{"Odds", "------"}});
    const auto five = sanrenGrid(5);
    QStringList firstBlock;
    for (int r = 1; r <= 8; ++r)
        firstBlock << five->TextMatrix(r, 1);
    // With ten runners and axis 5, partner 1's block lists every higher horse except 5.
    EXPECT_EQ(firstBlock.join(','), "2,3,4,6,7,8,9,10");
    // Column 15, the eighth block, is headed by partner 9, the last one with a higher partner.
    EXPECT_EQ(five->TextMatrix(0, 15), "        ９");
    // The trio 1-2-5, whose odds were set to dashes above, shows this text in black.
    EXPECT_EQ(five->TextMatrix(1, 2), QString::fromUtf8(" ﾄﾘｹｼ"));
    EXPECT_EQ(five->CellForeColor(1, 2), kBlack);
    EXPECT_EQ(five->CellBackColor(19, 1), 0xC0FFFF);   // the lower half is coloured all the same
}

TEST_F(OddsGridsTest, TrifectaSelectionsListTheirCombinations)
{
    writeRace(18);
    // Nagasi1 puts the fixed horse first and lists the second-row horses as partners in both
    // orders.
    auto nagasi = chosen(SanTanMethod::Nagasi1, {}, {5, 7});
    nagasi.nagasiUma = 3;
    auto list = sanTanList(nagasi);
    ASSERT_TRUE(list);
    EXPECT_EQ(entries(list->grid), (QStringList{" 3- 5- 7", " 3- 7- 5"}));
    EXPECT_EQ(list->count, 2);
    EXPECT_EQ(list->grid.Cols(), 4);
    // Without ninki, the first cell numbers the entries in list order, so the second entry shows
    // 2.
    EXPECT_EQ(list->grid.TextMatrix(1, 1), "2");

    nagasi.multi = true;
    // multi lists every order of the fixed horse and its two partners: 3! = 6.
    EXPECT_EQ(entries(sanTanList(nagasi)->grid),
              (QStringList{" 3- 5- 7", " 3- 7- 5", " 5- 3- 7", " 5- 7- 3", " 7- 3- 5", " 7- 5- 3"}));

    auto second = chosen(SanTanMethod::Nagasi2, {}, {1, 5});
    second.nagasiUma = 11;
    EXPECT_EQ(entries(sanTanList(second)->grid), (QStringList{" 1-11- 5", " 5-11- 1"}));

    second.ninki = true;
    list = sanTanList(second);
    Recordset rank(DataCn, "SELECT Ninki FROM ODDS_SANRENTAN WHERE Kumi = '011105'");
    EXPECT_EQ(list->grid.TextMatrix(0, 1), QString::number(rank.Text("Ninki").toInt()));   // the rank, not 1

    struct BoxCase {
        std::initializer_list<int> horses;
        int count;
        int cols;
    };
    // Two boxed horses make no trifecta and leave only column 0. Three make 3! = 6. Ten make 10 *
    // 9 * 8 = 720 in 36 blocks, giving 1 + 3 * 36 = 109 columns.
    for (const BoxCase& c : {BoxCase{{2, 9}, 0, 1}, BoxCase{{2, 9, 14}, 6, 4},
                             BoxCase{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 720, 109}}) {
        SCOPED_TRACE(c.count);
        list = sanTanList(chosen(SanTanMethod::Box, c.horses));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->count, c.count);
        EXPECT_EQ(list->grid.Cols(), c.cols);
    }

    std::initializer_list<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    list = sanTanList(chosen(SanTanMethod::Formation, all, all, all));
    // All 18 horses in every row make 4896 combinations. The list stops at 800 (40 blocks, 121
    // columns) and sets overflow.
    EXPECT_TRUE(list->overflow);
    EXPECT_EQ(list->count, 800);
    EXPECT_EQ(list->grid.Cols(), 121);

    // A nagashi whose fixed horse is clicked off lists nothing.
    nagasi.nagasiUma = 0;
    list = sanTanList(nagasi);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count, 0);
    EXPECT_EQ(list->grid.Cols(), 1);
}
