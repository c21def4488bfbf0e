#include "platform/ui/PictureBox.h"

#include "platform/ui/DrawingRecord.h"

#include <QFontMetricsF>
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

// The rows a solid red flood fill from (x, y) paints, in its order.
std::vector<QRect> filledRows(PictureBox& picture, int x, int y)
{
    DrawingRecord record;
    picture.setRecord(&record);
    picture.setFillColor(kRed);
    picture.setFillStyle(vbFSSolid);
    picture.FloodFill(x, y, kBlack);
    picture.setRecord(nullptr);
    std::vector<QRect> rows;
    for (const DrawingRecord::Step& step : record.steps())
        rows.push_back(std::get<DrawingRecord::Fill>(step).rect);
    return rows;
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

// Whether every pixel of the picture is stored opaque, as an RGB32 picture keeps them.
bool allOpaque(const PictureBox& picture)
{
    const QImage& image = picture.image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]) != 255)
                return false;
    return true;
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
        EXPECT_TRUE(allOpaque(picture));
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
    EXPECT_TRUE(allOpaque(picture));
    // What a fill reached is open to the next one.
    picture.setFillStyle(vbFSSolid);
    EXPECT_TRUE(picture.FloodFill(0, 0, kBlack));
    EXPECT_EQ(rowsOf(picture), QStringList({"rrrr", "r##r", "rrrr"}));
    EXPECT_TRUE(allOpaque(picture));
}

TEST(PictureBox, FloodFillOfKnownRowsPaintsAndRecordsWhatTheFillDoes)
{
    PictureBox shape = pictureOf({"######", "#..b.#", "#.##.#", "#.#..#", "######"});
    const std::vector<QRect> rows = filledRows(shape, 1, 1);
    const QStringList card = {"bbbbbbbbb", "b######bb", "b#..b.#bb", "b#.##.#bb",
                              "b#.#..#bb", "b######bb", "bbbbbbbbb"};
    PictureBox byFill = pictureOf(card);
    const std::vector<QRect> fillRows = filledRows(byFill, 2, 2);
    PictureBox byRows = pictureOf(card);
    DrawingRecord record;
    byRows.setRecord(&record);
    byRows.setFillColor(kRed);
    byRows.setFillStyle(vbFSSolid);
    EXPECT_TRUE(byRows.FloodFill(2, 2, kBlack, QPoint(1, 1), rows));
    byRows.setRecord(nullptr);
    EXPECT_EQ(rowsOf(byRows), rowsOf(byFill));
    std::vector<QRect> recorded;
    for (const DrawingRecord::Step& step : record.steps())
        recorded.push_back(std::get<DrawingRecord::Fill>(step).rect);
    EXPECT_EQ(recorded, fillRows);

    // Filled black before, the region is border: nothing more is painted, as by FloodFill.
    byRows.setFillColor(kBlack);
    EXPECT_TRUE(byRows.FloodFill(2, 2, kBlack, QPoint(1, 1), rows));
    const QStringList black = rowsOf(byRows);
    byRows.setFillColor(kBlue);
    EXPECT_FALSE(byRows.FloodFill(2, 2, kBlack, QPoint(1, 1), rows));
    EXPECT_EQ(rowsOf(byRows), black);
}

TEST(PictureBox, FloodFillOfKnownRowsThatDoNotFitFillsForReal)
{
    PictureBox shape = pictureOf({"####", "#..#", "####"});
    const std::vector<QRect> rows = filledRows(shape, 1, 1);
    // Moved half out of the picture, the rows would miss what the fill reaches.
    PictureBox picture = pictureOf({"..#", "###"});
    picture.setFillColor(kRed);
    picture.setFillStyle(vbFSSolid);
    EXPECT_TRUE(picture.FloodFill(0, 0, kBlack, QPoint(-2, -1), rows));
    EXPECT_EQ(rowsOf(picture), (QStringList{"rr#", "###"}));
}

// A picture with see-through pixels painted in leaves the box as opaque as ever: a flood
// fill runs over what it painted as over any other colour.
TEST(PictureBox, FloodFillRunsOverAPicturePaintedWithSeeThroughPixels)
{
    QImage glass(2, 2, QImage::Format_ARGB32);
    glass.fill(qRgba(0, 0, 255, 64));
    PictureBox picture = pictureOf({"#####", "#...#", "#...#", "#####"});
    picture.PaintPicture(glass, 1, 1, 2, 2);
    EXPECT_TRUE(allOpaque(picture));
    picture.setFillColor(kRed);
    picture.setFillStyle(vbFSSolid);
    EXPECT_TRUE(picture.FloodFill(3, 2, kBlack));
    EXPECT_EQ(rowsOf(picture), (QStringList{"#####", "#rrr#", "#rrr#", "#####"}));
}

TEST(PictureBox, BitBltCopiesStraightAndClips)
{
    const PictureBox source = pictureOf({"rb#", "#br", "..."});
    PictureBox target = pictureOf({"....", "....", "...."});
    EXPECT_TRUE(target.BitBlt(2, 1, 3, 2, source, 0, 0, SRCCOPY));
    EXPECT_EQ(rowsOf(target), (QStringList{"....", "..rb", "..#b"}));

    EXPECT_FALSE(target.BitBlt(0, 0, 2, 2, source, 0, 0, 0xEE0086));   // SRCPAINT is not known here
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

    // Unscaled, what lies outside either picture is left out: the same whether the picture
    // is copied straight (RGB32) or drawn by the painter (any other format).
    for (const QImage& picture : {source.image(), source.image().convertToFormat(QImage::Format_ARGB32)}) {
        SCOPED_TRACE(picture.format());
        PictureBox clipped = pictureOf({"###", "###", "###"});
        clipped.PaintPicture(picture, 1, -1, 3, 3, 2, 1, 3, 3);
        EXPECT_EQ(rowsOf(clipped), (QStringList{"#r.", "#..", "###"}));
    }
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

namespace {

// The smallest rectangle holding every pixel that differs from the back colour.
QRect drawnBox(const PictureBox& picture, const QRect& within)
{
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (picture.Point(x, y) != picture.BackColor())
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(PictureBox, TextStandsWhereThePositionSays)
{
    PictureBox picture(240, 80, kWhite);
    picture.setFontName(QString::fromUtf8("ＭＳ ゴシック"));
    picture.setFontSize(12);
    picture.setFontBold(true);
    picture.setForeColor(kRed);
    picture.setCurrentX(17);
    picture.setCurrentY(9);
    const QString text = QString::fromUtf8("■漢字");
    const double width = picture.TextWidth(text);
    const double height = picture.TextHeight(text);
    picture.Print(text, PrintEnd::StayOnLine);
    picture.image().save("picturebox-text.png");

    EXPECT_DOUBLE_EQ(picture.CurrentX(), 17 + width);
    EXPECT_DOUBLE_EQ(picture.CurrentY(), 9);
    const QRect box = drawnBox(picture, picture.image().rect());
    ASSERT_FALSE(box.isEmpty());
    // The square fills most of its cell: its ink starts just inside the cell's corner.
    EXPECT_GE(box.left(), 17);
    EXPECT_LE(box.left(), 17 + 2);
    EXPECT_GE(box.top(), 9);
    EXPECT_LE(box.top(), 9 + 4);
    EXPECT_LE(box.right(), 17 + width);
    EXPECT_LE(box.bottom(), 9 + height);
    // Only the fore colour is drawn.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            EXPECT_TRUE(picture.Point(x, y) == kRed || picture.Point(x, y) == kWhite) << x << "," << y;
}

TEST(PictureBox, EndingALineStartsTheNextOneBelow)
{
    PictureBox picture(200, 80, kWhite);
    picture.setFontName(QString::fromUtf8("ＭＳ ゴシック"));
    picture.setFontSize(9);
    picture.setCurrentX(40);
    picture.setCurrentY(5);
    const double line = picture.TextHeight(QStringLiteral("A"));
    picture.Print(QString::fromUtf8("一行目"));
    EXPECT_DOUBLE_EQ(picture.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(picture.CurrentY(), 5 + line);
    picture.Print(QString::fromUtf8("■"), PrintEnd::StayOnLine);

    const QRect first = drawnBox(picture, QRect(0, 0, 200, 5 + int(line)));
    const QRect second = drawnBox(picture, QRect(0, 5 + int(line), 200, 80 - 5 - int(line)));
    EXPECT_GE(first.left(), 40);
    EXPECT_LE(second.left(), 2);
    EXPECT_GE(second.top(), 5 + line);
    EXPECT_LE(second.top(), 5 + line + 3);
}

TEST(PictureBox, LinesAndClearingMoveThePosition)
{
    PictureBox picture(100, 40, kWhite);
    picture.Line(3, 4, 50, 20, kBlack, LineKind::Box);
    EXPECT_DOUBLE_EQ(picture.CurrentX(), 50);
    EXPECT_DOUBLE_EQ(picture.CurrentY(), 20);
    picture.Line(0, 0, 7, 9, kBlack);
    EXPECT_DOUBLE_EQ(picture.CurrentX(), 7);
    EXPECT_DOUBLE_EQ(picture.CurrentY(), 9);
    picture.Print(QStringLiteral("A"));
    picture.Cls();
    EXPECT_DOUBLE_EQ(picture.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(picture.CurrentY(), 0);
    EXPECT_TRUE(drawnBox(picture, picture.image().rect()).isEmpty());
}

TEST(PictureBox, FullWidthCharactersAreTwiceAsWideInTheFixedGothicAndOneEmHigh)
{
    PictureBox picture(10, 10);
    picture.setFontName(QString::fromUtf8("ＭＳ ゴシック"));
    struct Case { double size; double em; };
    const Case cases[] = {{9, 12}, {12, 16}, {10.5, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        picture.setFontSize(c.size);
        EXPECT_DOUBLE_EQ(picture.TextWidth(QString::fromUtf8("漢")), c.em);
        EXPECT_DOUBLE_EQ(picture.TextWidth(QString::fromUtf8("Ａ")), c.em);
        EXPECT_DOUBLE_EQ(picture.TextWidth(QStringLiteral("A")), c.em / 2);
        EXPECT_DOUBLE_EQ(picture.TextWidth(QString::fromUtf8("ｱ")), c.em / 2);
        EXPECT_DOUBLE_EQ(picture.TextWidth(QString::fromUtf8("馬名ABC")), 3.5 * c.em);
        EXPECT_DOUBLE_EQ(picture.TextHeight(QString::fromUtf8("馬")), c.em);
    }
}

TEST(PictureBox, BitBltAndKeepsTheBitsOfBoth)
{
    struct Case { long target; long source; long want; };
    const Case cases[] = {
        {0xFFFFFF, 0x0000FF, 0x0000FF},   // white under a red mark turns red
        {0x000000, 0xFFFFFF, 0x000000},   // black stays black
        {0xFF0000, 0x0000FF, 0x000000},   // blue and red have no bit in common
        {0x123456, 0x0F0F0F, 0x020406},
        {0xC0C0C0, 0xFFFFFF, 0xC0C0C0},   // a white source leaves the picture as it is
    };
    PictureBox source(std::size(cases), 1), target(std::size(cases), 1);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        source.PSet(i, 0, cases[i].source);
        target.PSet(i, 0, cases[i].target);
    }
    EXPECT_TRUE(target.BitBlt(0, 0, std::size(cases), 1, source, 0, 0, SRCAND));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(target.Point(i, 0), cases[i].want);
    }
}

// A fitted text after a plain one on the same picture is drawn too: both go through the
// picture's one text painter.
TEST(PictureBox, PrintFitAfterPrintDrawsBoth)
{
    PictureBox box(120, 40, kWhite);
    box.setFontName(QString::fromUtf8("ＭＳ Ｐゴシック"));
    box.setFontSize(9);
    box.setCurrentX(5);
    box.setCurrentY(5);
    box.Print(QString::fromUtf8("牡4"), PrintEnd::StayOnLine);
    const int after = static_cast<int>(box.CurrentX()) + 2;
    box.PrintFit(QString::fromUtf8("黒鹿毛"), 26, PrintEnd::StayOnLine);
    const QRect drawn = drawnBox(box, QRect(after, 0, 120 - after, 40));
    EXPECT_FALSE(drawn.isEmpty());
}

// Text that must fit its cell is printed as Print prints it where it fits; where it is
// wider than its room it is condensed to the room and no more, and the position moves
// behind the condensed text.
TEST(PictureBox, PrintFitCondensesJustEnoughToFitItsRoom)
{
    struct Case {
        const char* name;
        const char* face;
        double size;
        const char* text;
        double room;
        bool condensed;
    };
    const Case cases[] = {
        {"fits", "ＭＳ Ｐゴシック", 9, "栗毛", 30, false},
        {"fits exactly", "ＭＳ ゴシック", 9, "栗毛", 24, false},   // two ems of 12 pixels
        {"too wide", "ＭＳ Ｐゴシック", 9, "黒鹿毛", 26, true},
        {"fixed face", "ＭＳ ゴシック", 12, "栃栗毛", 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.text);
        PictureBox fitted(120, 40, kWhite), plain(120, 40, kWhite);
        for (PictureBox* p : {&fitted, &plain}) {
            p->setFontName(QString::fromUtf8(c.face));
            p->setFontSize(c.size);
            p->setCurrentX(10);
            p->setCurrentY(5);
        }
        const double natural = plain.TextWidth(text);
        const QFont font = fitted.fittedFont(text, c.room);
        fitted.PrintFit(text, c.room, PrintEnd::StayOnLine);
        plain.Print(text, PrintEnd::StayOnLine);
        EXPECT_EQ(natural > c.room, c.condensed);
        if (!c.condensed) {
            EXPECT_TRUE(fitted.image() == plain.image());
            EXPECT_DOUBLE_EQ(fitted.CurrentX(), plain.CurrentX());
            continue;
        }
        const double width = QFontMetricsF(font).horizontalAdvance(text);
        EXPECT_LE(width, c.room);
        QFont wider = font;
        wider.setStretch(font.stretch() + 1);
        EXPECT_GT(QFontMetricsF(wider).horizontalAdvance(text), c.room);   // one step more is too wide
        EXPECT_DOUBLE_EQ(fitted.CurrentX(), 10 + width);
        const QRect box = drawnBox(fitted, fitted.image().rect());
        EXPECT_LT(box.right(), 10 + c.room);
        EXPECT_GT(box.right(), 10 + c.room * 0.8);
    }
}

// A column printed at once, and each of its lines printed alone, leave the pixels and the
// position that the text's layout leaves (a Print that stays on its line, the position then
// moved one line down): in every face and size, bold or not, for characters of the face,
// others drawn from another face, spaces, empty and longer lines, raised lines and cells
// between pixels.
// A column that must end above a bottom prints as PrintColumn prints it where it ends
// there or higher; a longer one is condensed down the column to end there and no higher,
// its width kept, and the position ends at the bottom.
TEST(PictureBox, PrintColumnFitCondensesDownToItsBottom)
{
    struct Case {
        const char* name;
        int lines;
        double bottom;
        bool condensed;
    };
    // Sixteen lines of 12 pixels from y 10 end at 202 (a raised comma takes 5 back).
    const Case cases[] = {
        {"ends above", 8, 200, false},
        {"ends at the bottom", 16, 197, false},
        {"runs past", 16, 150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ColumnLine> lines;
        for (int k = 0; k < c.lines; ++k)
            lines.push_back(k == 3 ? ColumnLine{QString::fromUtf8("，"), 18, 5}
                                   : ColumnLine{QString::fromUtf8("縞"), 10});
        PictureBox fitted(40, 240, kWhite), plain(40, 240, kWhite);
        for (PictureBox* p : {&fitted, &plain}) {
            p->setFontName(QString::fromUtf8("ＭＳ ゴシック"));
            p->setFontSize(9);
            p->setCurrentY(10);
        }
        fitted.PrintColumnFit(lines, c.bottom);
        plain.PrintColumn(lines);
        EXPECT_EQ(plain.CurrentY() > c.bottom, c.condensed);
        if (!c.condensed) {
            EXPECT_TRUE(fitted.image() == plain.image());
            EXPECT_DOUBLE_EQ(fitted.CurrentY(), plain.CurrentY());
            continue;
        }
        EXPECT_NEAR(fitted.CurrentY(), c.bottom, 0.01);
        const QRect drawn = drawnBox(fitted, QRect(0, 0, 40, 240));
        const QRect natural = drawnBox(plain, QRect(0, 0, 40, 240));
        EXPECT_LT(drawn.bottom(), c.bottom);
        EXPECT_GT(drawn.bottom(), c.bottom - 4);
        EXPECT_NEAR(drawn.left(), natural.left(), 1);   // the width kept, to a pixel of rasterising
        EXPECT_NEAR(drawn.right(), natural.right(), 1);
    }
}

TEST(PictureBox, PrintColumnDrawsWhatPrintDrawsLineByLine)
{
    const std::vector<ColumnLine> lines = {
        {QString::fromUtf8("サ"), 12},   {QString::fromUtf8("ッ"), 14, 3},  {QString::fromUtf8("｜"), 12},
        {QString::fromUtf8("・"), 12.5}, {QString(), 12},                   {QStringLiteral(" "), 12},
        {QStringLiteral("A"), 13},       {QString::fromUtf8("着順"), 12},   {QString::fromUtf8("⚑"), 12},
        {QString::fromUtf8("🐎"), 12},   {QString::fromUtf8("漢"), 11, 5},  {QString::fromUtf8("ｱ"), 12.25},
        {QString::fromUtf8("（"), 12},   {QString::fromUtf8("有"), 12},     {QStringLiteral("1"), 12},
    };
    const struct {
        const char* face;
        double size;
        bool bold;
    } cases[] = {
        {"ＭＳ ゴシック", 9, false},  {"ＭＳ ゴシック", 14, true},  {"ＭＳ Ｐゴシック", 11, false},
        {"ＭＳ 明朝", 10, false},     {"ＭＳ ゴシック", 8, false},  {"ＭＳ Ｐ明朝", 12, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.size) + (c.bold ? " bold" : ""));
        PictureBox column(60, 400, kWhite), oneByOne(60, 400, kWhite), laidOut(60, 400, kWhite);
        for (PictureBox* p : {&column, &oneByOne, &laidOut}) {
            p->setFontName(QString::fromUtf8(c.face));
            p->setFontSize(c.size);
            p->setFontBold(c.bold);
            p->setForeColor(kBlue);
            p->setCurrentY(7);
        }
        column.PrintColumn(lines);
        for (const ColumnLine& line : lines) {
            oneByOne.setCurrentX(line.x);
            oneByOne.setCurrentY(oneByOne.CurrentY() - line.raise);
            oneByOne.Print(line.text);
            laidOut.setCurrentX(line.x);
            laidOut.setCurrentY(laidOut.CurrentY() - line.raise);
            const double y = laidOut.CurrentY();
            laidOut.Print(line.text, PrintEnd::StayOnLine);
            laidOut.setCurrentX(0);
            laidOut.setCurrentY(y + laidOut.TextHeight(line.text));
        }
        EXPECT_FALSE(drawnBox(laidOut, laidOut.image().rect()).isEmpty());
        for (const PictureBox* p : {&column, &oneByOne}) {
            EXPECT_DOUBLE_EQ(p->CurrentX(), laidOut.CurrentX());
            EXPECT_DOUBLE_EQ(p->CurrentY(), laidOut.CurrentY());
            EXPECT_EQ(p->image(), laidOut.image());
        }
    }
}
