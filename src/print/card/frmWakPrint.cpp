/*
 * Sets up a frame-only card job: race number, runner count, race name, track, distance, print
 * options, and whether runners are entered on screen. Race details are kept per race number in the
 * race-line file. Changing the race number first writes the held race's line if it was edited,
 * then resets the fields and loads the new race's line. Form_Load restores the saved settings and
 * loads the current race, and every close saves the settings. cmdStart_Click checks the ranges,
 * writes the held line, optionally discards earlier runner entries, sets WakPrintMode and a white
 * card, draws the header and frames, and then either opens the entry window or paints the silks
 * and prints.
 */
#include "print/card/frmWakPrint.h"

#include "access/SharedState.h"
#include "card/CardState.h"
#include "platform/text/Text.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbScrollBar.h"
#include "print/card/WakuFile.h"
#include "print/card/WakuState.h"
#include "silks/SilksPalette.h"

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
    // Three characters fit the largest value, "100".
    box->setMaxLength(3);
    box->setAlignment(Qt::AlignRight);
    place(box, left, top, 600, 330);
    bar = new VbScrollBar(Qt::Vertical, parent);
    // Low and high are swapped on purpose, e.g. setMin(50) and setMax(1) for the copies.
    bar->setMin(high);
    bar->setMax(low);
    bar->setGeometry(twipsRect(left + 600, top, 255, 330));
}

// Empty, or a leading number outside low to high.
bool outOfRange(const QLineEdit* box, int low, int high)
{
    // Val takes the leading number, so "12a" counts as 12 and passes, while "" and "13" fail for 0
    // to 12.
    const double v = Val(box->text());
    return box->text().isEmpty() || v < low || v > high;
}

QString kyoriEntry(int k)
{
    // Entry k is 700+100k metres: k=1 gives " 800" and k=29 gives "3600"; entry 0 is blank. The
    // index is what is saved as Kyori.
    return k == 0 ? QStringLiteral("    ") : QString::number(700 + 100 * k).rightJustified(4);
}

QString headKyori(const QComboBox* list)
{
    // The blank entry gets no unit; otherwise " 800" becomes " 800m", keeping the padding.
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
    // Read-only, so the race number changes only through its bar.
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
    // Any other ColorSet leaves FKColor as it was.
    if (ColorSet == "0")
        FKColor = standardPalette();
    else if (ColorSet == "1")
        FKColor = FKColor2;

    // The values are set with their Change and Click rules quiet; the race line is loaded below.
    SavedRNo = loadedWakuRNo(GetSetting(kSection, "枠RNO", "1"));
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
    // The 道営 setting is ignored unless the cap colour is printed.
    chkDoei->setChecked(chkBosi->isChecked() && GetSetting(kSection, "枠道営", "0") == "1");
    chkEnt->setChecked(GetSetting(kSection, "枠入力", "1") == "1");
    framZenkai->setVisible(chkEnt->isChecked());
    // Only "枠変更" is read; 破棄 is set as its opposite, so exactly one option is ticked.
    optSinki[1]->setChecked(GetSetting(kSection, "枠変更", "False") == "True");
    optSinki[0]->setChecked(!optSinki[1]->isChecked());
    const QString busu = loadedWakuBusu(GetSetting(kSection, "枠部数", "1"));
    // These setters are not silenced, so the bar's Change and the text's range rule run as the
    // values are set.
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
    // Closing by the close box, Escape or 終了 records Closed and saves the settings.
    Outcome = Closed;
    Form_QueryUnload();
    event->accept();
}

// Escape closes the dialog as its close box does.
void frmWakPrint::reject()
{
    close();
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
    // The text rules only warn and refocus; cmdStart_Click checks the same ranges again and stops.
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
    // The header globals follow each edit, so the card header uses what is shown.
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
    // 道営 depends on the cap colour: unticking 帽子 clears it, and it cannot be ticked while 帽子 is
    // off.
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
    // Echoes of the held value return early, so nothing is saved or reloaded twice.
    if (txtRNo->text() == SavedRNo)
        return;
    saveHeldRaceLine();   // a line that cannot be written has said so; the bar has moved on
    if (txtRNo->text().isEmpty()) {
        MsgBox(kRNoRange, vbExclamation);
        txtRNo->setFocus();
        return;
    }
    if (outOfRange(txtRNo, 0, 12)) {
        MsgBox(kRNoRange, vbExclamation);
        txtRNo->setFocus();
    }
    // Updated before the reload, so the next change saves under this race. Example: moving from 3
    // to 4 writes race 3's line if it was edited, then loads race 4.
    SavedRNo = txtRNo->text();
    resetRaceLine();
    loadRaceLine();
}

// The reset values of a race without a race line.
void frmWakPrint::resetRaceLine()
{
    {
        // Silenced so that clearing the name does not run txtRName_Change.
        const QSignalBlocker quiet(txtRName);
        txtRName->clear();
    }
    cmbTrk->setCurrentIndex(0);
    cmbKyori->setCurrentIndex(0);
    // The saved values are what an untouched race compares against: 10 runners, track and distance
    // index 0, an empty name.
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
    // With no line for the race, the reset values stay.
    if (!line)
        return;
    vsbTosu->setValue(static_cast<int>(Val(line->Tosu)));
    txtTosu->setText(line->Tosu);
    SavedTosu = line->Tosu;
    txtRName->setPlainText(line->RName);
    SavedRName = line->RName;
    // Trk and Kyori are combo indexes, and the header text is read back from the combos.
    cmbTrk->setCurrentIndex(line->Trk);
    SavedTrk = QString::number(line->Trk);
    HeadTrack = cmbTrk->currentText();
    cmbKyori->setCurrentIndex(line->Kyori);
    SavedKyori = QString::number(line->Kyori);
    HeadKyori = headKyori(cmbKyori);
}

// Writes the race line of the race held when one of its values was changed; false when the
// file could not be written (the message has been shown).
bool frmWakPrint::saveHeldRaceLine()
{
    // Compares the fields with the values loaded for the held race; the Saved texts of track and
    // distance are compared as numbers against the indexes.
    const bool changed = txtTosu->text() != SavedTosu || txtRName->toPlainText() != SavedRName
                         || cmbTrk->currentIndex() != Val(SavedTrk) || cmbKyori->currentIndex() != Val(SavedKyori);
    if (!changed)
        return true;
    QString name = txtRName->toPlainText();
    // The stored name has CR and LF removed, while the edit box keeps them.
    name.remove('\r').remove('\n');
    // The line is keyed by SavedRNo, the race whose values are held, not by the new number.
    return saveWakuRaceLine({SavedRNo, txtTosu->text(), name, cmbTrk->currentIndex(), cmbKyori->currentIndex()});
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
    // The ranges are checked in order, and the first box that fails gets the focus.
    for (const auto& r : ranges) {
        if (outOfRange(r.box, r.low, r.high)) {
            MsgBox(r.message, vbExclamation);
            r.box->setFocus();
            return;
        }
    }
    QString name = txtRName->toPlainText();
    // remove() changes name itself, so HeadRaceName also gets the text without line breaks.
    if (name.contains('\r') || name.contains('\n'))
        txtRName->setPlainText(name.remove('\r').remove('\n'));
    HeadRaceName = name;

    const bool entry = chkEnt->isChecked();
    const QString raceNo = txtRNo->text();
    // 変更 needs an earlier data file; 破棄 does not.
    if (entry && optSinki[1]->isChecked() && !QFile::exists(WakuDatPath())) {
        MsgBox("前回入力データがありません、「破棄」にして下さい。", vbOKOnly);
        return;
    }
    // A race line that cannot be written stops the start while the dialog is still shown.
    if (!saveHeldRaceLine())
        return;
    if (entry) {
        Outcome = EntryOpen;
        hide();
        QCoreApplication::processEvents();
    }
    if (entry && optSinki[0]->isChecked() && QFile::exists(WakuDatPath())) {
        // The question is asked only when the race has earlier lines; answering No keeps them, and
        // ShowAgain is recorded.
        if (wakuRaceHasLines(raceNo) && MsgBox("前回入力した同レースのデータを破棄します", vbYesNo) == vbNo) {
            Outcome = ShowAgain;
            return;
        }
        if (!discardWakuRunners(raceNo)) {   // the earlier entries stay; no job starts
            Outcome = ShowAgain;
            return;
        }
    }

    BusyFlag = true;
    PrnCancel = false;
    WakPrintMode = true;
    // The current background is kept in SaveBackColor, and the card is drawn on white for the job.
    SaveBackColor = CardBackColor;
    host_.Picture4.setBackColor(0xFFFFFF);
    CardBackColor = 0xFFFFFF;
    host_.refreshCard();

    // The number is padded to two places: "3" gives " 3" and the header " 3R", while "12" stays as
    // it is.
    HeadRaceNum = (Val(raceNo) < 10 ? " " : "") + raceNo;
    host_.setHeader(HeadRaceNum + "R", HeadRaceName, HeadTrack + " " + HeadKyori);
    Waku_Disp();
    host_.refreshCard();
    // With on-screen entry, the job goes on in the entry window; the silks and the print below run
    // only without it.
    if (entry) {
        HenkoOpen = true;
        host_.openEntry();
        return;
    }
    Fuku_Disp();
    QCoreApplication::processEvents();
    WakuCard_Print();
}
