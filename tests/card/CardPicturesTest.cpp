/*
 * Checks the two built-in card pictures against hand-written expectations: the cap picture against
 * kCapMap, and the mark picture cell by cell against kMarks. cellRows turns a 15-pixel cell into
 * rows of '#' and '.', so frames, blank cells and uniqueness are compared as text, while onFrame
 * and kCircle give the pixels each frame must have. The colour test separately keeps every pixel
 * to the colours each picture may hold.
 */
#include "CapMap.h"
#include "card/CardPictures.h"
#include "platform/ui/PictureBox.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Goes through fromQRgb so results compare directly with capColor values and kCardBlack.
long pixel(const QImage& image, int x, int y)
{
    return fromQRgb(image.pixel(x, y));
}

// The circle of the circled marks, and the two arches made of its halves.
constexpr const char* kCircle[kUKigoCell] = {
    ".....#####.....", "...##.....##...", "..#.........#..", ".#...........#.", ".#...........#.",
    "#.............#", "#.............#", "#.............#", "#.............#", "#.............#",
    ".#...........#.", ".#...........#.", "..#.........#..", "...##.....##...", ".....#####.....",
};

// Circle and Box are checked by the frame test, the two arches only by the arch test.
enum class Frame { Circle, Box, ArchDown, ArchUp };

struct MarkCell {
    int x;
    int y;
    Frame frame;
    const char* name;
};

// Top-left pixel of each used cell in the mark picture, in steps of 15; every cell not listed must
// be blank, and no two listed cells may share a pixel pattern.
constexpr MarkCell kMarks[] = {
    {0, 0, Frame::Circle, "circled 抽"},  {15, 0, Frame::Circle, "circled 父"},
    {30, 0, Frame::Circle, "circled 市"}, {45, 0, Frame::Circle, "circled 地"},
    {60, 0, Frame::Circle, "circled 外"}, {75, 0, Frame::Circle, "circled 招"},
    {0, 15, Frame::Box, "boxed 抽"},      {45, 15, Frame::Box, "boxed 地"},
    {60, 15, Frame::Box, "boxed 外"},     {0, 30, Frame::Circle, "circled 混"},
    {15, 30, Frame::Circle, "circled 指"}, {30, 30, Frame::Box, "boxed 指"},
    {45, 30, Frame::Circle, "circled 特"}, {60, 30, Frame::Circle, "circled 中"},
    {0, 45, Frame::ArchDown, "arch opening downward"}, {15, 45, Frame::ArchUp, "arch opening upward"},
};

// Whether (x, y) of a cell belongs to the frame of a circled or boxed mark.
bool onFrame(Frame frame, int x, int y)
{
    // Coordinates outside the cell count as no frame, so the neighbour check can step one pixel
    // past an edge without reading outside kCircle.
    if (x < 0 || y < 0 || x >= kUKigoCell || y >= kUKigoCell)
        return false;
    if (frame == Frame::Box)
        return x == 0 || y == 0 || x == kUKigoCell - 1 || y == kUKigoCell - 1;
    return kCircle[y][x] == '#';
}

// The pixels of a cell, row by row: '#' black, '.' white.
std::vector<std::string> cellRows(int left, int top)
{
    // Every colour other than kCardBlack becomes '.', so these rows tell only black from not
    // black.
    std::vector<std::string> rows;
    for (int y = 0; y < kUKigoCell; ++y) {
        std::string row;
        for (int x = 0; x < kUKigoCell; ++x)
            row += pixel(picUKigoImage(), left + x, top + y) == kCardBlack ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(CardPictures, CapTemplateIsThePixelMap)
{
    const QImage& bosi = picBosiImage();
    ASSERT_EQ(bosi.size(), QSize(75, 15));
    // Every mismatch is counted, but only the first five are reported.
    int wrong = 0;
    for (int cell = 0; cell < kBosiCells; ++cell)
        for (int y = 0; y < kBosiHeight; ++y)
            for (int x = 0; x < kBosiCellWidth; ++x)
                if (pixel(bosi, 25 * cell + x, y) != capColor(kCapMap[y].cell[cell][x]) && ++wrong <= 5)
                    ADD_FAILURE() << "cell " << cell << " pixel (" << x << ", " << y << ")";
    EXPECT_EQ(wrong, 0);
}

TEST(CardPictures, EveryPixelHasAnAllowedColour)
{
    struct Case {
        const char* name;
        const QImage& picture;
        QSize size;
        std::set<long> colours;
    };
    // The cap picture may hold its four template colours, the mark picture only black and white.
    const Case cases[] = {
        {"picBosi", picBosiImage(), QSize(75, 15), {0xFFFFFF, 0x000000, 0x0000FF, 0x008000}},
        {"picUKigo", picUKigoImage(), QSize(90, 60), {0xFFFFFF, 0x000000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.picture.size(), c.size);
        int wrong = 0;
        for (int y = 0; y < c.picture.height(); ++y)
            for (int x = 0; x < c.picture.width(); ++x)
                if (!c.colours.count(pixel(c.picture, x, y)) && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        EXPECT_EQ(wrong, 0);
    }
}

TEST(CardPictures, CellsWithoutAMarkAreBlank)
{
    std::set<std::pair<int, int>> used;
    for (const auto& mark : kMarks)
        used.insert({mark.x, mark.y});
    const std::vector<std::string> blank(kUKigoCell, std::string(kUKigoCell, '.'));
    // kMarks lists 16 cells; each other cell must be all '.'.
    for (int top = 0; top < kUKigoHeight; top += kUKigoCell)
        for (int left = 0; left < kUKigoWidth; left += kUKigoCell)
            if (!used.count({left, top})) {
                SCOPED_TRACE(testing::Message() << "cell " << left << ", " << top);
                EXPECT_EQ(cellRows(left, top), blank);
            }
}

TEST(CardPictures, CircledAndBoxedMarksHaveTheirFrameAndAGlyphClearOfIt)
{
    for (const auto& mark : kMarks) {
        if (mark.frame != Frame::Circle && mark.frame != Frame::Box)
            continue;
        SCOPED_TRACE(mark.name);
        const auto rows = cellRows(mark.x, mark.y);
        // Boxed marks have black corners, circled ones white corners.
        const char corner = mark.frame == Frame::Box ? '#' : '.';
        // A box's corners lie on its frame; a circle's lie outside it, as row 0 of kCircle starts
        // and ends with '.'.
        for (const auto& [x, y] : {std::pair{0, 0}, {14, 0}, {0, 14}, {14, 14}})
            EXPECT_EQ(rows[y][x], corner) << "corner " << x << ", " << y;
        int glyph = 0;
        for (int y = 0; y < kUKigoCell; ++y)
            for (int x = 0; x < kUKigoCell; ++x) {
                // Frame pixels must be black and are not counted as glyph pixels.
                if (onFrame(mark.frame, x, y)) {
                    EXPECT_EQ(rows[y][x], '#') << "frame pixel " << x << ", " << y;
                    continue;
                }
                if (rows[y][x] != '#')
                    continue;
                ++glyph;
                // Inside the frame, and not touching it.
                const std::string circle = kCircle[y];
                // In a circle a glyph pixel must lie strictly between the first and last '#' of
                // its kCircle row: row 5, "#.............#", allows x 1 to 13. In a box every
                // pixel off the frame is already inside.
                const bool inside = mark.frame == Frame::Box || (circle.find('#') < size_t(x) && size_t(x) < circle.rfind('#'));
                EXPECT_TRUE(inside) << "pixel " << x << ", " << y << " outside the circle";
                // Only the four side neighbours are checked, so a glyph may meet the frame at a
                // corner.
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    EXPECT_FALSE(onFrame(mark.frame, x + dx, y + dy)) << "pixel " << x << ", " << y << " touches the frame";
            }
        // A cell with a frame but nothing inside it fails here.
        EXPECT_GT(glyph, 0) << "no glyph inside the frame";
    }
}

TEST(CardPictures, ArchesAreTheHalvesOfTheCircle)
{
    for (const auto& mark : kMarks) {
        if (mark.frame != Frame::ArchDown && mark.frame != Frame::ArchUp)
            continue;
        SCOPED_TRACE(mark.name);
        const auto rows = cellRows(mark.x, mark.y);
        // The downward arch is the circle's upper half standing in the cell's lower part,
        // the upward arch its lower half in the upper part.
        const int shift = mark.frame == Frame::ArchDown ? 7 : -7;
        for (int y = 0; y < kUKigoCell; ++y) {
            // source is the kCircle row expected at cell row y. For ArchDown (shift 7), row 7
            // shows circle row 0 and row 14 shows row 7; for ArchUp (shift -7), row 0 shows circle
            // row 7. Rows whose source falls outside the circle or in its other half must be
            // white, and circle row 7 belongs to both halves.
            const int source = y - shift;
            std::string want(kUKigoCell, '.');
            if (source >= 0 && source < kUKigoCell && (shift > 0 ? source <= 7 : source >= 7))
                want = kCircle[source];
            EXPECT_EQ(rows[y], want) << "row " << y;
        }
    }
}

TEST(CardPictures, NoTwoMarksAreAlike)
{
    std::set<std::vector<std::string>> seen;
    for (const auto& mark : kMarks) {
        SCOPED_TRACE(mark.name);
        // insert reports false when an equal pattern is already in the set, and the failure names
        // the later mark of the pair.
        EXPECT_TRUE(seen.insert(cellRows(mark.x, mark.y)).second);
    }
}
