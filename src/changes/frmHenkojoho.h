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
    // exec() ends with this when the update button asks for the download; ShowModal then
    // runs it and shows the window again.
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

    // Loads the window (the lists) and shows it modally, centred on the screen, until it is
    // closed; each update it asks for runs while it is hidden.
    void ShowModal();

    void Form_Load();
    void cmdKosin_Click();
    void cmdEnd_Click();
    // Fetches the day's changes behind the wait box; when new weather, scratch or jockey
    // rows came, after a pause of 5 s, the lists are built anew, otherwise the user is told.
    void Henko_Download();
    // Builds the three lists and refills HassoChange and CourseChange from the day's
    // change tables. A table that cannot be read shows a critical message naming it and
    // leaves the lists and the arrays as they were.
    void Henko_Disp();
};
