#pragma once
#include <QString>

#include <vector>

class Printer;

// What the payout and result prints share.

// Sets the orientation (1 portrait, 2 landscape) where it differs and opens the page,
// the print position kept.
void beginPage(Printer& p, int orientation);
void setPrinterFont(Printer& p, const char* name, double size, bool bold = false);
// A frame of pen width 2 from (left, top) to (right, 20 twips above the print position),
// with rules of pen width 1 down it at each x; the pen is left at 1.
void ruledFrame(Printer& p, double left, double top, double right, const std::vector<double>& rules);
