/*
 * Builds the expected outline maps from row tables instead of from the artwork, so the artwork and
 * the renderer can both be compared with them. Each table row blackens its left edge, and set with
 * mirror blackens the column 52 - x too. bodyOutline then fills Body between the black edges, and
 * sleeveOutline fills each sleeve between its outer and inner edge. silksRegions lays the sleeves
 * over the body, and expectedPicture colours each region and lets an optional Design override
 * single pixels. hoops builds such a Design.
 */
#include "silks/SilksOutline.h"

#include <vector>

namespace {

// Rows first to last of the body: its left outline at x; the right one lies at 52 - x.
struct BodyRows {
    int first;
    int last;
    int x;
};

// Each step blackens x - 1 and x on its row, so the two-wide steps join into a slope down to row
// 7.
constexpr BodyRows kShoulders[] = {{4, 4, 20}, {5, 5, 18}, {6, 6, 16}, {7, 7, 14}};   // steps two wide
// The sides carry on from row 8 to 46, just below the shoulders.
constexpr BodyRows kSides[] = {{8, 10, 12}, {11, 14, 13}, {15, 25, 14}, {26, 34, 15}, {35, 41, 14}, {42, 46, 13}};

// Rows first to last of the left sleeve: outer and inner edge (inner -1: the tip alone).
struct SleeveRows {
    int first;
    int last;
    int outer;
    int inner;
};

constexpr SleeveRows kSleeve[] = {
    {8, 8, 12, -1}, {9, 9, 11, 12},  {10, 10, 10, 12}, {11, 11, 9, 13},  {12, 13, 8, 13},
    {14, 14, 7, 13}, {15, 15, 7, 14}, {16, 17, 6, 14},  {18, 20, 5, 14},  {21, 22, 4, 14},
    {23, 23, 4, 12}, {24, 24, 3, 12}, {25, 27, 3, 11},  {28, 30, 3, 10},  {31, 31, 2, 10},
    {32, 35, 2, 9},  {36, 37, 1, 9},  {38, 46, 1, 8},
};

void set(RegionMap& map, int x, int y, Region region, bool mirror)
{
    // The mirror column is kWidth - 1 - x = 52 - x; a left-sleeve pixel becomes RightSleeve there,
    // and any other region stays as it is.
    map[y][x] = region;
    if (mirror)
        map[y][kWidth - 1 - x] = region == Region::LeftSleeve ? Region::RightSleeve : region;
}

RegionMap emptyMap()
{
    RegionMap map;
    for (auto& row : map)
        row.fill(Region::Outside);
    return map;
}

} // namespace

RegionMap bodyOutline()
{
    RegionMap map = emptyMap();
    // Rows 1 and 3 are black from 21 to 31; row 2 is black at 21, 26 and 31 with collar between,
    // giving two compartments.
    for (int x = 21; x <= 31; ++x) {
        map[1][x] = map[3][x] = Region::Black;
        map[2][x] = (x == 21 || x == 26 || x == 31) ? Region::Black : Region::Collar;
    }
    for (const auto& step : kShoulders) {
        set(map, step.x - 1, step.first, Region::Black, true);
        set(map, step.x, step.first, Region::Black, true);
    }
    for (const auto& side : kSides)
        for (int y = side.first; y <= side.last; ++y)
            set(map, side.x, y, Region::Black, true);
    // The bottom edge of row 47 spans the same columns as the sides' widest reach.
    for (int x = 13; x <= 39; ++x)
        map[47][x] = Region::Black;
    // Skips the outside, then the black edge, and fills to the middle. For row 9 the edge is at
    // 12, so x starts at 13 and fills 13-26, while the mirror covers 26-39 inside the black at 40.
    for (int y = 4; y <= 46; ++y) {
        int x = 0;
        while (map[y][x] != Region::Black)
            ++x;
        while (map[y][x] == Region::Black)
            ++x;
        // kWidth - x shrinks as x grows, so the loop stops at column 26, the middle.
        for (; x < kWidth - x; ++x)
            set(map, x, y, Region::Body, true);
    }
    return map;
}

RegionMap sleeveOutline()
{
    RegionMap map = emptyMap();
    for (const auto& rows : kSleeve) {
        for (int y = rows.first; y <= rows.last; ++y) {
            set(map, rows.outer, y, Region::Black, true);
            // A tip row has only its outer edge, with no inner edge and no fill.
            if (rows.inner < 0)
                continue;
            set(map, rows.inner, y, Region::Black, true);
            // For rows 12-13 (outer 8, inner 13) the sleeve is columns 9-12, mirrored to 40-43.
            for (int x = rows.outer + 1; x < rows.inner; ++x)
                set(map, x, y, Region::LeftSleeve, true);
        }
    }
    set(map, 13, 23, Region::Black, true);   // the inner edge of row 23 is two wide
    // The bottom edge joins outer 1 and inner 8 of rows 38-46.
    for (int x = 1; x <= 8; ++x)
        set(map, x, 47, Region::Black, true);
    return map;
}

RegionMap silksRegions()
{
    RegionMap map = bodyOutline();
    const RegionMap sleeves = sleeveOutline();
    // Sleeve pixels, outline included, override the body map wherever they are not Outside.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (sleeves[y][x] != Region::Outside)
                map[y][x] = sleeves[y][x];
    return map;
}

Picture expectedPicture(long back, long body, long sleeve, const Design& design)
{
    const RegionMap regions = silksRegions();
    Picture picture;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Region region = regions[y][x];
            // Outside keeps the background.
            long color = back;
            if (region == Region::Black)
                color = 0;
            else if (region == Region::Body || region == Region::Collar)
                color = body;
            else if (region == Region::LeftSleeve || region == Region::RightSleeve)
                color = sleeve;
            // An empty Design paints nothing, and a design returning nullopt keeps the base
            // colour.
            if (design)
                color = design(x, y, region).value_or(color);
            picture[y][x] = color;
        }
    }
    return picture;
}

Design hoops(std::initializer_list<Rows> rows, long color, bool body, bool sleeves)
{
    // Copied into a vector that the lambda owns; the initializer_list's array does not outlive the
    // caller's expression.
    const std::vector<Rows> bands(rows);
    return [bands, color, body, sleeves](int, int y, Region region) -> std::optional<long> {
        // Only the chosen regions take the colour; collar and outline never do.
        const bool painted = (body && region == Region::Body)
            || (sleeves && (region == Region::LeftSleeve || region == Region::RightSleeve));
        for (const auto& band : bands)
            if (painted && y >= band.first && y <= band.last)
                return color;
        return std::nullopt;
    };
}
