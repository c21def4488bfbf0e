#include "print/card/frmWakPrint.h"

#include "access/SharedState.h"
#include "card/CardDrawing.h"
#include "card/CardLayout.h"
#include "card/CardState.h"
#include "platform/printer/PrinterError.h"
#include "platform/text/Text.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbScrollBar.h"
#include "print/card/WakuCardText.h"
#include "print/card/WakuFile.h"
#include "print/card/WakuState.h"
#include "silks/QuizOwners.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "silks/basSyobu1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace {

const QString kSection = QStringLiteral("Print");
const QString kGothicP = QStringLiteral("ＭＳ Ｐゴシック");

const QString kRNoRange = QStringLiteral("レース№は０～１２に設定して下さい！");
const QString kTosuRange = QStringLiteral("頭数は５～１８に設定して下さい！");
const QString kRituRange = QStringLiteral("縮小印刷倍率は５０～１００に設定して下さい！");
const QString kBusuRange = QStringLiteral("印刷部数は１～５０に設定して下さい！");

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsRect(left, top, width, height));
    w->setFont(programFont(kGothicP, 9));
}

QLabel* label(const QString& text, QWidget* parent, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, parent);
    place(l, left, top, width, height);
    return l;
}

// A box with its scroll bar beside it, the upper arrow increasing the value.
void spinPair(QLineEdit*& box, VbScrollBar*& bar, QWidget* parent, int left, int top, int low, int high)
{
    box = new QLineEdit(parent);
    box->setMaxLength(3);
    box->setAlignment(Qt::AlignRight);
    place(box, left, top, 600, 330);
    bar = new VbScrollBar(Qt::Vertical, parent);
    bar->setMin(high);
    bar->setMax(low);
    bar->setGeometry(twipsRect(left + 600, top, 255, 330));
}

// Empty, or a leading number outside low to high.
bool outOfRange(const QLineEdit* box, int low, int high)
{
    const double v = Val(box->text());
    return box->text().isEmpty() || v < low || v > high;
}

QString kyoriEntry(int k)
{
    return k == 0 ? QStringLiteral("    ") : QString::number(700 + 100 * k).rightJustified(4);
}

QString headKyori(const QComboBox* list)
{
    return list->currentIndex() == 0 ? list->currentText() : list->currentText() + "m";
}

QString checkValue(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

frmWakPrint::frmWakPrint(WakPrintHost host, Printer& printer, QWidget* parent)
    : QDialog(parent), host_(std::move(host)), printer_(printer)
{
    setWindowTitle("出馬表（枠のみ）の印刷");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint);
    setFixedSize(twipsToPixels(6000), twipsToPixels(6300));

    label("枠のみ、または馬名・騎手名を入力し印刷します。", this, 240, 120, 5600, 300);

    auto* race = new QGroupBox("レースの設定", this);
    place(race, 240, 480, 5520, 2520);
    label("レース№", race, 180, 390, 1000, 300);
    spinPair(txtRNo, vsbRNo, race, 1260, 360, 0, 12);
    txtRNo->setReadOnly(true);
    label("頭　　数", race, 2640, 390, 1000, 300);
    spinPair(txtTosu, vsbTosu, race, 3600, 360, 5, 18);
    label("レース名（２０文字）", race, 180, 870, 2400, 300);
    txtRName = new QPlainTextEdit(race);
    place(txtRName, 180, 1170, 5160, 600);
    cmbTrk = new QComboBox(race);
    cmbTrk->addItems({"　", "芝", "ダート"});
    place(cmbTrk, 180, 1950, 1200, 360);
    cmbKyori = new QComboBox(race);
    for (int k = 0; k < 30; ++k)
        cmbKyori->addItem(kyoriEntry(k));
    place(cmbKyori, 1560, 1950, 1200, 360);
    label("ｍ", race, 2820, 1980, 300, 300);

    auto* print = new QGroupBox("印刷の設定", this);
    place(print, 240, 3120, 5520, 1920);
    chkWaku = new QCheckBox("枠の色を印刷する", print);
    place(chkWaku, 180, 330, 2600, 300);
    chkBosi = new QCheckBox("帽子の色を印刷する", print);
    place(chkBosi, 180, 690, 2600, 300);
    chkDoei = new QCheckBox("道営用帽色の印刷", print);
    place(chkDoei, 180, 1050, 2600, 300);
    label("印刷部数", print, 2880, 360, 1000, 300);
    spinPair(txtBusu, vsbBusu, print, 3840, 330, 1, 50);
    label("　枚", print, 4740, 360, 600, 300);
    label("縮小印刷の倍率", print, 2880, 900, 2400, 300);
    spinPair(txtRitu, vsbRitu, print, 3840, 1200, 50, 100);
    label("（％）", print, 4740, 1230, 700, 300);
    chkEnt = new QCheckBox("画面から入力する", print);
    place(chkEnt, 180, 1470, 2600, 300);

    framZenkai = new QGroupBox("前回入力分", this);
    place(framZenkai, 240, 5160, 2880, 840);
    optSinki[0] = new QRadioButton("破　棄", framZenkai);
    place(optSinki[0], 180, 390, 1200, 300);
    optSinki[1] = new QRadioButton("変　更", framZenkai);
    place(optSinki[1], 1500, 390, 1200, 300);

    cmdStart = new QPushButton("開　始", this);
    place(cmdStart, 3360, 5400, 1140, 480);
    cmdCancel = new QPushButton("終　了", this);
    place(cmdCancel, 4620, 5400, 1140, 480);

    connect(vsbRNo, &VbScrollBar::Change, this, &frmWakPrint::vsbRNo_Change);
    connect(vsbTosu, &VbScrollBar::Change, this, &frmWakPrint::vsbTosu_Change);
    connect(vsbBusu, &VbScrollBar::Change, this, &frmWakPrint::vsbBusu_Change);
    connect(vsbRitu, &VbScrollBar::Change, this, &frmWakPrint::vsbRitu_Change);
    connect(txtRNo, &QLineEdit::textChanged, this, &frmWakPrint::txtRNo_Change);
    connect(txtTosu, &QLineEdit::textChanged, this, &frmWakPrint::txtTosu_Change);
    connect(txtRitu, &QLineEdit::textChanged, this, &frmWakPrint::txtRitu_Change);
    connect(txtBusu, &QLineEdit::textChanged, this, &frmWakPrint::txtBusu_Change);
    connect(txtRName, &QPlainTextEdit::textChanged, this, &frmWakPrint::txtRName_Change);
    connect(cmbTrk, &QComboBox::activated, this, &frmWakPrint::cmbTrk_Click);
    connect(cmbKyori, &QComboBox::activated, this, &frmWakPrint::cmbKyori_Click);
    connect(chkBosi, &QCheckBox::clicked, this, &frmWakPrint::chkBosi_Click);
    connect(chkDoei, &QCheckBox::clicked, this, &frmWakPrint::chkDoei_Click);
    connect(chkEnt, &QCheckBox::toggled, this, &frmWakPrint::chkEnt_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmWakPrint::cmdCancel_Click);
    connect(cmdStart, &QPushButton::clicked, this, &frmWakPrint::cmdStart_Click);
}

void frmWakPrint::Form_Load()
{
    if (ColorSet == "0")
        FKColor = standardPalette();
    else if (ColorSet == "1")
        FKColor = FKColor2;

    // The values are set with their Change and Click rules quiet; the race line is loaded below.
    SavedRNo = GetSetting(kSection, "枠RNO", "1");
    {
        const QSignalBlocker quiet(txtRNo);
        txtRNo->setText(SavedRNo);
    }
    {
        const QSignalBlocker quiet(vsbRNo);
        vsbRNo->setValue(static_cast<int>(Val(SavedRNo)));
    }
    chkWaku->setChecked(GetSetting(kSection, "枠色", "1") == "1");
    chkBosi->setChecked(GetSetting(kSection, "枠帽色", "1") == "1");
    chkDoei->setChecked(chkBosi->isChecked() && GetSetting(kSection, "枠道営", "0") == "1");
    chkEnt->setChecked(GetSetting(kSection, "枠入力", "1") == "1");
    framZenkai->setVisible(chkEnt->isChecked());
    optSinki[1]->setChecked(GetSetting(kSection, "枠変更", "False") == "True");
    optSinki[0]->setChecked(!optSinki[1]->isChecked());
    const QString busu = loadedWakuBusu(GetSetting(kSection, "枠部数", "1"));
    vsbBusu->setValue(static_cast<int>(Val(busu)));
    txtBusu->setText(busu);
    vsbRitu->setValue(100);
    txtRitu->setText("100");
    vsbTosu->setValue(10);
    txtTosu->setText("10");

    resetRaceLine();
    loadRaceLine();
}

void frmWakPrint::Form_QueryUnload()
{
    SaveSetting(kSection, "枠RNO", txtRNo->text());
    SaveSetting(kSection, "枠色", checkValue(chkWaku));
    SaveSetting(kSection, "枠帽色", checkValue(chkBosi));
    SaveSetting(kSection, "枠道営", checkValue(chkDoei));
    SaveSetting(kSection, "枠入力", checkValue(chkEnt));
    SaveSetting(kSection, "枠破棄", optSinki[0]->isChecked() ? "True" : "False");
    SaveSetting(kSection, "枠変更", optSinki[1]->isChecked() ? "True" : "False");
    SaveSetting(kSection, "枠部数", txtBusu->text());
}

void frmWakPrint::closeEvent(QCloseEvent* event)
{
    Outcome = Closed;
    Form_QueryUnload();
    event->accept();
}

void frmWakPrint::cmdCancel_Click()
{
    close();
}

void frmWakPrint::vsbRNo_Change()
{
    txtRNo->setText(QString::number(vsbRNo->Value()));
}

void frmWakPrint::vsbTosu_Change()
{
    txtTosu->setText(QString::number(vsbTosu->Value()));
}

void frmWakPrint::vsbBusu_Change()
{
    txtBusu->setText(QString::number(vsbBusu->Value()));
}

void frmWakPrint::vsbRitu_Change()
{
    txtRitu->setText(QString::number(vsbRitu->Value()));
}

void frmWakPrint::txtTosu_Change()
{
    if (outOfRange(txtTosu, 5, 18)) {
        MsgBox(kTosuRange, vbExclamation);
        txtTosu->setFocus();
    }
}

void frmWakPrint::txtRitu_Change()
{
    if (outOfRange(txtRitu, 50, 100)) {
        MsgBox(kRituRange, vbExclamation);
        txtRitu->setFocus();
    }
}

void frmWakPrint::txtBusu_Change()
{
    if (outOfRange(txtBusu, 1, 50)) {
        MsgBox(kBusuRange, vbExclamation);
        txtBusu->setFocus();
    }
}

void frmWakPrint::txtRName_Change()
{
    HeadRaceName = txtRName->toPlainText();
}

void frmWakPrint::cmbTrk_Click()
{
    HeadTrack = cmbTrk->currentText();
}

void frmWakPrint::cmbKyori_Click()
{
    HeadKyori = headKyori(cmbKyori);
}

void frmWakPrint::chkBosi_Click()
{
    if (!chkBosi->isChecked())
        chkDoei->setChecked(false);
}

void frmWakPrint::chkDoei_Click()
{
    if (!chkBosi->isChecked())
        chkDoei->setChecked(false);
}

void frmWakPrint::chkEnt_Click()
{
    framZenkai->setVisible(chkEnt->isChecked());
}

void frmWakPrint::txtRNo_Change()
{
    if (txtRNo->text() == SavedRNo)
        return;
    saveHeldRaceLine();
    if (txtRNo->text().isEmpty()) {
        MsgBox(kRNoRange, vbExclamation);
        txtRNo->setFocus();
        return;
    }
    if (outOfRange(txtRNo, 0, 12)) {
        MsgBox(kRNoRange, vbExclamation);
        txtRNo->setFocus();
    }
    SavedRNo = txtRNo->text();
    resetRaceLine();
    loadRaceLine();
}

// The reset values of a race without a race line.
void frmWakPrint::resetRaceLine()
{
    {
        const QSignalBlocker quiet(txtRName);
        txtRName->clear();
    }
    cmbTrk->setCurrentIndex(0);
    cmbKyori->setCurrentIndex(0);
    SavedTosu = "10";
    vsbTosu->setValue(10);
    SavedRName.clear();
    SavedTrk = "0";
    SavedKyori = "0";
    HeadTrack.clear();
    HeadKyori.clear();
}

void frmWakPrint::loadRaceLine()
{
    const auto line = readWakuRaceLine(txtRNo->text());
    if (!line)
        return;
    vsbTosu->setValue(static_cast<int>(Val(line->Tosu)));
    txtTosu->setText(line->Tosu);
    SavedTosu = line->Tosu;
    txtRName->setPlainText(line->RName);
    SavedRName = line->RName;
    cmbTrk->setCurrentIndex(line->Trk);
    SavedTrk = QString::number(line->Trk);
    HeadTrack = cmbTrk->currentText();
    cmbKyori->setCurrentIndex(line->Kyori);
    SavedKyori = QString::number(line->Kyori);
    HeadKyori = headKyori(cmbKyori);
}

// Writes the race line of the race held when one of its values was changed.
void frmWakPrint::saveHeldRaceLine()
{
    const bool changed = txtTosu->text() != SavedTosu || txtRName->toPlainText() != SavedRName
                         || cmbTrk->currentIndex() != Val(SavedTrk) || cmbKyori->currentIndex() != Val(SavedKyori);
    if (!changed)
        return;
    QString name = txtRName->toPlainText();
    name.remove('\r').remove('\n');
    saveWakuRaceLine({SavedRNo, txtTosu->text(), name, cmbTrk->currentIndex(), cmbKyori->currentIndex()});
}

int frmWakPrint::tosu() const
{
    return static_cast<int>(Val(txtTosu->text()));
}

void frmWakPrint::cmdStart_Click()
{
    const struct {
        QLineEdit* box;
        int low;
        int high;
        const QString& message;
    } ranges[] = {
        {txtRNo, 0, 12, kRNoRange},
        {txtTosu, 5, 18, kTosuRange},
        {txtRitu, 50, 100, kRituRange},
        {txtBusu, 1, 50, kBusuRange},
    };
    for (const auto& r : ranges) {
        if (outOfRange(r.box, r.low, r.high)) {
            MsgBox(r.message, vbExclamation);
            r.box->setFocus();
            return;
        }
    }
    QString name = txtRName->toPlainText();
    if (name.contains('\r') || name.contains('\n'))
        txtRName->setPlainText(name.remove('\r').remove('\n'));
    HeadRaceName = name;

    const bool entry = chkEnt->isChecked();
    const QString raceNo = txtRNo->text();
    if (entry && optSinki[1]->isChecked() && !QFile::exists(WakuDatPath())) {
        MsgBox("前回入力データがありません、「破棄」にして下さい。", vbOKOnly);
        return;
    }
    saveHeldRaceLine();
    if (entry) {
        Outcome = EntryOpen;
        hide();
        QCoreApplication::processEvents();
    }
    if (entry && optSinki[0]->isChecked() && QFile::exists(WakuDatPath())) {
        if (wakuRaceHasLines(raceNo) && MsgBox("前回入力した同レースのデータを破棄します", vbYesNo) == vbNo) {
            Outcome = ShowAgain;
            return;
        }
        discardWakuRunners(raceNo);
    }

    BusyFlag = true;
    PrnCancel = false;
    WakPrintMode = true;
    SaveBackColor = CardBackColor;
    host_.Picture4.setBackColor(0xFFFFFF);
    CardBackColor = 0xFFFFFF;
    host_.refreshCard();

    HeadRaceNum = (Val(raceNo) < 10 ? " " : "") + raceNo;
    host_.setHeader(HeadRaceNum + "R", HeadRaceName, HeadTrack + " " + HeadKyori);
    Waku_Disp();
    host_.refreshCard();
    if (entry) {
        HenkoOpen = true;
        host_.openEntry();
        return;
    }
    Fuku_Disp();
    QCoreApplication::processEvents();
    WakuCard_Print();
}

namespace {

// The standard frames of n runners: one a frame up to 8, pairs from the top beyond, and
// three in frame 8 (17 runners) or in frames 7 and 8 (18).
void assignFrames(int n)
{
    const int m = std::min(n, 16);
    for (int i = 1; i <= m; ++i)
        UmaWaku[i] = QString::number(i);
    if (n > 8) {
        int frame = 8;
        for (int i = m; i >= 17 - m; i -= 2, --frame) {
            UmaWaku[i] = QString::number(frame);
            UmaWaku[i - 1] = QString::number(frame);
        }
    }
    if (n >= 17)
        UmaWaku[17] = "8";
    if (n == 18) {
        UmaWaku[18] = "8";
        UmaWaku[15] = "7";
    }
}

// The column of runner i: its x0 in the card direction.
int columnX(int i)
{
    return CardDirection == 1 ? 960 - 55 * (i - 1) : 25 + 55 * (i - 1);
}

} // namespace

void frmWakPrint::readEntries()
{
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
    UmaWaku.fill(QString());
    UmaBanusi.fill(QString());
    clearWakuEntries();
    const bool entries = chkEnt->isChecked() && optSinki[1]->isChecked();
    if (entries) {
        if (!QFile::exists(WakuDatPath())) {
            MsgBox("前回入力データがありません！", vbExclamation);
            return;
        }
        readEntries();
    }
    const int n = tosu();
    assignFrames(n);
    for (int i = 1; i <= n; ++i)
        drawColumn(i, n);
}

void frmWakPrint::drawColumn(int i, int n)
{
    PictureBox& canvas = host_.Picture4;
    const int x0 = columnX(i);
    DspX1 = x0;
    DspY1 = 8;
    DspX2 = x0 - 10;
    DspY2 = 37;
    DspX3 = x0 - 3;
    DspY3 = 155;
    const QString& frame = UmaWaku[i];
    const bool colours = chkWaku->isChecked();

    WakuColor = frameBoxColor(frame);
    const long box = colours ? WakuColor : 0xFFFFFF;
    canvas.Line(x0 - 20, 3, x0 + 35, 33, box, LineKind::BoxFilled);
    thickBox(canvas, x0 - 20, 3, x0 + 35, 548, 0x000000);
    for (int dy : {25, 55, 127, 339, 356})
        canvas.Line(x0 - 20, 8 + dy, x0 + 35, 8 + dy, 0x000000);

    const bool shared = i > 1 && frame == UmaWaku[i - 1];
    if (shared) {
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
    int numberX = -1;
    if (count == 1 || (count == 3 && i == first + 1))
        numberX = x0;
    else if (count == 2 && i == last)
        numberX = CardDirection == 1 ? x0 + 28 : x0 - 27;
    canvas.setFontName("ＭＳ ゴシック");
    canvas.setFontBold(false);
    if (numberX >= 0) {
        const bool white = colours && QStringLiteral("234678").contains(frame) && frame.size() == 1;
        canvas.setForeColor(white ? 0xFFFFFF : 0x000000);
        canvas.setFontSize(20);
        canvas.setCurrentX(numberX);
        canvas.setCurrentY(4);
        canvas.Print(frame);
    }
    canvas.setForeColor(0x000000);
    canvas.setFontSize(18);
    canvas.setCurrentX(i >= 10 ? x0 - 20 : x0 - 10);
    canvas.setCurrentY(37);
    canvas.Print(" " + QString::number(i));

    canvas.BitBlt(x0 - 4, 67, 25, 15, host_.picBosi, 0, 0, SRCAND);
    if (i > 1) {
        if (chkDoei->isChecked() && shared) {
            host_.picBosi1.BitBlt(0, 0, 25, 15, host_.picBosi, 25, 0, SRCCOPY);
            DoeiSome1_sub();
        } else if (chkDoei->isChecked() || chkBosi->isChecked()) {
            Pic_Fill(canvas, x0 + 6, 77, WakuColor, 0x000000);
        }
    }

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
    for (int i = 1; i <= tosu(); ++i) {
        FukuStr = "白";
        FukuDisp(host_.Picture4);
        host_.refreshCard();
    }
}

void frmWakPrint::DoeiSome1_sub()
{
    if (WakuColor == 0xFFFFFF)
        WakuColor = FKColor[11];
    const long half = WakuColor == 0x000000 ? FKColor[3] : 0xFFFFFF;
    for (int j = 0; j <= 24; ++j) {
        for (int i = 0; i <= 14; ++i) {
            const long c = host_.picBosi1.Point(j, i);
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
    thickBox(Picture6, rightOfCard ? -2 : 1, 3, 62, 548, 0x000000);
    for (int y : {33, 78, 120})
        Picture6.Line(rightOfCard ? -2 : 0, y, 62, y, 0x000000);

    Picture6.setCurrentX(2);
    Picture6.setCurrentY(5);
    Picture6.setFontName("ＭＳ ゴシック");
    Picture6.setFontSize(8);
    Picture6.Print();
    Picture6.setCurrentY(Picture6.CurrentY() + 2);
    Picture6.Print();
    Picture6.setCurrentY(Picture6.CurrentY() + 8);
    Picture6.setFontName("ＭＳ Ｐゴシック");

    if (raceNo != "0") {
        Picture6.setFontSize(28);
        Picture6.setCurrentX(2);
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
    const double k = many ? 0.966 : 1.0;
    const double cardW = r * 15045 * k, cardH = r * 8340 * k;
    const double headW = r * 2250 * k, headH = r * 15600 * k;
    auto pasteCardAt = [&](double x, int sourceX) {
        printer_.PaintPicture(card, x, 1500, cardW, cardH, px(sourceX), 0, px(15045), px(8340));
    };
    auto pasteHeaderAt = [&](double x) {
        printer_.PaintPicture(header, x, 1500, headW, headH, 0, 0, px(2250), px(15600));
    };
    if (CardDirection == 1) {
        const double left = many ? 500 : 0;
        pasteCardAt(left, many ? 0 : 500);
        pasteHeaderAt(left + r * 14440);
    } else {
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
    try {
        printer_.setOrientation(vbPRORLandscape);
        printer_.setCopies(static_cast<int>(std::lround(Val(txtBusu->text()))));
        if (PrnCancel) {
            printer_.KillDoc();
        } else {
            Ritu = static_cast<float>(Val(txtRitu->text()) * 0.01);
            DispRace(host_.Picture6, txtRNo->text());
            const QString count = txtTosu->text();
            failed = count.isEmpty() || !std::all_of(count.begin(), count.end(), [](QChar c) { return c.isDigit(); });
            if (!failed) {
                pasteCard(count.toInt(), Ritu);
                printer_.EndDoc();
            }
        }
    } catch (const PrinterError&) {
        failed = true;
    }
    if (failed)
        printer_.KillDoc();
    printer_.setCopies(1);
    resetMain();
    if (failed)
        MsgBox("プリンターエラーが発生しました！", vbOKOnly | vbExclamation);
    BusyFlag = false;
    WakPrintMode = false;
    SelUmaban = 0;
}
