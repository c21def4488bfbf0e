#include "platform/printer/PrintDialog.h"

#include "platform/printer/Printer.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

PrintDialogScript* activeScript = nullptr;

// A printer device on the named printer, for the dialog to start from or end with.
void selectPrinter(QPrinter& printer, const QString& name)
{
    if (name == pdfPrinterName())
        printer.setOutputFormat(QPrinter::PdfFormat);
    else
        printer.setPrinterName(name);
}

void accept(const QPrinter& chosen, int orientation)
{
    setChosenPrinter(chosen);
    systemPrinter().setOrientation(orientation);
}

} // namespace

bool ShowPrintDialog(int orientation, QWidget* parent)
{
    if (activeScript)
        return activeScript->take(orientation);
    QPrinter printer(QPrinter::HighResolution);
    selectPrinter(printer, currentPrinterName());
    printer.setPageOrientation(orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    accept(printer, orientation);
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
    selectPrinter(chosen, answer);
    accept(chosen, orientation);
    return true;
}
