#pragma once
#include <memory>

class PrinterDC;
class QWidget;

// The printer choice of the race-card and newspaper print: the print dialog on the current
// printer, with the page orientation forced whatever is chosen there.
class clsPrinterSet {
public:
    // The window that owns the dialog; none unless set.
    QWidget* hwndOwner = nullptr;

    // Shows the print dialog. When the user prints, the chosen printer becomes the current
    // one (found by its name) with the settings chosen, and a device context for pages in
    // lnkLayout (1 portrait, 2 landscape) is returned, on which the job begins its
    // document, into the PDF file chosen there when there is one; none when the dialog is
    // cancelled.
    std::unique_ptr<PrinterDC> ShowPrinter(int lnkLayout);
};
