#include "platform/printer/PrintDialog.h"

#include "platform/printer/PrintSystem.h"
#include "platform/printer/Printer.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace {

PrintDialogScript* activeScript = nullptr;

// Sets a printer device on the named printer; the PDF printer is offered a new file.
void selectPrinter(QPrinter& printer, const QString& name)
{
    if (name != pdfPrinterName()) {
        printer.setPrinterName(name);
        return;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(newPdfFileName());
}

// The dialog switched to the PDF printer (the last of its printers) offers a new file in
// the documents folder as well, never a name of the platform's own elsewhere.
void offerNewPdfFiles(QPrintDialog& dialog)
{
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!printers || !file)
        return;
    QObject::connect(printers, &QComboBox::currentIndexChanged, file, [printers, file](int index) {
        if (index == printers->count() - 1)
            file->setText(newPdfFileName());
    });
}

// The page range, the page set (odd or even pages) and the reverse order are not offered:
// the prints choose their pages themselves (the card print by its ticked races), and the
// printer set-up of a window has no pages yet. Qt shows and enables them again as the
// dialog shows or changes printer, so they are moved into a holder that is never shown.
void withholdPageChoices(QPrintDialog& dialog)
{
    auto* holder = new QWidget(&dialog);
    holder->hide();
    QWidget* const withheld[] = {dialog.findChild<QGroupBox*>(QStringLiteral("gbPrintRange")),
                                 dialog.findChild<QLabel*>(QStringLiteral("pageSetLabel")),
                                 dialog.findChild<QComboBox*>(QStringLiteral("pageSetCombo")),
                                 dialog.findChild<QWidget*>(QStringLiteral("reverse"))};
    for (QWidget* widget : withheld)
        if (widget)
            widget->setParent(holder);
}

QString accept(const QPrinter& chosen, int orientation)
{
    const QString file = setChosenPrinter(chosen);
    systemPrinter().setOrientation(orientation);
    return file;
}

} // namespace

std::optional<QString> ShowPrintDialog(int orientation, QWidget* parent)
{
    const PrintSystemGate gate;
    if (activeScript)
        return activeScript->take(orientation);
    QPrinter printer(QPrinter::HighResolution);
    selectPrinter(printer, currentPrinterName());
    printer.setPageOrientation(orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, parent);
    offerNewPdfFiles(dialog);
    withholdPageChoices(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return accept(printer, orientation);
}

PrintDialogScript::PrintDialogScript(std::deque<QString> answers) : answers_(std::move(answers))
{
    activeScript = this;
}

PrintDialogScript::~PrintDialogScript()
{
    activeScript = nullptr;
}

std::optional<QString> PrintDialogScript::take(int orientation)
{
    orientations_.push_back(orientation);
    const QString answer = answers_.empty() ? QString() : answers_.front();
    if (!answers_.empty())
        answers_.pop_front();
    if (answer.isEmpty())
        return std::nullopt;
    QPrinter chosen(QPrinter::HighResolution);
    const bool file = answer.startsWith(QLatin1Char('/'));
    selectPrinter(chosen, file ? pdfPrinterName() : answer);
    if (file)
        chosen.setOutputFileName(answer);
    if (onChoose_)
        onChoose_(chosen);
    const QString written = accept(chosen, orientation);
    if (onChosen_ && !written.isEmpty())
        onChosen_(written);
    return written;
}
