#pragma once
#include <QImage>

// The two hidden pictures of the main window that the card copies cells from, made at
// first use from the text pictures compiled in from resources/card.

// Cap template: three cap cells of 25 x 15 side by side (plain cap; the second runner of
// a frame with the same silks, left half red and right half green; the third, in bands).
constexpr int kBosiCellWidth = 25;
constexpr int kBosiHeight = 15;
constexpr int kBosiCells = 3;
constexpr int kBosiWidth = kBosiCellWidth * kBosiCells;

// Runner marks: black on white, 6 columns and 4 rows of 15 x 15 cells.
constexpr int kUKigoCell = 15;
constexpr int kUKigoColumns = 6;
constexpr int kUKigoRows = 4;
constexpr int kUKigoWidth = kUKigoCell * kUKigoColumns;
constexpr int kUKigoHeight = kUKigoCell * kUKigoRows;

// The colours of the two pictures (red in the low byte).
constexpr long kCardWhite = 0xFFFFFF;
constexpr long kCardBlack = 0x000000;
constexpr long kCapRed = 0x0000FF;
constexpr long kCapGreen = 0x008000;

// The picture of picBosi, 75 x 15.
const QImage& picBosiImage();
// The picture of picUKigo, 90 x 60.
const QImage& picUKigoImage();
