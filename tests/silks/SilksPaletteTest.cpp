/*
 * Tests readColorSettings, which fills the global palettes FKColor1 and FKColor2 from the Color1
 * and Color2 settings and picks FKColor by the Color/Set value. The expectations come from
 * kStandard in decimal, so they do not lean on standardPalette. TearDown resets all three palettes
 * because other tests share them.
 */
#include "platform/ui/Settings.h"
#include "silks/SilksPalette.h"
#include "support/TestProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// The standard palette in decimal, 赤 to 薄紫.
constexpr long kStandard[] = {255, 16742400, 65535, 49152, 2531569, 16750335,
                              15913628, 7084980, 11809380, 80518, 12632256, 16761024};

SilksPalette standardByValue()
{
    // Entry 0 stays zero; the colours are entries 1 to 12.
    SilksPalette palette{};
    for (int i = 1; i <= 12; ++i)
        palette[i] = kStandard[i - 1];
    return palette;
}

class SilksPaletteSettings : public ::testing::Test {
protected:
    void TearDown() override { FKColor = FKColor1 = FKColor2 = standardPalette(); }
    TestProgramFolder folder;
};

} // namespace

TEST_F(SilksPaletteSettings, AnEmptyStoreGivesTheStandardPalette)
{
    // Zeroing FKColor first shows that the read itself restores the standard palette.
    FKColor.fill(0);
    readColorSettings();
    // With nothing stored, the set reads as "0".
    EXPECT_EQ(ColorSet, "0");
    EXPECT_EQ(FKColor, standardByValue());
    EXPECT_EQ(FKColor1, standardByValue());
    EXPECT_EQ(FKColor2, standardByValue());
}

TEST_F(SilksPaletteSettings, TheSetChoosesThePaletteOfTheScreen)
{
    // Keys not saved here must come back with their standard values.
    SaveSetting("Color1", "Red", "123");
    SaveSetting("Color1", "Blue", "abc");       // not a number: the key's default
    SaveSetting("Color1", "LPurple", " 4567 ");
    SaveSetting("Color2", "Gray", "8");

    struct Case {
        const char* set;
        bool screenSet;   // FKColor is the Color1 set, else the standard palette
    };
    const Case cases[] = {{"1", true}, {"0", false}, {"x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        SaveSetting("Color", "Set", c.set);
        readColorSettings();
        EXPECT_EQ(ColorSet, c.set);
        EXPECT_EQ(FKColor1[1], 123);
        // Entry 2 comes from the Blue key, whose non-number value falls back to the standard
        // value.
        EXPECT_EQ(FKColor1[2], 16742400);
        // Spaces round the stored number do not stop it from reading as 4567.
        EXPECT_EQ(FKColor1[12], 4567);
        EXPECT_EQ(FKColor2[11], 8);
        EXPECT_EQ(FKColor2[1], 255);
        // Set "1" copies Color1 into FKColor, while "0" and "x" both give the standard palette.
        EXPECT_EQ(FKColor, c.screenSet ? FKColor1 : standardByValue());
    }

    // Any other set keeps the palette in use.
    SilksPalette before = standardByValue();
    before[3] = 42;
    FKColor = before;
    // Set "2" leaves FKColor untouched, so the altered entry 3 survives the read.
    SaveSetting("Color", "Set", "2");
    readColorSettings();
    EXPECT_EQ(FKColor, before);
}
