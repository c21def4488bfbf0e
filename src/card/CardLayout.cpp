/*
 * Turns runner data into card geometry. It gives the x range of each column and the column a click
 * falls in, and the frame colours. It also works out where a frame's label goes among slots that
 * share a frame, which cells of the mark picture spell a runner-mark code, and how many slots back
 * a cap pattern repeats. Each function depends only on its arguments, on the fixed tables here and
 * on FKColor. The card drawing calls them slot by slot.
 */
#include "card/CardLayout.h"

#include "silks/SilksPalette.h"

namespace {

// Runner-mark cells of the picture: one character a cell, circled in the upper row,
// boxed in the lower.
constexpr int kMarkCellWidth = 15;
// A cell's x, divided by 15, picks its character in markCharacter's text, and its y picks the row.
// kChiBoxed {45, 15} is character 3 (地) in the boxed row.
constexpr MarkCell kChuCircled{0, 0};
constexpr MarkCell kChichi{15, 0};
constexpr MarkCell kIchi{30, 0};
constexpr MarkCell kChiCircled{45, 0};
constexpr MarkCell kGaiCircled{60, 0};
constexpr MarkCell kSho{75, 0};
constexpr MarkCell kChuBoxed{0, 15};
constexpr MarkCell kChiBoxed{45, 15};
constexpr MarkCell kGaiBoxed{60, 15};

struct MarkCode {
    const char* code;
    std::vector<MarkCell> cells;
};

const std::vector<MarkCode>& markCodes()
{
    // Built once, on the first call. A code missing from the list, such as "13" or "30", gets no
    // cells and so draws no marks.
    static const std::vector<MarkCode> codes = {
        {"01", {kChuCircled}},
        {"02", {kChuBoxed}},
        {"03", {kChichi}},
        {"04", {kIchi}},
        {"05", {kChiCircled}},
        {"06", {kGaiCircled}},
        {"07", {kChichi, kChuCircled}},
        {"08", {kChichi, kIchi}},
        {"09", {kChichi, kChiCircled}},
        {"10", {kIchi, kChiCircled}},
        {"11", {kGaiCircled, kChiCircled}},
        {"12", {kChichi, kIchi, kChiCircled}},
        {"15", {kSho}},
        {"16", {kSho, kGaiCircled}},
        {"17", {kSho, kChichi}},
        {"18", {kSho, kIchi}},
        {"19", {kSho, kChichi, kIchi}},
        {"20", {kChichi, kGaiCircled}},
        {"21", {kChiBoxed}},
        {"22", {kGaiCircled, kChiBoxed}},
        {"23", {kChichi, kChiBoxed}},
        {"24", {kIchi, kChiBoxed}},
        {"25", {kChichi, kIchi, kChiBoxed}},
        {"26", {kGaiBoxed}},
        {"27", {kChichi, kGaiBoxed}},
        {"40", {kChichi, kGaiCircled, kChiCircled}},
        {"41", {kChichi, kGaiCircled, kChiBoxed}},
    };
    return codes;
}

// Two slots share a cap pattern: the same silks text (not plain white) in the same frame.
bool sameSilks(int a, int b, const std::array<QString, 19>& fuku, const std::array<QString, 301>& waku)
{
    // Plain white silks never count as shared, even within one frame.
    return fuku[a] == fuku[b] && fuku[a] != QStringLiteral("白") && waku[a] == waku[b];
}

} // namespace

ColumnSpan columnSpan(int slot, int direction)
{
    const int offset = kCardColumnWidth * (slot - 1);
    // Each column is 55 pixels wide. Direction 1 puts slot 1 at 940 to 995 and moves each later
    // slot left by kCardColumnWidth; direction 2 starts at 5 to 60 and moves right.
    return direction == 1 ? ColumnSpan{940 - offset, 995 - offset} : ColumnSpan{5 + offset, 60 + offset};
}

int hitColumn(double x, int columns, int direction)
{
    // When two columns' ranges overlap, the higher column number wins because the loop keeps the
    // last match. An x outside every column gives 0.
    int hit = 0;
    for (int n = 1; n <= columns; ++n) {
        const int low = direction == 1 ? 995 - kCardColumnWidth * n : kCardColumnWidth * n - 50;
        const int high = direction == 1 ? 1049 - kCardColumnWidth * n : kCardColumnWidth * n + 5;
        if (x >= low && x <= high)
            hit = n;
    }
    return hit;
}

std::optional<long> frameColor(const QString& waku)
{
    if (waku == "1")
        return 0xFFFFFF;
    if (waku == "2")
        return 0x000000;
    // Frames 3 to 8 read FKColor[1] to FKColor[6]; for example, "5" gives FKColor[3]. Any other
    // text has no colour, which frameBoxColor draws as white.
    if (waku.size() == 1 && waku >= "3" && waku <= "8")
        return FKColor[waku.toInt() - 2];
    return std::nullopt;
}

long frameBoxColor(const QString& waku)
{
    return frameColor(waku).value_or(0xFFFFFF);
}

long frameNumberColor(const QString& waku)
{
    return waku == "1" || waku == "5" ? 0x000000 : 0xFFFFFF;
}

namespace {

// Slot i (1 < i < n) of frame 8 or above.
FramePlace lastFramePlace(int i, int n, FrameTable table)
{
    // The printed card marks frame 8 or above only with 17 or 18 runners, and then only on the
    // second-to-last slot.
    if (table == FrameTable::PrintedCard)
        return (n == 17 || n == 18) && i == n - 1 ? FramePlace::Here : FramePlace::None;
    if (n == 8)
        return table == FrameTable::VerticalSheet ? FramePlace::Plain : FramePlace::Here;
    if (n >= 9 && n <= 16)
        return FramePlace::None;
    return i == n - 1 ? FramePlace::Here : FramePlace::None;
}

// Slot i (1 < i < n) of frame 7.
FramePlace frameSevenPlace(int i, int n)
{
    if (n >= 7 && n <= 9)
        return FramePlace::Here;
    // With 10 to 16 runners, frame 7's shifted place is two slots before the last; for example, n
    // 12 places it at slot 10.
    if (n >= 10 && n <= 16)
        return i == n - 2 ? FramePlace::Shifted : FramePlace::None;
    if (n == 17)
        return i == 14 ? FramePlace::Shifted : FramePlace::None;
    if (n == 18)
        return i == 14 ? FramePlace::Here : FramePlace::None;
    return FramePlace::None;
}

} // namespace

FramePlace framePlacement(int i, int n, const std::array<QString, 301>& w, FrameTable table)
{
    // A slot before the first or after the last column is of no frame.
    auto same = [&w, n](int k, int j) { return k >= 1 && k <= n && j >= 1 && j <= n && w[k] == w[j]; };
    // The first slot is Here unless slot 2 shares its frame.
    if (i == 1)
        return same(2, 1) ? FramePlace::None : FramePlace::Here;
    if (i == n) {
        if (!same(n - 1, n))
            return FramePlace::Here;
        // The last slot of a pair is Shifted, and the last of three or more is None. For example,
        // with n 10 and slots 9 and 10 both "8", same(8, 10) is false, so the result is Shifted.
        return same(n - 2, n) ? FramePlace::None : FramePlace::Shifted;
    }
    // toInt gives 0 for text it cannot read, so such a slot falls through to the pair rule below.
    const int f = w[i].toInt();   // a text that is no number counts as below 7
    if (f > 7)
        return lastFramePlace(i, n, table);
    if (f == 7)
        return frameSevenPlace(i, n);
    // The second slot of a pair is Shifted, the first gives way to it (None), and a slot alone in
    // its frame is Here.
    if (same(i - 1, i))
        return FramePlace::Shifted;
    return same(i + 1, i) ? FramePlace::None : FramePlace::Here;
}

std::vector<MarkCell> markCells(const QString& umaKigoCD)
{
    for (const MarkCode& m : markCodes())
        if (umaKigoCD == QLatin1String(m.code))
            return m.cells;
    return {};
}

QString markCharacter(const MarkCell& cell)
{
    // The cell's x picks the character, so x 75 gives 招; the row does not change the character.
    return QStringLiteral("抽父市地外招").mid(cell.x / kMarkCellWidth, 1);
}

bool markBoxed(const MarkCell& cell)
{
    return cell.y != 0;
}

std::vector<int> markOffsets(int count)
{
    // The offsets are from DspX3 and keep one, two or three icons about the column's middle. Any
    // other count gets no offsets.
    switch (count) {
    case 1:
        return {3};
    case 2:
        return {-6, 11};
    case 3:
        return {-13, 3, 19};
    default:
        return {};
    }
}

int capCell(int slot, int n, const std::array<QString, 19>& fuku, const std::array<QString, 301>& waku)
{
    // The result is 0 to 2: one for a match with the slot before and one more for a match two
    // slots back. The two-back check runs only from slot 15 of a field of 17 or more.
    if (slot < 2)
        return 0;
    const bool previous = sameSilks(slot, slot - 1, fuku, waku);
    const bool twoBack = n >= 17 && slot >= 15 && sameSilks(slot, slot - 2, fuku, waku);
    return int(previous) + int(twoBack);
}
