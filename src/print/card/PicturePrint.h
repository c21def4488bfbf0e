#pragma once
#include "platform/printer/PrinterDC.h"

#include <vector>

class PictureBox;

// The main window's pictures put on a printed page (layout units, PrnScale in force):
// the silks of a runner slot (1 to 18), its cap, and the title picture. Where they go
// follows the running print's form PrtKeisiki (1 race card, 2 newspaper sheet), the card
// direction CardDirection and the kind (1 race card or vertical sheet, 2 horizontal
// sheet). Each reads the picture's pixels into the caller's scratch buffer and returns
// width × height, or -1 when they could not be read; the page is painted either way
// (black from the zeroed buffer when the read failed).

// Picture5, 53 × 49: race card at x 3785 - 205 n (direction 1) or 205 n + 75, y 670,
// 195 × 171; vertical sheet 3623 - 195 n, y 720, 170 × 158; horizontal sheet x 722,
// y 195 n + 273, 170 × 162.
long FukuPic_Print(const PictureBox& picture, std::vector<quint32>& buffer, PrinterDC& hDC, int slot, int kind);
// picBosi1, 25 × 15: x 3840 - 205 n (direction 1) or 205 n + 130, y 600, 87.5 × 52.5.
long BosiPic_Print(const PictureBox& picture, std::vector<quint32>& buffer, PrinterDC& hDC, int slot);
// picTitle, 170 × 68, as 165 × 66: race card x 3790 (direction 1) or 102, y 2430;
// vertical sheet x 3792, y 2130; horizontal sheet x 2035, y 205.
long TitlePic_Print(const PictureBox& picture, std::vector<quint32>& buffer, PrinterDC& hDC, int kind);
