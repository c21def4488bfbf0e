#include "silks/SilksArtwork.h"

#include "platform/ui/PictureBox.h"

#include <QFile>
#include <QPainter>

#include <stdexcept>

namespace {

struct PixelChar {
    char symbol;
    long color;
};

constexpr PixelChar kPixelChars[] = {
    {'.', kArtGrey},
    {'o', kArtWhite},
    {'#', kArtBlack},
    {'G', kMaskGreen},
};

[[noreturn]] void fail(const QString& source, const QString& what)
{
    throw std::runtime_error((source + ": " + what).toStdString());
}

QRgb pixelOf(QChar symbol, const QString& source, int row)
{
    for (const auto& pixel : kPixelChars)
        if (symbol == QLatin1Char(pixel.symbol))
            return toQRgb(pixel.color);
    fail(source, QString("unknown pixel '%1' in row %2").arg(symbol).arg(row));
}

QString readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, "missing");
    return QString::fromUtf8(file.readAll());
}

QImage readPicture(const QString& name)
{
    const QString path = ":/silks/" + name;
    return pictureFromText(readResource(path), kFukuWidth, kFukuHeight, path);
}

QImage buildAtlas()
{
    QImage atlas(kAtlasWidth, kAtlasHeight, QImage::Format_RGB32);
    atlas.fill(toQRgb(kArtGrey));
    QPainter painter(&atlas);
    for (int row = 0; row < kAtlasRows; ++row) {
        for (int column = 0; column < kAtlasColumns; ++column) {
            const QString name = QString("imgFKPtn/%1-%2.txt").arg(column).arg(row);
            if (QFile::exists(":/silks/" + name))
                painter.drawImage(column * kFukuWidth, row * kFukuHeight, readPicture(name));
        }
    }
    return atlas;
}

} // namespace

QImage pictureFromText(const QString& text, int width, int height, const QString& source)
{
    QImage picture(width, height, QImage::Format_RGB32);
    int row = 0;
    for (const QString& line : text.split('\n')) {
        const QString pixels = line.endsWith('\r') ? line.chopped(1) : line;
        if (pixels.startsWith(';') || (pixels.isEmpty() && row == height))
            continue;
        if (row == height)
            fail(source, "more than " + QString::number(height) + " rows");
        if (pixels.size() != width)
            fail(source, QString("row %1 is %2 pixels wide, not %3").arg(row).arg(pixels.size()).arg(width));
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, row, pixelOf(pixels[x], source, row));
        ++row;
    }
    if (row != height)
        fail(source, QString("%1 rows, not %2").arg(row).arg(height));
    return picture;
}

const QImage& imgNod()
{
    static const QImage picture = readPicture("imgNod.txt");
    return picture;
}

const QImage& imgNos()
{
    static const QImage picture = readPicture("imgNos.txt");
    return picture;
}

const QImage& imgFKPtn()
{
    static const QImage picture = buildAtlas();
    return picture;
}
