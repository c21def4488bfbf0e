// The temporary change window in frame-input mode: the frame-only card's runners typed in
// one after another, drawn into their columns of the card and kept in data/Waku.dat, the
// jockeys' silks in data/Wakukisi.dat.
#include "changes/frmHenko.h"

#include "access/SharedState.h"
#include "card/CardState.h"
#include "changes/GojuGrid.h"
#include "platform/text/Text.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbScrollBar.h"
#include "print/card/WakuCardText.h"
#include "print/card/WakuFile.h"
#include "print/card/WakuState.h"
#include "silks/SilksArtwork.h"
#include "silks/SilksParser.h"
#include "silks/SilksPalette.h"
#include "silks/SilksRenderer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int kNarrowWidth = 6990;   // twips
constexpr int kOwnerWidth = 10000;

// The columns of runner slot n on the card, in the card direction.
struct WakuColumns {
    int name;     // horse name, the mark 3 px right of it
    int jockey;   // jockey; the silks text 15 px and the owner 30 px left of it
    int silks;    // silks picture
};

WakuColumns columnsOf(int n)
{
    const int d = 55 * (n - 1);
    if (CardDirection == 1)
        return {957 - d, 975 - d, 941 - d};
    return {22 + d, 40 + d, 6 + d};
}

void erase(PictureBox& canvas, int x1, int y1, int x2, int y2)
{
    canvas.Line(x1, y1, x2, y2, CardBackColor, LineKind::BoxFilled);
}

} // namespace

void frmHenko::setWakuJob(WakuEntryJob job)
{
    wakuJob_ = std::move(job);
}

void frmHenko::loadWakuEntry()
{
    setWindowTitle("枠印刷入力");
    for (QWidget* w : std::initializer_list<QWidget*>{chkKesi, lblMina, cmbMina, txtJyu, vsbJyu, lblKg, cmdOK,
                                                      frameKasifuku, frameSelFuku, cmdKisyuClr, cmdFukuClr,
                                                      lblTaisyoba})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{chkChuou, cmdWakOK, lblYomi, txtYomi, frameFuku, txtUNm})
        w->show();
    if (SelUmaban == 0)
        SelUmaban = 1;
    const int n = SelUmaban;
    wakuSlot_ = n;
    lblUNo->setText(" " + QString::number(n) + " 番馬　名");
    txtUNm->setText(WakuBamei[n]);
    txtKisi->setText(WakuKisyu[n]);
    txtYomi->setText(WakuYomi[n]);
    txtFukusyk->setPlainText(WakuFuku[n]);
    txtNusi->setText(WakuBanusi[n]);
    chkChuou->setChecked(!WakuChuou[n].isEmpty() && Val(WakuChuou[n]) != 0);
    chkChuou_Click();

    paintSilks();
    picFukuBox.BitBlt(0, 0, kFukuWidth, kFukuHeight, host_.Picture5, 0, 0, SRCCOPY);
    picFuku->Refresh();
    FukuPending = false;
    show();
    txtUNm->setFocus();
}

void frmHenko::chkChuou_Click()
{
    setFixedWidth(twipsToPixels(chkChuou->isChecked() ? kOwnerWidth : kNarrowWidth));
}

// Acts on the runner chosen on the card, or, after a click beside every column, on the
// runner the window shows.
void frmHenko::cmdWakOK_Click()
{
    if (!wakuJob_)
        return;
    const int n = SelUmaban >= 1 && SelUmaban <= wakuJob_->tosu ? SelUmaban : wakuSlot_;
    if (FukuPending) {
        MsgBox("勝負服を表示して下さい！");
        return;
    }
    if (!txtKisi->text().isEmpty() && txtYomi->text().isEmpty()) {
        MsgBox("読みを入力して下さい！");
        return;
    }
    PictureBox& card = host_.Picture4;
    const WakuColumns at = columnsOf(n);
    DspX3 = at.name;
    DspY3 = 155;
    if (chkChuou->isChecked() && wakuJob_->picUKigo)
        card.BitBlt(at.name + 3, 140, 15, 15, *wakuJob_->picUKigo, kChuouMarkX, kChuouMarkY, SRCAND);
    else
        erase(card, at.name + 3, 140, at.name + 18, 155);

    if (txtUNm->text() != WakuBamei[n]) {
        WakuBamei[n] = txtUNm->text();
        erase(card, at.name, 155, at.name + 20, 345);
        printWakuName(card, at.name, WakuBamei[n]);
    }
    const QString jockey = txtKisi->text();
    const QString reading = txtYomi->text();
    const QString silks = txtFukusyk->toPlainText();
    if (jockey != WakuKisyu[n]) {
        erase(card, at.jockey, 367, at.jockey + 15, 540);
        printWakuJockey(card, at.jockey, jockey);
    }
    if (silks != WakuFuku[n]) {
        erase(card, at.jockey - 15, 367, at.jockey, 540);
        printWakuSilksText(card, at.jockey - 15, silks);
        paintSilks();
        FukuX = at.silks;
        FukuY = 85;
        card.BitBlt(FukuX, FukuY, kFukuWidth, kFukuHeight, host_.Picture5, 0, 0, SRCCOPY);
        host_.refreshCard();
    }
    const bool central = chkChuou->isChecked();
    WakuChuou[n] = central ? "1" : "0";
    WakuBanusi[n] = central ? txtNusi->text() : QString();
    erase(card, at.jockey - 30, 367, at.jockey - 17, 545);
    printWakuOwner(card, at.jockey - 30, txtNusi->text());

    if (central) {
        WakuKisyu[n] = jockey;
        WakuYomi[n] = reading;
        WakuFuku[n] = silks;
    } else if (reading != WakuYomi[n] || jockey != WakuKisyu[n] || silks != WakuFuku[n]) {
        WakuKisyu[n] = jockey;
        WakuYomi[n] = reading;
        WakuFuku[n] = silks;
        if (!jockey.isEmpty())
            fileWakuKisi({reading, jockey, silks});
    }
    host_.refreshCard();

    emptyWakuEntry();
    if (wakuJob_->tosu > n) {
        SelUmaban = n + 1;
        Form_Load();
    }
}

void frmHenko::emptyWakuEntry()
{
    for (QLineEdit* box : {txtUNm, txtNusi, txtKisi, txtYomi})
        box->clear();
    txtFukusyk->setPlainText({});
    lstKisi->clear();
    lstNusi->clear();
    chkChuou->setChecked(false);
    picFukuBox.Cls();
    picFuku->Refresh();
    if (GojuLitCol >= 0 && GojuLitRow >= 0)
        PicGojuBox.BitBlt(GojuLitCol * kGojuCellWidth, GojuLitRow * kGojuCellHeight, kGojuFieldWidth,
                          kGojuFieldHeight, picSave, 0, 0, SRCCOPY);
    PicGoju->Refresh();
}

void frmHenko::endWakuEntry()
{
    std::vector<WakuRunnerLine> runners;
    for (int i = 1; i <= wakuJob_->tosu; ++i) {
        if (!WakuKisyu[i].isEmpty() || !WakuBamei[i].isEmpty())
            runners.push_back({wakuJob_->raceNo, i, WakuBamei[i], WakuKisyu[i], WakuYomi[i], WakuFuku[i],
                               WakuChuou[i], WakuBanusi[i]});
    }
    // Entries that cannot be kept end the job after the file's message, the old file whole.
    if (!replaceWakuRunners(wakuJob_->raceNo, runners)) {
        cancelWakuJob();
        return;
    }
    hide();
    switch (MsgBox("印刷を開始します！", vbYesNoCancel, "枠の印刷")) {
    case vbYes: {
        const std::function<void()> showDialog = wakuJob_->showDialog;
        wakuJob_->print();
        close();
        showDialog();
        break;
    }
    case vbNo:
        show();
        break;
    default:
        cancelWakuJob();
        break;
    }
}

// The job ends without a print: the card canvas back in its colour, the header boxes empty,
// the main window free again, the window unloaded; the frame card dialog stays hidden.
void frmHenko::cancelWakuJob()
{
    host_.Picture4.setBackColor(SaveBackColor);
    CardBackColor = SaveBackColor;
    wakuJob_->clearHeader();
    host_.refreshCard();
    BusyFlag = false;
    WakPrintMode = false;
    SelUmaban = 0;
    close();
}
