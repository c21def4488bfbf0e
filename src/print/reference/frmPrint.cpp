/*
 * A fixed-size dialog where the user picks the layout, the list kind and up to three of the open
 * day's courses, then starts a reference-list print. The caller must run Form_Load after
 * construction: it loads the stored layout, the day's captions and the printer orientation. Each
 * layout switch updates PrnMuki and the system printer's orientation. cmdStart_Click hides the
 * dialog and runs printList, which copies the choices into a ReferenceJob and hands it to
 * printReferenceList. The overridden done saves the layout on every way out of the dialog.
 */
#include "print/reference/frmPrint.h"

#include "access/SharedState.h"
#include "platform/printer/PrintReporting.h"
#include "platform/printer/Printer.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PointerWhile.h"
#include "platform/ui/Settings.h"
#include "print/card/frmPrnMSG.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmPrint::frmPrint(PrintDayView day, int prnMuki, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::WindowCloseButtonHint),
      PrnMuki(prnMuki), day_(std::move(day)), mainWindow_(mainWindow)
{
    setWindowTitle("全出走馬・服色データの参照用印刷");

    // Read-only, unfocusable and painted in the button colour, so the date line reads like a label
    // rather than an input field.
    txtYMD = new QLineEdit;
    txtYMD->setReadOnly(true);
    txtYMD->setFrame(false);
    txtYMD->setFocusPolicy(Qt::NoFocus);
    txtYMD->setStyleSheet("QLineEdit { background: palette(button); }");

    Frame1 = new QGroupBox("レイアウト");
    optStyle[0] = new QRadioButton("Ａ４縦 ２段 １枚 (1-6R, 7-12R)");
    optStyle[1] = new QRadioButton("Ａ４横 ２段 ２枚 (1-3R, 4-6R)");
    Label1 = new QLabel("(7-9R, 10-12R)");
    // This is ticked before the toggled signals are connected at the end, so it fires no
    // optStyle_Click and PrnMuki keeps the constructor's value until Form_Load.
    optStyle[0]->setChecked(true);
    auto* layoutBox = new QVBoxLayout(Frame1);
    layoutBox->addWidget(optStyle[0]);
    layoutBox->addWidget(optStyle[1]);
    layoutBox->addWidget(Label1);
    Label1->setContentsMargins(22, 0, 0, 0);   // under the option's caption

    Frame3 = new QGroupBox("印刷選択");
    optSyurui[0] = new QRadioButton("全出走馬印刷");
    optSyurui[1] = new QRadioButton("服色データ　　参照用印刷");
    optSyurui[0]->setChecked(true);
    auto* kindBox = new QVBoxLayout(Frame3);
    kindBox->addWidget(optSyurui[0]);
    kindBox->addWidget(optSyurui[1]);
    kindBox->addStretch();

    framJyo = new QGroupBox("競馬場の選択");
    auto* courseBox = new QHBoxLayout(framJyo);
    for (int i = 1; i <= 3; ++i) {
        // 0xFF10 + i is the full-width digit i in Unicode, so the boxes read 場１ to 場３ until
        // Form_Load puts the day's captions on them.
        chkJo[i] = new QCheckBox(QStringLiteral("場%1").arg(QChar(0xFF10 + i)));
        QSizePolicy keepsPlace = chkJo[i]->sizePolicy();   // the other boxes stay where they are
        keepsPlace.setRetainSizeWhenHidden(true);
        chkJo[i]->setSizePolicy(keepsPlace);
        courseBox->addWidget(chkJo[i]);
    }

    cmdStart = new QPushButton("印刷開始");
    cmdCancel = new QPushButton("終　了");
    cmdPrinter = new QPushButton("プリンタの設定");
    cmdPrinter->hide();   // the lists go to the default printer
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdStart);
    buttons->addWidget(cmdCancel);

    auto* choices = new QHBoxLayout;
    choices->addWidget(Frame1);
    choices->addWidget(Frame3);
    auto* form = new QVBoxLayout(this);
    form->addWidget(txtYMD);
    form->addLayout(choices);
    form->addWidget(framJyo);
    form->addLayout(buttons);
    form->setSizeConstraint(QLayout::SetFixedSize);

    // toggled fires for the option turned off as well as the one turned on; checking `on` makes
    // each switch call optStyle_Click once, with the new index.
    for (int i = 0; i <= 1; ++i)
        connect(optStyle[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optStyle_Click(i);
        });
    for (int i = 1; i <= 3; ++i)
        connect(chkJo[i], &QCheckBox::toggled, this, &frmPrint::chkJo_Click);
    connect(cmdStart, &QPushButton::clicked, this, &frmPrint::cmdStart_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrint::cmdCancel_Click);
}

void frmPrint::Form_Load()
{
    bool whole = false;
    // Only a whole 0 or 1 replaces the layout passed in; a stored "2" or "abc" keeps the
    // constructor's prnMuki.
    const int stored = GetSetting("Print", "向き", "0").trimmed().toInt(&whole);
    if (whole && (stored == 0 || stored == 1))
        PrnMuki = stored;
    optStyle[PrnMuki == 0 ? 0 : 1]->setChecked(true);
    PrnFontName = "ＭＳ ゴシック";
    PrnFontSize = 7;
    QString date = day_.txtYMD;
    // Only the values "1" and "3" add a note after the date; any other value shows the date alone.
    if (KaisaiDataKubun == "1")
        date += "　（枠番確定前）";
    else if (KaisaiDataKubun == "3")
        date += "（ＧⅠのみ枠番確定）";
    txtYMD->setText(date);
    for (int i = 1; i <= 3; ++i) {
        chkJo[i]->setText(day_.cmdKai[i]);
        chkJo[i]->setVisible(!day_.cmdKai[i].isEmpty());   // a box without a course is not seen
    }
    // When course 2 has no caption, course 1 is ticked in advance. If course 1 has no caption
    // either, chkJo_Click clears it again at once.
    if (chkJo[2]->text().isEmpty())
        chkJo[1]->setChecked(true);
    systemPrinter().setOrientation(PrnMuki != 0 ? vbPRORLandscape : vbPRORPortrait);
}

void frmPrint::chkJo_Click()
{
    // A box without a caption can never stay ticked, so only real courses reach the print job.
    for (int i = 1; i <= 3; ++i)
        if (chkJo[i]->isChecked() && chkJo[i]->text().isEmpty())
            chkJo[i]->setChecked(false);
}

void frmPrint::optStyle_Click(int Index)
{
    PrnMuki = Index;
    systemPrinter().setOrientation(Index == 1 ? vbPRORLandscape : vbPRORPortrait);
}

void frmPrint::cmdStart_Click()
{
    // With nothing ticked the dialog stays open for another choice.
    if (!chkJo[1]->isChecked() && !chkJo[2]->isChecked() && !chkJo[3]->isChecked()) {
        MsgBox("競馬場がチェックされていません！", vbExclamation);
        return;
    }
    // Hidden before printing, so the dialog does not sit over the progress box; done runs after
    // the print and saves the layout.
    hide();
    if (optSyurui[0]->isChecked())
        Syusso_Print();
    else
        FukuData_Print();
    done(QDialog::Accepted);
}

void frmPrint::cmdCancel_Click()
{
    // close() rejects a visible dialog, which goes through the overridden done, so the layout is
    // stored on this path too.
    close();
}

void frmPrint::Form_QueryUnload()
{
    SaveSetting("Print", "向き", QString::number(PrnMuki));
}

void frmPrint::done(int result)
{
    Form_QueryUnload();
    QDialog::done(result);
}

void frmPrint::Syusso_Print()
{
    printList(ReferenceKind::Syusso);
}

void frmPrint::FukuData_Print()
{
    printList(ReferenceKind::FukuData);
}

// One print job of the ticked courses; the progress box and the hourglass are gone before
// a printer failure is reported.
void frmPrint::printList(ReferenceKind kind)
{
    // Index 0 of job.chkJo stays false; only 1 to 3 carry courses.
    ReferenceJob job{kind, PrnMuki, PrnFontName, PrnFontSize, {}};
    for (int i = 1; i <= 3; ++i)
        job.chkJo[i] = chkJo[i]->isChecked();
    printReporting(systemPrinter(), [&] {
        PointerWhile pointer(mainWindow_ ? mainWindow_ : this, Qt::WaitCursor);
        PrnMsgWhile box;
        // Lets the progress box and the wait cursor paint before the blocking print starts.
        QApplication::processEvents();
        printReferenceList(systemPrinter(), job);
    });
    // The job clears each course as it prints, so only unprinted courses stay ticked. For example,
    // with courses 1 and 2 ticked and course 2 having no races, course 1 comes back unticked and
    // course 2 stays ticked.
    for (int i = 1; i <= 3; ++i)
        chkJo[i]->setChecked(job.chkJo[i]);
}
