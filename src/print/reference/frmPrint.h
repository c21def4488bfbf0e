#pragma once
#include "print/reference/ReferenceList.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the dialog shows of the main window: its date text and its venue buttons'
// captions 1 to 3 (empty for a button without a venue).
struct PrintDayView {
    QString txtYMD;
    std::array<QString, 4> cmdKai;
};

// The reference-list print dialog: the layout, the list and one to three of the open
// day's courses; "印刷開始" prints them as one document and closes the dialog. Every way
// of closing stores the layout under Print/向き.
class frmPrint : public QDialog {
    Q_OBJECT
public:
    // prnMuki: the layout the program holds, kept when the stored one is no whole number.
    frmPrint(PrintDayView day, int prnMuki, QWidget* mainWindow);

    QLineEdit* txtYMD;
    QGroupBox* Frame1;
    std::array<QRadioButton*, 2> optStyle;
    QLabel* Label1;
    QGroupBox* Frame3;
    std::array<QRadioButton*, 2> optSyurui;
    QGroupBox* framJyo;
    std::array<QCheckBox*, 4> chkJo{};   // 1 to 3
    QPushButton* cmdStart;
    QPushButton* cmdCancel;
    QPushButton* cmdPrinter;

    // The layout: 0 portrait, 1 landscape.
    int PrnMuki;
    QString PrnFontName;
    double PrnFontSize = 7;

    void Form_Load();
    void chkJo_Click();
    void optStyle_Click(int Index);
    void cmdStart_Click();
    void cmdCancel_Click();
    void Form_QueryUnload();

    void Syusso_Print();
    void FukuData_Print();

    void done(int result) override;

private:
    void printList(ReferenceKind kind);

    PrintDayView day_;
    QWidget* mainWindow_;
};
