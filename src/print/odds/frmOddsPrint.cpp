/*
 * A modal dialog for choosing which odds sheets to print: win, place, bracket quinella, quinella
 * and wide; exacta; and trio. For trio the user picks either all horses or ticked axis horses.
 * showOddsPrint keeps a single dialog in theDialog. The first call builds it and runs Form_Load;
 * later calls run Form_Refresh with the current odds window, which shows the title again and
 * clears the axis ticks when NowRace is another race. cmdStart_Click checks the choices, hides the
 * dialog and prints each chosen kind under printReporting. Closing instead drops theDialog, and
 * showOddsPrint deletes the closed dialog once exec returns.
 */
#include "print/odds/frmOddsPrint.h"

#include "access/GradeEdit.h"
#include "access/SharedState.h"
#include "platform/printer/PrintReporting.h"
#include "platform/printer/Printer.h"
#include "platform/text/Text.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "print/card/frmPrnMSG.h"
#include "print/odds/OddsSheetWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// A QPointer becomes null by itself if the dialog is deleted.
QPointer<frmOddsPrint> theDialog;

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kGothicP = QStringLiteral("ＭＳ Ｐゴシック");

int runners()
{
    // Clamped to 0..18 so that it never exceeds the 18 axis boxes.
    return std::clamp(static_cast<int>(Val(NowRace.TorokuTosu)), 0, 18);
}

bool scratched(int i)
{
    // A runner whose win odds read "****" or "----" counts as scratched here.
    return UmaTanOdds[i] == "****" || UmaTanOdds[i] == "----";
}

void place(QWidget* w, int left, int top, int width, int height)
{
    // Positions are given in twips and converted to a pixel rectangle by twipsRect.
    w->setGeometry(twipsRect(left, top, width, height));
}

// The hourglass for the length of a print, restored on every way out.
struct WaitPointer {
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

} // namespace

frmOddsPrint::frmOddsPrint(const OddsSheetWindow& window, QWidget* owner, Printer* printer)
    : QDialog(owner), p(printer ? *printer : systemPrinter()), window_(&window)
{
    setWindowTitle("オッズの印刷");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint);
    setFixedSize(twipsToPixels(4530 - 120), twipsToPixels(4950 - 120));

    txtKaisaiRno = new QLineEdit(this);
    txtKaisaiRno->setReadOnly(true);
    txtKaisaiRno->setFrame(false);
    txtKaisaiRno->setFocusPolicy(Qt::NoFocus);
    txtKaisaiRno->setFont(programFont(kGothicP, 9.75));
    txtKaisaiRno->setStyleSheet("QLineEdit { background: palette(button); }");
    place(txtKaisaiRno, 330, 150, 4140, 255);

    framJyo = new QGroupBox("印刷区分", this);
    framJyo->setFont(programFont(kGothicP, 9));
    place(framJyo, 315, 570, 3930, 3615);
    chkTan = new QCheckBox("単勝・複勝・枠連・馬連・ワイド", framJyo);
    chkTan->setFont(programFont(kGothicP, 11.25));
    place(chkTan, 180, 360, 3375, 375);
    chkUmatan = new QCheckBox("馬単", framJyo);
    chkUmatan->setFont(programFont(kGothic, 11.25));
    place(chkUmatan, 180, 780, 1335, 375);
    chkSanren = new QCheckBox("３連複　（１枚３頭）", framJyo);
    chkSanren->setFont(programFont(kGothic, 11.25));
    place(chkSanren, 180, 1215, 2865, 375);

    frameSanren = new QGroupBox("３連複軸馬", framJyo);
    frameSanren->setFont(programFont(kGothicP, 9));
    place(frameSanren, 195, 1650, 3495, 1830);
    // The frame and both options start disabled; chkSanren_Click enables them.
    frameSanren->setEnabled(false);
    const char* const options[] = {"全馬", "軸馬"};
    for (int i = 0; i < 2; ++i) {
        optJiku[i] = new QRadioButton(QString::fromUtf8(options[i]), frameSanren);
        optJiku[i]->setFont(programFont(kGothicP, 9));
        place(optJiku[i], 150 + 840 * i, 375, 855, 180);
        optJiku[i]->setEnabled(false);
    }
    // Six columns at even steps from the first to the last of the design. They stand closer
    // than the boxes are wide: a box ends a gap before the next column, its caption close to
    // its square, so that no caption runs into the next box.
    const int columns[] = {135, 681, 1227, 1773, 2319, 2865};
    constexpr int kGap = 3;   // pixels between a box and the next
    for (int i = 1; i <= 18; ++i) {
        // Captions 1 to 9 use full-width digits, while 10 to 18 use plain ASCII digits.
        const QString caption = i <= 9 ? toFullWidthDigits(QString::number(i)) : QString::number(i);
        chkJiku[i] = new QCheckBox(caption, frameSanren);
        chkJiku[i]->setFont(programFont(kGothicP, 9.75));
        chkJiku[i]->setStyleSheet("QCheckBox { spacing: 2px; }");
        // Boxes are laid out in three rows of six. Box 8, for example, goes in column 1 and row 1,
        // with a top of 840 + 300 = 1140 twips.
        const int column = (i - 1) % 6;
        place(chkJiku[i], columns[column], 840 + 300 * ((i - 1) / 6), 540, 195);
        if (column < 5) {
            // Every box except the last column's is narrowed to end kGap pixels before the next
            // column's left edge.
            const int room = twipsToPixels(columns[column + 1]) - chkJiku[i]->x() - kGap;
            chkJiku[i]->resize(std::min(chkJiku[i]->width(), room), chkJiku[i]->height());
        }
        chkJiku[i]->setEnabled(false);
    }

    cmdStart = new QPushButton("印刷開始", this);
    cmdStart->setFont(programFont(kGothicP, 9));
    place(cmdStart, 1095, 4305, 1095, 435);
    cmdCancel = new QPushButton("終　了", this);
    cmdCancel->setFont(programFont(kGothic, 11.25));
    place(cmdCancel, 2355, 4305, 1095, 435);

    connect(chkSanren, &QCheckBox::toggled, this, &frmOddsPrint::chkSanren_Click);
    for (QRadioButton* option : optJiku)
        connect(option, &QRadioButton::toggled, this, &frmOddsPrint::optJiku_Click);
    connect(cmdStart, &QPushButton::clicked, this, &frmOddsPrint::cmdStart_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOddsPrint::cmdCancel_Click);
}

void frmOddsPrint::Form_Load()
{
    showTitle();
    // Remembers which race is shown so that Form_Refresh can detect a different race.
    shownRace_ = raceKey();
}

void frmOddsPrint::Form_Refresh(const OddsSheetWindow& window)
{
    window_ = &window;
    showTitle();
    // Ticks are kept when the same race is shown again.
    if (raceKey() != shownRace_) {
        clearAxisTicks();
        shownRace_ = raceKey();
    }
    // Enabling is worked out again, because the runner count and scratchings may have changed
    // since the last opening.
    chkSanren_Click();
}

QString frmOddsPrint::raceKey() const
{
    return NowRace.Year + NowRace.MonthDay + NowRace.JyoCD + NowRace.RaceNum;
}

void frmOddsPrint::showTitle()
{
    QString title = window_->txtKaisai + " " + window_->txtRno;
    const QString shortName = trimBlanks(NowRace.Ryakusyo10);
    if (shortName.isEmpty())
        title += " " + window_->txtRnm;
    else
        title += " " + shortName + " "   // the race number, a blank, the short name
                 + Grade_Edit("2", NowRace.DataKubun, NowRace.Year, NowRace.KigoCD, NowRace.GradeCD, NowRace.Ryakusyo6);
    txtKaisaiRno->setText(title);
}

// The ticks name horses of the race shown before; the kinds and the axis choice stay.
void frmOddsPrint::clearAxisTicks()
{
    for (int i = 1; i <= 18; ++i)
        chkJiku[i]->setChecked(false);
}

// Boxes 1 to n, all but the scratched runners'; the boxes above n stay disabled.
void frmOddsPrint::enableAxisBoxes()
{
    const int n = runners();
    for (int i = 1; i <= 18; ++i)
        chkJiku[i]->setEnabled(i <= n && !scratched(i));
}

void frmOddsPrint::chkSanren_Click()
{
    const bool on = chkSanren->isChecked();
    frameSanren->setEnabled(on);
    for (QRadioButton* option : optJiku)
        option->setEnabled(on);
    if (!on) {
        for (int i = 1; i <= 18; ++i)
            chkJiku[i]->setEnabled(false);
        return;
    }
    // Otherwise the boxes stay disabled, as optJiku_Click left them at the last change of option.
    if (optJiku[1]->isChecked())
        enableAxisBoxes();
}

void frmOddsPrint::optJiku_Click()
{
    // Both radio buttons emit toggled on a change. Each call reads the state of optJiku[1] alone,
    // so the second call gives the same result.
    if (optJiku[1]->isChecked()) {
        enableAxisBoxes();
        return;
    }
    for (int i = 1; i <= 18; ++i)
        chkJiku[i]->setEnabled(false);
}

void frmOddsPrint::cmdStart_Click()
{
    if (!chkTan->isChecked() && !chkUmatan->isChecked() && !chkSanren->isChecked()) {
        MsgBox("印刷区分を指定してください", vbExclamation);
        return;
    }
    if (chkSanren->isChecked()) {
        if (!optJiku[0]->isChecked() && !optJiku[1]->isChecked()) {
            MsgBox("軸馬の区分を指定してください", vbExclamation);
            return;
        }
        bool ticked = false;
        // Only boxes 1 to runners() are checked for a tick.
        for (int i = 1; i <= runners(); ++i)
            ticked = ticked || chkJiku[i]->isChecked();   // a greyed tick counts too
        if (optJiku[1]->isChecked() && !ticked) {
            MsgBox("軸馬を１頭以上指定してください", vbExclamation);
            return;
        }
    }
    // The dialog is hidden rather than closed, so theDialog and the user's choices remain for the
    // next opening.
    hide();
    // The box and the pointer go before a printer failure is told.
    printReporting(p, [this] {
        const WaitPointer pointer;
        const PrnMsgWhile box;
        // Sheets print in a fixed order: the win group, then exacta, then trio.
        if (chkTan->isChecked())
            Tansyo_Print();
        if (chkUmatan->isChecked())
            UmaTan_Print();
        if (chkSanren->isChecked())
            Sanren_Print();
    });
}

void frmOddsPrint::cmdCancel_Click()
{
    close();
}

void frmOddsPrint::closeEvent(QCloseEvent* event)
{
    // The pointer is cleared only when it still refers to this dialog.
    if (theDialog == this)
        theDialog = nullptr;   // the next opening makes a new dialog
    event->accept();
}

void frmOddsPrint::reject()
{
    // Escape is routed through close so that closeEvent clears theDialog.
    close();
}

void showOddsPrint(const OddsSheetWindow& window, QWidget* owner)
{
    if (!theDialog) {
        theDialog = new frmOddsPrint(window, owner);
        theDialog->Form_Load();
    } else {
        theDialog->Form_Refresh(window);
    }
    // A local copy is needed because closeEvent may clear theDialog while exec is running.
    const QPointer<frmOddsPrint> shown = theDialog;
    shown->exec();
    if (shown && shown != theDialog)
        delete shown.data();   // closed: released; hidden after a print: kept
}

frmOddsPrint* oddsPrintForm()
{
    // Returns null when no dialog exists or after it has been closed.
    return theDialog.data();
}
