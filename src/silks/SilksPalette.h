#pragma once
#include <QString>

#include <array>

// The silks palettes: twelve colours indexed 1 to 12 (slot 0 unused), 24-bit values with
// red in the low byte.
using SilksPalette = std::array<long, 13>;

// One colour of the palette: its settings key in sections Color1 and Color2 and its
// value in the standard palette.
struct PaletteEntry {
    int index;
    const char* key;
    long standard;
};

constexpr PaletteEntry kPaletteEntries[] = {
    {1, "Red", 0xFF},           // 赤
    {2, "Blue", 0xFF7800},      // 青
    {3, "Yellow", 0xFFFF},      // 黄
    {4, "Green", 0xC000},       // 緑
    {5, "Orange", 0x26A0F1},    // 橙
    {6, "Pink", 0xFF96FF},      // 桃
    {7, "LBlue", 0xF2D29C},     // 水色
    {8, "Maroon", 0x6C1BB4},    // 海老
    {9, "Purple", 0xB43264},    // 紫
    {10, "Brown", 0x13A86},     // 茶
    {11, "Gray", 0xC0C0C0},     // 鼠
    {12, "LPurple", 0xFFC0C0},  // 薄紫
};

constexpr SilksPalette standardPalette()
{
    SilksPalette palette{};
    for (const auto& entry : kPaletteEntries)
        palette[entry.index] = entry.standard;
    return palette;
}

// The active palette of every silks picture, and the two stored sets (screen, print).
extern SilksPalette FKColor;
extern SilksPalette FKColor1;
extern SilksPalette FKColor2;
// Color/Set as read: "0" the standard palette on screen, "1" the set of section Color1.
extern QString ColorSet;
// Background of the card canvas around every silks picture.
extern long CardBackColor;

// The twelve keys of section Color1 or Color2 in the order of kPaletteEntries; a missing
// key, or a value that is no 24-bit colour, gives the standard value.
SilksPalette readPalette(const QString& section);
// Writes the twelve keys of the section as decimal text, in the same order.
void writePalette(const QString& section, const SilksPalette& palette);

// Reads Color/Set and the sections Color1 and Color2 (a missing or non-numeric value takes
// its default), then makes FKColor the standard palette (Set 0) or a copy of FKColor1
// (Set 1); any other Set leaves FKColor as it is.
void readColorSettings();
