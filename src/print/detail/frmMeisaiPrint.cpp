/*
 * Builds the detail-print dialog and runs the print job from the shared card state: CardKubun,
 * NowRace and the Uma* slot arrays. Form_Load fills the heading line and the slot check boxes,
 * which stay disabled and blank until it runs. cmdStart_Click checks that a runner is chosen,
 * hides the dialog and runs Meisai_Print inside printReporting. Meisai_Print opens one document
 * and calls Sheet_Print for each chosen slot; each call reads the runner into NowUma and its horse
 * row through RsUma, then prints the sheet's blocks in order. With "全馬" checked, the shown runner
 * is read back afterwards.
 */
#include "print/detail/frmMeisaiPrint.h"

#include "access/GradeEdit.h"
#include "access/HorseReader.h"
#include "access/NameLookups.h"
#include "access/RunnerReaders.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "card/MainView.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/printer/PrintReporting.h"
#include "platform/printer/Printer.h"
#include "platform/text/Text.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/DbErrorReport.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "print/card/frmPrnMSG.h"
#include "print/detail/DetailSheetText.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// Zero-padded text of n: digits(7, 2) gives "07" and digits(12, 3) gives "012". These are the key
// forms of race runners and registrants.
QString digits(int n, int width)
{
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}

// The hourglass for the length of the job, back to the arrow on every way out.
struct WaitCursor {
    // Copying is deleted so that each override pushed here is restored exactly once.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The detail window's runner read back into NowUma, which the print of every runner has
// overwritten.
void readShownRunner()
{
    // Each branch uses the same key as readRunner for that card kind: the slot's pedigree number,
    // the registrant number or the two-digit horse number. SelUmaban is clamped so the array index
    // stays in 0 to 18.
    if (CardKubun == "1")
        RaceUma_Read(UmaKettoNum[std::clamp(SelUmaban, 0, 18)]);
    else if (CardKubun == "T")
        TokuUma_Read(TokuUmaNum);
    else
        RaceUma_Read(digits(SelUmaban, 2));
}

} // namespace

// prn is a reference member, so a printer passed in must outlive the dialog.
frmMeisaiPrint::frmMeisaiPrint(QWidget* parent, Printer* printer)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      prn(printer ? *printer : systemPrinter())
{
    setWindowTitle("詳細印刷");
    setFixedSize(twipsToPixels(5220), twipsToPixels(7695));

    txtKaisaiRno = new QLineEdit(this);
    txtKaisaiRno->setGeometry(twipsRect(315, 150, 4830, 255));
    txtKaisaiRno->setFont(programFont("ＭＳ Ｐゴシック", 9.75));
    txtKaisaiRno->setReadOnly(true);
    txtKaisaiRno->setFrame(false);
    txtKaisaiRno->setStyleSheet("background: palette(button);");

    Frame1 = new QGroupBox("印刷対象馬", this);
    Frame1->setGeometry(twipsRect(390, 600, 4500, 5865));
    chkAll = new QCheckBox("全馬", Frame1);
    chkAll->setGeometry(twipsRect(240, 435, 735, 180));
    chkAll->setFont(programFont("ＭＳ Ｐゴシック", 9.75));
    // Eighteen boxes are stacked 270 twips apart and index 0 is left unused. Each starts disabled;
    // Form_Load shows, labels and enables them.
    for (int i = 1; i <= 18; ++i) {
        chkJiku[i] = new QCheckBox(" ", Frame1);
        chkJiku[i]->setGeometry(twipsRect(240, 840 + 270 * (i - 1), 4020, 195));
        chkJiku[i]->setFont(programFont("ＭＳ ゴシック", 9.75));
        chkJiku[i]->setEnabled(false);
    }

    cmdStart = new QPushButton("印刷開始", this);
    cmdStart->setGeometry(twipsRect(420, 6735, 1095, 435));
    cmdCancel = new QPushButton("終　了", this);
    cmdCancel->setGeometry(twipsRect(1680, 6735, 1095, 435));
    cmdCancel->setFont(programFont("ＭＳ ゴシック", 11.25));
    cmdPrinter = new QPushButton("プリンタの設定", this);
    cmdPrinter->setGeometry(twipsRect(5430, 5670, 1455, 435));
    // The set-up button is hidden and gets no handler.
    cmdPrinter->setVisible(false);

    connect(chkAll, &QCheckBox::clicked, this, &frmMeisaiPrint::chkAll_Click);
    connect(cmdStart, &QPushButton::clicked, this, &frmMeisaiPrint::cmdStart_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMeisaiPrint::cmdCancel_Click);
}

frmMeisaiPrint::~frmMeisaiPrint() = default;

// A registrant card reports its registered count unclamped. Other cards are clamped to the 18
// boxes: "20" gives 18, and text that is not a number gives 0.
int frmMeisaiPrint::slotCount() const
{
    if (CardKubun == "T")
        return static_cast<int>(Val(TokuTorokuTosu));
    return std::clamp(static_cast<int>(Val(NowRace.TorokuTosu)), 0, 18);
}

void frmMeisaiPrint::Form_Load()
{
    // Without a main view the shown texts are empty, so the line holds only blanks and the race's
    // own name.
    const ShownRace shown = mainView() ? mainView()->shownRace() : ShownRace{};
    QString line = shown.txtKaisai + " " + shown.txtRno;
    const QString shortName = trimBlanks(NowRace.Ryakusyo10);
    // Without a short name, the shown race name is used as it stands. Otherwise the short name and
    // the grade text from Grade_Edit replace it.
    if (shortName.isEmpty())
        line += " " + shown.txtRnm;
    else
        line += " " + shortName + " "   // the race number, a blank, the short name
                + Grade_Edit("2", NowRace.DataKubun, NowRace.Year, NowRace.KigoCD, NowRace.GradeCD, NowRace.Ryakusyo6);
    txtKaisaiRno->setText(line);

    // A box that offers no runner is not seen.
    const int offered = CardKubun == "T" ? 1 : slotCount();
    for (int i = 1; i <= 18; ++i)
        chkJiku[i]->setVisible(i <= offered);
    if (CardKubun == "T") {
        chkJiku[1]->setText(MeisaiBamei);
        chkJiku[1]->setEnabled(true);
        chkJiku[1]->setChecked(true);
        return;
    }
    for (int i = 1; i <= slotCount(); ++i) {
        chkJiku[i]->setText(alignedNumber(QString::number(i), 2) + " " + UmaBamei[i]);
        // A slot whose scratch flag is not "0" stays disabled and unchecked. Only the runner
        // selected in the main window starts checked.
        chkJiku[i]->setEnabled(UmaTorikesi[i] == "0");
        chkJiku[i]->setChecked(i == SelUmaban && UmaTorikesi[i] == "0");
    }
}

void frmMeisaiPrint::chkAll_Click()
{
    // On a registrant card the single box stays checked whether "全馬" is set or cleared.
    if (CardKubun == "T") {
        chkJiku[1]->setChecked(true);
        return;
    }
    for (int i = 1; i <= slotCount(); ++i)
        chkJiku[i]->setChecked(chkAll->isChecked() && UmaTorikesi[i] == "0");
}

void frmMeisaiPrint::cmdCancel_Click()
{
    close();
}

void frmMeisaiPrint::cmdStart_Click()
{
    // With "全馬" set the boxes are not looked at, since slotChosen and chkAll_Click go by that
    // flag.
    if (!chkAll->isChecked()) {
        bool any = false;
        for (int i = 1; i <= std::min(slotCount(), 18); ++i)
            any = any || chkJiku[i]->isChecked();
        if (!any) {
            MsgBox("印刷対象馬を１頭以上指定してください", vbExclamation);
            return;
        }
    }
    // The dialog is hidden before printing starts. It is closed after printing whether or not the
    // job succeeded.
    hide();
    printReporting(prn, [this] {
        // The wait cursor and the message box live exactly as long as the job and are undone on
        // every way out of the lambda.
        WaitCursor wait;
        PrnMsgWhile box;
        Meisai_Print();
    });
    if (chkAll->isChecked())
        reportingDbErrors([] { readShownRunner(); });
    close();
}

bool frmMeisaiPrint::slotChosen(int i) const
{
    // On a registrant card, slot 1 is always printed, and with "全馬" set every registered slot is
    // printed.
    if (CardKubun == "T")
        return i == 1 || chkAll->isChecked();
    return i <= 18 && chkJiku[i]->isChecked();
}

void frmMeisaiPrint::Meisai_Print()
{
    // Portrait holds only for this job; OrientationWhile restores the earlier orientation when it
    // goes out of scope.
    const OrientationWhile portrait(prn, vbPRORPortrait);
    prn.setFontSize(10);
    // The print cursor is saved around the call that opens the document, so the first sheet starts
    // where the cursor stood.
    const double x = prn.CurrentX(), y = prn.CurrentY();
    prn.Print();   // begins the document and its first page
    prn.setCurrentX(x);
    prn.setCurrentY(y);
    // CourseKey is the first character of the track name plus the distance. Past runs whose course
    // text matches it are set in gothic with a bold time.
    CourseKey = CodeConv.GetCodeName("2009", NowRace.TrackCD, 2).left(1) + NowRace.Kyori;
    // The silks list is extended only when printing all registrants and the registered count
    // differs from TokuLastNum, the number already loaded.
    if (CardKubun == "T" && chkAll->isChecked() && static_cast<int>(Val(TokuTorokuTosu)) != TokuLastNum)
        loadRegistrantSilks();
    for (int i = 1; i <= slotCount(); ++i)
        if (slotChosen(i))
            Sheet_Print(i);
    prn.EndDoc();
    prn.setFontSize(9);
}

void frmMeisaiPrint::loadRegistrantSilks()
{
    // New entries run from TokuLastNum + 1 up to the registered count, capped at kTokuMaxNum: last
    // 10 and count 14 load entries 11 to 14.
    const int last = std::min(static_cast<int>(Val(TokuTorokuTosu)), kTokuMaxNum);
    Recordset rs(DataCn,
                 "SELECT Num, KettoNum FROM TOKU WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?"
                 " AND Num > ? ORDER BY Num",
                 {TokuYear, TokuMonthDay, TokuJyoCD, TokuRaceNum, digits(TokuLastNum, 3)});
    RsUma.Open(DataCn);
    // Entry n is paired with the next row in Num order, and the loop stops at whichever runs out
    // first.
    for (int n = TokuLastNum + 1; n <= last && !rs.Eof(); ++n, rs.MoveNext()) {
        Uma_Read(rs.Text("KettoNum"));
        // Each entry is cleared first, so a horse without a master row, or whose owner has no
        // silks, keeps an empty entry.
        TokuFuku[n].clear();
        if (UmaFound) {
            Banusi_Read(UmaInfo.BanusiCode);
            if (!BanusiFuku.isEmpty())
                TokuFuku[n] = trimBlanks(BanusiFuku);
        }
    }
    RsUma.Close();
}

void frmMeisaiPrint::readRunner(int i)
{
    // A slot whose row is not found leaves KettoNum empty, and Sheet_Print then skips it.
    NowUma = RaceUmaRec{};   // a slot without its row gets no sheet, never the runner before it
    if (CardKubun == "1")
        RaceUma_Read(UmaKettoNum[i]);
    else if (CardKubun == "T")
        TokuUma_Read(chkAll->isChecked() ? digits(i, 3) : TokuUmaNum);
    else
        RaceUma_Read(digits(i, 2));
}

void frmMeisaiPrint::Sheet_Print(int i)
{
    // UmaIdx is kept so that PageNew_Print can repeat the runner's number on follow-on pages.
    UmaIdx = i;
    readRunner(i);
    if (NowUma.KettoNum.isEmpty())
        return;
    // RsUma stays open across the blocks and is closed on each of the two exits below.
    RsUma.Open(DataCn);
    Uma_Read(NowUma.KettoNum);
    // A registrant without a horse master row gets no sheet. Other card kinds print without
    // pedigree and career table.
    if (CardKubun == "T" && !UmaFound) {
        RsUma.Close();
        return;
    }
    Header_Print();
    Fuku_Print(i);
    Umaban_Print(i);
    Kigo_Print();
    Profile_Print(i);
    if (UmaFound) {
        // Seiseki_Print must run before Kako_Print, because it sets careerTotal, from which the
        // past runs are numbered.
        Ketto_Print();
        Seiseki_Print();
    }
    // Kako_Print ends the sheet with a new page, so the next runner starts on a fresh one.
    Kako_Print();
    RsUma.Close();
}
