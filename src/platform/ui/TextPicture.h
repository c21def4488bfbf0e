#pragma once
#include <QImage>
#include <QSize>
#include <QString>

#include <span>

// Pictures kept as text: one character a pixel, each character standing for a colour
// (red in the low byte) by a table of the picture's own.

struct PixelChar {
    char symbol;
    long color;
};
using PixelChars = std::span<const PixelChar>;

// Lines starting with ';' are comments, then one line per pixel row of exactly `width`
// characters of `chars`. Throws std::runtime_error, naming `source`, when the text is not
// such a picture.
QImage pictureFromText(const QString& text, int width, int height, PixelChars chars, const QString& source);

// The text picture in the file (or resource) at `path`; throws std::runtime_error when
// it is missing or not such a picture.
QImage readTextPicture(const QString& path, int width, int height, PixelChars chars);

// A picture of `size` made of cells of `cellSize`: cell (column, row) is the text picture
// `dir`/column-row.txt when that file exists; the rest stays `background`.
QImage pictureFromCells(const QString& dir, QSize size, QSize cellSize, long background, PixelChars chars);
