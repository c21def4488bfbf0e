/*
 * Holds the cap template as text so tests can compare the cap picture with it pixel by pixel.
 * kCapMap gives, row by row, one string per cap cell, each symbol one pixel, and capColor turns a
 * symbol into the colour value that pixel should hold. Tests read kCapMap[y].cell[cell][x] and
 * pass the symbol to capColor.
 */
#pragma once
#include "card/CardPictures.h"

// The cap template as its artwork is meant to be, for comparing pictures pixel by pixel.

// The cap template, row by row: '.' white, '#' black, 'R' red, 'G' green.
struct CapRow {
    // One string of 25 symbols per cell: the first cell is the bare outline, the other two fill it
    // with red and green in two different patterns.
    const char* cell[kBosiCells];
};

// The row of all '#' is the brim and the last row stays white in every cell.
inline constexpr CapRow kCapMap[kBosiHeight] = {
    {{".........######..........", ".........######..........", ".........######.........."}},
    {{".......##......##........", ".......##RRRGGG##........", ".......##GGGGRR##........"}},
    {{".....##..........##......", ".....##RRRRRGGGGG##......", ".....##GGGGRGRRRR##......"}},
    {{"....#..............#.....", "....#RRRRRRRGGGGGGG#.....", "....#GGGGGRRGGRRRRR#....."}},
    {{"...#................#....", "...#RRRRRRRRGGGGGGGG#....", "...#GGGGGRRRGGGRRRRR#...."}},
    {{"...#................#....", "...#RRRRRRRRGGGGGGGG#....", "...#GGGGRRRRGGGGRRRR#...."}},
    {{"..#..................#...", "..#RRRRRRRRRGGGGGGGGG#...", "..#GGGGRRRRRGGGGGRRRR#..."}},
    {{".#....................#..", ".#RRRRRRRRRRGGGGGGGGGG#..", ".#GGGGRRRRRRGGGGGGRRRR#.."}},
    {{".#....................#..", ".#RRRRRRRRRRGGGGGGGGGG#..", ".#GGGRRRRRRRGGGGGGGRRR#.."}},
    {{".#....................#..", ".#RRRRRRRRRRGGGGGGGGGG#..", ".#GGRRRRRRRRGGGGGGGGRR#.."}},
    {{"#......................#.", "#RRRRRRRRRRRGGGGGGGGGGG#.", "#GGRRRRRRRRRGGGGGGGGGRR#."}},
    {{"#......................#.", "#RRRRRRRRRRRGGGGGGGGGGG#.", "#GGRRRRRRRRRGGGGGGGGGRR#."}},
    {{"#......................#.", "#RRRRRRRRRRRGGGGGGGGGGG#.", "#GRRRRRRRRRRGGGGGGGGGGR#."}},
    {{"########################.", "########################.", "########################."}},
    {{".........................", ".........................", "........................."}},
};

// Red sits in the low byte ('R' gives 0x0000FF), the same order as the red and blue constants the
// card tests compare against.
inline long capColor(char symbol)
{
    switch (symbol) {
    case '#': return 0x000000;
    case 'R': return 0x0000FF;
    case 'G': return 0x008000;
    // Any other symbol, '.' included, maps to white.
    default: return 0xFFFFFF;
    }
}

