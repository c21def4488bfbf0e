// The frame-only card on the card canvas, its header column, and its reduced print.
#include "print/card/frmWakPrint.h"

#include "access/SharedState.h"
#include "card/CardDrawing.h"
#include "card/CardLayout.h"
#include "card/CardState.h"
#include "platform/printer/PrintReporting.h"
#include "platform/printer/PrinterError.h"
#include "platform/text/Text.h"
#include "platform/ui/MsgBox.h"
#include "print/card/WakuCardText.h"
#include "print/card/WakuFile.h"
#include "print/card/WakuState.h"
#include "silks/QuizOwners.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "silks/basSyobu1.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace {

// The standard frames of n runners: one a frame up to 8, pairs from the top beyond, and
// three in frame 8 (17 runners) or in frames 7 and 8 (18).
void assignFrames(int n)
{
    // Runners 1 to 16 first take their own numbers; the pairing beyond 8 then overwrites them, and
    // the cases of 17 and 18 runners are set last.
    const int m = std::min(n, 16);
    for (int i = 1; i <= m; ++i)
        UmaWaku[i] = QString::number(i);
    if (n > 8) {
        int frame = 8;
        // Pairs run from the highest runner down, one frame lower each step, until 17 - m. For 10
        // runners, 10 and 9 get frame 8 and 8 and 7 get frame 7, while 1 to 6 keep their numbers.
        // For 16 runners every runner is paired.
        for (int i = m; i >= 17 - m; i -= 2, --frame) {
            UmaWaku[i] = QString::number(frame);
            UmaWaku[i - 1] = QString::number(frame);
        }
    }
    if (n >= 17)
        UmaWaku[17] = "8";
    // For 18 runners, runner 15 moves from frame 8 to frame 7, so 13 to 15 are frame 7 and 16 to
    // 18 are frame 8.
    if (n == 18) {
        UmaWaku[18] = "8";
        UmaWaku[15] = "7";
    }
}

// The column of runner i: its x0 in the card direction.
int columnX(int i)
{
    // Columns are 55 apart: right to left from 960 when CardDirection is 1, else left to right
    // from 25. Runner 3 sits at 850 or at 135.
    return CardDirection == 1 ? 960 - 55 * (i - 1) : 25 + 55 * (i - 1);
}

} // namespace

void frmWakPrint::readEntries()
{
    // Each runner line lands at its own runner number, so a runner with no line keeps the entries
    // cleared by Waku_Disp.
    for (const WakuRunnerLine& r : readWakuRunners(txtRNo->text(), tosu())) {
        WakuBamei[r.Umaban] = r.Bamei;
        WakuKisyu[r.Umaban] = r.Kisyu;
        WakuYomi[r.Umaban] = r.Yomi;
        WakuFuku[r.Umaban] = r.Fuku;
        WakuChuou[r.Umaban] = r.Chuou;
        WakuBanusi[r.Umaban] = r.Banusi;
    }
}

void frmWakPrint::Waku_Disp()
{
    FukuX = CardDirection == 1 ? 941 : 6;
    FukuY = 85;
    // The frames, owners and entries of a former card are cleared, so a smaller card or a card
    // without entries shows none of them.
    UmaWaku.fill(QString());
    UmaBanusi.fill(QString());
    clearWakuEntries();
    const bool entries = chkEnt->isChecked() && optSinki[1]->isChecked();
    if (entries) {
        // With entries asked but no data file, the card is not drawn at all.
        if (!QFile::exists(WakuDatPath())) {
            MsgBox("前回入力データがありません！", vbExclamation);
            return;
        }
        readEntries();
    }
    const int n = tosu();
    // All frames are assigned before any column is drawn, since each column looks at the frames of
    // its neighbours.
    assignFrames(n);
    for (int i = 1; i <= n; ++i)
        drawColumn(i, n);
}

void frmWakPrint::drawColumn(int i, int n)
{
    PictureBox& canvas = host_.Picture4;
    const int x0 = columnX(i);
    // The Dsp places are shared with DoeiSome1_sub, which paints at DspX2 + 6 and DspY2 + 30: x0 -
    // 4 across and 67 down, the same place as the cap copied below.
    DspX1 = x0;
    DspY1 = 8;
    DspX2 = x0 - 10;
    DspY2 = 37;
    DspX3 = x0 - 3;
    DspY3 = 155;
    const QString& frame = UmaWaku[i];
    const bool colours = chkWaku->isChecked();

    WakuColor = frameBoxColor(frame);
    // The top cell takes the frame colour only with colours on, and white otherwise. The same
    // colour later paints over the border of a shared frame.
    const long box = colours ? WakuColor : 0xFFFFFF;
    canvas.Line(x0 - 20, 3, x0 + 35, 33, box, LineKind::BoxFilled);
    thickBox(canvas, x0 - 20, 3, x0 + 35, 548, 0x000000);
    // These rules cross the column at y 33, 63, 135, 347 and 364.
    for (int dy : {25, 55, 127, 339, 356})
        canvas.Line(x0 - 20, 8 + dy, x0 + 35, 8 + dy, 0x000000);

    // A runner in the frame of the one before opens the border between them: the top-cell border
    // is drawn in the box colour and the body border in the card's back colour, and the ends of
    // three rules are put back.
    const bool shared = i > 1 && frame == UmaWaku[i - 1];
    if (shared) {
        // The shared border is the side toward runner i - 1: right when the card runs right to
        // left, left otherwise.
        const int xb = CardDirection == 1 ? x0 + 35 : x0 - 20;
        canvas.Line(xb, 5, xb, 32, FKColor[11]);
        thickLine(canvas, xb, 5, xb, 32, box);
        canvas.Line(xb, 34, xb, 546, CardBackColor);
        for (int y : {63, 135, 347})
            canvas.Line(xb, y, xb + 1, y, 0x000000);
    }

    // The frame's number once: over a single runner, on the border of a pair, over the
    // middle one of three.
    int first = i, last = i;
    while (first > 1 && UmaWaku[first - 1] == frame)
        --first;
    while (last < n && UmaWaku[last + 1] == frame)
        ++last;
    const int count = last - first + 1;
    // A value of -1 means this column prints no frame number. Frame 8 of 17 runners (15, 16, 17)
    // shows its 8 only over 16. Frame 8 of 10 runners (9, 10) shows it at runner 10's x0 + 28 or
    // x0 - 27, about halfway toward runner 9.
    int numberX = -1;
    if (count == 1 || (count == 3 && i == first + 1))
        numberX = x0;
    else if (count == 2 && i == last)
        numberX = CardDirection == 1 ? x0 + 28 : x0 - 27;
    canvas.setFontName("ＭＳ ゴシック");
    canvas.setFontBold(false);
    if (numberX >= 0) {
        // The size check keeps an empty or longer frame text from matching as part of the string.
        const bool white = colours && QStringLiteral("234678").contains(frame) && frame.size() == 1;
        canvas.setForeColor(white ? 0xFFFFFF : 0x000000);
        canvas.setFontSize(20);
        canvas.setCurrentX(numberX);
        canvas.setCurrentY(4);
        canvas.Print(frame);
    }
    canvas.setForeColor(0x000000);
    canvas.setFontSize(18);
    // Two-digit runner numbers start 10 further left.
    canvas.setCurrentX(i >= 10 ? x0 - 20 : x0 - 10);
    canvas.setCurrentY(37);
    canvas.Print(" " + QString::number(i));

    canvas.BitBlt(x0 - 4, 67, 25, 15, host_.picBosi, 0, 0, SRCAND);
    // The first runner keeps the plain cap. Later runners get the two-tone cap when they share a
    // frame and that option is on, or else a cap filled with the frame colour when either cap
    // option is on.
    if (i > 1) {
        if (chkDoei->isChecked() && shared) {
            host_.picBosi1.BitBlt(0, 0, 25, 15, host_.picBosi, 25, 0, SRCCOPY);
            DoeiSome1_sub();
        } else if (chkDoei->isChecked() || chkBosi->isChecked()) {
            Pic_Fill(canvas, x0 + 6, 77, WakuColor, 0x000000);
        }
    }

    // A runner without silks text draws plain white silks, and then no silks text is printed and
    // the owner moves to x0.
    FukuStr = WakuFuku[i].isEmpty() ? QStringLiteral("白") : WakuFuku[i];
    FukuDisp(canvas);

    if (chkEnt->isChecked() && optSinki[1]->isChecked()) {
        if (WakuChuou[i] == "1")
            canvas.BitBlt(x0, 140, 15, 15, host_.picUKigo, kChuouMarkX, kChuouMarkY, SRCAND);
        printWakuName(canvas, x0 - 3, WakuBamei[i]);
        printWakuJockey(canvas, x0 + 15, WakuKisyu[i]);
        const bool silksText = FukuStr != "白";
        if (silksText)
            printWakuSilksText(canvas, x0, FukuStr);
        if (!WakuBanusi[i].isEmpty())
            printWakuOwner(canvas, silksText ? x0 - 15 : x0, WakuBanusi[i]);
    }
    canvas.setFillStyle(vbFSTransparent);
}

void frmWakPrint::Fuku_Disp()
{
    FukuX = CardDirection == 1 ? 941 : 6;
    FukuY = 85;
    // Draws white silks once for each runner asked and refreshes the card after each one.
    for (int i = 1; i <= tosu(); ++i) {
        FukuStr = "白";
        FukuDisp(host_.Picture4);
        host_.refreshCard();
    }
}

void frmWakPrint::DoeiSome1_sub()
{
    // A white frame is painted in FKColor[11]. A black frame gets FKColor[3] in the other part
    // instead of white.
    if (WakuColor == 0xFFFFFF)
        WakuColor = FKColor[11];
    const long half = WakuColor == 0x000000 ? FKColor[3] : 0xFFFFFF;
    for (int j = 0; j <= 24; ++j) {
        for (int i = 0; i <= 14; ++i) {
            const long c = host_.picBosi1.Point(j, i);
            // Only pixels of these colours in the copied half are repainted; any other colour
            // leaves the card as it is.
            if (c == 0x0000FF)
                host_.Picture4.PSet(DspX2 + 6 + j, DspY2 + 30 + i, half);
            else if (c == 0x008000 || c == 0x008200)
                host_.Picture4.PSet(DspX2 + 6 + j, DspY2 + 30 + i, WakuColor);
        }
    }
}

void DispRace(PictureBox& Picture6, const QString& raceNo)
{
    Picture6.setForeColor(0x000000);
    Picture6.setFontBold(false);
    Picture6.Cls();
    const bool rightOfCard = CardDirection == 1;
    // Right of the card, starting at -2 puts the left side of the box outside the picture.
    thickBox(Picture6, rightOfCard ? -2 : 1, 3, 62, 548, 0x000000);
    for (int y : {33, 78, 120})
        Picture6.Line(rightOfCard ? -2 : 0, y, 62, y, 0x000000);

    Picture6.setCurrentX(2);
    Picture6.setCurrentY(5);
    Picture6.setFontName("ＭＳ ゴシック");
    Picture6.setFontSize(8);
    // Two empty lines of the small font move the pen down before the race number.
    Picture6.Print();
    Picture6.setCurrentY(Picture6.CurrentY() + 2);
    Picture6.Print();
    Picture6.setCurrentY(Picture6.CurrentY() + 8);
    Picture6.setFontName("ＭＳ Ｐゴシック");

    if (raceNo != "0") {
        Picture6.setFontSize(28);
        Picture6.setCurrentX(2);
        // The number stays on its line so the smaller R can follow it, moved 3 right and 9 down.
        Picture6.Print(HeadRaceNum, PrintEnd::StayOnLine);
        Picture6.setFontSize(20);
        Picture6.setCurrentX(Picture6.CurrentX() + 3);
        Picture6.setCurrentY(Picture6.CurrentY() + 9);
        Picture6.Print("R");
        Picture6.setFontSize(9);
        Picture6.Print();
        Picture6.setCurrentX(2);
        Picture6.Print(HeadTrack);
        Picture6.setCurrentY(Picture6.CurrentY() + 4);
        Picture6.setFontSize(14);
        Picture6.setCurrentX(2);
        Picture6.Print(HeadKyori);
        if (!HeadRaceName.isEmpty()) {
            Picture6.setFontName("ＭＳ ゴシック");
            Picture6.setFontSize(14);
            Picture6.setFontBold(true);
            Picture6.setCurrentY(140);
            // The race name runs down the column one character to a line from y 140. The
            // long-vowel mark becomes a vertical bar, and small kana move 2 right and 5 up, closer
            // to the character before.
            for (const QChar c : HeadRaceName) {
                Picture6.setCurrentX(23);
                if (c == QChar(u'ー')) {
                    Picture6.Print(QStringLiteral("｜"));
                    continue;
                }
                if (QStringLiteral("ッャュョァィェォ").contains(c)) {
                    Picture6.setCurrentX(25);
                    Picture6.setCurrentY(Picture6.CurrentY() - 5);
                }
                Picture6.Print(QString(c));
            }
        }
    }

    Picture6.setFontName("ＭＳ Ｐゴシック");
    Picture6.setFontSize(10);
    Picture6.setFontBold(false);
    Picture6.setForeColor(0x0000FF);
    Picture6.setCurrentX(0);
    Picture6.setCurrentY(520);
    Picture6.Print(" Morlin");
    Picture6.setCurrentX(0);
    Picture6.setCurrentY(532);
    Picture6.Print("    ＰＲＯ");
    Picture6.setFontBold(false);
    Picture6.setForeColor(0x000000);
}

void frmWakPrint::pasteCard(int n, float ritu)
{
    // Source places in twips of the pictures, 15 to a pixel.
    auto px = [](double twips) { return static_cast<int>(std::lround(twips / 15)); };
    const QImage& card = host_.Picture4.image();
    const QImage& header = host_.Picture6.image();
    const double r = ritu;
    const bool many = n >= 17;
    // Cards of 17 or more runners are shrunk by a further 3.4 percent.
    const double k = many ? 0.966 : 1.0;
    // Sizes are twips of the source scaled by the rate: at 80 percent with 10 runners, the card is
    // 12036 wide and 6672 high.
    const double cardW = r * 15045 * k, cardH = r * 8340 * k;
    const double headW = r * 2250 * k, headH = r * 15600 * k;
    auto pasteCardAt = [&](double x, int sourceX) {
        printer_.PaintPicture(card, x, 1500, cardW, cardH, px(sourceX), 0, px(15045), px(8340));
    };
    auto pasteHeaderAt = [&](double x) {
        printer_.PaintPicture(header, x, 1500, headW, headH, 0, 0, px(2250), px(15600));
    };
    // Right-to-left cards put the header after the card. For 10 runners at 80 percent it is placed
    // at 11552, inside the card's 12036 width, so it lies over the card's right end.
    if (CardDirection == 1) {
        const double left = many ? 500 : 0;
        pasteCardAt(left, many ? 0 : 500);
        pasteHeaderAt(left + r * 14440);
    } else {
        // Left-to-right cards put the header first and the card 900 scaled twips further on, with
        // its source starting 60 twips in.
        const double left = many ? 600 : 1000;
        pasteHeaderAt(left);
        pasteCardAt(left + r * 900 * k, 60);
    }
}

void frmWakPrint::resetMain()
{
    host_.Picture4.setBackColor(SaveBackColor);
    CardBackColor = SaveBackColor;
    host_.setHeader({}, {}, {});
    host_.refreshCard();
}

void frmWakPrint::WakuCard_Print()
{
    bool failed = false;
    QString failure = printFailureText();   // a count that is not a number fails without a reason
    try {
        printer_.setOrientation(vbPRORLandscape);
        printer_.setCopies(static_cast<int>(std::lround(Val(txtBusu->text()))));
        // A cancel asked before printing drops the document and is not reported as a failure.
        if (PrnCancel) {
            printer_.KillDoc();
        } else {
            // The box holds a percentage: 80 becomes 0.8.
            Ritu = static_cast<float>(Val(txtRitu->text()) * 0.01);
            // The header column is redrawn for the race number in the box just before it is
            // pasted.
            DispRace(host_.Picture6, txtRNo->text());
            const QString count = txtTosu->text();
            // The runner count must be all digits to print; an empty or signed count fails.
            failed = count.isEmpty() || !std::all_of(count.begin(), count.end(), [](QChar c) { return c.isDigit(); });
            if (!failed) {
                pasteCard(count.toInt(), Ritu);
                printer_.EndDoc();
            }
        }
    } catch (const PrinterError& e) {
        failed = true;
        failure = printFailureText(e);
    }
    // Any failure drops the document before the canvas is reset.
    if (failed)
        printer_.KillDoc();
    // Copies go back to 1 and the main window is reset whether printing succeeded, was cancelled
    // or failed. The message comes only after this, so the window is already reset while it shows.
    printer_.setCopies(1);
    resetMain();
    if (failed)
        MsgBox(failure, vbOKOnly | vbExclamation);
    // The flags are cleared last, after any failure message has been closed.
    BusyFlag = false;
    WakPrintMode = false;
    SelUmaban = 0;
}
