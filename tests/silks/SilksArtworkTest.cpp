/*
 * Checks the silks artwork images against the hand-written region tables of SilksOutline. imgNod
 * must match bodyOutline and imgNos must match sleeveOutline pixel for pixel: grey outside, black
 * outline and white inside. imgFKPtn is an atlas of kWidth×kHeight cells, one for each design that
 * kBodyCells and kSleeveCells name. Each such cell must be its outline with mask green only on
 * white pixels, inside the rectangle the body or sleeve pass reads. Further tests pin the four
 * colours, the atlas size, the blank cells, sleeve mirroring, the sawtooth hoop rows and the
 * checks pictureFromText makes while reading a text picture.
 */
#include "platform/ui/PictureBox.h"
#include "silks/SilksArtwork.h"
#include "silks/SilksOutline.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

constexpr long kGrey = 0xD6D6D6;
constexpr long kWhite = 0xFFFFFF;
constexpr long kGreen = 0x008000;

// Returns the colour as a long so it compares directly with the k constants.
long pixel(const QImage& image, int x, int y)
{
    return fromQRgb(image.pixel(x, y));
}

// The colour each region has in the outline artwork.
long artColor(Region region)
{
    // Collar, Body and both sleeves all fall to the default and are white in the outline art.
    switch (region) {
    case Region::Outside: return kGrey;
    case Region::Black: return 0;
    default: return kWhite;
    }
}

void expectOutline(const QImage& image, const RegionMap& regions)
{
    // ASSERT returns from this helper only, so the caller's further checks still run.
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (pixel(image, x, y) != artColor(regions[y][x]) && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
    EXPECT_EQ(wrong, 0);
}

// An atlas cell by column and row in cell units; name labels failures and marks the plain cells.
struct Cell {
    int column;
    int row;
    const char* name;
};

// The cells the design table names; every other cell of the atlas is blank.
constexpr Cell kBodyCells[] = {
    {0, 0, "plain"},     {0, 1, "一本輪"},   {0, 2, "二本輪"},   {0, 3, "三本輪"},   {2, 0, "菱山形"},
    {2, 1, "山形一本輪"}, {2, 2, "山形二本輪"}, {2, 3, "山形三本輪"}, {6, 1, "鋸歯形"}, {6, 2, "襷"},
    {7, 2, "十字襷"},    {0, 4, "縦縞"},     {6, 3, "格子"},     {4, 4, "元禄"},     {6, 0, "ダイヤモンド"},
    {4, 1, "玉霰"},      {4, 0, "星散"},     {4, 2, "蛇目散"},   {4, 3, "銭形散"},   {7, 3, "うろこ"},
    {2, 4, "井桁絣"},    {6, 4, "帯"},       {7, 4, "四ツ割"},   {8, 0, "斜縞"},
};

// Sleeves have three sawtooth-hoop variants that the body lacks; SawtoothHoops relies on the
// sawtooth being index 8 and its variants 9 to 11.
constexpr Cell kSleeveCells[] = {
    {1, 0, "plain"},     {1, 1, "一本輪"},   {1, 2, "二本輪"},   {1, 3, "三本輪"},   {3, 0, "菱山形"},
    {3, 1, "山形一本輪"}, {3, 2, "山形二本輪"}, {3, 3, "山形三本輪"}, {7, 1, "鋸歯形"}, {8, 1, "鋸一輪"},
    {8, 2, "鋸二輪"},    {8, 3, "鋸三輪"},   {1, 4, "縦縞"},     {9, 2, "格子"},     {5, 4, "元禄"},
    {7, 0, "ダイヤモンド"}, {5, 1, "玉霰"},   {5, 0, "星散"},     {5, 2, "蛇目散"},   {5, 3, "銭形散"},
    {3, 4, "井桁絣"},    {9, 1, "うろこ"},   {9, 0, "斜縞"},
};

// Cell (2, 1) begins at pixel (2·53, 1·49) = (106, 49).
long cellPixel(const Cell& cell, int x, int y)
{
    return pixel(imgFKPtn(), cell.column * kWidth + x, cell.row * kHeight + y);
}

// Columns 13-39 are the same span as the body's bottom line in bodyOutline.
bool insideBodyPass(int x, int y)
{
    return x >= 13 && x <= 39 && y >= 1 && y <= 47;
}

// The left sleeve's pass, and the right sleeve's, read under a body of diagonal stripes.
bool insideSleevePasses(int x, int y)
{
    // The two ranges mirror each other: 38 = 52 - 14 and 51 = 52 - 1.
    return y >= 8 && y <= 47 && ((x >= 1 && x <= 14) || (x >= 38 && x <= 51));
}

// A cell is its outline with mask green on white pixels, inside the rectangles the
// passes read; a design cell has green, a plain cell none.
void expectCell(const Cell& cell, const QImage& outline, bool sleeves)
{
    SCOPED_TRACE(cell.name);
    // A plain cell must hold no green, and every design cell must hold some.
    const bool plain = std::string(cell.name) == "plain";
    int green = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const long art = cellPixel(cell, x, y);
            // Any pixel that is not green must equal the outline exactly.
            if (art != kGreen) {
                EXPECT_EQ(art, pixel(outline, x, y)) << "(" << x << ", " << y << ")";
                continue;
            }
            ++green;
            EXPECT_EQ(pixel(outline, x, y), kWhite) << "green off the white at (" << x << ", " << y << ")";
            EXPECT_TRUE(sleeves ? insideSleevePasses(x, y) : insideBodyPass(x, y))
                << "green outside the pass at (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(green > 0, !plain);
}

// Green pixels of rows fromRow to toRow inclusive, as (x, y), so two cells' sets compare as
// wholes.
std::set<std::pair<int, int>> greenOf(const Cell& cell, int fromRow, int toRow)
{
    std::set<std::pair<int, int>> green;
    for (int y = fromRow; y <= toRow; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (cellPixel(cell, x, y) == kGreen)
                green.insert({x, y});
    return green;
}

} // namespace

TEST(SilksArtwork, OutlinesFollowTheirTables)
{
    {
        SCOPED_TRACE("imgNod");
        expectOutline(imgNod(), bodyOutline());
    }
    {
        SCOPED_TRACE("imgNos");
        expectOutline(imgNos(), sleeveOutline());
    }
    // Column x pairs with 52 - x, so imgNos must be symmetric about column 26.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(pixel(imgNos(), x, y), pixel(imgNos(), kWidth - 1 - x, y)) << "mirror at (" << x << ", " << y << ")";
}

TEST(SilksArtwork, UsesFourColoursOnly)
{
    const std::set<long> allowed = {kGrey, kWhite, 0, kGreen};
    for (const QImage* image : {&imgNod(), &imgNos(), &imgFKPtn()})
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                ASSERT_TRUE(allowed.count(pixel(*image, x, y))) << "(" << x << ", " << y << ")";
    // 530 = 10 cells of 53; 250 = 5 rows of 49 cells (245) plus five grey rows.
    EXPECT_EQ(imgFKPtn().size(), QSize(530, 250));
}

TEST(SilksArtwork, CellsHoldTheirOutlineAndMaskOnly)
{
    for (const auto& cell : kBodyCells)
        expectCell(cell, imgNod(), false);
    for (const auto& cell : kSleeveCells)
        expectCell(cell, imgNos(), true);

    // Blank cells and the rows below the grid.
    for (const Cell& blank : {Cell{8, 4, "blank"}, Cell{9, 3, "blank"}, Cell{9, 4, "blank"}})
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                EXPECT_EQ(cellPixel(blank, x, y), kGrey);
    // Rows 245-249 lie below the five rows of cells.
    for (int y = 245; y < 250; ++y)
        for (int x = 0; x < 530; ++x)
            EXPECT_EQ(pixel(imgFKPtn(), x, y), kGrey);
}

TEST(SilksArtwork, RightSleevesMirrorTheLeftButForDiagonalStripes)
{
    for (const auto& cell : kSleeveCells) {
        SCOPED_TRACE(cell.name);
        int differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                differing += cellPixel(cell, x, y) != cellPixel(cell, kWidth - 1 - x, y);
        if (std::string(cell.name) == "斜縞")
            EXPECT_GT(differing, 0);
        else
            EXPECT_EQ(differing, 0);
    }
}

TEST(SilksArtwork, SawtoothHoopsKeepTheirHoopsInTheHoopRows)
{
    // If the table order changes, this fails first instead of comparing the wrong cells.
    const Cell sawtooth = kSleeveCells[8];
    ASSERT_STREQ(sawtooth.name, "鋸歯形");
    // The sawtooth teeth lie in rows 0-26, and the plain sawtooth has no green below them.
    const auto top = greenOf(sawtooth, 0, 26);
    ASSERT_FALSE(top.empty());
    EXPECT_TRUE(greenOf(sawtooth, 27, kHeight - 1).empty());
    for (const auto& cell : {kSleeveCells[9], kSleeveCells[10], kSleeveCells[11]}) {
        SCOPED_TRACE(cell.name);
        // Each variant keeps the sawtooth top exactly, adds hoops somewhere in rows 27-44 and
        // nothing from 45 on.
        EXPECT_EQ(greenOf(cell, 0, 26), top);
        EXPECT_FALSE(greenOf(cell, 27, 44).empty());
        EXPECT_TRUE(greenOf(cell, 45, kHeight - 1).empty());
    }
}

TEST(SilksArtwork, TextPicturesAreCheckedWhenRead)
{
    // ';' lines are skipped and each further character is one pixel; 'o' reads as white and 'G' as
    // green.
    const QString good = "; comment\n.o\n#G\n";
    const QImage picture = pictureFromText(good, 2, 2, "good");
    EXPECT_EQ(pixel(picture, 1, 0), kWhite);
    EXPECT_EQ(pixel(picture, 1, 1), kGreen);
    // In turn: an extra row, a short row, an unknown character and a missing row; each must throw.
    for (const char* bad : {".o\n#G\n..\n", ".o\n#\n", ".o\n#x\n", ".o\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(pictureFromText(bad, 2, 2, "bad"), std::runtime_error);
    }
}
