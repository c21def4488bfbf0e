#pragma once
#include <QString>

#include <exception>
#include <functional>

class Printer;

// What the user is told of a print that failed: "プリンターエラーが発生しました！", and where
// the printer or its file failed (a PrinterError), its name and the print system's reason
// on the next line.
QString printFailureText();
QString printFailureText(const std::exception& failure);

// Runs a print that draws on `printer`. A failure of the printer or of the database ends
// it: the document is discarded on `printer`, and once what `print` set up for its length
// (the progress box, the hourglass) is gone the user is told so (printFailureText).
// Returns false when the print failed.
bool printReporting(Printer& printer, const std::function<void()>& print);
