/*
 * Text is turned into pictures here. Each character of a row is looked up in a table of character
 * and colour pairs, and the rows must fill exactly the given width and height. A folder of
 * per-cell text files is laid into a larger image over a background colour. Pixels are compared as
 * the program's long colour values, converted back from QRgb.
 */
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextPicture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr long kWhite = 0xFFFFFF;
constexpr long kBlack = 0x000000;
// Colours are program longs with red in the lowest byte, which is why red is 0x0000FF.
constexpr long kRed = 0x0000FF;
constexpr long kGrey = 0x808080;

// Only these three characters may appear in a test picture; any other, such as 'G' below, makes
// pictureFromText throw.
constexpr PixelChar kChars[] = {{'.', kWhite}, {'#', kBlack}, {'R', kRed}};

long pixel(const QImage& image, int x, int y)
{
    // Converting back to the program's long lets each pixel compare directly with the k constants.
    return fromQRgb(image.pixel(x, y));
}

void writeFile(const QString& path, const char* text)
{
    QFile file(path);
    // An ASSERT in a void helper returns only from the helper; the test carries on, and its pixel
    // checks then fail.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

TEST(TextPicture, ReadsTheColoursOfItsOwnTable)
{
    // The line starting with ';' and the CRLF line ends do not count as rows, so only ".R" and
    // "#." make up the 2 by 2 size.
    const QImage picture = pictureFromText("; two by two\r\n.R\r\n#.\r\n", 2, 2, kChars, "good");
    ASSERT_EQ(picture.size(), QSize(2, 2));
    EXPECT_EQ(pixel(picture, 0, 0), kWhite);
    EXPECT_EQ(pixel(picture, 1, 0), kRed);
    EXPECT_EQ(pixel(picture, 0, 1), kBlack);
}

TEST(TextPicture, RejectsTextThatIsNotSuchAPicture)
{
    struct Case { const char* name; const char* text; };
    const Case cases[] = {
        {"too many rows", ".R\n#.\n..\n"},
        {"short row", ".R\n#\n"},
        {"char not in the table", ".R\n#G\n"},
        {"too few rows", ".R\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Wrong sizes and unknown characters are all reported as std::runtime_error.
        EXPECT_THROW(pictureFromText(c.text, 2, 2, kChars, "bad"), std::runtime_error);
    }
    // A file that cannot be opened is reported the same way as bad text.
    EXPECT_THROW(readTextPicture("/nonexistent/picture.txt", 2, 2, kChars), std::runtime_error);
}

TEST(TextPicture, CellsWithoutAFileKeepTheBackground)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Names are column-row: 1-0 fills pixels x 2..3, y 0..1, and 0-1 fills x 0..1, y 2..3.
    writeFile(dir.filePath("1-0.txt"), "##\n#R\n");
    writeFile(dir.filePath("0-1.txt"), "R.\n..\n");
    // Cells 0-0 and 1-1 have no file, so they stay kGrey.
    const QImage picture = pictureFromCells(dir.path(), QSize(4, 5), QSize(2, 2), kGrey, kChars);
    ASSERT_EQ(picture.size(), QSize(4, 5));
    // 'g' the background; the last pixel row holds no whole cell and keeps it.
    const char* rows[] = {
        "gg##",
        "gg#R",
        "R.gg",
        "..gg",
        "gggg",
    };
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
            const char c = rows[y][x];
            const long expected = c == 'g' ? kGrey : c == '#' ? kBlack : c == 'R' ? kRed : kWhite;
            EXPECT_EQ(pixel(picture, x, y), expected);
        }
}
