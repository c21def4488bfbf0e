/*
 * Builds the silks artwork images from the text pictures in resources, each made on the first call
 * and kept in a function-local static. Every picture uses the same four-character pixel map.
 */
#include "silks/SilksArtwork.h"

#include "platform/ui/TextPicture.h"

namespace {

// The only characters a text picture may use, each tied to one of the four artwork colours.
constexpr PixelChar kPixelChars[] = {
    {'.', kArtGrey},
    {'o', kArtWhite},
    {'#', kArtBlack},
    {'G', kMaskGreen},
};

QImage readPicture(const QString& name)
{
    return readTextPicture(":/silks/" + name, kFukuWidth, kFukuHeight, kPixelChars);
}

QImage buildAtlas()
{
    // The atlas is cut into 53 x 49 cells; cells with no text picture are filled with kArtGrey.
    return pictureFromCells(":/silks/imgFKPtn", QSize(kAtlasWidth, kAtlasHeight), QSize(kFukuWidth, kFukuHeight),
                            kArtGrey, kPixelChars);
}

} // namespace

QImage pictureFromText(const QString& text, int width, int height, const QString& source)
{
    return pictureFromText(text, width, height, kPixelChars, source);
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
