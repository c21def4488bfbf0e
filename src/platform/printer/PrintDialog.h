#pragma once
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class PrintSystemGate;
class QPrintDialog;
class QPrinter;
class QWidget;

// The print dialog on the current printer; the PDF printer, current or switched to in the
// dialog, is offered a new file in the user's documents folder, the name that its job then
// writes. When the user prints, the
// printer chosen there becomes current with its settings, the printer object takes the
// orientation given (1 portrait, 2 landscape) whatever was chosen in the dialog, and the
// PDF file chosen is returned (empty for a print queue): it is the output of the dialog's
// own job alone. Nothing when the user cancels. While the print server does not answer,
// the dialog offers the PDF printer alone.
std::optional<QString> ShowPrintDialog(int orientation, QWidget* parent = nullptr);

// Before the dialog's controls that ask the print system for a queue (its properties, a
// change to it, 印刷, which takes the queue's settings) ask it, on this thread and without a deadline of their own, the server is
// asked again through the gate, within the bound, the window answering. When it does not
// answer, the user is told (once until it answers), the dialog's print objects no longer
// reach it, and the dialog goes to the PDF printer, the only one usable then. Those
// controls are found by the slots that answer them in Qt's own dialog; where this Qt's
// dialog has not all of them, that is logged, and false returned.
bool askTheServerFirst(QPrintDialog& dialog, PrintSystemGate& gate);

// While one of these lives, no dialog is shown: every call is recorded with its
// orientation and answered from the script in order, a printer name choosing that printer
// (the PDF printer with the file it is offered), a path beginning with "/" the PDF printer
// with that file, and an empty name cancelling. With the script used up, a dialog is
// cancelled.
class PrintDialogScript {
public:
    explicit PrintDialogScript(std::deque<QString> answers = {});
    ~PrintDialogScript();
    PrintDialogScript(const PrintDialogScript&) = delete;
    PrintDialogScript& operator=(const PrintDialogScript&) = delete;

    const std::vector<int>& orientations() const { return orientations_; }
    // Runs with the file of each answer that prints to a PDF file, once it is chosen.
    void onChosen(std::function<void(const QString& file)> look) { onChosen_ = std::move(look); }
    // Runs on the printer of each answer that prints, before it is taken: the choices made
    // in the dialog beside the printer (paper, copies, collation).
    void onChoose(std::function<void(QPrinter& chosen)> choose) { onChoose_ = std::move(choose); }

    std::optional<QString> take(int orientation);

private:
    std::deque<QString> answers_;
    std::vector<int> orientations_;
    std::function<void(const QString&)> onChosen_;
    std::function<void(QPrinter&)> onChoose_;
};
