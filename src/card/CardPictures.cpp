/*
 * Builds each of the two card pictures on its first call from a compiled-in text picture and
 * returns the same image on every later call. The character tables say which colour each picture
 * character becomes: white and black for the marks, and also red and green for the caps.
 */
#include "card/CardPictures.h"

#include "platform/ui/TextPicture.h"

namespace {

constexpr PixelChar kCapChars[] = {
    {'.', kCardWhite},
    {'#', kCardBlack},
    {'R', kCapRed},
    {'G', kCapGreen},
};

constexpr PixelChar kMarkChars[] = {
    {'.', kCardWhite},
    {'#', kCardBlack},
};

} // namespace

const QImage& picBosiImage()
{
    // As a function-local static, the picture is read only on the first call, and every later call
    // returns a reference to that one image.
    static const QImage picture = readTextPicture(":/card/picBosi.txt", kBosiWidth, kBosiHeight, kCapChars);
    return picture;
}

const QImage& picUKigoImage()
{
    static const QImage picture = pictureFromCells(":/card/picUKigo", QSize(kUKigoWidth, kUKigoHeight),
                                                   QSize(kUKigoCell, kUKigoCell), kCardWhite, kMarkChars);
    return picture;
}
