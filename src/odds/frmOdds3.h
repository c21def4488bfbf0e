#pragma once
#include "odds/OddsGrids.h"

#include <QDialog>

#include <array>

class FlexGrid;
struct OddsSheetWindow;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// What the odds window keeps from one opening to the next: the trio tab's axis and the
// trifecta panel's selection state.
struct OddsWindowState {
    int SanrenJiku = 0;
    int NagasiUma = 0;
    std::array<int, 19> SelUma1{};
    std::array<int, 19> SelUma2{};
    std::array<int, 19> SelUma3{};
    bool ChkInCode = false;
    bool SanTanNinkiShown = false;
};
extern OddsWindowState OddsWindow;

// The main window's race header texts that the odds window heads its tabs and prints with.
struct OddsHeader {
    QString ymd, kaisai, rno, rnm;
};

// The odds window "オッズ表示": the odds of the race of NowRace for every bet type on six
// tabs. It is made anew at each opening (Form_Load) and deleted when it closes.
class frmOdds3 : public QDialog {
    Q_OBJECT
public:
    frmOdds3(const OddsHeader& header, QWidget* parent = nullptr);
    ~frmOdds3() override;

    void Form_Load();

    // The grids' fills, also called by the odds prints.
    void Waku_Disp();
    void Jiku_Disp();
    void Umaren_Disp();
    void Wide_Disp();
    void Umatan_Disp();
    void Sanren_Disp(int Umaban);
    void Umaren_Ninki_Disp();
    void Umatan_Ninki_Disp();
    void Wide_Ninki_Disp();
    void Sanren_Ninki_Disp(int Umaban);
    void SanTan_Ninki_Disp();
    void SanTan_Nagasi_Disp();
    void SanTan_Formation_Disp();
    void SanTan_Box_Disp();
    void SanTan_Print();
    void SanTan_Title_Print();
    // What the odds sheets of tabs 0 to 4 read and drive of this window.
    OddsSheetWindow sheetWindow();

    // Event handlers.
    void tabOdds_Click(int PreviousTab);
    void cmdClear_Click();
    void cmdPrint_Click();
    void cmdEnd_Click();
    void flexOddsSel_MouseUp(int Button, int Shift);
    void chkURNinki_Click();
    void chkUTNinki_Click();
    void chkWDNinki_Click();
    void cmdUmaban_Click(int Index);
    void chkSANinki_Click();
    void Opt_Click();
    void cmdUma1_Click(int Index);
    void cmdUma2_Click(int Index);
    void cmdUma3_Click(int Index);
    void chkA_Click(int Row);
    void chkMulti_Click();
    void chkSTNinki_Click();

    // The back colour a horse button was painted with, kDefaultColor for the button face.
    static long ButtonColor(const QPushButton* button);

    QLabel* lblYMD;
    QLabel* lblTime;
    QLabel* lblDatakubun;
    QLabel* lblRnm;
    QPushButton* cmdClear;
    QPushButton* cmdPrint;
    QPushButton* cmdEnd;
    QTabWidget* tabOdds;
    QLabel* Label1;
    FlexGrid* flexOddsSel;
    FlexGrid* flexOddsWaku;
    FlexGrid* flexJiku;
    QLabel* Label5;
    QLabel* lblWakuren;
    QCheckBox* chkURNinki;
    FlexGrid* flexOddsUmaren;
    QCheckBox* chkUTNinki;
    FlexGrid* flexOddsUmatan;
    QCheckBox* chkWDNinki;
    FlexGrid* flexOddsWide;
    QLabel* Label2;
    std::array<QPushButton*, 19> cmdUmaban{};
    QCheckBox* chkSANinki;
    FlexGrid* flexOddsSanren;
    QGroupBox* Frame2;
    QRadioButton* Opt1N;
    QRadioButton* Opt2N;
    QRadioButton* Opt3N;
    QRadioButton* OptBox;
    QRadioButton* OptFor;
    QGroupBox* Frame1;
    QLabel* lbl3T1;
    QLabel* lbl3T2;
    QLabel* lbl3T3;
    std::array<QPushButton*, 19> cmdUma1{};
    std::array<QPushButton*, 19> cmdUma2{};
    std::array<QPushButton*, 19> cmdUma3{};
    QCheckBox* chkA1;
    QCheckBox* chkA2;
    QCheckBox* chkA3;
    QLabel* Label3;
    QLineEdit* txtKumi;
    QCheckBox* chkMulti;
    QCheckBox* chkSTNinki;
    QLabel* Label4;
    FlexGrid* flexOddsSanrenTan;
    QGroupBox* frmNoData;
    QLabel* lblNoData;

    // Escape is the close box.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildTab0(QWidget* page);
    void buildPairTab(QWidget* page, QCheckBox*& box, FlexGrid*& grid, int width, int height);
    void buildTab4(QWidget* page);
    void buildTab5(QWidget* page);
    void Form_QueryUnload();
    void setOuterHeight(int twips);

    void showSanTan(const std::optional<BlockList>& list);
    void emptySanTan();
    void updatePrint();
    void redrawByMethod();
    SanTanMethod method() const;
    bool isNagasi() const;
    SanTanSelection selection() const;
    void setSilently(QCheckBox* box, bool checked);
    std::array<QCheckBox*, 4> allBoxes() const { return {nullptr, chkA1, chkA2, chkA3}; }
    std::array<int, 19>& rowSel(int row);
    std::array<QPushButton*, 19>& rowButtons(int row);
    void markButton(QPushButton* button, bool on);
    void showOddsSel();

    OddsHeader header_;
    int currentTab_ = 0;
};

// The open odds window, or null.
frmOdds3* oddsForm();
// Opens the odds window on the race of NowRace (made anew when it is not open, brought
// forward and restored when it is).
void showOddsForm(const OddsHeader& header, QWidget* parent);
// Closes the odds window when it is open.
void unloadOddsForm();
