#pragma once
#include <QImage>
#include <QString>

// The artwork of the silks pictures, made at first use from the text pictures compiled
// in from resources/silks: the body outline, the sleeve outlines and the atlas of design
// masks (530 x 250: 10 x 5 cells of 53 x 49 pixels, five unused rows below them; a cell
// without a text picture stays grey).

constexpr int kFukuWidth = 53;
constexpr int kFukuHeight = 49;
constexpr int kAtlasWidth = 530;
constexpr int kAtlasHeight = 250;

// The four colours of the artwork.
constexpr long kArtGrey = 0xD6D6D6;
constexpr long kArtWhite = 0xFFFFFF;
constexpr long kArtBlack = 0x000000;
constexpr long kMaskGreen = 0x008000;

const QImage& imgNod();
const QImage& imgNos();
const QImage& imgFKPtn();

// A text picture: lines starting with ';' are comments, then one line per pixel row of
// exactly `width` characters: '.' grey, 'o' white, '#' black, 'G' mask green. Throws
// std::runtime_error, naming `source`, when the text is not such a picture.
QImage pictureFromText(const QString& text, int width, int height, const QString& source);
