/*
 * Tests the odds display helpers. oddsText turns a fixed-width digit field into right-aligned odds
 * with one decimal place; dashes or asterisks become the scratched text, and zeros or blanks
 * become spaces. rangeText joins a low and a high field. oddsColor picks a colour from a shown
 * odds text, with its own bound for trifectas.
 */
#include "oddstext/OddsText.h"

#include <gtest/gtest.h>

TEST(OddsText, FieldsBecomeTheirDisplayTexts)
{
    const OddsStyle win = oddsStyle(1, 5, 5);
    const OddsStyle jiku = oddsStyle(1, 5, 7);
    const OddsStyle grid = oddsStyle(2, 6, 7);
    const OddsStyle wideJiku = oddsStyle(1, 5, 6);
    struct Case {
        const char* name;
        QString text;
        const char* want;
    };
    // For example, "0123" is read with its last digit as tenths, giving 12.3, and is padded to
    // five places.
    const Case cases[] = {
        {"win 0123", oddsText("0123", win), " 12.3"},
        {"win 1234", oddsText("1234", win), "123.4"},
        {"win scratched", oddsText("----", win), " ﾄﾘｹｼ"},
        {"win none", oddsText("0000", win), "     "},
        {"win blanks", oddsText("    ", win), "     "},
        {"axis table 000123", oddsText("000123", jiku), "   12.3"},
        {"axis table 012345", oddsText("012345", jiku), " 1234.5"},
        {"axis table 999999", oddsText("999999", jiku), "99999.9"},
        {"axis table ******", oddsText("******", jiku), " ﾄﾘｹｼ"},
        {"grid 000000", oddsText("000000", grid), "      "},
        {"grid scratched", oddsText("------", grid), "  ﾄﾘｹｼ"},
        {"wide 00012 / 00015", rangeText("00012", "00015", wideJiku), "   1.2-   1.5"},
        {"wide without high", rangeText("00012", "00000", wideJiku), "   1.2-"},
        {"wide scratched", rangeText("-----", "-----", wideJiku), " ﾄﾘｹｼ"},
        {"place 0011 / 0016", rangeText("0011", "0016", oddsStyle(2, 6, 5)), "  1.1-  1.6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, QString::fromUtf8(c.want));
    }
}

TEST(OddsText, ColoursFollowTheOddsValue)
{
    struct Case {
        const char* text;
        bool trifecta;
        long want;
    };
    // Below 10 is blue, 10 to 99.9 black, and 100 and above red. For a trifecta, red lasts to
    // 999.9 and 1000 turns green. Blank text and this range are blue.
    const Case cases[] = {
        {"    9.9", false, kBlue},  {"   10.0", false, kBlack}, {"   99.9", false, kBlack},
        {"  100.0", false, kRed},   {"      ", false, kBlue},   {"   1.2-  15.0", false, kBlue},
        {"  999.9", true, kRed},    {" 1000.0", true, kGreen},  {" 1000.0", false, kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(oddsColor(QString::fromUtf8(c.text), c.trifecta), c.want);
    }
    EXPECT_TRUE(isTorikesiText(QString::fromUtf8("  ﾄﾘｹｼ")));
}
