#pragma once
#include <QString>

#include <functional>

class Printer;

// What the payout and result prints share.

// Sets the orientation (1 portrait, 2 landscape) where it differs and opens the page,
// the print position kept.
void beginPage(Printer& p, int orientation);
void setPrinterFont(Printer& p, const char* name, double size, bool bold = false);
// Runs a print; a printer failure discards its document and says so.
void printReporting(const std::function<void()>& print);
