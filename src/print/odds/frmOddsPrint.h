#pragma once
#include <QDialog>
#include <QString>

#include <array>

struct OddsSheetWindow;
class Printer;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The odds print dialog "オッズの印刷": the user ticks the sheets wanted (win and place
// with bracket quinella, quinella and wide; exacta; trio by axis horse) and, for the trio,
// every runner or chosen runners as axis horses. Each chosen kind prints as a document of
// its own on the current printer. The dialog is kept while hidden after a print and
// released when it is closed.
class frmOddsPrint : public QDialog {
    Q_OBJECT
public:
    // The dialog reads and drives the odds window `window` while it is shown; it belongs to
    // `owner` (no task-bar entry of its own). The sheets print on the printer given (the
    // system printer by default).
    frmOddsPrint(const OddsSheetWindow& window, QWidget* owner, Printer* printer = nullptr);

    void Form_Load();
    // Before the dialog is shown again: the title and the axis boxes of the race now shown;
    // the kinds and the axis choice as they were, the axis ticks kept for the same race only.
    void Form_Refresh(const OddsSheetWindow& window);

    void chkSanren_Click();
    void optJiku_Click();
    void cmdStart_Click();
    void cmdCancel_Click();

    // The sheets; each opens and ends its own print job.
    void Tansyo_Print();
    void UmaTan_Print();
    void Sanren_Print();
    void Sanren_Odds_Print(int Umaban);

    QLineEdit* txtKaisaiRno;
    QGroupBox* framJyo;
    QCheckBox* chkTan;
    QCheckBox* chkUmatan;
    QCheckBox* chkSanren;
    QGroupBox* frameSanren;
    std::array<QRadioButton*, 2> optJiku{};
    std::array<QCheckBox*, 19> chkJiku{};
    QPushButton* cmdStart;
    QPushButton* cmdCancel;

    // Escape is the close box.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showTitle();
    void enableAxisBoxes();
    void clearAxisTicks();
    QString raceKey() const;

    void openJob();
    void printTitle();
    void endJob();

    Printer& p;
    const OddsSheetWindow* window_;
    QString shownRace_;
    QString fontBeforeJob_;
};

// Shows the odds print dialog modally for the odds window (made on the first opening,
// shown again as it was left after a print). The dialog belongs to `owner`, the window that
// owns the odds window, so that it outlives an odds window unloaded in between.
void showOddsPrint(const OddsSheetWindow& window, QWidget* owner);
// The dialog while it is loaded, or null.
frmOddsPrint* oddsPrintForm();
