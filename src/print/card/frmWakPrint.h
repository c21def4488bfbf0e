#pragma once
#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class VbScrollBar;

// The frame-only card dialog "出馬表（枠のみ）の印刷": race number, runner count, race name,
// track and distance of the card and its print options. The race settings of each race
// number live in data/Waku.dat: a race change saves the race line of the race left when it
// was edited and loads that of the race chosen. The options are kept in the settings store.
class frmWakPrint : public QDialog {
    Q_OBJECT
public:
    frmWakPrint();

    void Form_Load();
    void Form_QueryUnload();

    void vsbRNo_Change();
    void vsbTosu_Change();
    void vsbBusu_Change();
    void vsbRitu_Change();
    void txtRNo_Change();
    void txtTosu_Change();
    void txtRitu_Change();
    void txtBusu_Change();
    void txtRName_Change();
    void cmbTrk_Click();
    void cmbKyori_Click();
    void chkBosi_Click();
    void chkDoei_Click();
    void chkEnt_Click();
    void cmdCancel_Click();

    QLineEdit* txtRNo;
    VbScrollBar* vsbRNo;
    QLineEdit* txtTosu;
    VbScrollBar* vsbTosu;
    QPlainTextEdit* txtRName;
    QComboBox* cmbTrk;
    QComboBox* cmbKyori;
    QCheckBox* chkWaku;
    QCheckBox* chkBosi;
    QCheckBox* chkDoei;
    QLineEdit* txtBusu;
    VbScrollBar* vsbBusu;
    QLineEdit* txtRitu;
    VbScrollBar* vsbRitu;
    QCheckBox* chkEnt;
    QGroupBox* framZenkai;
    std::array<QRadioButton*, 2> optSinki{};
    QPushButton* cmdStart;
    QPushButton* cmdCancel;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void resetRaceLine();
    void loadRaceLine();
    void saveHeldRaceLine();

    // The race line held: its race number and its values as loaded or reset.
    QString SavedRNo;
    QString SavedTosu = "10";
    QString SavedRName;
    QString SavedTrk = "0";
    QString SavedKyori = "0";
};
