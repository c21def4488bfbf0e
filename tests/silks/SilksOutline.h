#pragma once
#include <array>
#include <functional>
#include <optional>

// The silks outlines as their tables give them, and pictures expected from them.

constexpr int kWidth = 53;
constexpr int kHeight = 49;

enum class Region { Outside, Black, Body, Collar, LeftSleeve, RightSleeve };

using RegionMap = std::array<std::array<Region, kWidth>, kHeight>;   // [y][x]
using Picture = std::array<std::array<long, kWidth>, kHeight>;       // [y][x]

// The body outline: black outline, body and collar compartments inside, outside around.
RegionMap bodyOutline();
// The two sleeve outlines, the right one the mirror of the left.
RegionMap sleeveOutline();
// What a silks picture shows: the black of both outlines, the body, the sleeves.
RegionMap silksRegions();

// A design colour laid over a region's base colour, or nothing.
using Design = std::function<std::optional<long>(int x, int y, Region region)>;

// The picture of a silks text: background, body (and collar) and sleeve colours, black
// outline, with the design's pixels over them.
Picture expectedPicture(long back, long body, long sleeve, const Design& design = {});

// Horizontal hoops over rows first to last (inclusive) of the given regions.
struct Rows {
    int first;
    int last;
};
Design hoops(std::initializer_list<Rows> rows, long color, bool body, bool sleeves);
