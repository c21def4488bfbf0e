#pragma once
#include "platform/ui/PictureBox.h"

#include <QDialog>

#include <array>

class FlexGrid;
class PictureView;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

// The runner detail window "詳細表示": one runner of the race on the card, with the meeting
// and race header, the runner buttons, the silks and the header picture, win odds and body
// weight, and five pages (profile, past performances, results by condition, all-runner
// comparison, graded wins). Modeless, above the main window; it belongs to the race on the
// card and is made anew for every race.
class frmMeisai : public QDialog {
    Q_OBJECT
public:
    explicit frmMeisai(QWidget* parent = nullptr);
    ~frmMeisai() override;

    // What the window does when it is made for a race: header, placement, opening tab,
    // the grids' set-up and the search fields.
    void Form_Load();

    void cmdUno_Click(int Index);
    void cmdNext_Click();
    void cmdPrev_Click();
    // Switches the past performances between the normal and the head-to-head view.
    void chkTaisen_Click();
    void tabMeisai_Click();
    void cmdOk_Click();
    void flexKako_MouseUp();
    void cmdView_Click();
    void cmdKensaku_Click();
    void cmdPrintJyu_Click();
    // Opens "詳細印刷" over this window and waits until it is closed.
    void cmdPrint_Click();

    // The graded wins of the field (built once a window).
    void Jyusyo_Edit();
    // The running styles of every runner (built once a window).
    void Kyakusitu_Edit();

    // Paints a runner button; -1 gives it back the button face.
    void paintButton(int Index, long color);
    static long ButtonColor(const QPushButton* button);
    // Paints runner n's button, gives the button of MeisaiUmaban back its face, and makes
    // n the runner shown.
    void highlight(int n);
    // The runner button of runner n: the buttons run the way the card runs.
    QPushButton* runnerButton(int n) const;

    // Header.
    QLabel* lblYMD;
    QLabel* lblRnm;
    QLabel* lblRnm2;
    std::array<QPushButton*, 19> cmdUno{};
    QPushButton* cmdNext;
    QPushButton* cmdPrev;
    QPushButton* cmdPrint;
    QPushButton* cmdOk;
    PictureBox picDtlBox;
    PictureView* picDtl;
    PictureBox picFukuBox;
    PictureView* picFuku;
    QLabel* Label2;
    QLabel* lblTansyo;
    QLabel* Label3;
    QLabel* lblBataijyu;
    QTabWidget* tabMeisai;

    // Tab 0: profile.
    QGroupBox* frameKihon;
    QLabel* lblSexCD;
    QLabel* lblBarei;
    QLabel* lblKeiroCD;
    QLabel* lblBirthDate;
    QLabel* lblSanchiName;
    QLabel* lblSyutoku;
    QLabel* lblHonsyo;
    QLabel* lblFuka;
    QLabel* lblChokyosiName;
    QLabel* lblBanusiName;
    QLabel* lblFukusyoku;
    QLabel* lblBreederName;
    QLabel* lblOrigin;
    QLabel* lblBr;
    std::array<QLabel*, 14> lblBamei{};

    // Tab 1: past performances.
    FlexGrid* flexKako;
    QLabel* lblKakoMsg;
    QLabel* Label5;
    QCheckBox* chkTaisen;
    QPushButton* cmdView;

    // Tab 2: results by condition.
    FlexGrid* flexBaba;
    FlexGrid* flexKyori;
    FlexGrid* flexJyotai;
    FlexGrid* flexSogo;
    QFrame* Frame5;
    std::array<QLabel*, 4> lblKyakusitu{};
    QFrame* frameJoken;

    // Tab 3: all-runner comparison.
    QGroupBox* Frame7;
    FlexGrid* flexTime;
    QLabel* lblTimeMsg;
    QComboBox* cmbTrack;
    QComboBox* cmbKyori;
    QPushButton* cmdKensaku;
    QGroupBox* Frame6;
    FlexGrid* flexALLKyaku;
    QLabel* Label7;

    // Tab 4: graded wins.
    FlexGrid* flexJyusyo;
    QLabel* lblJyusyoMsg;
    QLabel* Label6;
    QPushButton* cmdPrintJyu;

    // Window state.
    bool KyakuEdited = false;
    bool JyusyoEdited = false;
    std::array<QString, 5> ViewKey;   // year, month, day, venue, race of the picked run

    // Escape is the close box.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildHeader();
    QWidget* page(const char* caption);
    void buildKihon(QWidget* tab);
    void buildKako(QWidget* tab);
    void buildJoken(QWidget* tab);
    void buildZenba(QWidget* tab);
    void buildJyusyo(QWidget* tab);
    void Jyusyo_Init();
    // The Meisai_Disp of a runner change from inside the window, with the wait box.
    void refill();
    void step(int delta);
    void Form_QueryUnload();
    void Form_Resize();
};

// The loaded detail window, or null.
frmMeisai* meisaiForm();
// The detail window, made (on parent) and loaded when it is not.
frmMeisai& loadMeisai(QWidget* parent);
// Unloads the detail window when it is loaded.
void unloadMeisai();
