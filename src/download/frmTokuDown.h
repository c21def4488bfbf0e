#pragma once
#include "download/ProgressSink.h"
#include "download/basDudirIZ.h"
#include "platform/jvlink/JVLink.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class clsDBConnect;

// The download of next week's special registrations into the open day's database.
//
// The special races window hands over to it and back in a flat loop in the caller:
//     frmTokuDown down;  down.Form_Load();
//     if (down.exec() == QDialog::Accepted)   // a download ran or its open failed
//         ... show the special races window again, its list read afresh ...
//     else                                     // closed, or the question answered No
//         ... back to the main window ...
class frmTokuDown : public QDialog, public ProgressSink {
    Q_OBJECT
public:
    explicit frmTokuDown(std::unique_ptr<JVLink> link = {}, QWidget* parent = nullptr);
    ~frmTokuDown() override;

    // Puts the stored from-time in place; with none yet, on a Sunday or a Monday it becomes
    // that weekend's Sunday and is stored at once.
    void Form_Load();
    void cmdRead_Click();
    void cmdEnd_Click();

    void ShowProgress(ProgressLabel label, const QString& text) override;
    void DoEvents() override;

    QPushButton* cmdRead;
    QPushButton* cmdEnd;
    QLabel* Label2;
    QLabel* lblReadCount;
    QLabel* lblSyori;
    QLabel* Label3;
    QLineEdit* txtFromTime;
    std::unique_ptr<JVLink> JVLink1;

    // Today's date for the weekday rules; tests set their own.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

private:
    ReadEnd readAll(int readCount);
    void showReadCount(int files, int readCount);
    void endButtons();
    void JV_Close();

    std::unique_ptr<clsDBConnect> DownloadDB;
};
