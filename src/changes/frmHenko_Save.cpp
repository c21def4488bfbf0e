// The temporary change window: saving, the clear buttons, the jockey picker and the silks
// print.
#include "changes/frmHenko.h"

#include "access/SharedState.h"
#include "card/CardState.h"
#include "changes/GojuGrid.h"
#include "changes/HenkoCardCells.h"
#include "changes/HenkoPrint.h"
#include "print/card/WakuFile.h"
#include "print/card/WakuState.h"
#include "platform/db/Recordset.h"
#include "platform/printer/PrintReporting.h"
#include "platform/printer/PrinterError.h"
#include "platform/text/Text.h"
#include "platform/text/jpTextCompare.h"
#include "platform/ui/DbErrorReport.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "silks/SilksPalette.h"
#include "silks/SilksArtwork.h"
#include "silks/SilksParser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Plain white silks: an empty silks box is both compared and saved as this text.
const QString kWhiteSilks = QStringLiteral("白");
// A scratch row with this time is one the user added; any other time belongs to the meeting's
// change information, and removing it asks first.
const QString kUserScratchTime = QStringLiteral("00000000");

// Maps an empty box to 白, so an empty box and one reading 白 compare equal.
QString orWhite(const QString& silks)
{
    return silks.isEmpty() ? kWhiteSilks : silks;
}

struct KisyuPick {
    QString name, code, reading;
};

// The jockeys of KISYU whose reading stands under the kana, in reading order as Japanese
// text is ordered (voiced after unvoiced, widths and kana types alike). A week without
// jockeys lists none.
std::vector<KisyuPick> jockeysUnder(const QString& kana)
{
    // Reads every KISYU row in code order and keeps those whose reading begins under the kana. The
    // stable sort then orders them by reading, so jockeys with equal readings stay in code order.
    std::vector<KisyuPick> picks;
    const bool read = reportingDbErrors([&] {
        for (Recordset rs(DataCn, "SELECT KisyuName, KisyuCode, KisyuNameKana FROM KISYU ORDER BY KisyuCode");
             !rs.Eof(); rs.MoveNext()) {
            const QString reading = rs.Text("KisyuNameKana");
            if (gojuReadingBegins(reading, kana))
                picks.push_back({trimBlanks(rs.Text("KisyuName")), rs.Text("KisyuCode"), reading});
        }
    });
    // Rows pushed before a database error are dropped along with the rest.
    if (!read)
        return {};   // the picker lists no jockeys, and the user is told why
    std::stable_sort(picks.begin(), picks.end(),
                     [](const KisyuPick& a, const KisyuPick& b) { return jpTextCompare(a.reading, b.reading) < 0; });
    return picks;
}

} // namespace

// Weight and silks preview are checked before the transaction opens. The scratch, jockey and silks
// rows are then written in one transaction, so a failure saves none of them.
void frmHenko::cmdOK_Click()
{
    const std::optional<int> weight = storedWeight(txtJyu->text());
    if (!weight) {
        MsgBox("重量を確認して下さい！");
        return;
    }
    if (FukuPending) {
        MsgBox("勝負服を表示して下さい！");
        return;
    }
    const bool ticked = chkKesi->isChecked();
    const QString silks = orWhite(txtFukusyk->toPlainText());
    bool scratchDone = false;
    bool jockeyDone = false;
    try {
        DataCn.BeginTrans();
        // Val("1") is 1 and Val("0") is 0, so the scratch step runs only when the tick differs
        // from the stored state.
        if (static_cast<int>(ticked) != static_cast<int>(Val(TorikesiKubun)))
            scratchDone = saveScratch(ticked);
        if (jockeyChanged()) {
            JockeyChange change = jockeyChange();
            // The after-weight is taken from the checked stored weight here, not from
            // jockeyChange().
            change.AtoFutan = QString::number(*weight);
            saveJockeyRow(DataCn, runner_, change);
            jockeyDone = true;
        }
        // Example: an empty opening value and an empty box both become 白, so no silks row is
        // written.
        if (silks != orWhite(openingFuku_))
            saveSilksRow(DataCn, runner_, silks, openingFuku_);
        DataCn.CommitTrans();
    } catch (const DbError& e) {
        // The error may come from BeginTrans itself, with no transaction open to roll back.
        if (DataCn.InTransaction())
            DataCn.RollbackTrans();
        MsgBox("一時変更を保存出来ませんでした！\r" + e.message(), vbOKOnly | vbCritical);
        return;
    }
    // TorikesiKubun changes only after the commit, so a rolled-back save leaves it matching the
    // database.
    if (scratchDone)
        TorikesiKubun = ticked ? "1" : "0";
    // The card gets a scratch mark only when a scratch was added; a removed scratch draws none.
    drawSaved(scratchDone && ticked, jockeyDone);
    emptyWindow();
}

// Four cases. Row and ticked: already scratched, nothing done. Row and unticked: the row is
// deleted, after a question if it is not the user's. No row and unticked: nothing to remove. No
// row and ticked: a row is added.
bool frmHenko::saveScratch(bool ticked)
{
    const std::optional<QString> row = scratchRowTime(DataCn, runner_);
    if (row && ticked) {
        MsgBox("出走取消済みです！");
        return false;
    }
    if (row) {
        // The No button is the default, so pressing Enter keeps the meeting's scratch.
        if (*row != kUserScratchTime
            && MsgBox("開催変更情報の取消データです。取消を解除しますか？", vbYesNo | vbDefaultButton2) == vbNo)
            return false;
        deleteScratchRow(DataCn, runner_);
        return true;
    }
    if (!ticked) {
        MsgBox("出走取消データがありません！");
        return false;
    }
    addScratchRow(DataCn, runner_);
    return true;
}

// Any difference in jockey text, weight text or apprentice index from the opening values counts as
// a change.
bool frmHenko::jockeyChanged() const
{
    return txtKisi->text() != HenkoMaeKisyu || txtJyu->text() != HenkoMaeFutan
           || cmbMina->currentIndex() != static_cast<int>(Val(HenkoMaeMinarai));
}

JockeyChange frmHenko::jockeyChange() const
{
    const QString name = txtKisi->text();
    // The code goes with the name: the opening jockey's, the picked jockey's, or none.
    const QString code = name == HenkoMaeKisyu ? HenkoMaeKisyuCode
                         : name == pickedName_ ? txtKisyuCode->text()
                                               : QString();
    // The new code, name and apprentice index come first. Then the opening weight times ten, e.g.
    // "55.5" gives "555", then the opening code, name and apprentice.
    return {{},
            code,
            name,
            QString::number(cmbMina->currentIndex()),
            QString::number(std::lround(Val(HenkoMaeFutan) * 10)),
            HenkoMaeKisyuCode,
            HenkoMaeKisyu,
            HenkoMaeMinarai};
}

// The saved items on the card at once; the whole card follows at the end button.
void frmHenko::drawSaved(bool scratchAdded, bool jockeySaved)
{
    PictureBox& card = host_.Picture4;
    // DspItem[3] gates the jockey and weight cells; DspItem[2] gates the silks text cell.
    if (jockeySaved && DspItem[3] != 0) {
        drawJockeyCell(card, slot_, txtKisi->text());
        drawWeightCell(card, slot_, cmbMina->currentIndex(), txtJyu->text());
    }
    const bool textRow = DspItem[2] != 0;
    // With the text row hidden the silks picture is always redrawn; with it shown, the redraw is
    // skipped only while FukuStr is 白.
    if (!textRow || FukuStr != kWhiteSilks) {
        if (textRow)
            drawSilksTextCell(card, slot_, columnLines[slot_], txtFukusyk->toPlainText());
        paintSilks();
        // The silks just painted on the scratch canvas are copied into the runner's picture spot
        // on the card.
        card.BitBlt(silksPictureX(slot_), kSilksPictureY, kFukuWidth, kFukuHeight, host_.Picture5, 0, 0, SRCCOPY);
    }
    // Last, as the card draws it: no cell drawn above wipes out the mark.
    if (scratchAdded)
        drawScratchMark(card, slot_);
    host_.refreshCard();
}

// Only the boxes are emptied; the runner and its opening values stay loaded.
void frmHenko::emptyWindow()
{
    lblTaisyoba->clear();
    chkKesi->setChecked(false);
    txtKisi->clear();
    cmbMina->setCurrentIndex(0);
    txtJyu->clear();
    lstKisi->clear();
    txtFukusyk->setPlainText({});
    // The loaned silks chosen go with the emptied silks box.
    for (int k = 1; k <= 4; ++k) {
        // Qt ignores setChecked(false) on a checked auto-exclusive radio button, so exclusivity is
        // lifted for the uncheck. optFuku[0] is left as it is.
        optFuku[k]->setAutoExclusive(false);
        optFuku[k]->setChecked(false);
        optFuku[k]->setAutoExclusive(true);
    }
    picFukuBox.Cls();
    picFuku->Refresh();
}

void frmHenko::clearChange(const char* question, const char* done, bool (*remove)(Connection&, const HenkoRunner&))
{
    // The question begins with the trimmed horse name. The delete runs alone, not inside a
    // transaction, and the card is left for the end button to redraw.
    if (MsgBox(trimBlanks(runner_.Bamei) + QString::fromUtf8(question), vbYesNo) == vbNo)
        return;
    try {
        remove(DataCn, runner_);
    } catch (const DbError& e) {
        MsgBox("一時変更をクリア出来ませんでした！\r" + e.message(), vbOKOnly | vbCritical);
        return;
    }
    MsgBox(QString::fromUtf8(done), vbOKOnly | vbInformation);
}

void frmHenko::cmdKisyuClr_Click()
{
    clearChange("の騎手変更をクリアします！", "騎手変更をクリアしました。「終了」ボタンをクリックして下さい。",
                &deleteJockeyRow);
}

void frmHenko::cmdFukuClr_Click()
{
    clearChange("の服色変更をクリアします！", "服色変更をクリアしました。「終了」ボタンをクリックして下さい。",
                &deleteSilksRow);
}

void frmHenko::PicGoju_MouseMove(int /*Button*/, int /*Shift*/, double X, double Y)
{
    if (GojuLocked)
        return;
    // Pixel coordinates become a grid cell by floor division with the cell size.
    GojuCol = static_cast<int>(std::floor(X / kGojuCellWidth));
    GojuRow = static_cast<int>(std::floor(Y / kGojuCellHeight));
    // Staying in the same cell, or moving onto a blank cell, keeps the current highlight.
    if ((GojuCol == GojuLitCol && GojuRow == GojuLitRow) || gojuBlank(GojuCol, GojuRow))
        return;
    // The old cell is restored from picSave before picSave is overwritten with the new cell; in
    // the other order the old cell's image would be lost.
    if (GojuLit)
        PicGojuBox.BitBlt(GojuLitCol * kGojuCellWidth, GojuLitRow * kGojuCellHeight, kGojuFieldWidth,
                          kGojuFieldHeight, picSave, 0, 0, SRCCOPY);
    GojuLit = true;
    picSave.BitBlt(0, 0, kGojuFieldWidth, kGojuFieldHeight, PicGojuBox, GojuCol * kGojuCellWidth,
                   GojuRow * kGojuCellHeight, SRCCOPY);
    // The saved cell is ANDed with picYellow, tinting it in place.
    PicGojuBox.BitBlt(GojuCol * kGojuCellWidth, GojuRow * kGojuCellHeight, kGojuFieldWidth, kGojuFieldHeight,
                      picYellow, 0, 0, SRCAND);
    GojuLitCol = GojuCol;
    GojuLitRow = GojuRow;
    PicGoju->Refresh();
}

void frmHenko::PicGoju_MouseUp(int Button, int /*Shift*/, double /*X*/, double /*Y*/)
{
    // The right button unlocks the grid, so it follows the pointer again.
    if (Button == 2) {
        GojuLocked = false;
        return;
    }
    if (GojuLocked)
        return;
    lstKisi->clear();
    lstKisyuCode->clear();
    // Frame jockeys match the kana exactly and carry no codes, so lstKisyuCode stays empty.
    if (WakPrintMode) {
        // The frame card's jockeys, filed by their reading initial.
        const QString kana = gojuKana(GojuCol, GojuRow);
        for (const WakuKisiLine& j : readWakuKisi()) {
            if (j.Yomi == kana)
                lstKisi->addItem(j.Kisyu);
        }
        // The grid locks only when the kana listed some jockey.
        GojuLocked = lstKisi->count() > 0;
        return;
    }
    for (const KisyuPick& j : jockeysUnder(gojuKana(GojuCol, GojuRow))) {
        lstKisi->addItem(j.name);
        lstKisyuCode->addItem(j.code);
    }
    GojuLocked = lstKisi->count() > 0;
}

void frmHenko::lstKisi_Click()
{
    const int row = lstKisi->currentRow();
    if (row < 0)
        return;
    pickedName_ = lstKisi->item(row)->text();
    txtKisi->setText(pickedName_);
    // The code comes from the parallel list at the same row; an empty code list (frame mode) gives
    // an empty code.
    txtKisyuCode->setText(row < lstKisyuCode->count() ? lstKisyuCode->item(row)->text() : QString());
    GojuLocked = false;
    // Filed silks are looked up only for a frame card horse that is not centrally registered; the
    // first line with the jockey's name wins.
    if (!WakPrintMode || chkChuou->isChecked())
        return;
    // A frame card's jockey brings the reading and the silks last filed for it.
    for (const WakuKisiLine& j : readWakuKisi()) {
        if (j.Kisyu == pickedName_) {
            txtYomi->setText(j.Yomi);
            txtFukusyk->setPlainText(j.Fuku);
            paintSilks();
            picFukuBox.BitBlt(0, 0, kFukuWidth, kFukuHeight, host_.Picture5, 0, 0, SRCCOPY);
            picFuku->Refresh();
            // The preview now matches the text, so saving and printing are allowed.
            FukuPending = false;
            break;
        }
    }
}

void frmHenko::cmdPrint_Click()
{
    if (FukuPending) {
        MsgBox("勝負服を表示して下さい！");
        return;
    }
    // ColorSet 0 prints the screen preview as shown. Otherwise the silks are repainted in FKColor2
    // for paper, and FKColor1 is put back afterwards so later screen paints keep the display
    // colours.
    if (Val(ColorSet) == 0) {
        picFukuPrn.BitBlt(1, 1, kFukuWidth, kFukuHeight, picFukuBox, 0, 0, SRCCOPY);
    } else {
        // The paper takes the print colours; the screen keeps the display colours.
        FKColor = FKColor2;
        paintSilks();
        picFukuPrn.BitBlt(1, 1, kFukuWidth, kFukuHeight, host_.Picture5, 0, 0, SRCCOPY);
        FKColor = FKColor1;
    }
    try {
        // Places the picture on the pending silks page; a true result means the page is full, and
        // it is printed at once.
        const bool full = placeSilksPrints(picFukuPrn.image(), host_.PrnRetu, host_.PrnMaisu);
        lblPSu->setText(QString::number(HenkoPrnCnt[1]));
        for (QLabel* label : {lblPMsg[0], lblPMsg[1], lblPSu})
            label->show();
        if (full) {
            MsgBox("ここで印刷を開始します");
            endSilksPage();
        }
    } catch (const PrinterError& e) {
        // A printer error drops the pending page, so its prints are lost.
        dropSilksPage();
        MsgBox(printFailureText(e), vbOKOnly | vbExclamation);
    }
}

void frmHenko::cmdEnd_Click()
{
    // In both branches a partly filled silks page is printed first. Frame mode then saves the
    // entries instead of redrawing the card.
    if (WakPrintMode && wakuJob_) {
        try {
            endSilksPage();
        } catch (const PrinterError& e) {
            dropSilksPage();
            MsgBox(printFailureText(e), vbOKOnly | vbExclamation);
        }
        endWakuEntry();
        return;
    }
    try {
        endSilksPage();
    } catch (const PrinterError& e) {
        dropSilksPage();
        MsgBox(printFailureText(e), vbOKOnly | vbExclamation);
    }
    // drawSaved drew single cells only, so the whole card is redrawn before the window closes.
    host_.redrawWholeCard();
    close();
}
