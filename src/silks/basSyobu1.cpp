/*
 * Wraps PictureBox drawing: two flood fills that first load the picture's fill colour and solid
 * style, and one block copy.
 */
#include "silks/basSyobu1.h"

namespace {

bool isColorValue(long color)
{
    // This rejects -1, the parse's "no colour", and any value above 24 bits.
    return color >= 0 && color <= 0xFFFFFF;
}

// Sets the fill of a Pic_Fill; false when a colour is none.
bool prepareFill(PictureBox& Pic, long FillColor, long BorderColor)
{
    // Both colours are checked before anything is set, so a skipped fill also leaves the picture's
    // fill state unchanged.
    if (!isColorValue(FillColor) || !isColorValue(BorderColor))
        return false;
    Pic.setFillColor(FillColor);
    Pic.setFillStyle(vbFSSolid);
    return true;
}

} // namespace

void Pic_Fill(PictureBox& Pic, long X, long Y, long FillColor, long BorderColor)
{
    if (prepareFill(Pic, FillColor, BorderColor))
        Pic.FloodFill(static_cast<int>(X), static_cast<int>(Y), BorderColor);
}

void Pic_Fill(PictureBox& Pic, long X, long Y, long FillColor, long BorderColor, QPoint offset,
              std::span<const QRect> rows)
{
    // rows and offset pass through unchanged, and FloodFill reuses them.
    if (prepareFill(Pic, FillColor, BorderColor))
        Pic.FloodFill(static_cast<int>(X), static_cast<int>(Y), BorderColor, offset, rows);
}

void Pic_Copy(PictureBox& Target, int X, int Y, int Width, int Height, const PictureBox& Source,
              int XSrc, int YSrc, long Rop)
{
    Target.BitBlt(X, Y, Width, Height, Source, XSrc, YSrc, Rop);
}
