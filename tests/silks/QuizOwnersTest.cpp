/*
 * Tests QuizOwners against a fresh day's database whose BANUSI table each test fills. The tests
 * check which owners the quiz may ask about and which it may offer as answer choices, how the
 * question's silks get painted, and when too few owners or no drawable silks leave no question.
 * Each fixture sets the standard palette and opens the connection in its constructor, and closes
 * it in its destructor. write() numbers BanusiCode 1, 2, 3… across all its calls. drawnNames
 * gathers the names that repeated random picks produce.
 */
#include "platform/db/Connection.h"
#include "platform/ui/PictureBox.h"
#include "silks/QuizOwners.h"
#include "silks/SilksArtwork.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "support/TestProgramFolder.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// One BANUSI row to insert, both texts as UTF-8 literals turned into QString by fromUtf8.
struct OwnerRow {
    const char* name;
    const char* fuku;
};

// A day's database whose BANUSI holds the given owners, codes in row order.
class QuizOwnersTest : public ::testing::Test {
protected:
    QuizOwnersTest()
    {
        // FKColor is a global that painted pictures read, so resetting it keeps one test's palette
        // out of the next.
        FKColor = standardPalette();
        // folder is declared before cn, so it exists before the database is opened and outlives
        // the connection on destruction.
        cn.Open(folder.makeDataDb());
    }
    ~QuizOwnersTest() override { cn.Close(); }

    void write(std::initializer_list<OwnerRow> rows)
    {
        // code_ keeps counting over calls, so in TooFewOwners the second write gives codes 4 and
        // 5.
        for (const auto& r : rows)
            cn.Execute("INSERT INTO BANUSI (BanusiCode, BanusiName, Fukusyoku) VALUES (?, ?, ?)",
                       {QString::number(++code_), QString::fromUtf8(r.name), QString::fromUtf8(r.fuku)});
    }

    // The names that `pick` gives over many draws.
    template <typename Pick>
    QSet<QString> drawnNames(const QuizOwners& owners, Pick pick)
    {
        QSet<QString> names;
        // Many draws make every reachable position likely to appear; a negative position means
        // nothing can be picked and ends the loop.
        for (int i = 0; i < 400; ++i) {
            const int position = pick();
            if (position < 0)
                break;
            names.insert(owners.owner(position).name);
        }
        return names;
    }

    TestProgramFolder folder;
    Connection cn;
    int code_ = 0;
    // Target of pickQuestion, sized like one silks picture.
    PictureBox picture5{kFukuWidth, kFukuHeight};
};

TEST_F(QuizOwnersTest, OnlyOwnersOfTheRulesAreAskedAboutOrOffered)
{
    write({
        {"Ａオーナーズ", "赤，白襷"},        // full-width capital: never used
        {"Ｚクラブ", "青，白一本輪"},
        {" ａｂｃ商事 ", " 黄，黒縦縞 "},   // trimmed; a full-width small letter is no capital
        {"abc Farm", "緑，白山形一文字"},    // a half-width letter may stand
        {"カナ牧場", "紫，白星散"},
        {"空服", " "},                        // an empty silks text: never a choice
        {"白服", "白"},                       // not drawable: never asked, yet a choice
    });
    // owners stays const for choices; pickQuestion is only ever called on a non-const object,
    // hence the separate asking.
    const QuizOwners owners(cn);
    // RecordCount counts every row, including those never asked or offered.
    EXPECT_EQ(owners.RecordCount(), 7);
    EXPECT_TRUE(owners.enoughChoices());

    QuizOwners asking(cn);
    const QSet<QString> asked = drawnNames(asking, [&] { return asking.pickQuestion(picture5); });
    EXPECT_EQ(asked, (QSet<QString>{"ａｂｃ商事", "abc Farm", "カナ牧場"}));

    const QSet<QString> offered = drawnNames(owners, [&] { return owners.pickChoice({}); });
    EXPECT_EQ(offered, (QSet<QString>{"ａｂｃ商事", "abc Farm", "カナ牧場", "白服"}));
}

TEST_F(QuizOwnersTest, TheQuestionsSilksArePaintedAndATextWithDotsReadsWithCommas)
{
    write({{"一", "赤・白星散"}, {"二", "白"}, {"三", "白"}});
    QuizOwners owners(cn);
    // The dot in the stored text reads back as a full-width comma.
    EXPECT_EQ(owners.owner(0).fuku, "赤，白星散");

    // Row 0 is the only drawable silks, so it must be the question; pickQuestion also leaves its
    // text in the global FukuStr.
    ASSERT_EQ(owners.pickQuestion(picture5), 0);
    EXPECT_EQ(FukuStr, "赤，白星散");
    PictureBox reference(kFukuWidth, kFukuHeight);
    // The reference paints the same text with FukuDisp3, so the two pictures must match pixel for
    // pixel.
    FukuStr = "赤，白星散";
    QuizFukuOK = true;
    FukuDisp3(reference);
    ASSERT_TRUE(QuizFukuOK);
    EXPECT_EQ(picture5.image(), reference.image());
}

TEST_F(QuizOwnersTest, ChoicesAvoidTheTakenPositions)
{
    write({{"一", "赤"}, {"二", "青"}, {"三", "黄"}});
    const QuizOwners owners(cn);
    for (int i = 0; i < 50; ++i) {
        // pickChoice avoids the given positions; with three owners and two taken, third can only
        // be the one left.
        const int second = owners.pickChoice({0});
        const int third = owners.pickChoice({0, second});
        EXPECT_NE(second, 0);
        EXPECT_NE(third, 0);
        EXPECT_NE(third, second);
    }
}

TEST_F(QuizOwnersTest, TooFewOwnersOrNoDrawableSilksMakeNoQuestion)
{
    // 襷 on the body reaches the sleeves, which the quiz cannot draw.
    write({{"一", "赤，白襷"}, {"Ａ", "青，白一本輪"}, {"空", " "}});
    // The empty silks text and the full-width capital drop out, leaving a single choice.
    EXPECT_FALSE(QuizOwners(cn).enoughChoices());

    write({{"四", "白"}, {"五", "黄"}});   // three choices now, none drawable
    QuizOwners owners(cn);
    EXPECT_TRUE(owners.enoughChoices());
    // -1 on a repeated call as well, not only on the first.
    EXPECT_EQ(owners.pickQuestion(picture5), -1);
    EXPECT_EQ(owners.pickQuestion(picture5), -1);
}

TEST_F(QuizOwnersTest, AnEmptyTableHasNoOwners)
{
    const QuizOwners owners(cn);
    EXPECT_EQ(owners.RecordCount(), 0);
    EXPECT_FALSE(owners.enoughChoices());
    QuizOwners asking(cn);
    EXPECT_EQ(asking.pickQuestion(picture5), -1);
}

} // namespace
