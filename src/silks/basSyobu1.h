#pragma once
#include "platform/ui/PictureBox.h"

// Picture routines shared by the silks drawing and the windows.

// Flood-fills the region around (X, Y) bounded by BorderColor with FillColor; the
// picture's fill colour and fill style (solid) stay set afterwards. A colour that is no
// 24-bit value leaves the picture untouched.
void Pic_Fill(PictureBox& Pic, long X, long Y, long FillColor, long BorderColor);
// The same fill of a region whose rows were found before (see PictureBox::FloodFill).
void Pic_Fill(PictureBox& Pic, long X, long Y, long FillColor, long BorderColor, QPoint offset,
              std::span<const QRect> rows);

// Copies the Width x Height block at (XSrc, YSrc) of Source to (X, Y) of Target with the
// raster operation (the callers pass SRCCOPY). A failed copy is ignored.
void Pic_Copy(PictureBox& Target, int X, int Y, int Width, int Height, const PictureBox& Source,
              int XSrc, int YSrc, long Rop);
