#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The print progress box: tells the user that a printout is being made and lets them
// cancel it. "キャンセル" sets `PrnCancel` and closes the box; the job reads the flag.
class frmPrnMSG : public QDialog {
    Q_OBJECT
public:
    frmPrnMSG();

    QLabel* Label2;
    QPushButton* cmdCan;

    void cmdCan_Click();

    // The one box, shown modeless above the other windows without taking the focus.
    static void ShowBox();
    // Hides and unloads the box; nothing changes when a cancel already closed it.
    static void HideBox();
    static frmPrnMSG* Loaded();
};

// The progress box shown for the length of a print and hidden on every way out.
struct PrnMsgWhile {
    PrnMsgWhile();
    ~PrnMsgWhile();
    PrnMsgWhile(const PrnMsgWhile&) = delete;
    PrnMsgWhile& operator=(const PrnMsgWhile&) = delete;
};
