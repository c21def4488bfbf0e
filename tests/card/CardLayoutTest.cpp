#include "card/CardLayout.h"
#include "card/CardText.h"
#include "support/CardWeek.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

TEST(CardLayout, ColumnsRunFiftyFivePixelsApartInBothDirections)
{
    for (int n : {8, 12, 16, 18}) {
        SCOPED_TRACE(n);
        for (int k = 1; k <= n; ++k) {
            const ColumnSpan right = columnSpan(k, 1);
            const ColumnSpan left = columnSpan(k, 2);
            EXPECT_EQ(right.left, 940 - 55 * (k - 1));
            EXPECT_EQ(right.right - right.left, 55);
            EXPECT_EQ(left.left, 5 + 55 * (k - 1));
            EXPECT_EQ(left.right - left.left, 55);
            // The two directions mirror each other on the 1000-pixel card.
            EXPECT_EQ(right.left + right.right, 1935 - 110 * (k - 1));
        }
    }
    EXPECT_EQ(columnSpan(18, 1).left, 5);
    EXPECT_EQ(columnSpan(18, 2).right, 995);
}

TEST(CardLayout, AClickHitsTheColumnUnderItInBothDirections)
{
    struct Case {
        int columns;
        int direction;
        double x;
        int want;
    };
    const Case cases[] = {
        {12, 1, 994, 1},   {12, 1, 995, 0},  {12, 1, 1049, 0}, {12, 1, 940, 1}, {12, 1, 939, 2},
        {12, 1, 390, 11},  {12, 1, 444, 11}, {12, 1, 335, 12}, {12, 1, 334, 0}, {8, 1, 559, 8},
        {8, 1, 554, 0},    {16, 1, 115, 16}, {18, 1, 5, 18},   {18, 1, 59, 18}, {18, 1, 60, 17},
        {12, 2, 60, 2},    {12, 2, 4, 0},    {12, 2, 5, 1},    {12, 2, 665, 12}, {12, 2, 666, 0},
        {8, 2, 445, 8},    {8, 2, 446, 0},   {16, 2, 885, 16}, {18, 2, 995, 18}, {18, 2, 996, 0},
        {18, 2, 500.5, 10}, {18, 2, 499.5, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " columns, direction " << c.direction << ", x " << c.x);
        EXPECT_EQ(hitColumn(c.x, c.columns, c.direction), c.want);
    }
    // Every column's middle hits that column.
    for (int n : {8, 12, 16, 18})
        for (int direction : {1, 2})
            for (int k = 1; k <= n; ++k) {
                const ColumnSpan span = columnSpan(k, direction);
                EXPECT_EQ(hitColumn((span.left + span.right) / 2.0, n, direction), k) << n << " " << direction;
            }
}

const FrameTable kTables[] = {FrameTable::Card, FrameTable::VerticalSheet, FrameTable::PrintedCard};

std::array<QString, 301> frameTexts(const std::vector<QString>& frames)
{
    std::array<QString, 301> waku{};
    std::copy(frames.begin(), frames.end(), waku.begin() + 1);
    return waku;
}

// Every frame number stands exactly once, in every table: over a single runner, shifted
// over the second of a pair, plainly over the middle of a triple.
TEST(CardLayout, EveryFrameNumberStandsOnceForEveryFieldSize)
{
    for (const FrameTable table : kTables)
        for (int n = 1; n <= 18; ++n) {
            SCOPED_TRACE(testing::Message() << "table " << static_cast<int>(table) << ", " << n << " runners");
            const std::vector<QString> frames = cardweek::usualFrames(n);
            ASSERT_EQ(static_cast<int>(frames.size()), n + 1);
            const std::array<QString, 301> waku = frameTexts({frames.begin() + 1, frames.end()});
            std::map<QString, std::vector<int>> slotsOf;
            for (int i = 1; i <= n; ++i)
                slotsOf[frames[i]].push_back(i);
            std::map<QString, std::vector<std::pair<int, FramePlace>>> drawn;
            for (int i = 1; i <= n; ++i) {
                const FramePlace place = framePlacement(i, n, waku, table);
                if (place != FramePlace::None)
                    drawn[waku[i]].push_back({i, place});
            }
            for (const auto& [frame, places] : slotsOf) {
                SCOPED_TRACE(frame.toStdString());
                ASSERT_EQ(drawn[frame].size(), 1u);
                const auto [slot, place] = drawn[frame].front();
                if (places.size() == 2) {
                    EXPECT_EQ(slot, places[1]);
                    EXPECT_EQ(place, FramePlace::Shifted);
                } else {
                    EXPECT_EQ(slot, places[places.size() / 2]);
                    EXPECT_EQ(place, FramePlace::Here);
                }
            }
        }
}

// Frames against the racing rules (a frame missing, a pair in place of a single, frames
// out of order, a frame text that is no number) follow each table as it stands, even
// where that prints a number twice or not at all. The tables part only at a slot of
// frame 8 inside a field of 8 or fewer.
TEST(CardLayout, IrregularFramesFollowEachTable)
{
    // The slots that print, with H here, S shifted, P plain, for the card window, the
    // vertical sheet and the printed card.
    struct Case {
        std::vector<QString> frames;
        const char* card;
        const char* vertical;
        const char* printed;
    };
    const Case cases[] = {
        // Frame 7 missing, frame 8 a pair at the end of 8.
        {{"1", "2", "3", "4", "5", "6", "8", "8"}, "1H 2H 3H 4H 5H 6H 7H 8S", "1H 2H 3H 4H 5H 6H 7P 8S",
         "1H 2H 3H 4H 5H 6H 8S"},
        // Frames 7 and 8 swapped in a field of 8.
        {{"1", "2", "3", "4", "5", "6", "8", "7"}, "1H 2H 3H 4H 5H 6H 7H 8H", "1H 2H 3H 4H 5H 6H 7P 8H",
         "1H 2H 3H 4H 5H 6H 8H"},
        // Frame 8 a pair in a field of 7: its first runner is slot N - 1.
        {{"1", "2", "3", "4", "5", "8", "8"}, "1H 2H 3H 4H 5H 6H 7S", "1H 2H 3H 4H 5H 6H 7S", "1H 2H 3H 4H 5H 7S"},
        // Frame 8 at slot N - 1 of 3, frame 7 last.
        {{"1", "8", "7"}, "1H 2H 3H", "1H 2H 3H", "1H 3H"},
        // One runner in frame 8, two in frame 1.
        {{"1", "1", "8"}, "2S 3H", "2S 3H", "2S 3H"},
        // Frame 6 a pair and frame 7 single in a field of 9.
        {{"1", "2", "3", "4", "5", "6", "6", "7", "8"}, "1H 2H 3H 4H 5H 7S 8H 9H", "1H 2H 3H 4H 5H 7S 8H 9H",
         "1H 2H 3H 4H 5H 7S 8H 9H"},
        // Frame 8 single in a field of 12: the last slot prints it; frame 7 a triple.
        {{"1", "2", "3", "4", "5", "5", "6", "6", "7", "7", "7", "8"}, "1H 2H 3H 4H 6S 8S 10S 12H",
         "1H 2H 3H 4H 6S 8S 10S 12H", "1H 2H 3H 4H 6S 8S 10S 12H"},
        // Frame 7 a triple and frame 8 a pair in a field of 17.
        {{"1", "1", "2", "2", "3", "3", "4", "4", "5", "5", "6", "6", "7", "7", "7", "8", "8"},
         "2S 4S 6S 8S 10S 12S 14S 16H 17S", "2S 4S 6S 8S 10S 12S 14S 16H 17S", "2S 4S 6S 8S 10S 12S 14S 16H 17S"},
        // Frame 8 a triple and frame 7 a pair in a field of 18.
        {{"1", "1", "2", "2", "3", "3", "4", "4", "5", "5", "6", "6", "7", "7", "8", "8", "8", "8"},
         "2S 4S 6S 8S 10S 12S 14H 17H", "2S 4S 6S 8S 10S 12S 14H 17H", "2S 4S 6S 8S 10S 12S 14H 17H"},
        // A frame text that is no number counts as a frame below 7.
        {{"1", " ", " ", "4"}, "1H 3S 4H", "1H 3S 4H", "1H 3S 4H"},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.frames.size());
        const std::array<QString, 301> waku = frameTexts(c.frames);
        const char* const wants[] = {c.card, c.vertical, c.printed};
        for (int t = 0; t < 3; ++t) {
            SCOPED_TRACE(testing::Message() << n << " runners, table " << t);
            QStringList got;
            for (int i = 1; i <= n; ++i) {
                const FramePlace place = framePlacement(i, n, waku, kTables[t]);
                if (place != FramePlace::None)
                    got << QString::number(i) + "NHSP"[static_cast<int>(place)];
            }
            EXPECT_EQ(got.join(' ').toStdString(), wants[t]);
        }
    }
}

TEST(CardLayout, MarkCodesGiveTheirCellsLeftToRight)
{
    struct Case {
        const char* code;
        std::vector<std::pair<int, int>> cells;
    };
    const Case cases[] = {
        {"01", {{0, 0}}},
        {"02", {{0, 15}}},
        {"12", {{15, 0}, {30, 0}, {45, 0}}},
        {"22", {{60, 0}, {45, 15}}},
        {"41", {{15, 0}, {60, 0}, {45, 15}}},
        {"26", {{60, 15}}},
        {"00", {}},
        {"13", {}},
        {"14", {}},
        {"28", {}},
        {"39", {}},
        {"42", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        std::vector<std::pair<int, int>> got;
        for (const MarkCell& cell : markCells(c.code))
            got.push_back({cell.x, cell.y});
        EXPECT_EQ(got, c.cells);
    }
    EXPECT_EQ(markOffsets(1), std::vector<int>{3});
    EXPECT_EQ(markOffsets(2), (std::vector<int>{-6, 11}));
    EXPECT_EQ(markOffsets(3), (std::vector<int>{-13, 3, 19}));
}

// The printed card writes each mark as its character in a circle or a box.
TEST(CardLayout, EachMarkCellIsACharacterInACircleOrABox)
{
    struct Case {
        const char* code;
        const char* characters;
        const char* shapes;   // o circle, b box
    };
    const Case cases[] = {
        {"01", "抽", "o"},     {"02", "抽", "b"},    {"07", "父抽", "oo"}, {"15", "招", "o"},
        {"25", "父市地", "oob"}, {"27", "父外", "ob"}, {"22", "外地", "ob"}, {"13", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        QString characters, shapes;
        for (const MarkCell& cell : markCells(c.code)) {
            characters += markCharacter(cell);
            shapes += markBoxed(cell) ? "b" : "o";
        }
        EXPECT_EQ(characters, QString::fromUtf8(c.characters));
        EXPECT_EQ(shapes, QString::fromUtf8(c.shapes));
    }
}

TEST(CardLayout, TheCapCellTellsApartRunnersOfOneFrameInTheSameSilks)
{
    std::array<QString, 19> fuku{};
    std::array<QString, 301> waku{};
    const std::vector<QString> frames = cardweek::usualFrames(18);
    for (int i = 1; i <= 18; ++i) {
        waku[i] = frames[i];
        fuku[i] = "silks " + QString::number(i);
    }
    fuku[13] = fuku[14] = fuku[15] = "青，白襷，袖赤一本輪";   // frame 7, all three alike
    fuku[16] = fuku[18] = "赤，白星散，青袖";                 // frame 8, the first and the last
    fuku[1] = fuku[2] = "白";                                 // plain white never counts
    fuku[3] = fuku[4] = "";                                    // two empty texts do
    fuku[6] = fuku[7] = "緑，袖白二本輪";                      // same silks, frames 3 and 4
    const int want[19] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 1};
    for (int slot = 1; slot <= 18; ++slot)
        EXPECT_EQ(capCell(slot, 18, fuku, waku), want[slot]) << slot;
    // Below 17 runners the slot two before is never looked at.
    EXPECT_EQ(capCell(15, 16, fuku, waku), 1);
}

TEST(CardText, WeightsOddsBodyWeightsAndPlaces)
{
    struct Case {
        QString got;
        const char* want;
    };
    const Case cases[] = {
        {weightText("550"), "55"},
        {weightText("575"), "57.5"},
        {weightText("480"), "48"},
        {oddsText("0035"), "  3.5"},
        {oddsText("1234"), "123.4"},
        {oddsText("0010"), "  1.0"},
        {oddsText("0000"), "0"},
        {oddsText("----"), "0"},
        {oddsText("****"), "0"},
        {oddsText("    "), "0"},
        {bodyWeightText("480", "+", "004"), "480 +4"},
        {bodyWeightText("480", "-", "012"), "480 -12"},
        {bodyWeightText("480", " ", "000"), "480 ±0"},
        {bodyWeightText("480", " ", "999"), "480 "},
        {bodyWeightText("444", " ", "   "), "444 "},   // a first start, its change left blank
        {bodyWeightText("444", " ", " "), "444 "},     // the same, stored as one blank
        {bodyWeightText("444", " ", "  0"), "444 ±0"}, // no change, written with blanks
        {bodyWeightText("000", " ", "999"), " "},
        {bodyWeightText("   ", " ", "   "), ""},
        {placeText("01"), " 1"},
        {placeText("12"), "12"},
        {birthPartText("03"), " 3"},
        {birthPartText("11"), "11"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.want));
}

// The characters as VerticalText_Print should place them: each at (x + dx, y), printed
// one by one on a second canvas.
struct Placed {
    const char* character;
    int dx;
    int dy;   // from the row's top
};

PictureBox verticalCanvas()
{
    PictureBox canvas(60, 400);
    canvas.setFontName("ＭＳ ゴシック");
    canvas.setFontSize(14);
    return canvas;
}

TEST(CardText, VerticalTextPutsOneCharacterALine)
{
    struct Case {
        const char* name;
        const char* text;
        int raise;
        bool replaceDot;
        int maxChars;
        std::vector<Placed> want;
    };
    const int h = 19;   // line height of 14 pt
    const Case cases[] = {
        {"long vowel as a bar", "アー", 5, false, -1, {{"ア", 0, 0}, {"｜", 0, h}}},
        {"dot kept in a name", "Ｊ．", 5, false, -1, {{"Ｊ", 0, 0}, {"．", 0, h}}},
        {"dot replaced", "Ｊ．", 3, true, -1, {{"Ｊ", 0, 0}, {"・", 0, h}}},
        {"small katakana raised, and the raise carries on", "キャップ", 5, false, -1,
         {{"キ", 0, 0}, {"ャ", 2, h - 5}, {"ッ", 2, 2 * h - 10}, {"プ", 0, 3 * h - 10}}},
        {"no shift without a raise", "ショ", 0, true, -1, {{"シ", 0, 0}, {"ョ", 0, h}}},
        {"length limit", "アイウエ", 5, false, 3, {{"ア", 0, 0}, {"イ", 0, h}, {"ウ", 0, 2 * h}}},
        {"hiragana small letters are not raised", "きゃ", 5, false, -1, {{"き", 0, 0}, {"ゃ", 0, h}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureBox got = verticalCanvas();
        got.setCurrentY(10);
        VerticalText_Print(got, QString::fromUtf8(c.text), 20, c.raise, c.replaceDot, c.maxChars);
        PictureBox want = verticalCanvas();
        for (const Placed& p : c.want) {
            want.setCurrentX(20 + p.dx);
            want.setCurrentY(10 + p.dy);
            want.Print(QString::fromUtf8(p.character));
        }
        EXPECT_EQ(got.image(), want.image());
        const Placed& last = c.want.back();
        EXPECT_EQ(got.CurrentY(), 10 + last.dy + h);
    }
}

} // namespace
