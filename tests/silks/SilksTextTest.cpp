/*
 * Runs a table of example texts through four stages in turn. FukuCheck and FukuParse run first,
 * and the parse globals are compared with the expected colours and designs. FukuCheck2 runs next,
 * and its single message box is read back through MsgBoxScript. FukuDisp3 runs last, and its
 * QuizFukuOK flag is compared. All stages share globals such as FukuStr, FukuCheckOK and the
 * FKColor palette, so each stage resets FukuStr, and the fixture restores the standard palette
 * around every test. Further tests cover splitFuku, colour comparison by palette value, results
 * leaking from one text into the next, and SodeCheck on lone sleeve parts.
 */
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureBox.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "silks/SilksValidator.h"

#include <gtest/gtest.h>

namespace {

// Expected colours: a palette index 1 to 12, or one of these.
constexpr int N = -1;    // no colour
// These codes lie above the palette range 1 to 12 so they never clash with an index, and valueOf
// maps them to fixed values instead of FKColor entries.
constexpr int W = 100;   // 白
constexpr int K = 101;   // 黒

// Gives the value a parser colour global is expected to hold: N gives -1, W gives 0xFFFFFF and K
// gives 0. Any other code is read from the current FKColor, so a test that changes the palette
// changes the expectation with it; code 7, for example, expects FKColor[7].
long valueOf(int code)
{
    switch (code) {
    case N: return -1;
    case W: return 0xFFFFFF;
    case K: return 0;
    default: return FKColor[code];
    }
}

// Expected values of the seven parser globals, in the order expectResults checks them; colours are
// codes for valueOf, designs are UTF-8 text that is empty for none.
struct Results {
    int doColor;
    int doDesColor;
    const char* doDes;
    int sodeColor;
    int sodeDesColor;
    int sodeDesColor2;
    const char* sodeDes;
};

// The results of plain white silks, which every refused text is painted as.
constexpr Results kWhite = {W, N, "", W, N, N, ""};

struct Case {
    const char* text;
    bool accepted;        // by the acceptance test
    Results parsed;       // after the acceptance test and the parse
    const char* message;  // of the validator; empty when it accepts
    bool quiz;            // the quiz renderer draws it
};

// Rows run in order against the same globals, so each row also checks that nothing from the row
// before it survives. Refused rows expect kWhite because the acceptance stage replaces FukuStr
// with 白 before the parse.
const Case kCases[] = {
    // Texts as they stand in the racing data.
    {"水色，赤山形一本輪，水色袖", true, {7, 1, "山形一本輪", 7, N, N, ""}, "", false},
    {"白，赤四ツ割，袖赤一本輪", true, {W, 1, "四ツ割", W, 1, N, "一本輪"}, "", false},
    {"薄紫，白四ツ割，袖白一本輪", true, {12, W, "四ツ割", 12, W, N, "一本輪"}, "", false},
    {"赤，黒斜縞", true, {1, K, "斜縞", 1, K, N, "斜縞"}, "", false},
    {"黒，薄紫斜縞", true, {K, 12, "斜縞", K, 12, N, "斜縞"}, "", false},
    // The grammar.
    {"白・赤四ツ割・袖赤一本輪", false, kWhite, "胴の基礎色が違っています", false},
    {"紫", true, {9, N, "", 9, N, N, ""}, "", false},
    {"紫，白縦縞", true, {9, W, "縦縞", 9, W, N, "縦縞"}, "", true},
    {"青，袖白", true, {2, N, "", 2, W, N, ""}, "", true},
    {"白，赤一本輪，青縦縞", true, {W, 2, "縦縞", W, 2, N, "縦縞"}, "", true},
    {"白，袖赤一本輪，青鋸歯形", true, {W, 2, "鋸歯形", W, 2, 1, "鋸一輪"}, "", true},
    {"白，袖赤三本輪，青鋸歯形", true, {W, 2, "鋸歯形", W, 2, 1, "鋸三輪"}, "", true},
    {"白，袖赤縦縞，青鋸歯形", true, {W, 2, "鋸歯形", W, 2, N, "鋸歯形"}, "", true},
    {"白，赤一本輪，青帯", false, kWhite, "", false},
    {"白，赤一本輪，青四ツ割", false, kWhite, "袖のデザインが違っています", false},
    {"青，白帯", true, {2, W, "帯", 2, W, N, "帯"}, "", false},
    {"赤，，白袖", true, {1, N, "", W, N, N, ""}, "", false},
    {"白，赤一本輪，青縦縞，黒", false, kWhite, "胴のデザインが違っています", false},
    {"赤 ", false, kWhite, "胴の基礎色が違っています", false},
    {"赤,白一本輪", false, kWhite, "胴の基礎色が違っています", false},
    {"白，海一本輪", false, kWhite, "胴デザインの色が違っています", false},
    // The validator's rules, in their order.
    {"", false, kWhite, "服色が入力されていません！", false},
    {"白，赤一本輪，", true, {W, 1, "一本輪", W, 1, N, "一本輪"}, "、が違っています", true},
    {"白，", true, {W, N, "", W, N, N, ""}, "", false},
    {"ピンク，白一本輪", false, kWhite, "胴の基礎色が違っています", false},
    {"赤，赤一本輪", true, {1, 1, "一本輪", 1, 1, N, "一本輪"}, "胴の基礎色とデザインの色が同じです", true},
    {"青，赤縦縞，青一本輪", true, {2, 2, "一本輪", 2, 2, N, "一本輪"}, "胴の基礎色とデザインの色が同じです", true},
    {"白，水赤一本輪", false, kWhite, "胴デザインの色が違っています", false},
    {"白，赤一本環", false, kWhite, "胴のデザインが違っています", false},
    {"白，赤袖赤一本輪", true, {W, N, "", 1, 1, N, "一本輪"}, "袖の基礎色とデザインの色が同じです", true},
    {"白，袖白一本輪", true, {W, N, "", W, W, N, "一本輪"}, "", true},
    {"白，ピ袖", false, kWhite, "袖の色が違っています", false},
    {"白，赤袖ピ一本輪", false, kWhite, "袖の色が違っています", false},
    {"白，袖", false, kWhite, "袖の色が違っています", false},
    {"白，袖赤四ツ割", false, kWhite, "袖のデザインが違っています", false},
    {"白，袖赤帯", false, kWhite, "", false},
    {"白，袖赤一本環", false, kWhite, "袖のデザインが違っています", false},
    // Texts that break several rules: the first rule in order is shown.
    {"ピンク，赤一本環，", false, kWhite, "、が違っています", false},
    {"赤，赤一本環", false, kWhite, "胴の基礎色とデザインの色が同じです", false},
    {"白，赤袖赤一本環", false, kWhite, "袖の基礎色とデザインの色が同じです", false},
    {"白，赤一本環，袖青四ツ割", false, kWhite, "胴のデザインが違っています", false},
    // What the quiz passes over and what it draws.
    {"白", true, kWhite, "", false},
    {"白，赤一本輪", true, {W, 1, "一本輪", W, 1, N, "一本輪"}, "", true},
    {"青，白襷", true, {2, W, "襷", 2, W, N, "襷"}, "", false},
    {"青，白襷，袖赤一本輪", true, {2, W, "襷", 2, 1, N, "一本輪"}, "", true},
    {"黒，薄紫縦縞", true, {K, 12, "縦縞", K, 12, N, "縦縞"}, "", true},
    {"水色，赤縦縞，水色袖白一本輪", true, {7, 1, "縦縞", 7, W, N, "一本輪"}, "", true},
};

// Each colour global is compared through valueOf, so an N field expects -1, not zero.
void expectResults(const Results& want)
{
    EXPECT_EQ(DoColor, valueOf(want.doColor));
    EXPECT_EQ(DoDesColor, valueOf(want.doDesColor));
    EXPECT_EQ(DoDes, QString::fromUtf8(want.doDes));
    EXPECT_EQ(SodeColor, valueOf(want.sodeColor));
    EXPECT_EQ(SodeDesColor, valueOf(want.sodeDesColor));
    EXPECT_EQ(SodeDesColor2, valueOf(want.sodeDesColor2));
    EXPECT_EQ(SodeDes, QString::fromUtf8(want.sodeDes));
}

// The message FukuCheck2 shows for FukuStr, empty when it shows none: at most one box,
// with an OK button, no icon and no title.
QString validatorMessage()
{
    // Boxes shown while this object is in scope are read back from it below instead of being
    // waited on.
    MsgBoxScript boxes;
    FukuCheck2();
    EXPECT_LE(boxes.prompts().size(), 1);
    for (const int flags : boxes.flags())
        EXPECT_EQ(flags, vbOKOnly);
    for (const QString& title : boxes.titles())
        EXPECT_TRUE(title.isEmpty());
    // value(0) gives an empty string when no box appeared, which matches the empty message of an
    // accepted row.
    return boxes.prompts().value(0);
}

class SilksText : public ::testing::Test {
protected:
    // Tests write into FKColor, and every expected colour is read through it, so the palette is
    // reset both before and after each test.
    void SetUp() override { FKColor = standardPalette(); }
    void TearDown() override { FKColor = standardPalette(); }
};

} // namespace

TEST_F(SilksText, EveryExampleTextIsAcceptedParsedValidatedAndQuizzed)
{
    PictureBox Picture5(53, 49);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);

        FukuStr = text;
        FukuCheck();
        // An accepted text is left exactly as given; a refused one becomes 白, and FukuPart2 and
        // FukuPart3 are emptied.
        EXPECT_EQ(FukuStr == text, c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(FukuStr, "白");
            EXPECT_TRUE(FukuPart2.isEmpty());
            EXPECT_TRUE(FukuPart3.isEmpty());
        }
        // The parse reads whatever FukuCheck left, so a refused text parses as plain white.
        FukuParse();
        expectResults(c.parsed);

        // Both are reset because the earlier stages may have changed them; FukuCheckOK must end at
        // 1 only when no message appeared.
        FukuStr = text;
        FukuCheckOK = 0;
        EXPECT_EQ(validatorMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(FukuCheckOK, *c.message ? 0 : 1);

        FukuStr = text;
        // Starts true so that a false result can only come from FukuDisp3 clearing it.
        QuizFukuOK = true;
        FukuDisp3(Picture5);
        EXPECT_EQ(QuizFukuOK, c.quiz);
    }
}

// Only the first two commas split the text. Here part two runs from index 2 to the comma at 6, and
// everything after it, commas included, stays in part three, which starts at index 7, the value
// expected in FukuFound. A text without a comma gives FukuFound 0.
TEST_F(SilksText, SplitKeepsFurtherCommasInPartThree)
{
    FukuStr = "白，赤一本輪，青縦縞，黒";
    splitFuku();
    EXPECT_EQ(FukuPart1, "白");
    EXPECT_EQ(FukuPart2, "赤一本輪");
    EXPECT_EQ(FukuPart3, "青縦縞，黒");
    EXPECT_EQ(FukuFound, 7);

    FukuStr = "赤";
    splitFuku();
    EXPECT_EQ(FukuPart1, "赤");
    EXPECT_TRUE(FukuPart2.isEmpty());
    EXPECT_EQ(FukuFound, 0);
}

TEST_F(SilksText, ColoursAreComparedByTheirPaletteValues)
{
    // After this, 赤 and 青 have equal values although their names differ, and both the body check
    // and the sleeve check refuse. FukuError stays set and FukuCheckOK stays 0.
    FKColor[2] = FKColor[1];   // 青 painted as 赤
    FukuStr = "赤，青一本輪";
    FukuCheckOK = 0;
    EXPECT_EQ(validatorMessage(), "胴の基礎色とデザインの色が同じです");
    FukuStr = "白，赤袖青縦縞";
    EXPECT_EQ(validatorMessage(), "袖の基礎色とデザインの色が同じです");
    EXPECT_TRUE(FukuError);
    EXPECT_EQ(FukuCheckOK, 0);

    // The parse reads palette entries when it runs, so the changed entry shows up in DoDesColor,
    // while 白 and 黒 keep their fixed values.
    FKColor[1] = 0x123456;
    FukuStr = "白，赤一本輪，袖黒縦縞";
    FukuCheck();
    FukuParse();
    EXPECT_EQ(DoDesColor, 0x123456);
    EXPECT_EQ(DoColor, 0xFFFFFF);
    EXPECT_EQ(SodeDesColor, 0);
}

TEST_F(SilksText, NothingLeaksFromOneTextIntoTheNext)
{
    // A full text, then texts that set less: each starts from the start values.
    FukuStr = "白，袖赤一本輪，青鋸歯形";
    FukuCheck();
    FukuParse();
    ASSERT_EQ(SodeDes, "鋸一輪");

    FukuStr = "紫";
    FukuCheck();
    FukuParse();
    expectResults({9, N, "", 9, N, N, ""});

    // After a refused validation.
    FukuStr = "白，袖赤一本輪，赤赤縦縞";
    // A refused validation, then a bare text, must leave the parse globals at plain white with no
    // designs.
    EXPECT_EQ(validatorMessage(), "胴のデザインが違っています");
    FukuStr = "白，";
    FukuCheckOK = 0;
    EXPECT_EQ(validatorMessage(), "");
    expectResults({W, N, "", W, N, N, ""});

    // After a failed quiz text.
    PictureBox Picture5(53, 49);
    // A text the quiz refuses, followed by an ordinary parse that must carry none of its sleeve
    // results.
    FukuStr = "白，赤四ツ割，袖赤一本輪";
    QuizFukuOK = true;
    FukuDisp3(Picture5);
    ASSERT_FALSE(QuizFukuOK);
    FukuStr = "青，黄縦縞";
    FukuCheck();
    FukuParse();
    expectResults({2, 3, "縦縞", 2, 3, N, "縦縞"});
}

TEST_F(SilksText, SodeCheckShowsWhatIsWrongWithASleevePart)
{
    struct Case {
        const char* part;
        int mark;   // position of "袖"
        const char* message;
    };
    const Case cases[] = {
        {"赤袖白一本輪", 2, ""},
        {"袖", 1, "袖の色が違っています"},
        {"ピ袖", 2, "袖の色が違っています"},
        {"水色袖水色縦縞", 3, "袖の基礎色とデザインの色が同じです"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        // clearFukuParse and FukuError are reset so each part is checked alone; FukuFound is set
        // to where 袖 stands in SodeText, as the mark field gives it.
        clearFukuParse();
        SodeText = QString::fromUtf8(c.part);
        FukuFound = c.mark;
        FukuError = false;
        MsgBoxScript boxes;
        SodeCheck();
        EXPECT_EQ(boxes.prompts(), *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        // FukuError is set exactly when a box appeared.
        EXPECT_EQ(FukuError, *c.message != 0);
    }
}
