#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The change information window: the loaded meeting day's weather and going, start-time
// and course changes, scratches and jockey changes in three locked lists; its update
// button fetches the day's changes from the data service.
class frmHenkojoho : public QDialog {
    Q_OBJECT
public:
    // exec() ends with this when the update button asks for the download.
    static constexpr int UpdateRequested = 2;

    explicit frmHenkojoho(QWidget* parent = nullptr);

    QPushButton* cmdKosin;
    QPushButton* cmdEnd;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPlainTextEdit* txtTenkoBaba;
    QPlainTextEdit* txtTorikesi;
    QPlainTextEdit* txtKisyu;

    void Form_Load();
    void cmdKosin_Click();
    void cmdEnd_Click();
    // Builds the three lists and refills HassoChange and CourseChange from the day's
    // change tables. A table that cannot be read shows a critical message naming it and
    // leaves the lists and the arrays as they were.
    void Henko_Disp();
};
