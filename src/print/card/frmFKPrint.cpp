/*
 * Lets the user tick up to three venues of the shown day and up to twelve races each, then prints
 * one page per ticked race through the page routine chosen by format and layout. The race boxes
 * form one flat array of 36: box 12*(venue-1)+k is race slot k of that venue, and RaceNumList
 * keeps each box's RaceNum in the same slot. Form_Load must run before use; it fills the captions,
 * clears RaceNumList and loads the palette and the saved format. cmdStart_Click checks the ticks,
 * saves the settings, wraps the job in JobWhile and hands the device context to printRaces.
 * printRaces runs under the progress box and reads PrnCancel, which the box's cancel sets.
 */
#include "print/card/frmFKPrint.h"

#include "access/SharedState.h"
#include "import/DownloadState.h"
#include "platform/db/Recordset.h"
#include "platform/printer/PrintReporting.h"
#include "platform/printer/Printer.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/Printers.h"
#include "platform/text/Text.h"
#include "platform/ui/DbErrorReport.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbScrollBar.h"
#include "print/card/clsPrinterSet.h"
#include "print/card/frmPrnMSG.h"
#include "silks/SilksPalette.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <optional>

namespace {

// The colour set last chosen in the palette group (0, 1, 2); unset counts as 0.
std::optional<int> PrtColorSet;

// A palette whose first colour is this white counts as unregistered in optSetColor_Click.
constexpr long kWhite = 0xFFFFFF;

// The state of a running job, set when it starts and put back on every way out: the busy
// flags, the disabled main window, the hourglass, the registrant-list mode (cleared, so
// that the ticked races are printed) and the printer that was current before, with its own
// settings.
class JobWhile {
public:
    // The current printer's name and TokuMode are taken in the initializer list, before any flag
    // changes, so end() can put them back.
    explicit JobWhile(QWidget* mainWindow)
        : mainWindow_(mainWindow), printer_(keepCurrentPrinter()), tokuMode_(TokuMode)
    {
        PrintNow = true;
        BusyFlag = true;
        // Cleared so that a cancel left from an earlier job does not stop this one before its
        // first race.
        PrnCancel = false;
        TokuMode = false;
        if (mainWindow_)
            mainWindow_->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // The destructor covers early returns, such as a cancelled printer dialog, and exceptions;
    // cmdStart_Click also calls end() itself before showing a failure message.
    ~JobWhile() { end(); }
    JobWhile(const JobWhile&) = delete;
    JobWhile& operator=(const JobWhile&) = delete;

    void end()
    {
        // Makes end() run once, so the destructor after an explicit end() does not pop the
        // override cursor or restore the printer a second time.
        if (ended_)
            return;
        ended_ = true;
        QApplication::restoreOverrideCursor();
        if (mainWindow_)
            mainWindow_->setEnabled(true);
        PrintNow = false;
        BusyFlag = false;
        TokuMode = tokuMode_;
        // Also when the same printer was chosen: the dialog's paper and copies served this
        // job alone, the later prints take the printer's own settings.
        restoreCurrentPrinter(printer_);
    }

private:
    QWidget* mainWindow_;
    QString printer_;
    bool tokuMode_;
    bool ended_ = false;
};

} // namespace

frmFKPrint::frmFKPrint(FKPrintHost host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::CustomizeWindowHint),
      host_(std::move(host))
{
    setWindowTitle("出馬表（勝負服）の印刷");
    setFont(programFont("ＭＳ Ｐゴシック", 9));
    setFixedSize(twipsToPixels(7260), twipsToPixels(6180));

    txtYMD = new QLineEdit(this);
    txtYMD->setReadOnly(true);
    txtYMD->setGeometry(twipsRect(120, 120, 4740, 330));

    // Venue v's check box and frame sit 1620 twips apart: venue 1 at 120, venue 2 at 1740, venue 3
    // at 3360. Index 0 of every array is unused.
    for (int v = 1; v <= 3; ++v) {
        const int left = 120 + 1620 * (v - 1);
        chkJo[v] = new QCheckBox(this);
        chkJo[v]->setGeometry(twipsRect(left, 570, 1500, 300));
        connect(chkJo[v], &QCheckBox::toggled, this, [this, v] { chkJo_Click(v); });

        framJo[v] = new QGroupBox(this);
        framJo[v]->setGeometry(twipsRect(left, 900, 1500, 4560));
        framJo[v]->hide();
        chkJoAll[v] = new QCheckBox("全ﾚｰｽ", framJo[v]);
        chkJoAll[v]->setGeometry(twipsRect(180, 180, 1200, 300));
        connect(chkJoAll[v], &QCheckBox::toggled, this, [this, v] { chkJoAll_Click(v); });
        for (int k = 1; k <= 12; ++k) {
            // Box number within the flat array; for example venue 2, slot 3 is box 15, placed
            // 540+330*2 = 1200 twips down inside its frame.
            const int i = 12 * (v - 1) + k;
            chkJoRNo[i] = new QCheckBox(framJo[v]);
            chkJoRNo[i]->setGeometry(twipsRect(360, 540 + 330 * (k - 1), 960, 300));
        }
    }

    Frame1 = new QGroupBox("印刷形式", this);
    Frame1->setGeometry(twipsRect(5040, 570, 2040, 1020));
    optKeisiki[1] = new QRadioButton("出馬表印刷", Frame1);
    optKeisiki[2] = new QRadioButton("新聞印刷", Frame1);
    frmLayout = new QGroupBox("新聞レイアウト", this);
    frmLayout->setGeometry(twipsRect(5040, 1740, 2040, 1020));
    optLayout[1] = new QRadioButton("縦方向", frmLayout);
    optLayout[2] = new QRadioButton("横方向", frmLayout);
    // Both groups share row positions. Only optKeisiki is connected; the layout buttons are read
    // when the job starts.
    for (int n = 1; n <= 2; ++n) {
        optKeisiki[n]->setGeometry(twipsRect(240, 300 + 330 * (n - 1), 1680, 300));
        optLayout[n]->setGeometry(twipsRect(240, 300 + 330 * (n - 1), 1680, 300));
        connect(optKeisiki[n], &QRadioButton::clicked, this, [this, n] { optKeisiki_Click(n); });
    }

    // The palette group is part of the form but never shown.
    auto* colourFrame = new QGroupBox("印刷色の設定", this);
    colourFrame->hide();
    const char* const colourSets[] = {"標準色１", "標準色２", "独自色"};
    // The index matches PrtColorSet and the saved "PrtSet" value.
    for (int n = 0; n <= 2; ++n) {
        optSetColor[n] = new QRadioButton(QString::fromUtf8(colourSets[n]), colourFrame);
        connect(optSetColor[n], &QRadioButton::clicked, this, [this, n] { optSetColor_Click(n); });
    }
    chkJo[4] = new QCheckBox(this);
    chkJo[4]->hide();
    auto* copiesFrame = new QGroupBox("印刷部数", this);
    copiesFrame->hide();
    txtBusu = new QLineEdit("1", copiesFrame);
    txtBusu->setMaxLength(3);
    vsbBusu = new VbScrollBar(Qt::Vertical, copiesFrame);
    vsbBusu->setMin(50);   // the top end
    vsbBusu->setMax(1);
    vsbBusu->setValue(1);
    chkButani = new QCheckBox("部単位印刷", copiesFrame);
    connect(txtBusu, &QLineEdit::textChanged, this, &frmFKPrint::txtBusu_Change);
    connect(vsbBusu, &VbScrollBar::Change, this, &frmFKPrint::vsbBusu_Change);
    cmdPrinter = new QPushButton("プリンタの設定", this);
    cmdPrinter->hide();

    cmdStart = new QPushButton("印刷開始", this);
    cmdStart->setGeometry(twipsRect(5040, 4500, 2040, 450));
    cmdCancel = new QPushButton("終　了", this);
    cmdCancel->setGeometry(twipsRect(5040, 5100, 2040, 450));
    connect(cmdStart, &QPushButton::clicked, this, &frmFKPrint::cmdStart_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // rect().center() is in the dialog's own coordinates, so the dialog's centre lands on the
    // centre of the screen's usable area.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The date suffix reflects KaisaiDataKubun: "1" and "3" each add their own note, and any other
// value adds none.
void frmFKPrint::Form_Load()
{
    QString day = host_.txtYMD;
    if (KaisaiDataKubun == "1")
        day += "　（枠番確定前）";
    else if (KaisaiDataKubun == "3")
        day += "　（重賞のみ枠番確定）";
    txtYMD->setText(day);
    for (int v = 1; v <= 3; ++v) {
        chkJo[v]->setText(host_.cmdKai[v]);
        chkJo[v]->setVisible(!host_.cmdKai[v].isEmpty());   // a box without a venue is not seen
    }
    // Emptied so that each slot stays blank until listRaces fills it for a ticked venue.
    RaceNumList.fill({});

    // setChecked does not emit clicked, so the handler is called by hand. A ColorSet other than
    // "0" or "1" leaves the buttons and FKColor as they were.
    if (ColorSet == "0") {
        optSetColor[0]->setChecked(true);
        optSetColor_Click(0);
    } else if (ColorSet == "1") {
        optSetColor[1]->setChecked(true);
        optSetColor_Click(1);
        // This overrides what optSetColor_Click chose: with ColorSet "1" the job prints in
        // FKColor2, whether or not set 1 is registered.
        FKColor = FKColor2;
    }

    // Val takes the leading number. Any saved value other than 1 selects the newspaper or the
    // horizontal button, and pageRoutine likewise treats anything but 1 as newspaper.
    PrtKeisiki = static_cast<int>(Val(GetSetting("Print", "形式", "1")));
    PrtLayout = static_cast<int>(Val(GetSetting("Print", "縦横", "1")));
    optKeisiki[PrtKeisiki == 1 ? 1 : 2]->setChecked(true);
    optLayout[PrtLayout == 1 ? 1 : 2]->setChecked(true);
    // The layout only matters for the newspaper format.
    frmLayout->setEnabled(PrtKeisiki != 1);
}

void frmFKPrint::chkJo_Click(int Index)
{
    if (!chkJo[Index]->isChecked()) {
        framJo[Index]->hide();
        // The loop below also clears boxes that were ticked one by one, so no race of an unticked
        // venue is printed.
        chkJoAll[Index]->setChecked(false);
        for (int i = 12 * (Index - 1) + 1; i <= 12 * Index; ++i)
            chkJoRNo[i]->setChecked(false);
        return;
    }
    if (chkJo[Index]->text().isEmpty()) {
        // This re-enters chkJo_Click through toggled and takes the unticked branch above.
        chkJo[Index]->setChecked(false);
        return;
    }
    // The races are read again on every tick, so the list follows the database each time.
    listRaces(Index);
    framJo[Index]->show();
}

// The venue's races in the race boxes of its frame, a cancelled race in red. A venue
// whose races cannot be read is reported and lists none.
void frmFKPrint::listRaces(int venue)
{
    // After the loop, k is the first slot not filled; for example eight races leave k at 9, and
    // slots 9 to 12 are hidden below.
    int k = 1;
    const bool listed = reportingDbErrors([&] {
        for (Recordset rs(DataCn,
                          "SELECT RaceNum, DataKubun FROM RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ?"
                          " ORDER BY RaceNum",
                          {KaisaiYear, KaisaiMonthDay, KaisaiJyoCD[venue]});
             !rs.Eof() && k <= 12; rs.MoveNext(), ++k) {
            const int i = 12 * (venue - 1) + k;
            const QString raceNum = rs.Text("RaceNum");
            // The caption takes the number's value, right-justified to two places: "3" and "03"
            // both give " 3Ｒ". RaceNumList keeps the text as read, for CurRaceNum.
            chkJoRNo[i]->setText(QString::number(static_cast<int>(Val(raceNum))).rightJustified(2, ' ') + "Ｒ");
            chkJoRNo[i]->show();
            RaceNumList[i] = raceNum;
            if (rs.Text("DataKubun") == "9") {
                QPalette red = chkJoRNo[i]->palette();
                // The red is FKColor[1] of the palette in force when the venue is listed.
                red.setColor(QPalette::WindowText, QColor::fromRgb(toQRgb(FKColor[1])));
                red.setColor(QPalette::ButtonText, QColor::fromRgb(toQRgb(FKColor[1])));
                chkJoRNo[i]->setPalette(red);
            }
        }
    });
    // A failed read hides all twelve boxes, including those filled before the error.
    if (!listed)
        k = 1;
    for (; k <= 12; ++k)
        chkJoRNo[12 * (venue - 1) + k]->hide();
}

void frmFKPrint::chkJoAll_Click(int Index)
{
    const bool ticked = chkJoAll[Index]->isChecked();
    // Ticking reaches only the boxes shown, while unticking clears all twelve, hidden ones
    // included.
    for (int i = 12 * (Index - 1) + 1; i <= 12 * Index; ++i)
        if (!ticked || !chkJoRNo[i]->isHidden())
            chkJoRNo[i]->setChecked(ticked);
}

void frmFKPrint::optKeisiki_Click(int Index)
{
    frmLayout->setEnabled(Index != 1);
}

void frmFKPrint::optSetColor_Click(int Index)
{
    // Index 0 is always accepted, so falling back to 0 always ends in a usable palette.
    if (Index == 0) {
        FKColor = standardPalette();
    } else {
        const SilksPalette& set = Index == 1 ? FKColor1 : FKColor2;
        if (set[1] == kWhite) {
            MsgBox(Index == 1 ? "標準色２は未登録です！" : "独自色は未登録です！", vbExclamation);
            // Example: the previous choice is 0 and the user clicks 2 while FKColor2[1] is white;
            // button 0 is checked again and the standard palette is set again. If the previous
            // choice equals Index, FKColor stays as it was.
            const int previous = PrtColorSet.value_or(0);
            if (previous != Index) {
                optSetColor[previous]->setChecked(true);
                optSetColor_Click(previous);
            }
            return;
        }
        FKColor = set;
    }
    // Only an accepted choice is remembered and saved, so the fallback above never lands on an
    // unregistered set.
    PrtColorSet = Index;
    SaveSetting("Color", "PrtSet", QString::number(Index));
}

void frmFKPrint::txtBusu_Change()
{
    const QString text = txtBusu->text();
    const double copies = Val(text);
    // Val("2.5") is 2.5 and passes, while "", "0" and "51" warn. The text is left as typed; only
    // the message and the focus follow.
    if (text.isEmpty() || copies <= 0 || copies >= 51) {
        MsgBox("印刷部数は１～５０に設定して下さい！", vbExclamation);
        txtBusu->setFocus();
    }
}

void frmFKPrint::vsbBusu_Change()
{
    // Writing the text runs txtBusu_Change, so the bar's value is checked too.
    txtBusu->setText(QString::number(vsbBusu->Value()));
}

const PageRoutine& frmFKPrint::pageRoutine() const
{
    // The returned reference points into host_.pages, which lives as long as the dialog.
    if (PrtKeisiki == 1)
        return host_.pages.NewPrintSub1;
    return PrtLayout == 1 ? host_.pages.NPPrintSub1 : host_.pages.NPPrintSub2;
}

void frmFKPrint::cmdStart_Click()
{
    bool ticked = false;
    // Boxes of unticked venues have already been cleared by chkJo_Click, so any tick found here
    // belongs to a shown venue.
    for (int i = 1; i <= 36 && !ticked; ++i)
        ticked = chkJoRNo[i]->isChecked();
    if (!ticked) {
        MsgBox("レースがチェックされていません！", vbExclamation);
        return;
    }

    // For the race card, PrtLayout keeps its loaded value; pageRoutine ignores it in that format.
    int orientation = vbPRORLandscape;
    if (optKeisiki[1]->isChecked()) {
        SaveSetting("Print", "形式", "1");
        PrtKeisiki = 1;
    } else {
        SaveSetting("Print", "形式", "2");
        PrtKeisiki = 2;
        PrtLayout = optLayout[1]->isChecked() ? 1 : 2;
        SaveSetting("Print", "縦横", QString::number(PrtLayout));
        orientation = PrtLayout == 1 ? vbPRORLandscape : vbPRORPortrait;
    }
    if (host_.unloadRunnerWindows)
        host_.unloadRunnerWindows();

    // Built before the printer dialog, so the printer current before the dialog is taken first; on
    // cancel the destructor restores it and re-enables the main window.
    JobWhile job(host_.mainWindow);
    clsPrinterSet printerSet;
    std::unique_ptr<PrinterDC> hDC = printerSet.ShowPrinter(orientation);
    if (!hDC)
        return;   // the dialog stays open with its choices
    // The dialog stays hidden for the job, and accept() closes it whether the job ended, was
    // cancelled or failed.
    hide();
    const QString failure = printRaces(*hDC, PrtKeisiki == 1 ? "MorlinPRO 出馬表印刷" : "MorlinPRO 新聞印刷");
    // The context is released before end() makes the earlier printer current again, and the
    // failure message waits until the main window is enabled.
    hDC.reset();
    job.end();
    if (!failure.isEmpty())
        MsgBox(failure, vbExclamation);
    accept();
}

// The document of the ticked races, one page each, under the progress box; aborted by its
// cancel before the next race box. What the user is told when the printer or a page
// failed (nothing of the document is left then); empty otherwise.
QString frmFKPrint::printRaces(PrinterDC& hDC, const QString& docName)
{
    // The progress box shows for this scope and is hidden on return or on an exception.
    PrnMsgWhile progress;
    try {
        hDC.StartDoc(docName);
        PrnKind = 5;
        SelKaisai = 0;
        // Counting down means the last assignment is the lowest ticked venue; with venues 2 and 3
        // ticked, SelKaisai is 2.
        for (int v = 3; v >= 1; --v)
            if (chkJo[v]->isChecked())
                SelKaisai = v;
        const PageRoutine& page = pageRoutine();
        // Pages follow box order, venue 1 to 3 and slot 1 to 12 within each. A box's venue is
        // (i-1)/12+1, so box 13 is venue 2.
        for (int i = 1; i <= 36; ++i) {
            // Checked before each box, so a cancel takes effect between pages. It returns empty
            // text, so no message is shown.
            if (PrnCancel) {
                hDC.AbortDoc();
                return {};
            }
            if (chkJoRNo[i]->isChecked()) {
                CurJyoCD = KaisaiJyoCD[(i - 1) / 12 + 1];
                CurRaceNum = RaceNumList[i];
                // An empty routine still leaves a blank page, so the document has one page per
                // ticked race.
                if (page) {
                    page(hDC);
                } else {
                    hDC.StartPage();
                    hDC.EndPage();
                }
            }
            // Lets the progress box's cancel click be handled between races.
            QApplication::processEvents();
        }
        hDC.EndDoc();
        return {};
    } catch (const std::exception& e) {
        hDC.AbortDoc();
        return printFailureText(e);
    }
}
