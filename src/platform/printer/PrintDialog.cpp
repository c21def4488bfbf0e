#include "platform/printer/PrintDialog.h"

#include "platform/printer/PrintSystem.h"
#include "platform/printer/Printer.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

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

// Whether the dialog's printer at the index is a queue: the PDF printer comes last.
bool onQueue(const QComboBox& printers, int index)
{
    return index >= 0 && index < printers.count() - 1;
}

// The dialog starts on the PDF printer where it is current: the platform's dialog adds it
// to its printers as it shows, and takes the default queue, or the first one, by itself.
class StartOnPdfPrinter : public QObject {
public:
    explicit StartOnPdfPrinter(QPrintDialog& dialog) : QObject(&dialog) { dialog.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* printers = watched->findChild<QComboBox*>(QStringLiteral("printers")))
                printers->setCurrentIndex(printers->count() - 1);
            watched->removeEventFilter(this);
        }
        return false;
    }
};

// The platform's widget that answers a control of the dialog with the slot: the control's
// nearest ancestor that has it.
QObject* answererOf(const QObject& control, const char* slot)
{
    for (QObject* widget = control.parent(); widget; widget = widget->parent())
        if (widget->metaObject()->indexOfSlot(slot) >= 0)
            return widget;
    return nullptr;
}

// The slots by which this Qt's dialog answers a change of printer, プロパティ and 印刷.
constexpr char kPrinterChanged[] = "_q_printerChanged(int)";
constexpr char kPropertiesClicked[] = "_q_btnPropertiesClicked()";
constexpr char kPrintClicked[] = "_q_checkFields()";

// A control of the dialog that cannot be guarded goes on asking the print system itself.
void warnUnguarded(const char* slot)
{
    qWarning("The print dialog's %s is not found: its control may wait on a print server that does not answer", slot);
}

// The page range, the page set (odd or even pages) and the reverse order are not offered:
// the prints choose their pages themselves (the card print by its ticked races). Qt shows
// and enables them again as the dialog shows or changes printer, so they are moved into a
// holder that is never shown.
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

bool askTheServerFirst(QPrintDialog& dialog, PrintSystemGate& gate)
{
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* properties = dialog.findChild<QPushButton*>(QStringLiteral("properties"));
    QObject* answerer = printers ? answererOf(*printers, kPrinterChanged) : nullptr;
    if (!properties || !answerer) {
        warnUnguarded(kPrinterChanged);
        warnUnguarded(kPropertiesClicked);
        return false;
    }
    const auto toPdfPrinter = [printers] {
        QTimer::singleShot(0, printers, [printers] { printers->setCurrentIndex(printers->count() - 1); });
    };
    // The platform's own answers are taken off and put back after these, so that these
    // come first.
    bool guarded = true;
    if (QObject::disconnect(printers, SIGNAL(currentIndexChanged(int)), answerer, SLOT(_q_printerChanged(int)))) {
        QObject::connect(printers, &QComboBox::currentIndexChanged, &dialog, [printers, &gate, toPdfPrinter](int index) {
            if (onQueue(*printers, index) && !gate.askAgain())
                toPdfPrinter();
        });
        QObject::connect(printers, SIGNAL(currentIndexChanged(int)), answerer, SLOT(_q_printerChanged(int)));
    } else {
        warnUnguarded(kPrinterChanged);
        guarded = false;
    }
    if (QObject::disconnect(properties, SIGNAL(clicked()), answerer, SLOT(_q_btnPropertiesClicked()))) {
        QObject::connect(properties, &QPushButton::clicked, answerer, [printers, answerer, &gate, toPdfPrinter] {
            if (!onQueue(*printers, printers->currentIndex()) || gate.askAgain())
                QMetaObject::invokeMethod(answerer, "_q_btnPropertiesClicked");
            else
                toPdfPrinter();
        });
    } else {
        warnUnguarded(kPropertiesClicked);
        guarded = false;
    }
    // 印刷 takes the queue's settings from the print system: unanswered, the dialog stays,
    // on the PDF printer.
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (buttons && QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, SLOT(_q_checkFields()))) {
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, printers, &gate, toPdfPrinter] {
            if (!onQueue(*printers, printers->currentIndex()) || gate.askAgain())
                QMetaObject::invokeMethod(&dialog, "_q_checkFields");
            else
                toPdfPrinter();
        });
    } else {
        warnUnguarded(kPrintClicked);
        guarded = false;
    }
    return guarded;
}

std::optional<QString> ShowPrintDialog(int orientation, QWidget* parent)
{
    PrintSystemGate gate;
    if (activeScript)
        return activeScript->take(orientation);
    const QString current = currentPrinterName();
    QPrinter printer(QPrinter::HighResolution);
    selectPrinter(printer, current);
    printer.setPageOrientation(orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, parent);
    offerNewPdfFiles(dialog);
    if (current == pdfPrinterName())
        new StartOnPdfPrinter(dialog);
    askTheServerFirst(dialog, gate);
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
