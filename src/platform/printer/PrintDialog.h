#pragma once
#include <QString>

#include <deque>
#include <vector>

class QWidget;

// The print dialog on the current printer. When the user prints, the printer chosen
// there becomes current with its settings, and the printer object takes the orientation
// given (1 portrait, 2 landscape) whatever was chosen in the dialog; false when the user
// cancels.
bool ShowPrintDialog(int orientation, QWidget* parent = nullptr);

// While one of these lives, no dialog is shown: every call is recorded with its
// orientation and answered from the script in order, a printer name choosing that
// printer and an empty name cancelling. With the script used up, a dialog is cancelled.
class PrintDialogScript {
public:
    explicit PrintDialogScript(std::deque<QString> answers = {});
    ~PrintDialogScript();
    PrintDialogScript(const PrintDialogScript&) = delete;
    PrintDialogScript& operator=(const PrintDialogScript&) = delete;

    const std::vector<int>& orientations() const { return orientations_; }

    bool take(int orientation);

private:
    std::deque<QString> answers_;
    std::vector<int> orientations_;
};
