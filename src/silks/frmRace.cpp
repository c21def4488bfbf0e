#include "silks/frmRace.h"

#include "access/SharedState.h"
#include "platform/text/Text.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Sleep.h"
#include "platform/ui/Sound.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbScrollBar.h"
#include "silks/SilksArtwork.h"
#include "silks/SilksPalette.h"
#include "silks/basSyobu1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSmallHeight = 2715;        // twips, without the number under the silks
constexpr int kLargeHeight = 3105;
constexpr int kSmallStripHeight = 1140;
constexpr int kLargeStripHeight = 1500;
constexpr int kCapWidth = 33;              // the cap with its surroundings
constexpr int kCapHeight = 20;
constexpr int kStepMs = 100;
constexpr int kTurnPauseMs = 500;

const char* const kNoCard = "先に出馬表を表示して下さい！";

// Left edges on the card of slot n's cap area and silks.
int capLeft(int n)
{
    return CardDirection == 1 ? 951 - 55 * (n - 1) : 15 + 55 * (n - 1);
}

int silksLeft(int n)
{
    return CardDirection == 1 ? 941 - 55 * (n - 1) : 6 + 55 * (n - 1);
}

} // namespace

frmRace::frmRace(const PictureBox& Picture4, const int& columns, const QLineEdit& txtRno, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      PicRaceBox(twipsToPixels(4740), twipsToPixels(kLargeStripHeight),
                 fromQRgb(QApplication::palette().color(QPalette::Base).rgb())),
      picture4_(Picture4),
      columns_(columns),
      txtRno_(txtRno)
{
    setWindowTitle("馬名確認");
    setFixedSize(twipsToPixels(5250), twipsToPixels(kSmallHeight));
    const QFont gothic = programFont("ＭＳ Ｐゴシック", 9.75);

    Label1[2] = new QLabel("勝負服が表示されている間に、馬名を叫びましょう！", this);
    Label1[2]->setGeometry(twipsRect(225, 105, 4695, 270));
    Label1[2]->setFont(gothic);
    cmdStart = new QPushButton("START", this);
    cmdStart->setGeometry(twipsRect(240, 600, 930, 405));
    cmdStart->setFont(programFont("ＭＳ Ｐゴシック", 12));
    cmdEnd = new QPushButton("END", this);
    cmdEnd->setGeometry(twipsRect(1230, 600, 930, 405));
    cmdEnd->setFont(programFont("ＭＳ Ｐゴシック", 12));
    chkUno = new QCheckBox("馬番表示", this);
    chkUno->setGeometry(twipsRect(2400, 585, 1065, 360));
    Label1[0] = new QLabel("レベル", this);
    Label1[0]->setGeometry(twipsRect(3720, 615, 585, 270));
    Label1[0]->setFont(gothic);
    txtInter = new QLineEdit("3", this);
    txtInter->setGeometry(twipsRect(4335, 555, 315, 360));
    txtInter->setFont(programFont("ＭＳ Ｐゴシック", 14.25, true));
    vsbInter = new VbScrollBar(Qt::Vertical, this);
    vsbInter->setGeometry(twipsRect(4665, 525, 285, 435));
    vsbInter->setMin(9);
    vsbInter->setMax(1);
    vsbInter->setValue(3);

    PicRaceBox.setFontName("ＭＳ Ｐゴシック");
    PicRace = new PictureView(PicRaceBox, this);
    PicRace->setGeometry(twipsRect(210, 1065, 4740, kSmallStripHeight));

    connect(cmdStart, &QPushButton::clicked, this, &frmRace::cmdStart_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &frmRace::cmdEnd_Click);
    connect(chkUno, &QCheckBox::clicked, this, &frmRace::chkUno_Click);
    connect(txtInter, &QLineEdit::textChanged, this, &frmRace::txtInter_Change);
    connect(vsbInter, &VbScrollBar::Change, this, &frmRace::vsbInter_Change);
}

int frmRace::runnerCount() const
{
    return std::clamp(columns_, 0, 18);
}

void frmRace::cmdStart_Click()
{
    if (RunState == 1)
        return;
    if (txtRno_.text().isEmpty() || runnerCount() == 0) {
        MsgBox(kNoCard);
        return;
    }
    PicRaceBox.Cls();
    if (RunState == 2) {
        RunState = 0;
        hide();
        return;
    }
    PlaySound(ProgramFolder() + "/gate.wav", SND_SYNC);
    RunState = 1;
    do
        runTurn();
    while (RunState == 1);
    RunState = 0;
    hide();
}

void frmRace::copyRunner(int n, int x)
{
    Pic_Copy(PicRaceBox, x + 10, 3, kCapWidth, kCapHeight, picture4_, capLeft(n), 65, SRCCOPY);
    Pic_Copy(PicRaceBox, x, 23, kFukuWidth, kFukuHeight, picture4_, silksLeft(n), 85, SRCCOPY);
}

// One turn: the runner stands at x 0, then moves h pixels a step (h ten times the level
// read now) until it has passed x 400, at most 50 steps; window events run at every step.
void frmRace::runTurn()
{
    const int n = 1 + static_cast<int>(QRandomGenerator::global()->bounded(runnerCount()));
    // A step beyond the strip's length behaves as any other that ends the turn at once.
    const int h = static_cast<int>(std::clamp(std::nearbyint(Val(txtInter->text()) * 10), -1000.0, 1000.0));

    copyRunner(n, 0);
    PicRace->Refresh();
    PicRaceBox.setFontSize(20);
    Sleep(kStepMs);
    PicRaceBox.Line(0, 3, kFukuWidth, 70, CardBackColor, LineKind::BoxFilled);

    for (int i = 1; i <= 50; ++i) {
        const int x = h * i;
        PicRaceBox.setCurrentY(70);
        copyRunner(n, x);
        if (chkUno->isChecked()) {
            PicRaceBox.setCurrentX(x + (n < 10 ? 13 : 6));
            PicRaceBox.Print(" " + QString::number(n));
        }
        PicRace->Refresh();
        QApplication::processEvents();
        Sleep(kStepMs);
        PicRaceBox.Line(x, 3, x + kFukuWidth, 100, CardBackColor, LineKind::BoxFilled);
        if (x > 400)
            break;
    }
    Sleep(kTurnPauseMs);
    QApplication::processEvents();
}

void frmRace::cmdEnd_Click()
{
    if (RunState == 0)
        hide();
    else if (RunState == 1)
        RunState = 2;
}

// Cleared: the small window. Ticked: room for the number under the silks, except on an
// entries list, whose slots are no post positions; the box is then cleared again.
void frmRace::chkUno_Click()
{
    if (chkUno->isChecked() && CardKubun == "1")
        chkUno->setChecked(false);
    const bool numbers = chkUno->isChecked();
    setFixedHeight(twipsToPixels(numbers ? kLargeHeight : kSmallHeight));
    PicRace->resize(PicRace->width(), twipsToPixels(numbers ? kLargeStripHeight : kSmallStripHeight));
}

void frmRace::txtInter_Change()
{
    bool numeric = false;
    const double level = trimBlanks(txtInter->text()).toDouble(&numeric);
    if (!numeric || !std::isfinite(level)) {
        MsgBox("１～９に設定して下さい");
        return;
    }
    if (level <= 0 || level >= 10) {
        MsgBox("１～９に設定して下さい");
        txtInter->setFocus();
    }
}

void frmRace::vsbInter_Change()
{
    txtInter->setText(QString::number(vsbInter->Value()));
}

// Closing from the title bar unloads the window: idle it goes at once, running it goes
// when the turn under way has ended.
void frmRace::closeEvent(QCloseEvent* event)
{
    unloaded_ = true;
    event->ignore();
    cmdEnd_Click();
}

// The window closes by END and its close box only.
void frmRace::reject() {}
