#pragma once
#include "platform/printer/Printer.h"
#include "platform/ui/PictureBox.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class VbScrollBar;

// What the dialog needs of the main window: the card canvas, the scratch canvas of the
// silks, the header column picture, the cap and mark pictures, the card's refresh, its
// three header boxes, and the entry window in frame-input mode.
struct WakPrintHost {
    PictureBox& Picture4;
    PictureBox& Picture6;
    const PictureBox& picBosi;
    PictureBox& picBosi1;
    const PictureBox& picUKigo;
    std::function<void()> refreshCard;
    // Sets the race number, race name and second header line boxes (txtRno, txtRnm, txtRnm2).
    std::function<void(const QString&, const QString&, const QString&)> setHeader;
    // Opens the entry window on the frame card drawn (HenkoOpen and WakPrintMode set).
    std::function<void()> openEntry;
};

// The frame-only card dialog "出馬表（枠のみ）の印刷": race number, runner count, race name,
// track and distance of the card and its print options. The race settings of each race
// number live in data/Waku.dat: a race change saves the race line of the race left when it
// was edited and loads that of the race chosen. The options are kept in the settings store.
// "開　始" draws the frame card on the card canvas and prints it reduced beside its header
// column, or hands it to the entry window, which prints it at its end.
class frmWakPrint : public QDialog {
    Q_OBJECT
public:
    explicit frmWakPrint(WakPrintHost host, Printer& printer = systemPrinter(), QWidget* parent = nullptr);

    void Form_Load();
    void Form_QueryUnload();
    void reject() override;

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
    void cmdStart_Click();

    // The frame card of the runner count on the card canvas; the row of plain white silks;
    // the local-racing cap of a runner that shares its frame with the one before.
    void Waku_Disp();
    void Fuku_Disp();
    void DoeiSome1_sub();
    // Prints the card canvas reduced beside the header column in the copies asked, and
    // ends the frame-print mode of the main window, printed, cancelled or failed.
    void WakuCard_Print();
    // The runner count asked (0 while the box holds no number).
    int tosu() const;

    // How the dialog was left last: closed (unloaded), hidden for the entry window, or
    // hidden for a question after which it is to be shown again.
    enum LeftAs { Closed, EntryOpen, ShowAgain };
    LeftAs Outcome = Closed;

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
    bool saveHeldRaceLine();
    void readEntries();
    void drawColumn(int i, int n);
    void pasteCard(int n, float ritu);
    // The canvas back in the saved colour and the header boxes empty.
    void resetMain();

    WakPrintHost host_;
    Printer& printer_;

    // The race line held: its race number and its values as loaded or reset.
    QString SavedRNo;
    QString SavedTosu = "10";
    QString SavedRName;
    QString SavedTrk = "0";
    QString SavedKyori = "0";
};

// The header column of the frame card on the header picture (the main window's Picture6,
// 65 x 560): frame and rules, race number with a smaller "R", track, distance, the race
// name down the column and the red product name at the foot; race "0" shows the frame,
// the rules and the foot only. Without a left border where it stands right of the card.
void DispRace(PictureBox& Picture6, const QString& raceNo);
