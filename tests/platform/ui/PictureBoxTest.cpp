#include "platform/ui/PictureBox.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

constexpr long kBlack = 0x000000;
constexpr long kWhite = 0xFFFFFF;
constexpr long kRed = 0x0000FF;
constexpr long kBlue = 0xFF0000;

// Small pictures written as rows of characters: '#' black, '.' white, 'r' red, 'b' blue.
struct Symbol {
    char symbol;
    long color;
};

constexpr Symbol kSymbols[] = {{'#', kBlack}, {'.', kWhite}, {'r', kRed}, {'b', kBlue}};

PictureBox pictureOf(const QStringList& rows)
{
    PictureBox picture(rows.front().size(), rows.size());
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            for (const auto& s : kSymbols)
                if (rows[y][x] == QLatin1Char(s.symbol))
                    picture.PSet(x, y, s.color);
    return picture;
}

QStringList rowsOf(const PictureBox& picture)
{
    QStringList rows;
    for (int y = 0; y < picture.ScaleHeight(); ++y) {
        QString row;
        for (int x = 0; x < picture.ScaleWidth(); ++x) {
            char symbol = '?';
            for (const auto& s : kSymbols)
                if (picture.Point(x, y) == s.color)
                    symbol = s.symbol;
            row += QLatin1Char(symbol);
        }
        rows << row;
    }
    return rows;
}

} // namespace

TEST(PictureBox, ColoursKeepRedInTheLowByte)
{
    EXPECT_EQ(toQRgb(0x0000FF), qRgb(255, 0, 0));
    EXPECT_EQ(toQRgb(0x26A0F1), qRgb(0xF1, 0xA0, 0x26));
    EXPECT_EQ(fromQRgb(qRgb(0x12, 0x34, 0x56)), 0x563412);

    PictureBox picture(3, 2, 0xC0C0C0);
    picture.PSet(1, 1, 0x26A0F1);
    EXPECT_EQ(picture.Point(1, 1), 0x26A0F1);
    EXPECT_EQ(picture.Point(0, 0), 0xC0C0C0);
    EXPECT_EQ(picture.image().pixel(1, 1), qRgb(0xF1, 0xA0, 0x26));
    EXPECT_EQ(picture.Point(3, 0), -1);
    EXPECT_EQ(picture.Point(-1, 0), -1);
    picture.PSet(5, 5, kRed);   // outside: clipped
    picture.Cls();
    EXPECT_EQ(picture.Point(1, 1), 0xC0C0C0);
}

TEST(PictureBox, FloodFillFollowsTheBorderColour)
{
    struct Case {
        const char* name;
        QStringList before;
        int x, y;
        QStringList after;
    };
    const Case cases[] = {
        {"four neighbours only: a diagonal step of black closes the region",
         {"..#...", ".#....", "#.....", "......"}, 0, 0,
         {"rr#...", "r#....", "#.....", "......"}},
        {"spreads over pixels that already have the fill colour",
         {"#######", "#.r.r.#", "#rrr..#", "#######"}, 1, 1,
         {"#######", "#rrrrr#", "#rrrrr#", "#######"}},
        {"any colour but the border is crossed, the border is never",
         {"##########", "#..b..#..#", "#.bbb.#..#", "##########"}, 3, 2,
         {"##########", "#rrrrr#..#", "#rrrrr#..#", "##########"}},
        {"an open region runs to the picture's edge",
         {"...#", "...#", "####", "...."}, 2, 1,
         {"rrr#", "rrr#", "####", "...."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureBox picture = pictureOf(c.before);
        picture.setFillColor(kRed);
        picture.setFillStyle(vbFSSolid);
        EXPECT_TRUE(picture.FloodFill(c.x, c.y, kBlack));
        EXPECT_EQ(rowsOf(picture), c.after);
    }
}

TEST(PictureBox, FloodFillThatCannotStartLeavesThePicture)
{
    const QStringList rows = {"....", ".##.", "...."};
    PictureBox picture = pictureOf(rows);
    picture.setFillColor(kRed);
    picture.setFillStyle(vbFSSolid);
    EXPECT_FALSE(picture.FloodFill(1, 1, kBlack));   // the seed has the border colour
    EXPECT_FALSE(picture.FloodFill(4, 0, kBlack));   // outside
    picture.setFillStyle(vbFSTransparent);
    EXPECT_TRUE(picture.FloodFill(0, 0, kBlack));    // hollow: nothing painted
    EXPECT_EQ(rowsOf(picture), rows);
}

TEST(PictureBox, BitBltCopiesStraightAndClips)
{
    const PictureBox source = pictureOf({"rb#", "#br", "..."});
    PictureBox target = pictureOf({"....", "....", "...."});
    EXPECT_TRUE(target.BitBlt(2, 1, 3, 2, source, 0, 0, SRCCOPY));
    EXPECT_EQ(rowsOf(target), (QStringList{"....", "..rb", "..#b"}));

    EXPECT_FALSE(target.BitBlt(0, 0, 2, 2, source, 0, 0, 0x8800C6));   // SRCAND is not known here
    EXPECT_EQ(rowsOf(target), (QStringList{"....", "..rb", "..#b"}));

    PictureBox same = pictureOf({"rb..", "...."});
    EXPECT_TRUE(same.BitBlt(1, 0, 2, 1, same, 0, 0, SRCCOPY));   // overlapping copy in one picture
    EXPECT_EQ(rowsOf(same), (QStringList{"rrb.", "...."}));
}

TEST(PictureBox, PaintPictureTakesASourceRectangle)
{
    const PictureBox source = pictureOf({"....", ".rb.", ".#r.", "...."});
    PictureBox target = pictureOf({"###", "###", "###"});
    target.PaintPicture(source.image(), 0, 1, 2, 2, 1, 1, 2, 2);
    EXPECT_EQ(rowsOf(target), (QStringList{"###", "rb#", "#r#"}));

    PictureBox stretched = pictureOf({"....", "....", "....", "...."});
    stretched.PaintPicture(source.image(), 0, 0, 4, 2, 1, 1, 2, 1);
    EXPECT_EQ(rowsOf(stretched), (QStringList{"rrbb", "rrbb", "....", "...."}));
}

TEST(PictureBox, LineDrawsLinesAndBoxes)
{
    PictureBox picture = pictureOf({".....", ".....", ".....", "....."});
    picture.Line(0, 0, 4, 0, kBlack);   // the last point is left out
    picture.Line(0, 1, 2, 3, kBlue);
    EXPECT_EQ(rowsOf(picture), (QStringList{"####.", "b....", ".b...", "....."}));

    PictureBox boxes = pictureOf({".....", ".....", ".....", "....."});
    boxes.setFillColor(kRed);
    boxes.Line(0, 0, 2, 2, kBlack, LineKind::Box);   // transparent fill: only the frame
    boxes.setFillStyle(vbFSSolid);
    boxes.Line(2, 0, 4, 3, kBlue, LineKind::Box);
    EXPECT_EQ(rowsOf(boxes), (QStringList{"##bbb", "#.brb", "##brb", "..bbb"}));

    PictureBox filled = pictureOf({"....", "....", "...."});
    filled.Line(3, 2, 1, 1, kRed, LineKind::BoxFilled);
    EXPECT_EQ(rowsOf(filled), (QStringList{"....", ".rrr", ".rrr"}));
}
