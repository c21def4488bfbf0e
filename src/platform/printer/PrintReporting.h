#pragma once
#include <functional>

class Printer;

// Runs a print that draws on `printer`. A failure of the printer or of the database ends
// it: the document is discarded on `printer`, and once what `print` set up for its length
// (the progress box, the hourglass) is gone the user is told "プリンターエラーが発生しました！".
// Returns false when the print failed.
bool printReporting(Printer& printer, const std::function<void()>& print);
