#include "platform/printer/PrintDialog.h"

#include "platform/printer/Printer.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

PrintDialogScript* activeScript = nullptr;

// Sets a printer device on the named printer; the PDF printer is offered a new file.
// Returns the file offered.
QString selectPrinter(QPrinter& printer, const QString& name)
{
    if (name != pdfPrinterName()) {
        printer.setPrinterName(name);
        return {};
    }
    const QString file = newPdfFileName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return file;
}

void accept(const QPrinter& chosen, const QString& offeredFile, int orientation)
{
    setChosenPrinter(chosen, offeredFile);
    systemPrinter().setOrientation(orientation);
}

} // namespace

bool ShowPrintDialog(int orientation, QWidget* parent)
{
    if (activeScript)
        return activeScript->take(orientation);
    QPrinter printer(QPrinter::HighResolution);
    const QString offered = selectPrinter(printer, currentPrinterName());
    printer.setPageOrientation(orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    accept(printer, offered, orientation);
    return true;
}

PrintDialogScript::PrintDialogScript(std::deque<QString> answers) : answers_(std::move(answers))
{
    activeScript = this;
}

PrintDialogScript::~PrintDialogScript()
{
    activeScript = nullptr;
}

bool PrintDialogScript::take(int orientation)
{
    orientations_.push_back(orientation);
    const QString answer = answers_.empty() ? QString() : answers_.front();
    if (!answers_.empty())
        answers_.pop_front();
    if (answer.isEmpty())
        return false;
    QPrinter chosen(QPrinter::HighResolution);
    accept(chosen, selectPrinter(chosen, answer), orientation);
    return true;
}
