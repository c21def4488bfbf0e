/*
 * Builds and runs the window for one quiz question. The constructor lays out every widget in twips
 * and wires the buttons. exec calls Form_Load before the modal loop; Form_Load places the window
 * where it was last saved and copies the silks from the scratch canvas. Mouse events on the three
 * owner labels reach the highlight and answer handlers through eventFilter. A visible verdict
 * label marks the question as answered. Both ways out save the window position and record in
 * QuizUnloadMode whether the program or the user closed the window.
 */
#include "silks/frmQuiz.h"

#include "platform/text/Text.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sound.h"
#include "platform/ui/Twips.h"
#include "silks/SilksArtwork.h"
#include "silks/QuizOwners.h"
#include "silks/basSyobu1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// These colours keep red in the low byte, so this value is blue.
constexpr long kBlueText = 0xFF0000;

QLabel* label(const QString& text, const QRect& place, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    return l;
}

void setForeColor(QWidget* w, long color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, QColor(toQRgb(color)));
    w->setPalette(p);
}

void setBackColor(QLabel* l, long color)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(toQRgb(color)));
    l->setPalette(p);
    l->setAutoFillBackground(true);
}

void playQuizSound(const char* name)
{
    PlaySound(ProgramFolder() + "/" + name, SND_FILENAME | SND_ASYNC);
}

} // namespace

frmQuiz::frmQuiz(const PictureBox& Picture5, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      picFukuBox(twipsToPixels(825), twipsToPixels(765),
                 fromQRgb(QApplication::palette().color(QPalette::Button).rgb())),
      picture5_(Picture5)
{
    setWindowTitle("三択クイズ");
    setFixedSize(twipsToPixels(5235), twipsToPixels(5565));

    lblTitle1 = label("さてここで問題です。", twipsRect(300, 240, 2460, 315), this);
    setForeColor(lblTitle1, kBlueText);
    Label2 = label("次の勝負服の馬主は誰でしょう？", twipsRect(540, 1560, 4215, 315), this);

    picFuku = new PictureView(picFukuBox, this);
    picFuku->setGeometry(twipsRect(480, 1980, 825, 765));
    picFuku->setEnabled(false);
    txtFuku = new QPlainTextEdit(this);
    txtFuku->setGeometry(twipsRect(1440, 1980, 3255, 735));
    txtFuku->setReadOnly(true);
    txtFuku->setFont(programFont("ＭＳ ゴシック", 12));

    const int rowTop[] = {2940, 3300, 3660};
    Label1 = label("１", twipsRect(240, rowTop[0], 195, 255), this);
    Label3 = label("２", twipsRect(240, rowTop[1], 195, 255), this);
    Label4 = label("３", twipsRect(240, rowTop[2], 195, 255), this);
    // The fixed-pitch face, whose full-width digits keep their full width in the narrow labels.
    for (QLabel* number : {Label1, Label3, Label4})
        number->setFont(programFont("ＭＳ ゴシック", 9));
    for (int i = 0; i < 3; ++i) {
        lblNusi[i] = label({}, twipsRect(480, rowTop[i], 4215, 315), this);
        lblNusi[i]->setFont(programFont("ＭＳ Ｐゴシック", 14.25));
        setBackColor(lblNusi[i], kPlain);
        // Mouse tracking lets MouseMove reach the filter with no button held, so hovering alone
        // highlights a row.
        lblNusi[i]->setMouseTracking(true);
        lblNusi[i]->installEventFilter(this);
    }
    lblSeikai = label({}, twipsRect(480, 4200, 4215, 315), this);
    lblSeikai->setFont(programFont("ＭＳ Ｐゴシック", 14.25));
    lblSeikai->hide();
    lblScore = label({}, twipsRect(480, 4920, 3075, 255), this);
    lblScore->setFont(programFont("ＭＳ ゴシック", 12));
    setForeColor(lblScore, kBlueText);

    cmdOK = new QPushButton("問題", this);
    cmdOK->setGeometry(twipsRect(3720, 4740, 1035, 495));
    cmdOK->setFont(programFont("ＭＳ ゴシック", 15.75));
    connect(cmdOK, &QPushButton::clicked, this, &frmQuiz::cmdOK_Click);
    chkSound = new QCheckBox("Sound", this);
    chkSound->setGeometry(twipsRect(4005, 165, 990, 285));
    // The box starts checked; Form_Load unchecks it when the stored QuizSound is 0.
    chkSound->setChecked(true);
    connect(chkSound, &QCheckBox::clicked, this, &frmQuiz::chkSound_Click);
}

int frmQuiz::exec()
{
    Form_Load();
    return QDialog::exec();
}

void frmQuiz::Form_Load()
{
    // The position is stored in twips, with defaults of 1875 and 780, and converted to pixels
    // here.
    move(twipsToPixels(Val(GetSetting("SubForm", "QuizLeft", "1875"))),
         twipsToPixels(Val(GetSetting("SubForm", "QuizTop", "780"))));
    // Copies the 53 x 49 picture at the top-left of the scratch canvas, where FukuDisp3 paints the
    // quiz silks; picture5_ is a reference, so that canvas must still exist.
    Pic_Copy(picFukuBox, 0, 0, kFukuWidth, kFukuHeight, picture5_, 0, 0, SRCCOPY);
    if (QuizSound == 0)
        chkSound->setChecked(false);
}

bool frmQuiz::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 3; ++i) {
        if (watched != lblNusi[i])
            continue;
        if (event->type() == QEvent::MouseMove) {
            lblNusi_MouseMove(i);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A click counts only for a left-button release still inside the label, so dragging
            // off a name cancels it.
            if (mouse->button() == Qt::LeftButton && lblNusi[i]->rect().contains(mouse->position().toPoint()))
                lblNusi_Click(i);
        }
    }
    // Every event still goes on to the base handler, so the labels keep their normal handling.
    return QDialog::eventFilter(watched, event);
}

void frmQuiz::lblNusi_MouseMove(int Index)
{
    // After the answer, the highlight stays on the last row it reached.
    if (lblSeikai->isVisible())
        return;
    for (int i = 0; i < 3; ++i)
        setBackColor(lblNusi[i], i == Index ? kHighlight : kPlain);
}

void frmQuiz::lblNusi_Click(int Index)
{
    // A second click after the verdict is ignored, so each question adds one to QuizCount.
    if (lblSeikai->isVisible())
        return;
    ++QuizCount;
    const bool right = Index == QuizAnswer;
    if (right) {
        ++QuizSeikai;
        // Only a right answer sets the verdict text; after a wrong one the label shows its current
        // text on the kWrong background.
        lblSeikai->setText("正解です！");
    }
    setBackColor(lblSeikai, right ? kRight : kWrong);
    if (chkSound->isChecked())
        playQuizSound(right ? "pinpon.wav" : "boo.wav");
    lblSeikai->show();
}

void frmQuiz::cmdOK_Click()
{
    // The button does nothing until the question has been answered.
    if (!lblSeikai->isVisible())
        return;
    Form_QueryUnload(1);
    accept();
}

void frmQuiz::chkSound_Click()
{
    QuizSound = chkSound->isChecked() ? 1 : 0;
}

void frmQuiz::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload(0);
    event->accept();
    // Ending with Rejected lets the caller tell the close box apart from the OK button, which
    // accepts.
    done(Rejected);
}

// Escape closes the window as its close box does.
void frmQuiz::reject()
{
    // Escape goes through close, so closeEvent runs and also saves the position and records mode
    // 0.
    close();
}

void frmQuiz::Form_QueryUnload(int UnloadMode)
{
    // The position is saved back in twips, the unit Form_Load reads.
    SaveSetting("SubForm", "QuizLeft", QString::number(x() * kTwipsPerPixel));
    SaveSetting("SubForm", "QuizTop", QString::number(y() * kTwipsPerPixel));
    QuizUnloadMode = UnloadMode;
}
