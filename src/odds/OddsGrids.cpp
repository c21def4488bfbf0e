/*
 * Builds the odds window's grids for the current race from its odds tables, using the kRaceWhere
 * filter with nowRaceKey's parameters. The frame, pair, exacta and trio builders lay out fixed
 * matrices. ninkiList and sanTanList place entries in 20-line blocks of three columns each after
 * the hidden column 0, and finishBlocks then formats the blocks and cuts the columns. Each builder
 * returns nullopt when its query finds no rows. A Kumi string is its horse numbers joined as
 * two-digit groups.
 */
#include "odds/OddsGrids.h"

#include "access/SharedState.h"
#include "odds/OddsWork.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <QStringList>

namespace {

constexpr long kCyanTint = 0xFFFFE0;    // red 224, green 255, blue 255
constexpr long kGreenTint = 0xE0FFE0;   // red 224, green 255, blue 224
constexpr long kPinkTint = 0xE0E0FF;    // red 255, green 224, blue 224
constexpr long kYellowTint = 0xC0FFFF;  // red 255, green 255, blue 192
constexpr int kBlockLines = 20;

Recordset raceOdds(const QString& table, const QString& condition = {}, const QVariantList& params = {},
                   const QString& order = " ORDER BY Kumi")
{
    // The condition is wrapped in parentheses so its ORs stay inside the AND with the race filter.
    // Its parameters come after the race key's, matching the order of the placeholders.
    QString sql = "SELECT * FROM " + QString(table) + kRaceWhere;
    if (!condition.isEmpty())
        sql += " AND (" + condition + ")";
    return Recordset(DataCn, sql + order, nowRaceKey().params() + params);
}

int number(const QString& digits)
{
    return static_cast<int>(Val(digits));
}

QString fullWidthNumber(int n)
{
    return toFullWidthDigits(QString::number(n));
}

// The combination of a Kumi: its two-digit numbers right-aligned in two, joined by "-".
QString kumiText(const QString& kumi)
{
    QStringList parts;
    // Example: "010203" gives three parts. A trailing odd character is ignored because every step
    // needs two characters.
    for (int k = 0; k + 2 <= kumi.size(); k += 2)
        parts << horseText(kumi.mid(k, 2));
    return parts.join('-');
}

// ---- the block lists ----

struct BlockLayout {
    // Twips widths of each block's number, Kumi and odds columns.
    int numberWidth, kumiWidth, oddsWidth;
    long tint;
    bool trifecta;
};

void placeEntry(OddsGrid& grid, int i, const QString& number, const QString& kumi, const QString& odds)
{
    const int col = 1 + 3 * (i / kBlockLines);
    const int line = i % kBlockLines;
    grid.setTextMatrix(line, col, number);
    grid.setTextMatrix(line, col + 1, kumi);
    grid.setTextMatrix(line, col + 2, odds);
}

// Widths, alignments and colours over every block position, then the columns cut to the
// blocks that hold entries.
void finishBlocks(OddsGrid& grid, int count, const BlockLayout& layout)
{
    grid.setColWidth(0, 0);
    // Every block the grid has room for is formatted before the cut.
    for (int col = 1; col + 2 < grid.Cols(); col += 3) {
        grid.setColWidth(col, layout.numberWidth);
        grid.setColWidth(col + 1, layout.kumiWidth);
        grid.setColWidth(col + 2, layout.oddsWidth);
        grid.setColAlignment(col, OddsGrid::CenterCenter);
        grid.setColAlignment(col + 1, OddsGrid::CenterCenter);
        grid.setColAlignment(col + 2, OddsGrid::RightCenter);
        for (int line = 0; line < kBlockLines; ++line) {
            grid.setCellBackColor(line, col, layout.tint);
            grid.colorOdds(line, col + 2, layout.trifecta);
        }
    }
    // Example: 45 entries need 3 blocks, giving 10 columns. No entries leave only the hidden
    // column.
    grid.setCols(3 * ((count + kBlockLines - 1) / kBlockLines) + 1);
}

bool ranked(const QString& ninki)
{
    // Blank or scratched Ninki rows are skipped and take no position.
    return !(ninki.trimmed().isEmpty() || isScratched(ninki));
}

const OddsStyle kListStyle = oddsStyle(1, 5, 7);
const OddsStyle kListWideStyle = oddsStyle(1, 5, 6);

} // namespace

OddsGrid emptyBlockGrid()
{
    // Twenty lines with only the hidden column, matching a block list that has no entries.
    OddsGrid grid(kBlockLines, 1);
    grid.setColWidth(0, 0);
    return grid;
}

OddsGrid oddsSelGrid(const std::array<int, 19>& chosen)
{
    // The whole ODDS_SEL table in rowid order, and columns from 5 on are hidden.
    Recordset rs(DataCn, "SELECT * FROM ODDS_SEL ORDER BY rowid");
    OddsGrid grid = OddsGrid::fromRecordset(rs);
    const int widths[] = {250, 300, 1630, 500, 1000};
    for (int c = 0; c < grid.Cols(); ++c)
        grid.setColWidth(c, c < 5 ? widths[c] : 0);
    for (int c : {0, 1, 4})
        grid.setColAlignment(c, OddsGrid::CenterCenter);
    grid.setColAlignment(3, OddsGrid::RightCenter);
    grid.setTextMatrix(0, 2, "      馬  名");
    grid.setTextMatrix(0, 4, "    複 勝");
    for (int r = 1; r < grid.Rows(); ++r) {
        // Column 0 holds the frame number, which gives its colours. That column merges equal
        // neighbours, so each frame becomes one cell.
        const int frame = number(grid.TextMatrix(r, 0));
        grid.setCellBackColor(r, 0, wakuBackColor(frame));
        grid.setCellForeColor(r, 0, wakuForeColor(frame));
        grid.colorOdds(r, 3);
        grid.colorOdds(r, 4);
        const int umaban = number(grid.TextMatrix(r, 1));
        // chosen is indexed by horse number. Numbers outside 1 to 18 are never highlighted.
        const bool on = umaban >= 1 && umaban <= 18 && chosen[umaban] == 1;
        for (int c : {1, 2})
            grid.setCellBackColor(r, c, on ? kPinkTint : kWhite);
    }
    grid.setMergeCol(0, true);
    grid.setMergeCells(OddsGrid::MergeFree);
    return grid;
}

OddsGrid jikuGrid()
{
    Recordset rs(DataCn, "SELECT * FROM ODD_JIKU ORDER BY rowid");
    OddsGrid grid = OddsGrid::fromRecordset(rs);
    const int widths[] = {240, 240, 650, 240, 240, 650, 240, 240, 650, 240, 240, 1200, 240, 240, 240, 650};
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setColWidth(c, c < 16 ? widths[c] : 0);
        const bool odds = c == 2 || c == 5 || c == 8 || c == 15;
        grid.setColAlignment(c, odds ? OddsGrid::RightCenter : OddsGrid::CenterCenter);
    }
    // Each group's header is written into all of its columns, and row 0 merges, so the copies join
    // into one cell. Only the group's first header cell is tinted.
    const struct {
        int first, last;
        const char* header;
        long tint;
        std::initializer_list<int> tinted;
    } groups[] = {
        {0, 2, "    馬 　連", kCyanTint, {0, 1}},
        {3, 8, "              馬 　単", kGreenTint, {3, 4, 6, 7}},
        {9, 11, "           ワイド", kPinkTint, {9, 10}},
        {12, 15, "        ３連複", kYellowTint, {12, 13, 14}},
    };
    for (const auto& g : groups) {
        for (int c = g.first; c <= g.last; ++c)
            grid.setTextMatrix(0, c, g.header);
        grid.setCellBackColor(0, g.first, g.tint);
        for (int r = 1; r < grid.Rows(); ++r)
            for (int c : g.tinted)
                grid.setCellBackColor(r, c, g.tint);
    }
    // Odds colours apply to the result columns of every group, the ワイド column 11 included.
    for (int r = 1; r < grid.Rows(); ++r)
        for (int c : {2, 5, 8, 11, 15})
            grid.colorOdds(r, c);
    grid.setMergeRow(0, true);
    grid.setMergeCells(OddsGrid::MergeRestrictRows);
    return grid;
}

std::optional<OddsGrid> wakuGrid()
{
    Recordset rs = raceOdds("ODDS_WAKU");
    if (rs.Eof())
        return std::nullopt;
    // Twelve rows with row 0 fixed, and 9 columns: the hidden column 0 plus four frame-and-odds
    // pairs.
    OddsGrid grid(12, 9, 1);
    const OddsStyle style = oddsStyle(2, 6, 6);
    // Column of frame a's block and the row shift of its pairs.
    const int blockCol[] = {0, 1, 3, 5, 7, 7, 5, 3, 1};
    const int rowShift[] = {0, 0, -1, -2, -3, 3, 3, 3, 3};
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString kumi = rs.Text("Kumi");
        // Frames are single digits, so the first and last characters of the Kumi are read.
        // Example: "36" puts 6 on row 4 in columns 5 and 6.
        const int a = number(kumi.left(1));
        const int b = number(kumi.right(1));
        if (a < 1 || a > 8)
            continue;
        const int row = b + rowShift[a];
        // Pairs that would fall outside rows 1 to 11 are dropped.
        if (row < 1 || row > 11)
            continue;
        grid.setTextMatrix(row, blockCol[a], QString::number(b));
        grid.setTextMatrix(row, blockCol[a] + 1, oddsText(rs.Text("Odds"), style));
    }
    grid.setColWidth(0, 0);
    for (int c = 1; c <= 7; c += 2) {
        grid.setColWidth(c, 300);
        grid.setColWidth(c + 1, 600);
        grid.setColAlignment(c, OddsGrid::CenterCenter);
        grid.setColAlignment(c + 1, OddsGrid::RightCenter);
    }
    // Frame: its heading row and its block's rows.
    const int headRow[] = {0, 0, 0, 0, 0, 7, 8, 9, 10};
    const int firstRow[] = {0, 1, 1, 1, 1, 8, 9, 10, 11};
    const int lastRow[] = {0, 8, 7, 6, 5, 11, 11, 11, 11};
    for (int f = 1; f <= 8; ++f) {
        // Frames 1 to 4 head on the fixed row 0 with wider padding. Frames 5 to 8 head on rows 7
        // to 10, just above their blocks.
        const QString blanks = f <= 4 ? "   " : " ";
        grid.setPairText(headRow[f], blockCol[f], blanks + toFullWidthDigits(QString::number(f)) + "　枠");
        grid.setMergeRow(headRow[f], true);
        grid.setCellBackColor(headRow[f], blockCol[f], wakuBackColor(f));
        grid.setCellForeColor(headRow[f], blockCol[f], wakuForeColor(f));
        for (int r = firstRow[f]; r <= lastRow[f]; ++r) {
            grid.setCellBackColor(r, blockCol[f], wakuBackColor(f));
            grid.setCellForeColor(r, blockCol[f], wakuForeColor(f));
            grid.colorOdds(r, blockCol[f] + 1);
        }
    }
    grid.setMergeCells(OddsGrid::MergeRestrictRows);
    return grid;
}

std::optional<OddsGrid> umarenGrid(bool wide)
{
    Recordset rs = raceOdds(wide ? "ODDS_WIDE" : "ODDS_UMAREN");
    if (rs.Eof())
        return std::nullopt;
    // Twenty rows with row 0 fixed. The horses' pairs fill nine two-column blocks after the hidden
    // column 0.
    OddsGrid grid(20, 19, 1);
    const OddsStyle style = oddsStyle(2, 6, wide ? 6 : 7);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString kumi = rs.Text("Kumi");
        const int i = number(kumi.left(2));
        const int j = number(kumi.mid(2, 2));
        if (i < 1 || i > 17 || j <= i || j > 18)
            continue;
        // Horses 1 to 9 head blocks across the top. Horses from 10 on head blocks under them,
        // running right to left. Example: (3, 7) goes to row 4, column 5, and (12, 15) goes to row
        // 16, column 13 below the heading on row 13.
        const int row = i <= 9 ? j - i : j + 1;
        const int col = i <= 9 ? 2 * i - 1 : 37 - 2 * i;
        grid.setTextMatrix(row, col, QString::number(j));
        grid.setTextMatrix(row, col + 1, wide ? rangeText(rs.Text("OddsLow"), rs.Text("OddsHigh"), style)
                                              : oddsText(rs.Text("Odds"), style));
    }
    grid.setColWidth(0, 0);
    for (int c = 1; c <= 17; c += 2) {
        grid.setColWidth(c, 400);
        grid.setColWidth(c + 1, wide ? 1100 : 700);
        grid.setColAlignment(c, OddsGrid::CenterCenter);
        grid.setColAlignment(c + 1, wide ? OddsGrid::CenterCenter : OddsGrid::RightCenter);
    }
    const int runners = runnerCount();
    for (int h = 1; h <= 17; ++h) {
        const bool top = h <= 9;
        const int col = top ? 2 * h - 1 : 37 - 2 * h;
        const int head = top ? 0 : h + 1;
        // A heading is written only when a higher-numbered partner can run, or for the first three
        // horses. Example: with 10 runners, headings 1 to 9 appear and 10 does not.
        if (h <= 3 || runners > h)
            grid.setPairText(head, col, top ? "        " + fullWidthNumber(h) : " " + fullWidthNumber(h));
        // Top blocks are tinted from row 0 down to their last possible partner. Bottom blocks are
        // tinted from their heading down to row 19.
        for (int r = head; r <= (top ? 18 - h : 19); ++r) {
            grid.setCellBackColor(r, col, wide ? kPinkTint : kCyanTint);
            grid.colorOdds(r, col + 1);
        }
    }
    grid.setMergeRow(0, true);
    // Row 0 and the bottom heading rows 11 to 18 merge, so each heading spans its pair.
    for (int r = 11; r <= 18; ++r)
        grid.setMergeRow(r, true);
    grid.setMergeCells(OddsGrid::MergeRestrictRows);
    return grid;
}

std::optional<OddsGrid> umatanGrid()
{
    Recordset rs = raceOdds("ODDS_UMATAN");
    if (rs.Eof())
        return std::nullopt;
    // One two-column block per first horse a (37 = 18 × 2 + 1), with the second horse b giving the
    // row.
    OddsGrid grid(20, 37, 1);
    const OddsStyle style = oddsStyle(2, 6, 7);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString kumi = rs.Text("Kumi");
        const int a = number(kumi.left(2));
        const int b = number(kumi.mid(2, 2));
        if (a < 1 || a > 18 || b < 1 || b > 18)
            continue;
        // Example: "0507" puts 7 on row 7 in columns 9 and 10.
        grid.setTextMatrix(b, 2 * a - 1, QString::number(b));
        grid.setTextMatrix(b, 2 * a, oddsText(rs.Text("Odds"), style));
    }
    grid.setColWidth(0, 0);
    for (int a = 1; a <= 18; ++a) {
        const int col = 2 * a - 1;
        grid.setColWidth(col, 400);
        grid.setColWidth(col + 1, 700);
        grid.setColAlignment(col, OddsGrid::CenterCenter);
        grid.setColAlignment(col + 1, OddsGrid::RightCenter);
        grid.setPairText(0, col, QString(a <= 9 ? 8 : 6, ' ') + fullWidthNumber(a));
        for (int r = 0; r <= 18; ++r) {
            grid.setCellBackColor(r, col, kGreenTint);
            grid.colorOdds(r, col + 1);
        }
    }
    grid.setMergeRow(0, true);
    grid.setMergeCells(OddsGrid::MergeRestrictRows);
    // Cut to the runners. Example: 12 runners leave 25 columns.
    grid.setCols(2 * runnerCount() + 1);
    return grid;
}

std::optional<OddsGrid> sanrenGrid(int axis)
{
    const QString a = twoDigits(axis);
    // Only trios containing the axis horse, in Kumi order, so the trios of each other horse arrive
    // together.
    Recordset rs = raceOdds("ODDS_SANREN", "substr(Kumi, 1, 2) = ? OR substr(Kumi, 3, 2) = ? OR substr(Kumi, 5, 2) = ?",
                            {a, a, a});
    if (rs.Eof())
        return std::nullopt;
    OddsGrid grid(20, 17, 1);
    const OddsStyle style = oddsStyle(1, 5, 7);
    int j = 1;
    int blockKey = 0;
    int col = -1;
    int row = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString kumi = rs.Text("Kumi");
        const int L = number(kumi.mid(0, 2));
        const int M = number(kumi.mid(2, 2));
        const int R = number(kumi.mid(4, 2));
        // Example with axis 5: "020507" has key 2 and partner 7, and "050709" has key 7 and
        // partner 9.
        const int key = axis == L ? M : L;
        const int partner = axis == L || axis == M ? R : M;
        if (key != blockKey) {
            int labelRow = 0;
            // Blocks 1 to 8 go across the top at columns 1 to 15. Block 9 starts at row 11 under
            // block 8. Later blocks step left with their label on row j + 2. Block 17 would need
            // column −1 and ends the fill.
            if (j == 1) {
                col = 1;
            } else if (j <= 8) {
                col += 2;
            } else if (j == 9) {
                labelRow = 11;
            } else {
                col -= 2;
                labelRow = j + 2;
            }
            if (col < 1 || labelRow > 18)
                break;   // no block position left
            grid.setPairText(labelRow, col, labelRow == 0 ? "        " + fullWidthNumber(key) : fullWidthNumber(key));
            row = labelRow + 1;
            ++j;
            blockKey = key;
        }
        grid.setTextMatrix(row, col, QString::number(partner));
        grid.setTextMatrix(row, col + 1, oddsText(rs.Text("Odds"), style));
        // Row 19 is the last one, so further partners overwrite it.
        if (row < 19)
            ++row;
    }
    grid.setColWidth(0, 0);
    for (int c = 1; c <= 15; c += 2) {
        grid.setColWidth(c, 400);
        grid.setColWidth(c + 1, 700);
        grid.setColAlignment(c, OddsGrid::CenterCenter);
        grid.setColAlignment(c + 1, OddsGrid::RightCenter);
    }
    grid.setMergeRow(0, true);
    for (int r = 11; r <= 18; ++r)
        grid.setMergeRow(r, true);
    grid.setMergeCells(OddsGrid::MergeRestrictRows);
    auto colour = [&grid](int r, int c) {
        grid.setCellBackColor(r, c, kYellowTint);
        const QString& text = grid.TextMatrix(r, c + 1);
        // Unlike colorOdds, a ﾄﾘｹｼ text is set to kBlack.
        grid.setCellForeColor(r, c + 1, isTorikesiText(text) ? kBlack : oddsColor(text));
    };
    // Example: the top block in column 1 is coloured on rows 0 to 16 and the block in column 15 on
    // rows 0 to 9. The bottom loop covers rows 19 − p to 19.
    for (int p = 1; p <= 8; ++p)
        for (int r = 0; r <= 17 - p; ++r)
            colour(r, 2 * p - 1);
    for (int p = 8; p >= 1; --p)
        for (int r = 19 - p; r <= 19; ++r)
            colour(r, 2 * p - 1);
    return grid;
}

std::optional<BlockList> ninkiList(NinkiKind kind, int axis)
{
    struct Member {
        const char* table;
        int cols;     // while filling
        int blocks;   // room
        BlockLayout layout;
        bool wide;
    };
    // Picked by NinkiKind's value. cols is the width while filling, which must cover blocks × 3 +
    // 1 (8 blocks give 25).
    static const Member members[] = {
        {"ODDS_UMAREN", 25, 8, {400, 600, 700, kCyanTint, false}, false},
        {"ODDS_UMATAN", 50, 16, {400, 600, 700, kGreenTint, false}, false},
        {"ODDS_WIDE", 25, 8, {400, 600, 1100, kPinkTint, false}, true},
        {"ODDS_SANREN", 124, 41, {400, 800, 700, kYellowTint, false}, false},
        {"ODDS_SANRENTAN", 124, 40, {450, 800, 750, kYellowTint, true}, false},
    };
    const Member& m = members[static_cast<int>(kind)];
    Recordset rs = raceOdds(m.table, {}, {}, " ORDER BY Ninki, Kumi");
    if (rs.Eof())
        return std::nullopt;
    // Example: 8 blocks hold up to 160 entries, and records past that are not read.
    const int room = m.blocks * kBlockLines;
    BlockList list{OddsGrid(kBlockLines, m.cols)};
    for (; !rs.Eof() && list.count < room; rs.MoveNext()) {
        const QString ninki = rs.Text("Ninki");
        if (!ranked(ninki))
            continue;
        const QString kumi = rs.Text("Kumi");
        placeEntry(list.grid, list.count, QString::number(number(ninki)), kumiText(kumi),
                   m.wide ? rangeText(rs.Text("OddsLow"), rs.Text("OddsHigh"), kListWideStyle)
                          : oddsText(rs.Text("Odds"), kListStyle));
        if (kind == NinkiKind::Sanren && axis != 0
            && (number(kumi.mid(0, 2)) == axis || number(kumi.mid(2, 2)) == axis || number(kumi.mid(4, 2)) == axis))
            list.grid.setCellBackColor(list.count % kBlockLines, 2 + 3 * (list.count / kBlockLines), kCyanTint);
        ++list.count;
    }
    finishBlocks(list.grid, list.count, m.layout);
    return list;
}

std::optional<BlockList> sanTanList(const SanTanSelection& sel)
{
    const bool nagasi = sel.method == SanTanMethod::Nagasi1 || sel.method == SanTanMethod::Nagasi2
                        || sel.method == SanTanMethod::Nagasi3;
    // A nagasi with no horse chosen gives an empty list rather than nullopt.
    if (nagasi && sel.nagasiUma == 0)
        return BlockList{emptyBlockGrid()};
    QString condition;
    QVariantList params;
    if (nagasi) {
        const QString nn = twoDigits(sel.nagasiUma);
        const QString places[] = {"substr(Kumi, 1, 2) = ?", "substr(Kumi, 3, 2) = ?", "substr(Kumi, 5, 2) = ?"};
        if (sel.multi) {
            condition = places[0] + " OR " + places[1] + " OR " + places[2];
            params = {nn, nn, nn};
        } else {
            // The method's numeric value picks the place, so it must be 0, 1 or 2 here.
            condition = places[static_cast<int>(sel.method)];
            params = {nn};
        }
    }
    // With ninki set, entries come by popularity and then Kumi, otherwise by Kumi alone.
    Recordset rs = raceOdds("ODDS_SANRENTAN", condition, params, sel.ninki ? " ORDER BY Ninki, Kumi" : " ORDER BY Kumi");
    if (rs.Eof())
        return std::nullopt;
    BlockList list{OddsGrid(kBlockLines, 124)};
    const int F = sel.nagasiUma;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString ninki = rs.Text("Ninki");
        if (!ranked(ninki))
            continue;
        const QString kumi = rs.Text("Kumi");
        // Clamping keeps every index within 0 to 18 for the selection arrays.
        const int x = std::clamp(number(kumi.mid(0, 2)), 0, 18);
        const int y = std::clamp(number(kumi.mid(2, 2)), 0, 18);
        const int z = std::clamp(number(kumi.mid(4, 2)), 0, 18);
        const auto& p = sel.selUma2;
        bool listed = false;
        switch (sel.method) {
        case SanTanMethod::Box:
            listed = sel.selUma1[x] == 1 && sel.selUma1[y] == 1 && sel.selUma1[z] == 1;
            break;
        case SanTanMethod::Formation:
            listed = sel.selUma1[x] == 1 && sel.selUma2[y] == 1 && sel.selUma3[z] == 1;
            break;
        default:
            // Nagasi: the chosen horse must be in the allowed place and the other two in selUma2.
            // Example: F = 3 with Nagasi2 lists "010305" only when horses 1 and 5 are both marked.
            if (x == F && (sel.multi || sel.method == SanTanMethod::Nagasi1))
                listed = p[y] == 1 && p[z] == 1;
            else if (y == F && (sel.multi || sel.method == SanTanMethod::Nagasi2))
                listed = p[x] == 1 && p[z] == 1;
            else if (z == F && (sel.multi || sel.method == SanTanMethod::Nagasi3))
                listed = p[x] == 1 && p[y] == 1;
            break;
        }
        if (!listed)
            continue;
        // A formation stops at 800 entries and reports the overflow.
        if (sel.method == SanTanMethod::Formation && list.count == 800) {
            list.overflow = true;
            break;
        }
        // The shown number is the popularity rank, or the running position count + 1.
        placeEntry(list.grid, list.count, QString::number(sel.ninki ? number(ninki) : list.count + 1), kumiText(kumi),
                   oddsText(rs.Text("Odds"), kListStyle));
        ++list.count;
    }
    // Uses the same layout as the ODDS_SANRENTAN entry of ninkiList.
    finishBlocks(list.grid, list.count, {450, 800, 750, kYellowTint, true});
    return list;
}
