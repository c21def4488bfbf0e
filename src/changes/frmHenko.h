#pragma once
#include "changes/HenkoRows.h"
#include "changes/basBanusi.h"
#include "platform/ui/PictureBox.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class PictureView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class VbScrollBar;

// What the window needs of the main window: the card canvas, the scratch canvas the silks
// are painted on, the card's refresh and its whole redraw, and the silks-print settings.
struct HenkoHost {
    PictureBox& Picture4;
    PictureBox& Picture5;
    std::function<void()> refreshCard;
    std::function<void()> redrawWholeCard;
    const int& PrnRetu;
    const int& PrnMaisu;
};

// The frame-only card the window takes the runners of in frame-input mode (while
// WakPrintMode is set): its race number and runner count as the frame card dialog holds
// them, the mark picture of the circled 中, the card's print, the dialog shown again, and
// the main window's header boxes emptied.
struct WakuEntryJob {
    QString raceNo;
    int tosu = 0;
    const PictureBox* picUKigo = nullptr;
    std::function<void()> print;
    std::function<void()> showDialog;
    std::function<void()> clearHeader;
};

// The scratch state of the runner the window edits: "0" runs, "1" scratched.
extern QString TorikesiKubun;

// The temporary change window "騎手・服色の一時変更": scratch, jockey, weight, apprentice
// mark and silks of one runner of the card, saved as the user's own change rows. It holds
// the race, the runner and the opening values it was loaded on; every button acts on them.
class frmHenko : public QDialog {
    Q_OBJECT
public:
    explicit frmHenko(HenkoHost host, QWidget* parent = nullptr);

    // Loads the runner SelUmaban of the race in NowRace and shows the window. When the
    // runner's change rows cannot be read it says so and closes: false. In frame-input
    // mode it shows the frame card's entries of SelUmaban (runner 1 for none).
    bool Form_Load();
    // The frame card of frame-input mode.
    void setWakuJob(WakuEntryJob job);

    QLabel* lblUNo;
    QLabel* lblTaisyoba;
    QLineEdit* txtUNm;
    QCheckBox* chkKesi;
    QCheckBox* chkChuou;
    QLabel* lblMina;
    QComboBox* cmbMina;
    QLineEdit* txtJyu;
    VbScrollBar* vsbJyu;
    QLabel* lblKg;
    QLabel* lblYomi;
    QLineEdit* txtYomi;
    QLineEdit* txtKisi;
    QLineEdit* txtKisyuCode;
    QGroupBox* Frame1;
    PictureBox PicGojuBox;
    PictureView* PicGoju;
    QListWidget* lstKisi;
    QListWidget* lstKisyuCode;
    QPlainTextEdit* txtFukusyk;
    QGroupBox* frameSelFuku;
    std::array<QRadioButton*, 3> optSelFuku{};
    QGroupBox* frameKasifuku;
    std::array<QRadioButton*, 5> optFuku{};
    QPushButton* cmdFukuClr;
    QGroupBox* frameFuku;
    QListWidget* lstColor;
    QListWidget* lstTen;
    QListWidget* lstDes1;
    QListWidget* lstDes2;
    QPushButton* cmdBs;
    QPushButton* cmdClr;
    PictureBox picFukuBox;
    PictureView* picFuku;
    QPushButton* cmdDisp;
    QPushButton* cmdPrint;
    PictureBox picFukuPrn;
    QLabel* lblPSu;
    std::array<QLabel*, 2> lblPMsg{};
    QPushButton* cmdKisyuClr;
    QPushButton* cmdOK;
    QPushButton* cmdWakOK;
    QPushButton* cmdEnd;
    QLabel* lblNusi;
    QLineEdit* txtNusi;
    QPushButton* cmdSerch;
    QListWidget* lstNusi;
    PictureBox picSave;
    PictureBox picYellow;
    QListWidget* lstKiCh;

    // Silks entry.
    void optSelFuku_Click(int Index);
    void optFuku_Click(int Index);
    void insertEntry(QListWidget* list);
    void cmdBs_Click();
    void cmdClr_Click();
    void cmdDisp_Click();
    void txtFukusyk_Change();
    void txtJyu_Change();
    void vsbJyu_Change();

    // Saving and the clear buttons.
    void cmdOK_Click();
    void cmdKisyuClr_Click();
    void cmdFukuClr_Click();

    // The jockey picker, in pixels of the grid.
    void PicGoju_MouseMove(int Button, int Shift, double X, double Y);
    void PicGoju_MouseUp(int Button, int Shift, double X, double Y);
    void lstKisi_Click();

    // The owner panel: a found owner's silks go into the silks box and are shown.
    void cmdSerch_Click();
    void lstNusi_Click();

    // The silks print and the end button.
    void cmdPrint_Click();
    void cmdEnd_Click();

    // Frame-input mode: the runner's entries on the card and in the arrays, the owner
    // panel shown for a centrally registered horse.
    void cmdWakOK_Click();
    void chkChuou_Click();

    // The silks text was edited and not previewed since.
    bool FukuPending = false;
    // The kana grid follows the pointer until a kana with jockeys is clicked.
    bool GojuLocked = false;

    // Escape is the close box.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void connectHandlers();
    // The box's silks, or plain white for an empty box.
    QString silksOrWhite() const;
    // Paints silksOrWhite() on the scratch canvas.
    void paintSilks();
    // The scratch step of a save; true when a row was added or deleted.
    bool saveScratch(bool ticked);
    bool jockeyChanged() const;
    JockeyChange jockeyChange() const;
    void drawSaved(bool scratchAdded, bool jockeySaved);
    void emptyWindow();
    void showOwnerSilks(NusiResult result);
    void loadWakuEntry();
    void endWakuEntry();
    void cancelWakuJob();
    void emptyWakuEntry();
    void clearChange(const char* question, const char* done, bool (*remove)(Connection&, const HenkoRunner&));

    HenkoHost host_;
    std::optional<WakuEntryJob> wakuJob_;
    // The frame card's runner the window shows.
    int wakuSlot_ = 0;
    // The runner and its card slot, and the opening values.
    HenkoRunner runner_;
    int slot_ = 0;
    QString frame_;
    QString openingFuku_;
    QString HenkoMaeKisyu;
    QString HenkoMaeKisyuCode;
    QString HenkoMaeMinarai;
    QString HenkoMaeFutan;
    // The jockey last picked from the list.
    QString pickedName_;
    // The silks box's text as its last change left it.
    QString fukuText_;

    int GojuCol = 0;
    int GojuRow = 0;
    int GojuLitCol = -1;
    int GojuLitRow = -1;
    bool GojuLit = false;
};
