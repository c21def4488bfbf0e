/*
 * Turns text pictures into images. Each line that is not a comment is one row of pixels, and each
 * character is looked up in the caller's table of symbols and colours. Every problem is thrown as
 * std::runtime_error with a message that begins with the source's name and, for pixels, names the
 * row. pictureFromCells tiles such files into a larger image.
 */
#include "platform/ui/TextPicture.h"

#include "platform/ui/PictureBox.h"

#include <QFile>
#include <QPainter>

#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& source, const QString& what)
{
    throw std::runtime_error((source + ": " + what).toStdString());
}

QRgb pixelOf(QChar symbol, PixelChars chars, const QString& source, int row)
{
    // A linear search: when a symbol appears twice in the table, the first entry's colour is used.
    for (const auto& pixel : chars)
        if (symbol == QLatin1Char(pixel.symbol))
            return toQRgb(pixel.color);
    fail(source, QString("unknown pixel '%1' in row %2").arg(symbol).arg(row));
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, "missing");
    return QString::fromUtf8(file.readAll());
}

} // namespace

QImage pictureFromText(const QString& text, int width, int height, PixelChars chars, const QString& source)
{
    QImage picture(width, height, QImage::Format_RGB32);
    int row = 0;
    for (const QString& line : text.split('\n')) {
        // Drops a trailing carriage return, so files with CRLF line ends read the same.
        const QString pixels = line.endsWith('\r') ? line.chopped(1) : line;
        // Empty lines are skipped only after all rows are read, which lets the text end in
        // newlines. An empty line before that counts as a row and fails the width check for any
        // positive width.
        if (pixels.startsWith(';') || (pixels.isEmpty() && row == height))
            continue;
        if (row == height)
            fail(source, "more than " + QString::number(height) + " rows");
        if (pixels.size() != width)
            fail(source, QString("row %1 is %2 pixels wide, not %3").arg(row).arg(pixels.size()).arg(width));
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, row, pixelOf(pixels[x], chars, source, row));
        ++row;
    }
    if (row != height)
        fail(source, QString("%1 rows, not %2").arg(row).arg(height));
    return picture;
}

QImage readTextPicture(const QString& path, int width, int height, PixelChars chars)
{
    return pictureFromText(readText(path), width, height, chars, path);
}

QImage pictureFromCells(const QString& dir, QSize size, QSize cellSize, long background, PixelChars chars)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(toQRgb(background));
    QPainter painter(&picture);
    // Cells are counted by integer division: a 100 by 50 picture with 30 by 20 cells has 3 columns
    // and 2 rows, and the leftover strips keep the background.
    for (int row = 0; row < size.height() / cellSize.height(); ++row) {
        for (int column = 0; column < size.width() / cellSize.width(); ++column) {
            const QString path = QString("%1/%2-%3.txt").arg(dir).arg(column).arg(row);
            if (QFile::exists(path))
                painter.drawImage(column * cellSize.width(), row * cellSize.height(),
                                  readTextPicture(path, cellSize.width(), cellSize.height(), chars));
        }
    }
    return picture;
}
