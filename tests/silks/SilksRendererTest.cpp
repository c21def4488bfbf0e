/*
 * Tests the silks renderers FukuDisp, FukuDisp2 and FukuDisp3. They read the globals FukuStr,
 * FKColor, CardBackColor, CardDirection, FukuX and FukuY and paint into a PictureBox. The tests
 * read the painted pixels back into a Picture and compare it with expectedPicture, which
 * SilksOutline builds from the outline and mask tables. MsgBoxScript records the message boxes
 * shown while it lives, so a test can demand none or the exact colour errors. SetUp and TearDown
 * reset the globals the tests change.
 */
#include "access/SharedState.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureBox.h"
#include "silks/SilksOutline.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "silks/basSyobu1.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr long kBack = 0xC8D0D4;
constexpr long kWhite = 0xFFFFFF;
constexpr long kBlack = 0;

// Read at call time, so they follow any change a test makes to FKColor.
long red() { return FKColor[1]; }
long blue() { return FKColor[2]; }

class SilksRenderer : public ::testing::Test {
protected:
    void SetUp() override
    {
        FKColor = standardPalette();
        // The background that expectedPicture assumes outside the outline.
        CardBackColor = kBack;
        CardDirection = 1;
        FukuX = FukuY = 0;
    }
    void TearDown() override
    {
        FKColor = standardPalette();
        CardDirection = 1;
    }

    // The scratch picture of a text.
    Picture render(const char* text)
    {
        MsgBoxScript boxes;
        FukuStr = QString::fromUtf8(text);
        FukuDisp2(Picture5);
        // Any message box while rendering fails the test.
        EXPECT_TRUE(boxes.prompts().isEmpty());
        // FukuDisp2 paints at the corner, as TheScratchPictureStandsAtItsCorner checks.
        return pictureAt(Picture5, 0, 0);
    }

    static Picture pictureAt(const PictureBox& canvas, int left, int top)
    {
        Picture picture;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                picture[y][x] = canvas.Point(left + x, top + y);
        return picture;
    }

    PictureBox Picture5{kWidth, kHeight};
};

// The colour errors are critical boxes with the title "エラーメッセージ".
void expectColorErrors(const MsgBoxScript& boxes, const QStringList& prompts)
{
    EXPECT_EQ(boxes.prompts(), prompts);
    // Every box must be OK-only and critical.
    for (const int flags : boxes.flags())
        EXPECT_EQ(flags, vbOKOnly | vbCritical);
    for (const QString& title : boxes.titles())
        EXPECT_EQ(title, "エラーメッセージ");
}

// Compares two pictures, naming the first pixels that differ.
void expectSame(const Picture& got, const Picture& want)
{
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (got[y][x] != want[y][x] && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got[y][x]
                              << ", not " << want[y][x];
    EXPECT_EQ(wrong, 0);
}

// How far the design pixels of one sleeve follow a slant: matches of (x, y) with
// (x + dx, y + 3) among its design pixels.
int slantMatches(const Picture& picture, Region sleeve, long design, int dx)
{
    const RegionMap regions = silksRegions();
    int matches = 0;
    for (int y = 0; y + 3 < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // With dx = 2 each pixel is paired with the one 2 right and 3 down; stripes running
            // down to the right agree more for +2 than for -2.
            const int nx = x + dx, ny = y + 3;
            if (nx < 0 || nx >= kWidth || regions[y][x] != sleeve || regions[ny][nx] != sleeve)
                continue;
            // Counts pairs that agree, both design or both not.
            matches += (picture[y][x] == design) == (picture[ny][nx] == design);
        }
    }
    return matches;
}

} // namespace

TEST_F(SilksRenderer, PlainAndHoopedSilksFollowTheOutlineAndMaskTables)
{
    struct Case {
        const char* text;
        long body;
        long sleeve;
        std::function<Design()> design;
    };
    const Case cases[] = {
        {"白", kWhite, kWhite, {}},
        {"黒", kBlack, kBlack, {}},
        {"赤", red(), red(), {}},
        {"白，赤袖", kWhite, red(), {}},
        {"白，赤一本輪", kWhite, kWhite, [] { return hoops({{23, 28}}, red(), true, true); }},
        {"黒，黄一文字", kBlack, kBlack, [] { return hoops({{23, 28}}, FKColor[3], true, true); }},
        {"青，白二本輪", blue(), blue(), [] { return hoops({{23, 27}, {32, 36}}, kWhite, true, true); }},
        {"白，赤三本輪，袖黄", kWhite, kWhite, [] { return hoops({{18, 22}, {27, 31}, {36, 40}}, red(), true, false); }},
        {"緑，袖白二本輪", FKColor[4], FKColor[4], [] { return hoops({{23, 27}, {32, 36}}, kWhite, false, true); }},
        {"青，白帯", blue(), blue(), [] { return hoops({{31, 37}}, kWhite, true, false); }},
        {"白，袖赤帯", kWhite, kWhite, {}},   // passes validation, painted as plain white
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // An empty factory means no design, and the picture is the plain body and sleeve colours.
        expectSame(render(c.text), expectedPicture(kBack, c.body, c.sleeve, c.design ? c.design() : Design{}));
    }
}

TEST_F(SilksRenderer, DiagonalStripesOfTheBodySlantBothSleevesAlike)
{
    const Picture body = render("赤，黒斜縞");
    const Picture sleeves = render("赤，袖黒斜縞");
    const RegionMap regions = silksRegions();

    // The sleeve designs agree on the left sleeve; the body's stripes only on one picture.
    int leftDiffers = 0, rightDiffers = 0, bodyStripes = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Body stripes and sleeve stripes agree on the left sleeve; on the right only the
            // sleeve-only design is mirrored, so they differ there.
            leftDiffers += regions[y][x] == Region::LeftSleeve && body[y][x] != sleeves[y][x];
            rightDiffers += regions[y][x] == Region::RightSleeve && body[y][x] != sleeves[y][x];
            bodyStripes += regions[y][x] == Region::Body && body[y][x] == kBlack;
            // With only the sleeves striped, the body stays its base colour.
            EXPECT_TRUE(regions[y][x] != Region::Body || sleeves[y][x] == red());
            if (regions[y][x] == Region::RightSleeve) {
                // Sleeve-only stripes on the right sleeve are an exact mirror of the left.
                EXPECT_EQ(sleeves[y][x], sleeves[y][kWidth - 1 - x]) << "mirror at (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_EQ(leftDiffers, 0);
    EXPECT_GT(rightDiffers, 0);
    EXPECT_GT(bodyStripes, 100);

    // Down to the right on both sleeves under a striped body; mirrored on the right
    // sleeve when only the sleeves are striped.
    for (const auto& [picture, right, name] :
         {std::tuple{&body, 2, "body striped"}, std::tuple{&sleeves, -2, "sleeves striped"}}) {
        SCOPED_TRACE(name);
        // The left sleeve runs down to the right in both pictures; the right sleeve uses +2 under
        // body stripes and -2 when mirrored.
        EXPECT_GT(slantMatches(*picture, Region::LeftSleeve, kBlack, 2),
                  slantMatches(*picture, Region::LeftSleeve, kBlack, -2));
        EXPECT_GT(slantMatches(*picture, Region::RightSleeve, kBlack, right),
                  slantMatches(*picture, Region::RightSleeve, kBlack, -right));
    }
}

TEST_F(SilksRenderer, SawtoothHoopsPaintTheirHoopsInTheSecondColour)
{
    const Picture picture = render("白，袖赤一本輪，青鋸歯形");
    const RegionMap regions = silksRegions();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            const long pixel = picture[y][x];
            switch (regions[y][x]) {
            case Region::LeftSleeve:
            case Region::RightSleeve:
                // The hoop, rows 27-31, takes the first colour. The solid sawtooth top is rows
                // 0-18, and the teeth in rows 19-22 show either colour.
                if (y >= 27 && y <= 31)
                    EXPECT_EQ(pixel, red());
                else if (y <= 18)
                    EXPECT_EQ(pixel, blue());   // the sawtooth top
                else if (y >= 23)
                    EXPECT_EQ(pixel, kWhite);
                else
                    EXPECT_TRUE(pixel == blue() || pixel == kWhite);
                break;
            case Region::Collar:
                EXPECT_EQ(pixel, blue());
                break;
            case Region::Body:
                // The body's solid part reaches row 19, and its teeth reach into rows 20-23.
                if (y <= 19)
                    EXPECT_EQ(pixel, blue());   // the yoke
                else if (y >= 24)
                    EXPECT_EQ(pixel, kWhite);
                else
                    EXPECT_TRUE(pixel == blue() || pixel == kWhite);
                break;
            default:
                // Outline and background never take the hoop colour.
                EXPECT_NE(pixel, red());
            }
        }
    }
    // The teeth reach below the solid rows on body and sleeves.
    EXPECT_EQ(picture[23][23], blue());
    EXPECT_EQ(picture[22][52 - 6], picture[22][6]);
}

TEST_F(SilksRenderer, APaletteColourChangesEveryPictureThatNamesIt)
{
    for (const char* text : {"赤，白一本輪", "白，赤縦縞，袖黒一本輪", "黒，赤袖白玉霰"}) {
        SCOPED_TRACE(text);
        // Reset on each pass because the entry is changed below.
        FKColor = standardPalette();
        const Picture standard = render(text);
        FKColor[1] = 0x3377AA;
        const Picture changed = render(text);
        int reds = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // 0x0000FF equals the standard first entry, 255; only its pixels may change, and
                // every one of them must.
                if (standard[y][x] == 0x0000FF) {
                    ++reds;
                    EXPECT_EQ(changed[y][x], 0x3377AA);
                } else {
                    EXPECT_EQ(changed[y][x], standard[y][x]);
                }
            }
        }
        EXPECT_GT(reds, 0);
    }
}

TEST_F(SilksRenderer, CardPicturesStepOneColumnInTheCardDirection)
{
    struct Case {
        int direction;
        const char* text;
        int step;
    };
    const Case cases[] = {
        {1, "白", -55}, {2, "白", 55}, {0, "白", 55}, {1, "", -55}, {2, "", 55}, {1, "赤", -55},
    };
    PictureBox Picture4(1100, 200);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.text);
        CardDirection = c.direction;
        FukuX = 500;
        FukuY = 85;
        FukuStr = QString::fromUtf8(c.text);
        FukuDisp(Picture4);
        EXPECT_EQ(FukuX, 500 + c.step);
        EXPECT_EQ(FukuY, 85);
    }

    // Also after a colour error, and the next text is drawn from cleared results.
    MsgBoxScript boxes;
    // A negative palette entry makes the first-entry colour fail as a colour error.
    FKColor[1] = -1;
    CardDirection = 2;
    FukuX = 6;
    FukuStr = "赤";
    FukuDisp(Picture4);
    // 6 + 55 = 61: the step happens despite the error.
    EXPECT_EQ(FukuX, 61);
    FukuStr = "白，赤袖";
    FukuDisp(Picture4);
    EXPECT_EQ(FukuX, 116);
    // The fill style is transparent again after the failed texts.
    EXPECT_EQ(Picture4.FillStyle(), vbFSTransparent);
    FukuStr = "白";
    FukuDisp(Picture4);
    expectColorErrors(boxes, {"胴色エラー", "袖色エラー"});
    // The third text is drawn in full from cleared results, at 116 = 61 + 55.
    expectSame(pictureAt(Picture4, 116, 85), expectedPicture(kBack, kWhite, kWhite));
}

TEST_F(SilksRenderer, ColourErrorsLeaveThePictureAsFarAsItGot)
{
    FKColor[1] = -1;
    {
        MsgBoxScript boxes;
        FukuStr = "赤，青一本輪";
        FukuDisp2(Picture5);   // outline and background, no design
        expectColorErrors(boxes, {"胴色エラー"});
    }
    // The inside keeps the outline art's white, since painting stopped at the body colour.
    expectSame(pictureAt(Picture5, 0, 0), expectedPicture(kBack, kWhite, kWhite));
    MsgBoxScript boxes;
    FukuStr = "白，青一本輪，赤袖";
    FukuDisp2(Picture5);   // body design painted, sleeves not
    expectColorErrors(boxes, {"袖色エラー"});
    expectSame(pictureAt(Picture5, 0, 0), expectedPicture(kBack, kWhite, kWhite, hoops({{23, 28}}, blue(), true, false)));
    // The error leaves DoColor at -1 and DoDes empty.
    EXPECT_EQ(DoColor, -1);
    EXPECT_TRUE(DoDes.isEmpty());
}

TEST_F(SilksRenderer, TheCardPictureLandsAtItsColumnInsideTheCardsLines)
{
    const Picture want = render("白，赤一本輪，青縦縞");

    PictureBox Picture4(1010, 200, 0xF0F0F0);
    // The cell box covers x 930-1000 and y 63-135, around the picture at 941-993 and 85-133.
    Picture4.Line(930, 63, 1000, 135, kBlack, LineKind::Box);   // the silks cell of a column
    Picture4.Line(0, 10, 1009, 10, FKColor[4]);                  // other drawing of the card
    FukuX = 941;
    FukuY = 85;
    FukuStr = "白，赤一本輪，青縦縞";
    FukuDisp(Picture4);
    // 941 - 55 = 886 under direction 1.
    EXPECT_EQ(FukuX, 886);
    expectSame(pictureAt(Picture4, 941, 85), want);
    // (935, 70) is inside the box but outside the picture, and shows kBack, so the cell gets the
    // card background.
    EXPECT_EQ(Picture4.Point(935, 70), kBack);       // the cell's background
    EXPECT_EQ(Picture4.Point(20, 10), FKColor[4]);   // outside the cell's lines
    EXPECT_EQ(Picture4.Point(20, 150), 0xF0F0F0);
}

TEST_F(SilksRenderer, TheScratchPictureStandsAtItsCorner)
{
    const Picture want = render("白，赤一本輪");
    PictureBox other(kWidth, kHeight);
    FukuX = 300;
    FukuY = 40;
    FukuStr = "白，赤一本輪";
    FukuDisp2(other);
    // The picture lands at the corner whatever FukuX and FukuY were, and both end as 0.
    EXPECT_EQ(FukuX, 0);
    EXPECT_EQ(FukuY, 0);
    expectSame(pictureAt(other, 0, 0), want);

    // An empty text paints nothing and moves 55 pixels left, whatever the direction.
    CardDirection = 2;
    FukuStr.clear();
    FukuDisp2(other);
    // 0 - 55 = -55 even with direction 2, and the earlier picture stays.
    EXPECT_EQ(FukuX, -55);
    expectSame(pictureAt(other, 0, 0), want);

    // A caller copies the picture with Pic_Copy.
    PictureBox window(60, 60, 0x0000FF);
    // Copies 53×49 pixels from the corner of other to (3, 4) in window; (2, 4) lies outside the
    // copy and keeps the window's fill.
    Pic_Copy(window, 3, 4, kWidth, kHeight, other, 0, 0, SRCCOPY);
    expectSame(pictureAt(window, 3, 4), want);
    EXPECT_EQ(window.Point(2, 4), 0x0000FF);
}

TEST_F(SilksRenderer, TheQuizDrawsWhatTheScratchRendererDrawsOrNothing)
{
    for (const char* text : {"白，赤一本輪", "青，白襷，袖赤一本輪", "白，袖赤一本輪，青鋸歯形", "黒，薄紫縦縞"}) {
        SCOPED_TRACE(text);
        const Picture want = render(text);
        PictureBox quiz(kWidth, kHeight);
        FukuX = 120;
        FukuStr = QString::fromUtf8(text);
        // Set true beforehand; FukuDisp3 turns it false when a text fails.
        QuizFukuOK = true;
        FukuDisp3(quiz);
        EXPECT_TRUE(QuizFukuOK);
        // The quiz picture also lands at the corner, with FukuX left at 0.
        EXPECT_EQ(FukuX, 0);
        EXPECT_EQ(quiz.FillStyle(), vbFSTransparent);
        expectSame(pictureAt(quiz, 0, 0), want);

        // A text failing at its design leaves the previous owner's picture.
        FukuStr = "赤，黒斜縞";
        // The failure leaves the quiz picture as it was, so the previous owner's silks stay shown.
        FukuDisp3(quiz);
        EXPECT_FALSE(QuizFukuOK);
        expectSame(pictureAt(quiz, 0, 0), want);
    }

    PictureBox quiz(kWidth, kHeight);
    FukuX = 10;
    FukuStr.clear();
    QuizFukuOK = true;
    FukuDisp3(quiz);
    EXPECT_FALSE(QuizFukuOK);
    // 10 - 55 = -45: an empty text fails yet still steps left.
    EXPECT_EQ(FukuX, -45);
}
