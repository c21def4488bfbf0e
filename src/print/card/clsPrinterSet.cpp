/*
 * Runs the print dialog for a page layout and wraps the chosen output in a printer device context,
 * or gives none on cancel.
 */
#include "print/card/clsPrinterSet.h"

#include "platform/printer/PrintDialog.h"
#include "platform/printer/PrinterDC.h"

std::unique_ptr<PrinterDC> clsPrinterSet::ShowPrinter(int lnkLayout)
{
    const std::optional<QString> chosenFile = ShowPrintDialog(lnkLayout, hwndOwner);
    if (!chosenFile)
        return nullptr;
    return std::make_unique<PrinterDC>(lnkLayout, *chosenFile);
}
