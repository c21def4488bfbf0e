/*
 * Prints one landscape sheet of loaned silks. For each frame from 1 to 8, loanedSilks gives the
 * silks text, FukuDisp2 paints it on the scratch canvas, and the picture is copied into a preview
 * and then into the bordered print box, which is placed ten times down one column. With 同枠 ticked,
 * an eleventh cell of the variant follows. cmdPrint_Click runs printSheet; on a PrinterError it
 * kills the document, and on both ways out it restores FKColor1 when ColorSet is "1".
 */
#include "print/card/frmKasifk.h"

#include "platform/printer/PrintReporting.h"
#include "platform/printer/PrinterError.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Twips.h"
#include "silks/SilksArtwork.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "silks/basSyobu1.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The frame colours, frame 1 to 8.
const char* const kFrameColors[] = {"", "水色", "黒", "赤", "青", "黄", "緑", "橙", "桃"};

// Column f starts at f*790 twips and row k at k*730, so frame 1's first cell is one cell in from
// the top left, frame 8's column is at 6320, and an eleventh cell is at 8030.
constexpr int kCellWidth = 790;   // twips on the page
constexpr int kCellHeight = 730;

template <class T, class... Args>
T* place(QWidget* parent, int left, int top, int width, int height, Args&&... args)
{
    // The arguments come before the parent, matching constructors such as QLabel(text, parent).
    auto* w = new T(std::forward<Args>(args)..., parent);
    w->setGeometry(twipsRect(left, top, width, height));
    return w;
}

} // namespace

QString loanedSilks(int frame, int design, bool sameFrame)
{
    // frame indexes kFrameColors, so only 1 to 8 name a colour. Example: frame 3, design 0, not
    // same frame gives "赤，白斜縞"; design 1 with same frame gives "薄紫，赤四ツ割，袖赤一本輪".
    const QString k = QString::fromUtf8(kFrameColors[frame]);
    if (design == 0)
        return k + (sameFrame ? "，薄紫斜縞" : "，白斜縞");
    return (sameFrame ? "薄紫，" : "白，") + k + "四ツ割，袖" + k + "一本輪";
}

frmKasifk::frmKasifk(PictureBox& Picture5, Printer& printer, QWidget* parent)
    : QDialog(parent), picFukuBox(kFukuWidth, kFukuHeight), picFuku2Box(kFukuWidth, kFukuHeight),
      picFukuPrn(kFukuWidth + 2, kFukuHeight + 2), Picture5_(Picture5), printer_(printer)
{
    setWindowTitle("貸服の印刷");
    setFont(programFont("ＭＳ Ｐゴシック", 9));
    // Inside the window's frame: down to the previews and their margin, as wide as the design.
    setFixedSize(twipsToPixels(5775), twipsToPixels(3120 + 765 + 120));
    auto* label1 = place<QLabel>(this, 360, 120, 4935, 615,
                                 "貸服の印刷をします。あらかじめ印刷しておき、変更時に貼り付けると便利です。");
    label1->setFont(programFont("ＭＳ Ｐゴシック", 12));
    label1->setWordWrap(true);
    auto* label2 = place<QLabel>(
        this, 360, 840, 5055, 495,
        "各枠毎１０枚印刷します。「同枠分の印刷する」をチェックした場合は１１枚目が同枠分となります。");
    label2->setWordWrap(true);
    Frame1 = place<QGroupBox>(this, 240, 1680, 1575, 1215, "服色の選択");
    optFuku[0] = place<QRadioButton>(Frame1, 240, 360, 1095, 255, "斜　縞");
    optFuku[1] = place<QRadioButton>(Frame1, 240, 720, 1095, 255, "四ツ割");
    chkDowaku = place<QCheckBox>(this, 2040, 1800, 2535, 375, "同枠分の印刷をする");
    for (QWidget* w : {static_cast<QWidget*>(optFuku[0]), static_cast<QWidget*>(optFuku[1]),
                       static_cast<QWidget*>(chkDowaku)})
        w->setFont(programFont("ＭＳ Ｐゴシック", 11.25));
    auto* label3 = place<QLabel>(this, 2040, 2280, 3375, 495,
                                 "同枠の場合の外枠の服色（赤、黒斜縞）等の印刷をする場合にチェックして下さい");
    label3->setWordWrap(true);
    // The previews are seen once they hold a picture.
    picFuku = place<PictureView>(this, 120, 3120, 825, 765, picFukuBox);
    picFuku->setEnabled(false);
    picFuku->hide();
    picFuku2 = place<PictureView>(this, 1080, 3120, 825, 765, picFuku2Box);
    picFuku2->setEnabled(false);
    picFuku2->hide();
    // The border is drawn once; each copy at (1,1) fills only the inside, so every printed cell
    // keeps it.
    picFukuPrn.Line(0, 0, kFukuWidth + 1, kFukuHeight + 1, 0x000000, LineKind::Box);
    cmdPrint = place<QPushButton>(this, 3240, 3120, 855, 375, "印刷");
    cmdEnd = place<QPushButton>(this, 4320, 3120, 795, 375, "終了");
    for (QPushButton* b : {cmdPrint, cmdEnd})
        b->setFont(programFont("ＭＳ ゴシック", 12));
    optFuku[0]->setChecked(true);
    chkDowaku->setChecked(true);

    connect(cmdPrint, &QPushButton::clicked, this, &frmKasifk::cmdPrint_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &frmKasifk::cmdEnd_Click);
}

void frmKasifk::cmdEnd_Click()
{
    close();
}

void frmKasifk::paintInto(const QString& silks, PictureBox& picture, PictureView* view)
{
    // FukuStr is the shared input that FukuDisp2 reads; Picture5 is overwritten on each call.
    FukuStr = silks;
    FukuDisp2(Picture5_);
    Pic_Copy(picture, 0, 0, kFukuWidth, kFukuHeight, Picture5_, 0, 0, SRCCOPY);
    view->show();
    view->Refresh();
}

void frmKasifk::cmdPrint_Click()
{
    try {
        printSheet();
    } catch (const PrinterError& e) {
        // The document is killed and the display palette restored before the message is shown.
        printer_.KillDoc();
        if (ColorSet == "1")
            FKColor = FKColor1;
        MsgBox(printFailureText(e), vbOKOnly | vbExclamation);
        return;
    }
    if (ColorSet == "1")
        FKColor = FKColor1;
}

void frmKasifk::printSheet()
{
    // Every sheet is forced to landscape; the orientation is only set when it differs.
    if (printer_.Orientation() != vbPRORLandscape)
        printer_.setOrientation(vbPRORLandscape);
    // The print colours apply while painting, and cmdPrint_Click puts FKColor1 back afterwards.
    if (ColorSet == "1")
        FKColor = FKColor2;
    FukuX = 0;
    FukuY = 0;
    // The previews are cleared and hidden so that only this run's pictures appear; paintInto shows
    // them again.
    picFukuBox.Cls();
    picFuku2Box.Cls();
    picFuku->hide();
    picFuku2->hide();
    const int design = optFuku[1]->isChecked() ? 1 : 0;
    const bool sameFrame = chkDowaku->isChecked();
    int x = 0;
    for (int f = 1; f <= 8; ++f) {
        paintInto(loanedSilks(f, design, false), picFukuBox, picFuku);
        if (sameFrame)
            paintInto(loanedSilks(f, design, true), picFuku2Box, picFuku2);
        // The frame's own picture fills ten cells, and picFuku2Box still holds the variant for the
        // eleventh.
        Pic_Copy(picFukuPrn, 1, 1, kFukuWidth, kFukuHeight, picFukuBox, 0, 0, SRCCOPY);
        x += kCellWidth;
        int y = 0;
        for (int k = 1; k <= 10; ++k) {
            y += kCellHeight;
            printer_.PaintPicture(picFukuPrn.image(), x, y, kCellWidth, kCellHeight);
        }
        if (sameFrame) {
            Pic_Copy(picFukuPrn, 1, 1, kFukuWidth, kFukuHeight, picFuku2Box, 0, 0, SRCCOPY);
            y += kCellHeight;
            printer_.PaintPicture(picFukuPrn.image(), x, y, kCellWidth, kCellHeight);
        }
    }
    // Ends the printer's document, which sends the single sheet.
    printer_.EndDoc();
}
