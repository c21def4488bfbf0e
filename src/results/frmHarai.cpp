/*
 * The payout window: a dialog that shows one venue's payout list in a FlexGrid, with a button for
 * each venue and print, refresh and close buttons. Form_Load fills the venue buttons from the main
 * view and shows the starting venue. Harai_Disp then has HaraiJyo_Build fill HARAI_JYO, binds the
 * grid to that table, and dressGrid sets the heads, widths, merging and alternating race bands.
 * HaraiSelKaisai holds the venue shown. A release on the grid is stored by eventFilter in
 * releasedAt_ (in twips), and flexHarai_MouseUp uses it to open frmSeiseki through SeisekiJyoCD
 * and SeisekiRaceNum. closeEvent reads the main window's race again.
 */
#include "results/frmHarai.h"

#include "access/MainState.h"
#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "card/MainView.h"
#include "platform/db/Recordset.h"
#include "platform/printer/PrintReporting.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/frmSplash.h"
#include "results/DisplayMasks.h"
#include "results/HaraiList.h"
#include "results/HaraiPrint.h"
#include "results/ResultState.h"
#include "results/frmSeiseki.h"
#include "silks/SilksPalette.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include <optional>

namespace {

// Background of alternate races' rows.
constexpr long kBandColor = 0xE0FFE0;

// The grid's columns: header text, width in layouts A and B, right alignment, merging.
struct GridColumn {
    HaraiJyoColumn column;
    const char* headA;   // nullptr: the bound column name stays
    const char* headB;
    int widthA;
    int widthB;
    int alignment;       // -1: the general alignment stays
    bool merged;
};

// In the grid's column order. Layout B skips the trifecta entry, so dressGrid's own counter moves
// every later column one to the left. colRenban has width 0 in both layouts, so it is hidden.
constexpr GridColumn kGridColumns[] = {
    {colRace, nullptr, nullptr, 630, 630, -1, true},
    {colTansyo, "    単勝", "    単勝", 1150, 1150, flexAlignRightCenter, true},
    {colFukusyo, "    複勝", "    複勝", 1150, 1150, flexAlignRightCenter, false},
    {colWakuren, "     枠 連", "     枠 連", 1350, 1350, flexAlignRightCenter, true},
    {colUmaren, "     馬  連", "     馬  連", 1500, 1500, flexAlignRightCenter, true},
    {colWide, "     ワイド", "     ワイド", 1500, 1500, flexAlignRightCenter, false},
    {colUmatan, "      馬  単", "      馬  単", 1750, 1750, flexAlignRightCenter, true},
    {colSanrenpuku, "       ３連複", "       ３連複", 1900, 1900, flexAlignRightCenter, true},
    {colSanrentan, "       ３連単", nullptr, 2100, 0, flexAlignRightCenter, true},
    {colHenkan, " 返還", "    返還", 600, 1000, flexAlignLeftCenter, true},
    {colRaceName, "  レース名", "  レース名", 1250, 1250, -1, true},
    {colRenban, nullptr, nullptr, 0, 0, -1, false},
};

QPushButton* button(QWidget* parent, const char* caption, QRect place, const QFont& font)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setGeometry(place);
    b->setFont(font);
    return b;
}

QLabel* label(QWidget* parent, const QString& caption, QRect place, const QFont& font)
{
    auto* l = new QLabel(caption, parent);
    l->setGeometry(place);
    l->setFont(font);
    return l;
}

} // namespace

QString databaseErrorText(const DbError& e)
{
    return "払戻金データを読み書きできませんでした。\n" + e.message();
}

frmHarai::frmHarai(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("払戻金");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // The dialog is deleted once it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twipsToPixels(14715), twipsToPixels(5790));

    const QFont venueFont = programFont("ＭＳ ゴシック", 12, true);
    // Element 0 is unused, so that the indices match buttons 1 to 3.
    const int venueLeft[] = {0, 165, 900, 1620};
    for (int i = 1; i <= 3; ++i) {
        // Buttons stay hidden until Form_Load gives them a caption.
        cmdKai[i] = button(this, "", twipsRect(venueLeft[i], 120, 675, 375), venueFont);
        cmdKai[i]->hide();
        connect(cmdKai[i], &QPushButton::clicked, this, [this, i] { cmdKai_Click(i); });
    }
    cmdPrint = button(this, "印刷", twipsRect(3765, 75, 765, 420), programFont("ＭＳ Ｐゴシック", 11.25));
    cmdKosin = button(this, "データ更新", twipsRect(4920, 75, 1200, 420), programFont("ＭＳ Ｐゴシック", 9.75));
    cmdEnd = button(this, "閉じる", twipsRect(6150, 75, 1200, 420), programFont("ＭＳ Ｐゴシック", 9.75));
    txtYMD = label(this, {}, twipsRect(180, 615, 2280, 270), programFont("ＭＳ Ｐゴシック", 11.25));
    lblJo = label(this, {}, twipsRect(2595, 615, 3915, 270), programFont("ＭＳ Ｐゴシック", 11.25, true));
    lblTyui = label(this, "※払戻金は必ず主催者発表のものでご確認下さい。", twipsRect(8385, 150, 4785, 270),
                    programFont("ＭＳ Ｐゴシック", 9.75, true));
    lblTyui->setStyleSheet("color: rgb(255, 128, 128);");
    Label2 = label(this, "レース№クリックで「成績」が表示されます。", twipsRect(8385, 510, 4785, 270),
                   programFont("ＭＳ Ｐゴシック", 9.75));

    flexHarai = new FlexGrid(this);
    flexHarai->setGeometry(twipsRect(60, 945, 15000, 8930));
    flexHarai->setFont(programFont("ＭＳ ゴシック", 9));
    // Rows a little under 232 twips high, so that a row counted from a click's Y is never
    // below the one clicked.
    flexHarai->verticalHeader()->setDefaultSectionSize(twipsToPixels(225));
    flexHarai->hide();
    // MouseUp carries only two ints and no position, so the viewport's filter records where each
    // release happened.
    flexHarai->viewport()->installEventFilter(this);
    connect(flexHarai, &FlexGrid::MouseUp, this,
            [this](int b, int s) { flexHarai_MouseUp(b, s, releasedAt_.x(), releasedAt_.y()); });

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setGeometry(twipsRect(180, 960, 14370, 4500));
    lblNoData = label(Frame1, "データがありません", twipsRect(4230, 1110, 2220, 480),
                      programFont("ＭＳ Ｐゴシック", 14.25, true));
    Frame1->hide();

    connect(cmdKosin, &QPushButton::clicked, this, &frmHarai::cmdKosin_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmHarai::cmdPrint_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &frmHarai::cmdEnd_Click);
}

void frmHarai::Form_Load()
{
    const MainView* main = mainView();
    txtYMD->setText(main ? main->shownRace().txtYMD : QString());
    for (int i = 1; i <= 3; ++i) {
        const QString caption = main ? main->venueCaption(i) : QString();
        cmdKai[i]->setText(caption);
        cmdKai[i]->setVisible(!caption.isEmpty());
        paintVenueButton(i, false);
    }
    // A SelKaisai of 0 falls back to venue 1.
    const int start = SelKaisai != 0 ? SelKaisai : 1;
    paintVenueButton(start, true);
    HaraiSelKaisai = start;
    Harai_Disp(start);
    if (KaisaiDataKubun == QLatin1String("9"))
        cmdKosin->setEnabled(false);   // a saved week is never updated
}

// FKColor(3) on the venue shown, the button face on the others.
void frmHarai::paintVenueButton(int index, bool selected)
{
    QPushButton* b = cmdKai[index];
    // -1 marks the buttons that are not selected.
    b->setProperty("BackColor", static_cast<qlonglong>(selected ? FKColor[3] : -1));
    // Starting from the application palette drops a colour from an earlier selection.
    QPalette palette = QApplication::palette(b);
    if (selected)
        palette.setColor(QPalette::Button, QColor(toQRgb(FKColor[3])));
    b->setPalette(palette);
}

void frmHarai::cmdKai_Click(int Index)
{
    paintVenueButton(Index, true);
    // The old button is unpainted only when it is a different button and one was selected.
    if (HaraiSelKaisai != Index && HaraiSelKaisai != 0)
        paintVenueButton(HaraiSelKaisai, false);
    HaraiSelKaisai = Index;
    // Lets the new button colour show before the list is built.
    QApplication::processEvents();
    Harai_Disp(Index);
}

void frmHarai::showNoData()
{
    lblJo->clear();
    flexHarai->hide();
    Frame1->show();
    lblNoData->show();
}

void frmHarai::Harai_Disp(int Index)
{
    // The wait box is held in an optional so that it can be closed before the error message
    // appears.
    std::optional<WaitBoxWhile> wait(std::in_place);
    try {
        const HaraiListHead head = HaraiJyo_Build(KaisaiJyoCD[Index]);
        if (!head.found) {
            showNoData();
            return;
        }
        Frame1->hide();
        // dressGrid then adds the race range to this text.
        lblJo->setText(wholeNumber(head.Kaiji) + "回" + cmdKai[Index]->text() + wholeNumber(head.Nichiji) + "日");
        const Recordset rs(DataCn,
                           "SELECT " + haraiJyoColumns(head.sanTan).join(", ") + " FROM HARAI_JYO ORDER BY rowid");
        // Redraw is turned back on at the end of dressGrid.
        flexHarai->setRedraw(false);
        flexHarai->Clear();
        flexHarai->setDataSource(rs);
        dressGrid(head.sanTan);
    } catch (const DbError& e) {
        showNoData();
        wait.reset();
        MsgBox(databaseErrorText(e));
    }
}

void frmHarai::dressGrid(bool sanTan)
{
    FlexGrid& g = *flexHarai;
    g.setFixedCols(0);
    int col = 0;
    for (const GridColumn& c : kGridColumns) {
        if (c.column == colSanrentan && !sanTan)
            continue;
        // A null head keeps the bound column name.
        const char* head = sanTan ? c.headA : c.headB;
        if (head)
            g.setTextMatrix(0, col, QString::fromUtf8(head));
        g.setColWidth(col, sanTan ? c.widthA : c.widthB);
        if (c.alignment >= 0)
            g.setColAlignment(col, c.alignment);
        g.setMergeCol(col, c.merged);
        ++col;
    }
    const int last = g.Rows() - 1;
    lblJo->setText(lblJo->text() + "  " + g.TextMatrix(1, 0) + "～ ");
    QString previous = g.TextMatrix(1, 0);
    bool band = true;
    // band flips at each new race, so the first race is coloured, the next is plain, and so on.
    // For example, races 1R, 1R, 2R, 3R colour rows 1, 2 and 4.
    for (int r = 1; r <= last; ++r) {
        const QString race = g.TextMatrix(r, 0);
        bool colour = band;
        if (race != previous) {
            band = !band;
            colour = band;
        }
        if (colour) {
            g.setRow(r);
            // Columns 0 to 10 are every shown column in either layout: 11 data columns in layout
            // A, and 10 plus renban in layout B.
            for (int c = 0; c <= 10; ++c) {
                g.setCol(c);
                g.setCellBackColor(kBandColor);
            }
        }
        previous = race;
    }
    // previous now holds the last row's race, which closes the range.
    lblJo->setText(lblJo->text() + previous + " 確定");
    g.setMergeCells(flexMergeFree);
    g.setRedraw(true);
    g.scrollToTop();   // the colouring made the last cell current
    g.horizontalScrollBar()->setValue(0);
    g.show();
    lblJo->setText(lblJo->text() + "  ");
}

void frmHarai::cmdPrint_Click()
{
    // A hidden grid means no list is shown.
    if (flexHarai->isHidden()) {
        MsgBox("払戻金データがありません");
        return;
    }
    // Layout A is told apart by its column count.
    const HaraiPrintSource source{txtYMD->text(), lblJo->text(), lblTyui->text(), gridCells(*flexHarai, 1),
                                  flexHarai->Cols() == kHaraiJyoColumns};
    // A PrinterError from HaraiList_Print is left to printReporting.
    printReporting([&] { HaraiList_Print(source); });
}

void frmHarai::cmdEnd_Click()
{
    close();
}

void frmHarai::flexHarai_MouseUp(int, int, double X, double Y)
{
    const long x = std::lround(X);
    // Y is in twips. Row 0 is the head, and x from 1 to 599 falls inside the race column, which is
    // 630 wide. The race itself is read from the grid's current row.
    const int row = static_cast<int>(Y / 232);
    if (row < 1 || row >= flexHarai->Rows() || x < 1 || x > 599)
        return;
    QString race = trimBlanks(flexHarai->TextMatrix(flexHarai->Row(), 0));
    // The last character is dropped and the rest turned to half width. For example, a race cell
    // reading "１２Ｒ" gives "12", and "1" is padded to "01".
    race.chop(1);
    race = toHalfWidth(race);
    if (!isNumberText(race))
        return;
    SeisekiRaceNum = wholeNumber(race).rightJustified(2, QLatin1Char('0'));
    SeisekiJyoCD = KaisaiJyoCD[HaraiSelKaisai].rightJustified(2, QLatin1Char('0'));
    // Shown modally, so the result window ends before this handler returns.
    frmSeiseki seiseki(this);
    seiseki.Form_Load();
    seiseki.exec();
}

bool frmHarai::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == flexHarai->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        // The viewport position is in pixels, converted to twips for flexHarai_MouseUp.
        releasedAt_ = at * kTwipsPerPixel;
    }
    return QDialog::eventFilter(watched, event);
}

void frmHarai::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isMinimized())
        return;
    // The grid keeps margins of 480 twips across and 2200 down; max(0) stops a small window from
    // giving a negative size.
    flexHarai->resize(twipsToPixels(std::max(0, width() * kTwipsPerPixel - 480)),
                      twipsToPixels(std::max(0, height() * kTwipsPerPixel - 2200)));
}

// The main window's race goes back into NowRace, which the result window may have used.
void frmHarai::closeEvent(QCloseEvent* event)
{
    const MainView* main = mainView();
    // The race is read again only when the main window shows one. A read error is ignored, so the
    // window still closes.
    if (main && !main->shownRace().txtRno.isEmpty()) {
        try {
            Race_Read(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum);
        } catch (const DbError&) {
            // NowRace stays as it was
        }
    }
    event->accept();
}

void frmHarai::reject()
{
    // QDialog::reject only hides the dialog, so it is sent through close to make closeEvent run.
    close();
}
