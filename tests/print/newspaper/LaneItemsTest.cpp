/*
 * Table-driven tests fix the text helpers of a newspaper lane: marks, name sizes, sex and age,
 * pedigree names, silks, weights, changed jockeys, prizes, count lines and rows, popularity marks
 * and scratches. Each case feeds stored field text to one helper and compares its output exactly,
 * spaces included, so padding and width are part of each expectation. Japanese expectations are
 * written as UTF-8 literals and converted before comparison.
 */
#include "print/newspaper/LaneItems.h"

#include "support/QStringPrint.h"

#include <gtest/gtest.h>

namespace {

// Literals are UTF-8, so fromUtf8 makes Japanese expectations compare as text.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// The first field is left empty and the six counts follow in order.
ChakukaisuRec counts(const char* c1, const char* c2, const char* c3, const char* c4, const char* c5,
                     const char* c6)
{
    return {QString(), c1, c2, c3, c4, c5, c6};
}

} // namespace

TEST(LaneItems, MarksByTheCodeAsANumber)
{
    struct Case {
        const char* code;
        const char* text;
        const char* frames;
    };
    // Codes are read as numbers, so "1" gives the same text as "02" with its own frames; "40" and
    // "41" differ only in frames, and blank, non-numeric or unlisted codes such as 13 give
    // nothing.
    const Case cases[] = {
        {"00", "", ""},         {"02", "抽", "2"},       {"1", "抽", "1"},          {"25", "父市地", "112"},
        {"40", "父外地", "111"}, {"41", "父外地", "112"}, {"13", "", ""},            {"99", "", ""},
        {"  ", "", ""},         {"2A", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const SheetMarks m = sheetMarks(c.code);
        EXPECT_EQ(m.text, u(c.text));
        EXPECT_EQ(m.frames, c.frames);
    }
}

TEST(LaneItems, NameSizesSexAndAge)
{
    // Sizes drop as the input grows: 11 for 1 and 9, 10 for 10 and 11, 9 for 12, 8 for 13 and 18.
    const int sizes[][2] = {{1, 11}, {9, 11}, {10, 10}, {11, 10}, {12, 9}, {13, 8}, {18, 8}};
    for (const auto& s : sizes)
        EXPECT_EQ(nameStartPoints(s[0]), s[1]) << s[0];
    EXPECT_EQ(sexText("1"), u("牡"));
    EXPECT_EQ(sexText("2"), u("牝"));
    EXPECT_EQ(sexText("3"), u("ｾﾝ"));
    // An unknown sex code gives a full-width space.
    EXPECT_EQ(sexText("0"), u("　"));
    // The leading zero of the age is dropped.
    EXPECT_EQ(ageText("03"), "3");
    EXPECT_EQ(ageText("10"), "10");
}

TEST(LaneItems, PedigreeNames)
{
    struct Case {
        const char* name;
        const char* stored;
        bool damSire;
        const char* want;
        bool sideways;
    };
    // Half-width Latin sire names are trimmed, widened and set sideways; Japanese sires are cut to
    // 15 characters and half-width kana are widened. A dam's sire goes in parentheses: half-width
    // Latin stays narrow and is cut to 12 ("Sadie's Fiel"), Japanese is cut to 12, while
    // full-width Latin is kept whole and set sideways.
    const Case cases[] = {
        {"Latin sire widened, whole", " Deep Harbor Junior ", false, "Ｄｅｅｐ　Ｈａｒｂｏｒ　Ｊｕｎｉｏｒ", true},
        {"Japanese sire cut to 15", "アイウエオカキクケコサシスセソタチツテト", false, "アイウエオカキクケコサシスセソ", false},
        {"half-width kana widened", "ｻﾝﾃﾞｰ", false, "サンデー", false},
        {"dam's sire not widened", "Sadie's Fields Grand", true, "(Sadie's Fiel)", false},
        {"dam's sire in full-width Latin", "Ｓａｄｌｅｒ’ｓ　Ｗｅｌｌｓ　Ｇｒａｎｄ", true,
         "(Ｓａｄｌｅｒ’ｓ　Ｗｅｌｌｓ　Ｇｒａｎｄ)", true},
        {"Japanese dam's sire cut to 12", "アイウエオカキクケコサシス", true, "(アイウエオカキクケコサシ)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PedigreeName n = c.damSire ? damSireName(u(c.stored)) : parentName(u(c.stored));
        EXPECT_EQ(n.text, u(c.want));
        EXPECT_EQ(n.sideways, c.sideways);
    }
}

TEST(LaneItems, SilksTexts)
{
    struct Case {
        const char* stored;
        const char* want;
    };
    // Text is trimmed and ・ becomes ，, but a text holding both ・ and ， gives 白; a blank gives
    // nothing.
    const Case cases[] = {
        {" 青，白袖赤一本輪 ", "青，白袖赤一本輪"},
        {"黄・黒縦縞", "黄，黒縦縞"},
        {"黄・黒縦縞，赤袖", "白"},
        {"  ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(laneSilksText(u(c.stored)), u(c.want));
    }
}

TEST(LaneItems, WeightTexts)
{
    // Weights are stored in tenths: 550 prints "55" plus two spaces, 545 prints "54.5", after the
    // mark or a full-width space and one space.
    EXPECT_EQ(weightText("", "550", ownTenthShown("550")), u("　 55  "));
    EXPECT_EQ(weightText("", "545", ownTenthShown("545")), u("　 54.5"));
    EXPECT_EQ(weightText(u("▲"), "520", ownTenthShown("520")), u("▲ 52  "));
    EXPECT_EQ(weightText(u("☆"), "540", changedTenthShown("540")), u("☆ 54  "));
    EXPECT_FALSE(ownTenthShown("55 "));      // a blank is 0 as a number
    EXPECT_TRUE(changedTenthShown("55 "));   // but is not the character "0"
}

TEST(LaneItems, ChangedJockeyNames)
{
    struct Case {
        const char* stored;
        const char* want;
    };
    // A leading initial and its full-width period are dropped and the name stops at the next
    // period; full-width spaces are removed and the result is cut to four characters, so an
    // initial alone gives nothing.
    const Case cases[] = {
        {"Ｊ．スミスン", "スミスン"},
        {"山田　花子", "山田花子"},
        {"Ｋ．", ""},
        {" 佐々木　小次郎 ", "佐々木小"},
        {"Ｍ．デラーノ．Ｊｒ", "デラーノ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(changedJockeyName(u(c.stored)), u(c.want));
    }
}

TEST(LaneItems, PrizesInTenThousandYen)
{
    // Earned prize 12345 loses two digits to print "  123." in five places plus a period; the
    // second call reads the other field, 0.
    UmaRec horse;
    horse.RuikeiSyutokuHeichi = "000012345";
    horse.RuikeiSyutokuSyogai = "000000000";
    horse.RuikeiHonsyoHeiti = "001000000";
    horse.RuikeiHonsyoSyogai = "000250000";
    horse.RuikeiFukaHeichi = "000000000";
    horse.RuikeiFukaSyogai = "000000000";
    EXPECT_EQ(earnedPrizeText(horse, false), "  123.");
    EXPECT_EQ(earnedPrizeText(horse, true), "    0.");
    // The total adds both Honsyo fields, 1000000 + 250000 = 1250000, and drops two digits, giving
    // 12500.
    EXPECT_EQ(totalPrizeText(horse), "12500");
    horse.RuikeiFukaHeichi = "000000099";   // below a unit: rounded down
    EXPECT_EQ(totalPrizeText(horse), "12500");
    horse.RuikeiHonsyoHeiti = "";
    horse.RuikeiHonsyoSyogai = "";
    // Empty fields count as 0, padded to five places.
    EXPECT_EQ(totalPrizeText(horse), "    0");
}

TEST(LaneItems, CountLines)
{
    // Columns are three wide and the fourth sums the last three counts, 2 + 1 + 10 = 13.
    // Non-numbers stay as stored ("1234" overflows its column), and two records add column by
    // column: 1 + 10 = 11 and 4 + 5 + 6 + 1 = 16.
    EXPECT_EQ(countLine(counts("003", "001", "000", "002", "001", "010")), "  3  1  0 13");
    EXPECT_EQ(countLine(counts("1234", "0", " ", "", "   ", "1")), "1234  0     1");   // no number: as stored
    EXPECT_EQ(countLine(counts("001", "002", "003", "004", "005", "006"), counts("010", "020", "030", "1", "0", "0")),
              " 11 22 33 16");
}

TEST(LaneItems, CountRowsBySurface)
{
    UmaRec horse;
    // Each table puts its index in a different column, so every expected row shows which table and
    // entry fed it.
    horse.SogoChakukaisu = counts("9", "0", "0", "0", "0", "0");
    for (int g = 1; g < 8; ++g)
        horse.BaChakukaisu[g] = counts(QString::number(g).toLatin1().constData(), "0", "0", "0", "0", "0");
    for (int g = 1; g < 7; ++g)
        horse.KyoriChakukaisu[g] = counts("0", QString::number(g).toLatin1().constData(), "0", "0", "0", "0");
    for (int g = 1; g < 13; ++g)
        horse.JyotaiChakukaisu[g] = counts("0", "0", QString::number(g).toLatin1().constData(), "0", "0", "0");
    struct Row {
        int y;
        const char* line;
    };
    struct Case {
        const char* group;
        std::vector<Row> rows;
    };
    // Each group has its own rows: "0" shows surface entries 2 and 3, "1" 5 and 6, "2" only 7, and
    // an empty group only the total and distance rows. Condition rows read 19 and 23 for "2",
    // above any single entry (1 to 12).
    const Case cases[] = {
        {"0",
         {{1133, "  9  0  0  0"}, {1163, "  2  0  0  0"}, {1193, "  3  0  0  0"}, {1230, "  0  1  0  0"},
          {1260, "  0  2  0  0"}, {1290, "  0  3  0  0"}, {1323, "  0  0  3  0"}, {1353, "  0  0  7  0"}}},
        {"1",
         {{1133, "  9  0  0  0"}, {1163, "  5  0  0  0"}, {1193, "  6  0  0  0"}, {1230, "  0  4  0  0"},
          {1260, "  0  5  0  0"}, {1290, "  0  6  0  0"}, {1323, "  0  0 11  0"}, {1353, "  0  0 15  0"}}},
        {"2",
         {{1133, "  9  0  0  0"}, {1163, "  7  0  0  0"}, {1230, "  0  1  0  0"}, {1260, "  0  2  0  0"},
          {1290, "  0  3  0  0"}, {1323, "  0  0 19  0"}, {1353, "  0  0 23  0"}}},
        {"",
         {{1133, "  9  0  0  0"}, {1230, "  0  1  0  0"}, {1260, "  0  2  0  0"}, {1290, "  0  3  0  0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        const std::vector<CountRow> rows = countRows(horse, c.group);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(rows[r].y, c.rows[r].y);
            EXPECT_EQ(rows[r].line, c.rows[r].line) << rows[r].y;
        }
    }
}

TEST(LaneItems, OddsPopularityAndScratches)
{
    // Circled marks exist only for whole numbers 1 to 18; 0, 19 and 2.5 give nothing.
    EXPECT_EQ(popularityMark(1), u("①"));
    EXPECT_EQ(popularityMark(18), u("⑱"));
    EXPECT_EQ(popularityMark(0), "");
    EXPECT_EQ(popularityMark(19), "");
    EXPECT_EQ(popularityMark(2.5), "");
    // Blanks and the scratch word, padded on either side, take no mark; a number does.
    EXPECT_TRUE(oddsWithoutMark("     "));
    EXPECT_TRUE(oddsWithoutMark(u(" ﾄﾘｹｼ")));
    EXPECT_TRUE(oddsWithoutMark(u("ﾄﾘｹｼ ")));
    EXPECT_FALSE(oddsWithoutMark("  1.5"));

    struct Case {
        const char* ijyo;
        const char* state;
        const char* text;
    };
    // Codes 1, 2 and 3 give states 1, 3 and 2, each with its own banner; other codes give state 0
    // and no text.
    const Case cases[] = {{"0", "0", ""}, {"1", "1", "出　走　取　消"}, {"2", "3", "発　走　除　外"},
                          {"3", "2", "競　走　除　外"}, {"4", "0", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ijyo);
        EXPECT_EQ(finalScratchState(c.ijyo), c.state);
        EXPECT_EQ(scratchText(finalScratchState(c.ijyo)), u(c.text));
    }
}
