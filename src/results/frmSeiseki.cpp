/*
 * Shows one race's result and keeps the window's size in step with it. The constructor lays out
 * labels, buttons and three grids in twips. Form_Load reads the race into SeisekiRace, fills the
 * header through Title_Disp, then fills the result, lap and payout tables through Seiseki_Disp.
 * The next and previous buttons step SeisekiRaceNum as two-digit text and repeat that read, title
 * and display sequence. Printing copies the label texts and grid cells into one source for
 * Seiseki_Print.
 */
#include "results/frmSeiseki.h"

#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "card/MainView.h"
#include "platform/db/DbError.h"
#include "platform/printer/PrintReporting.h"
#include "platform/printer/Printer.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Twips.h"
#include "results/ResultState.h"
#include "results/SeisekiPrint.h"
#include "results/SeisekiTables.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The caption and frame of the window: its designed height less its inside.
constexpr int kFrameTwips = 9750 - 9210;
// These are the designed heights when there are twelve or fewer payout rows. fitHeight takes
// kFrameTwips (540) off the window height, so 9750 becomes the constructor's inside height of
// 9210.
constexpr int kBaseHeight = 9750;
constexpr int kBaseHaraiHeight = 2805;
constexpr int kRowTwips = 234;

// The system's button face, as the palette has it.
long buttonFace()
{
    return fromQRgb(QApplication::palette().color(QPalette::Button).rgb());
}

QLabel* label(QWidget* parent, const QString& caption, QRect place, const QFont& font)
{
    auto* l = new QLabel(caption, parent);
    l->setGeometry(place);
    l->setFont(font);
    return l;
}

QPushButton* button(QWidget* parent, const char* caption, QRect place)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setGeometry(place);
    // Every button gets the same font, whatever its caption.
    b->setFont(programFont("ＭＳ Ｐゴシック", 11.25));
    return b;
}

FlexGrid* grid(QWidget* parent, QRect place)
{
    auto* g = new FlexGrid(parent);
    g->setGeometry(place);
    g->setFont(programFont("ＭＳ ゴシック", 9));
    // Each grid's rows default to 225 twips.
    g->verticalHeader()->setDefaultSectionSize(twipsToPixels(225));
    return g;
}

QString resultErrorText(const DbError& e)
{
    return "成績データを読めませんでした。\n" + e.message();
}

QString twoDigitText(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

} // namespace

// Row `first` is included. With the default of 0, a grid's fixed heading row is copied too.
std::vector<QStringList> gridCells(const FlexGrid& g, int first)
{
    std::vector<QStringList> rows;
    for (int r = first; r < g.Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < g.Cols(); ++c)
            row << g.TextMatrix(r, c);
        rows.push_back(row);
    }
    return rows;
}

frmSeiseki::frmSeiseki(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("競走成績");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // This is the inside height. fitHeight later sets it to height_ less kFrameTwips, which is
    // 9210 again for up to twelve payout rows.
    resize(twipsToPixels(11670), twipsToPixels(9210));
    const QFont small = programFont("ＭＳ Ｐゴシック", 9.75);
    lblYMD = label(this, {}, twipsRect(195, 120, 3075, 225), small);
    lblTenko = label(this, {}, twipsRect(195, 405, 3075, 225), small);
    lblDataKubun = label(this, {}, twipsRect(240, 990, 3975, 270), programFont("ＭＳ Ｐゴシック", 9.75, true));
    lblRNo = label(this, {}, twipsRect(3495, 120, 675, 270), programFont("ＭＳ ゴシック", 14.25, true));
    lblRnm = label(this, {}, twipsRect(4215, 120, 7440, 255), programFont("ＭＳ Ｐゴシック", 12, true));
    lblRnm3 = label(this, {}, twipsRect(4215, 435, 4980, 225), programFont("ＭＳ Ｐゴシック", 11.25));
    lblRnm2 = label(this, {}, twipsRect(4215, 690, 2520, 225), programFont("ＭＳ Ｐゴシック", 11.25));
    cmdNext = button(this, "次 Ｒ", twipsRect(7995, 825, 765, 375));
    cmdPrev = button(this, "前 Ｒ", twipsRect(8760, 825, 765, 375));
    cmdPrint = button(this, "印刷", twipsRect(9780, 825, 765, 375));
    cmdEnd = button(this, "閉じる", twipsRect(10590, 825, 765, 375));
    Label4 = label(this, "馬名末尾の＊は１０文字以上", twipsRect(4380, 1110, 2385, 150),
                   programFont("ＭＳ Ｐ明朝", 8.25));
    flexSeiseki = grid(this, twipsRect(195, 1290, 11370, 4350));
    // No fixed columns here. The single fixed heading row is set by Seiseki_Disp.
    flexSeiseki->setFixedCols(0);
    Label3 = label(this, "払戻金", twipsRect(195, 5775, 825, 255), programFont("ＭＳ Ｐゴシック", 11.25));
    flexHarai = grid(this, twipsRect(195, 6045, 3915, 2805));
    // The payout grid has no fixed rows or columns, only four plain columns.
    flexHarai->setFixedRows(0);
    flexHarai->setFixedCols(0);
    flexHarai->setCols(4);
    flexHalon = grid(this, twipsRect(4605, 6045, 6705, 2775));
    flexHalon->setFixedRows(0);
    flexHalon->setCols(2);
    // Column 0 of the lap grid is fixed and holds each row's caption.
    flexHalon->setFixedCols(1);
    // These start at the designed values, so Height() and HaraiHeight() are meaningful before the
    // first display.
    height_ = kBaseHeight;
    haraiHeight_ = kBaseHaraiHeight;

    connect(cmdNext, &QPushButton::clicked, this, &frmSeiseki::cmdNext_Click);
    connect(cmdPrev, &QPushButton::clicked, this, &frmSeiseki::cmdPrev_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmSeiseki::cmdPrint_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &frmSeiseki::cmdEnd_Click);
}

void frmSeiseki::Form_Load()
{
    // readRace must come first, because Title_Disp and Seiseki_Disp both read SeisekiRace and
    // SeisekiRaceFound.
    readRace();
    Title_Disp();
    Seiseki_Disp();
}

// The race SeisekiRaceNum into the window's own record; without its row the record is
// emptied, so nothing of the race before is shown.
void frmSeiseki::readRace()
{
    SeisekiRace = RaceRec{};
    try {
        // On a database failure the race counts as not found, so both displays empty themselves.
        SeisekiRaceFound = RaceRec_Read(SeisekiRace, KaisaiYear, KaisaiMonthDay, SeisekiJyoCD, SeisekiRaceNum);
    } catch (const DbError& e) {
        SeisekiRaceFound = false;
        MsgBox(resultErrorText(e));
    }
}

void frmSeiseki::Title_Disp()
{
    SeisekiTitle t;
    // Without the race, t stays default-constructed and its texts are what the labels get.
    if (SeisekiRaceFound) {
        const MainView* main = mainView();
        // With no main window, an empty date text is passed to titleTexts.
        t = titleTexts(SeisekiRace, main ? main->shownRace().txtYMD : QString());
    }
    lblYMD->setText(t.lblYMD);
    lblRNo->setText(t.lblRNo);
    lblRnm->setText(t.lblRnm);
    lblRnm3->setText(t.lblRnm3);
    lblRnm2->setText(t.lblRnm2);
    lblDataKubun->setText(t.lblDataKubun);
    lblTenko->setText(t.lblTenko);
}

void frmSeiseki::emptyTables()
{
    // Redraw is off while the grids are rebuilt and is switched back on for all three at the end.
    for (FlexGrid* g : {flexSeiseki, flexHalon, flexHarai}) {
        g->setRedraw(false);
        g->Clear();
    }
    flexSeiseki->setCols(kSeisekiCols);
    // Only the heading row is kept, so an empty race still shows the column titles.
    flexSeiseki->setRows(1);
    for (int c = 0; c < kSeisekiCols; ++c)
        flexSeiseki->setTextMatrix(0, c, kSeisekiHeadings[c]);
    flexHalon->setRows(0);
    flexHarai->setRows(0);
    // Zero payout rows bring the window and payout grid back to their designed heights.
    fitHeight(0);
    for (FlexGrid* g : {flexSeiseki, flexHalon, flexHarai})
        g->setRedraw(true);
}

// The result table, the laps and corners and the payouts of the race; without its RACE
// row or runner rows of its stage the three tables are emptied, without its payout row
// (results come before the payouts) only the payout grid.
void frmSeiseki::Seiseki_Disp()
{
    SeisekiTable table;
    std::vector<RacePayoutRow> payouts;
    bool found = SeisekiRaceFound;
    bool paid = false;
    try {
        if (found)
            table = seisekiTable(SeisekiRace, SeisekiJyoCD, SeisekiRaceNum);
        // Each step narrows found: the RACE row, then at least one table row. Payouts are looked
        // up only for a found race.
        found = found && !table.rows.empty();
        paid = found && racePayoutRows(SeisekiJyoCD, SeisekiRaceNum, payouts);
    } catch (const DbError& e) {
        // A failure at any step empties all three tables, even if earlier steps succeeded.
        found = false;
        MsgBox(resultErrorText(e));
    }
    if (!found) {
        emptyTables();
        return;
    }

    FlexGrid& s = *flexSeiseki;
    s.setRedraw(false);
    s.Clear();
    s.setFixedRows(1);
    s.setCols(kSeisekiCols);
    // table.rows carries the heading as row 0, which becomes the fixed row. Rows from 1 on get the
    // button-face shading in column 0.
    s.setRows(static_cast<int>(table.rows.size()));
    const long face = buttonFace();
    for (int r = 0; r < s.Rows(); ++r) {
        for (int c = 0; c < kSeisekiCols; ++c)
            s.setTextMatrix(r, c, table.rows[r][c]);
        if (r > 0)
            s.setCellBackColor(r, 0, face);
    }
    // The -1 marks column 3, whose width is chosen from longestMark below.
    const int widths[] = {450, 300, 420, -1, 1650, 350, 350, 450, 1100, 650, 500, 1000, 450, 600, 450, 900, 450};
    for (int c = 0; c < kSeisekiCols; ++c) {
        if (widths[c] >= 0)
            s.setColWidth(c, widths[c]);
    }
    // longestMark values 0 or 3, 6 and 9 give column 3 a width of 450, 700 and 1050. Any other
    // value sets no width.
    if (table.longestMark == 0 || table.longestMark == 3)
        s.setColWidth(3, 450);
    else if (table.longestMark == 6)
        s.setColWidth(3, 700);
    else if (table.longestMark == 9)
        s.setColWidth(3, 1050);
    // wideMargin widens column 11 from its 1000 to 1200.
    if (table.wideMargin)
        s.setColWidth(11, 1200);
    for (int c : {0, 1, 2, 5, 6, 16})
        s.setColAlignment(c, flexAlignCenterCenter);
    for (int c : {3, 11})
        s.setColAlignment(c, flexAlignLeftCenter);
    for (int c : {10, 12, 14})
        s.setColAlignment(c, flexAlignRightCenter);
    s.setRedraw(true);

    const std::vector<HalonRow> laps = halonRows(SeisekiRace);
    FlexGrid& h = *flexHalon;
    h.setRedraw(false);
    h.Clear();
    h.setRows(static_cast<int>(laps.size()));
    for (int r = 0; r < h.Rows(); ++r)
        for (int c = 0; c < 2; ++c)
            h.setTextMatrix(r, c, laps[r][c]);
    h.setColWidth(0, 1300);
    h.setColWidth(1, 5400);
    h.setColAlignment(0, flexAlignLeftCenter);
    h.setColAlignment(1, flexAlignLeftCenter);
    h.setRedraw(true);

    FlexGrid& p = *flexHarai;
    p.setRedraw(false);
    p.Clear();
    p.setRows(paid ? static_cast<int>(payouts.size()) : 0);   // as many rows as the race has
    for (int r = 0; r < p.Rows(); ++r) {
        for (int c = 0; c < 4; ++c) {
            p.setTextMatrix(r, c, payouts[r].cells[c]);
            // A negative color leaves the cell unshaded.
            if (payouts[r].color >= 0)
                p.setCellBackColor(r, c, payouts[r].color);
        }
    }
    const int payoutWidths[] = {700, 1000, 1200, 850};
    for (int c = 0; c < 4; ++c)
        p.setColWidth(c, payoutWidths[c]);
    p.setColAlignment(0, flexAlignLeftCenter);
    p.setColAlignment(1, flexAlignLeftCenter);
    p.setColAlignment(2, flexAlignRightCenter);
    p.setColAlignment(3, flexAlignRightCenter);
    // The height is fitted before redraw comes back on, so the grid repaints once at its new size.
    fitHeight(p.Rows());
    p.setRedraw(true);
}

// Twelve payout rows fit the designed heights; each further row adds 234 twips.
void frmSeiseki::fitHeight(int rows)
{
    // For example, 15 payout rows give an extra of 3 × 234 = 702. height_ becomes 10452,
    // haraiHeight_ becomes 3507, and the window's inside height becomes 9912.
    const int extra = rows > 12 ? kRowTwips * (rows - 12) : 0;
    height_ = kBaseHeight + extra;
    haraiHeight_ = kBaseHaraiHeight + extra;
    resize(width(), twipsToPixels(height_ - kFrameTwips));
    flexHarai->resize(flexHarai->width(), twipsToPixels(haraiHeight_));
}

void frmSeiseki::cmdNext_Click()
{
    // "05" becomes "06". The number is stored before the check and put back if there is no such
    // race.
    QString n = twoDigitText(static_cast<int>(Val(SeisekiRaceNum)) + 1);
    SeisekiRaceNum = n;
    // The comparison is of text. With both sides two-digit, "09" sorts before "10".
    if (n > HaraiRaceNum) {
        MsgBox("次のレースはありません。");
        SeisekiRaceNum = twoDigitText(static_cast<int>(Val(n)) - 1);
        return;
    }
    readRace();
    // Races whose DataKubun is "9" are stepped over, but never past HaraiRaceNum. The last race is
    // shown even when its DataKubun is "9".
    while (SeisekiRace.DataKubun == QLatin1String("9") && n < HaraiRaceNum) {
        n = twoDigitText(static_cast<int>(Val(n)) + 1);
        SeisekiRaceNum = n;
        readRace();
    }
    Title_Disp();
    Seiseki_Disp();
}

void frmSeiseki::cmdPrev_Click()
{
    QString n = twoDigitText(static_cast<int>(Val(SeisekiRaceNum)) - 1);
    SeisekiRaceNum = n;
    // From "01" the step gives "00", which is refused, and "01" is restored.
    if (Val(n) < 1) {
        MsgBox("前のレースはありません。");
        SeisekiRaceNum = twoDigitText(static_cast<int>(Val(n)) + 1);
        return;
    }
    readRace();
    // Stepping back stops at race 1, which is shown whatever its DataKubun.
    while (SeisekiRace.DataKubun == QLatin1String("9") && Val(n) > 1) {
        n = twoDigitText(static_cast<int>(Val(n)) - 1);
        SeisekiRaceNum = n;
        readRace();
    }
    Title_Disp();
    Seiseki_Disp();
}

void frmSeiseki::cmdPrint_Click()
{
    // The source is a snapshot of what the window shows, including the result grid's heading row,
    // so printing does not read the widgets.
    const SeisekiPrintSource source{lblYMD->text(),  lblRNo->text(),  lblRnm->text(),
                                    lblTenko->text(), lblRnm3->text(), lblRnm2->text(),
                                    lblDataKubun->text(), gridCells(*flexSeiseki), gridCells(*flexHarai),
                                    gridCells(*flexHalon)};
    printReporting(systemPrinter(), [&] { Seiseki_Print(source); });
}

void frmSeiseki::cmdEnd_Click()
{
    close();
}
