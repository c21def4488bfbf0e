#pragma once
#include "print/card/PageRoutines.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class VbScrollBar;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the print dialog needs of the main window.
struct FKPrintHost {
    QString txtYMD;                           // the shown meeting day's date text
    std::array<QString, 4> cmdKai;            // captions of the venue buttons 1 to 3
    PageRoutines pages;
    std::function<void()> unloadRunnerWindows;   // closes the runner detail and odds windows
    QWidget* mainWindow = nullptr;            // disabled while the job runs
};

// "出馬表（勝負服）の印刷": the user ticks venues of the shown meeting day and their races,
// chooses race card or newspaper sheet (vertical or horizontal) and starts one printer
// document of a page per ticked race, venue by venue in race order. The printer dialog
// forces the orientation of the form (race card and vertical sheet landscape, horizontal
// sheet portrait); the progress box's "キャンセル" stops the job before the next race.
// The dialog closes itself after a job, cancelled or failed; a cancelled printer dialog
// leaves it open. Opening it makes the print palette active (ColorSet 1: FKColor2), which
// stays so afterwards.
class frmFKPrint : public QDialog {
    Q_OBJECT
public:
    explicit frmFKPrint(FKPrintHost host, QWidget* parent = nullptr);

    void Form_Load();

    QLineEdit* txtYMD;
    std::array<QCheckBox*, 5> chkJo{};   // chkJo(4) is never shown
    std::array<QGroupBox*, 4> framJo{};
    std::array<QCheckBox*, 4> chkJoAll{};
    std::array<QCheckBox*, 37> chkJoRNo{};
    QGroupBox* Frame1;   // 印刷形式
    std::array<QRadioButton*, 3> optKeisiki{};
    QGroupBox* frmLayout;
    std::array<QRadioButton*, 3> optLayout{};
    std::array<QRadioButton*, 3> optSetColor{};   // never shown: the print palette
    // Never shown: the copies (1 to 50) and collating, which no job reads, and the printer
    // set-up, which does nothing.
    QLineEdit* txtBusu;
    VbScrollBar* vsbBusu;
    QCheckBox* chkButani;
    QPushButton* cmdPrinter;
    QPushButton* cmdStart;
    QPushButton* cmdCancel;

    // RaceNum of each race box.
    std::array<QString, 37> RaceNumList;

    void chkJo_Click(int Index);
    void chkJoAll_Click(int Index);
    void optKeisiki_Click(int Index);
    void optSetColor_Click(int Index);
    void txtBusu_Change();
    void vsbBusu_Change();
    void cmdStart_Click();

private:
    void listRaces(int venue);
    QString printRaces(PrinterDC& hDC, const QString& docName);
    const PageRoutine& pageRoutine() const;

    FKPrintHost host_;
};
