/*
 * Builds and drives the single, non-modal odds window: six tabs laid out in twips and filled on
 * demand from the grid builders and the ODDS_SEL/ODD_JIKU work tables. openForm keeps the one
 * instance. showOddsForm creates it and runs Form_Load, which sets OddsOpen. closeEvent or the
 * destructor then run Form_QueryUnload, whose OddsOpen check makes the teardown happen once. The
 * Shown flags record what each pair grid holds, so tabs 1 to 3 redraw only on change. Trifecta
 * choices live in OddsWindow's SelUma arrays and NagasiUma, read through selection(), and
 * ChkInCode keeps code-made checkbox changes from running their handlers.
 */
#include "odds/frmOdds3.h"

#include "access/Connections.h"
#include "access/SharedState.h"
#include "odds/GridView.h"
#include "odds/OddsWork.h"
#include "platform/db/DbError.h"
#include "platform/text/Text.h"
#include "platform/ui/DbErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"
#include "platform/ui/Twips.h"
#include "print/odds/OddsSheetWindow.h"
#include "print/odds/frmOddsPrint.h"
#include "silks/SilksPalette.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

OddsWindowState OddsWindow;

namespace {

// Places inside the tab control are measured from its top, tab strip included.
constexpr int kTabStrip = 330;
// The outer height of the window beyond its inside, and its outer width likewise.
constexpr int kFrameHeight = 510;
constexpr int kFrameWidth = 120;
// The back color of a chosen runner's cells in the win and place list; cells are reset to kWhite
// when the runner is unchosen.
constexpr long kHighlight = 0xE0E0FF;   // red 255, green 224, blue 224

// The QPointer nulls itself when the window is deleted, so after WA_DeleteOnClose deletion
// oddsForm() returns null.
QPointer<frmOdds3> openForm;

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsRect(left, top, width, height));
}

void placeOnTab(QWidget* w, int left, int top, int width, int height)
{
    // Tops inside the tab strip are clamped to 0 instead of going negative.
    place(w, left, std::max(0, top - kTabStrip), width, height);
}

// The style of a frame whose line runs through the middle of its title, as the design's
// frames do, so that what the design puts just under the title stays inside the frame.
// The title stands a little in from the left, the line left out behind it.
class TitleOnTheLine : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        return control == CC_GroupBox && part == SC_GroupBoxLabel ? rect.translated(kTitleInset, 0) : rect;
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        if (element != PE_FrameGroupBox || !box) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QFontMetrics& metrics = option->fontMetrics;
        // The gap behind the title starts 2 px before the inset text and ends 4 px after it: the
        // width is the text advance plus 6. The frame rectangle starts half a text height down, so
        // its top line runs through the title's middle.
        const QRect title(kTitleInset - 2, 0, metrics.horizontalAdvance(box->title()) + 6, metrics.height());
        // Saving and restoring the painter keeps the clip and pen from leaking into other drawing.
        painter->save();
        painter->setClipRegion(QRegion(option->rect) - title);
        painter->setPen(option->palette.color(QPalette::Mid));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, metrics.height() / 2, -1, -1));
        painter->restore();
    }

private:
    static constexpr int kTitleInset = 6;   // pixels
};

QFont gothic(double points, bool bold = false)
{
    return programFont(QStringLiteral("ＭＳ Ｐゴシック"), points, bold);
}

QLabel* label(QWidget* parent, const QString& text, double points = 9)
{
    auto* l = new QLabel(text, parent);
    l->setFont(gothic(points));
    return l;
}

QCheckBox* checkBox(QWidget* parent, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setFont(gothic(9));
    return box;
}

FlexGrid* grid(QWidget* parent)
{
    auto* g = new FlexGrid(parent);
    g->setFont(gothic(9));
    g->setFixedCols(0);
    return g;
}

// The horse buttons of a row: 18 side by side from `left` to `last`, 330 x 285 each.
void horseButtons(QWidget* parent, std::array<QPushButton*, 19>& buttons, int left, int last, int top)
{
    for (int i = 1; i <= 18; ++i) {
        buttons[i] = new QPushButton(QString::number(i), parent);
        buttons[i]->setFont(gothic(8));
        // Positions are spread evenly with integer division. With 735 and 6375, button 2 sits at
        // 735 + 5640/17 = 1066 and button 18 sits exactly at 6375.
        place(buttons[i], left + (last - left) * (i - 1) / 17, top, 330, 285);
    }
}

} // namespace

frmOdds3* oddsForm()
{
    return openForm.data();
}

void showOddsForm(const OddsHeader& header, QWidget* parent)
{
    // A second call only raises the existing window; Form_Load runs once per window.
    if (!openForm) {
        openForm = new frmOdds3(header, parent);
        try {
            openForm->Form_Load();
        } catch (const DbError&) {
            // The destructor sees openForm == this and runs Form_QueryUnload, which undoes what
            // Form_Load already set. The QPointer then becomes null, so the next call builds a
            // fresh window.
            delete openForm.data();   // no half-loaded window stays behind
            throw;
        }
    }
    if (openForm->isMinimized())
        openForm->showNormal();
    openForm->show();
    openForm->raise();
}

void unloadOddsForm()
{
    if (frmOdds3* form = openForm.data()) {
        // close() runs closeEvent, which unloads and unregisters the window; the explicit delete
        // then removes it at once.
        form->close();
        delete form;
    }
}

frmOdds3::frmOdds3(const OddsHeader& header, QWidget* parent) : QDialog(parent), header_(header)
{
    // Closing deletes the window, which is why openForm is a QPointer and showOddsForm rebuilds
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("オッズ表示");
    setModal(false);
    resize(twipsToPixels(11280), twipsToPixels(6870));

    lblYMD = label(this, {}, 9.75);
    place(lblYMD, 270, 15, 3795, 225);
    lblTime = label(this, {}, 9.75);
    place(lblTime, 4275, 45, 1395, 195);
    lblDatakubun = label(this, {}, 9.75);
    place(lblDatakubun, 5820, 45, 1050, 195);
    lblRnm = label(this, {});
    lblRnm->setFont(gothic(11.25, true));
    place(lblRnm, 270, 300, 8385, 225);
    cmdClear = new QPushButton("クリア", this);
    cmdClear->setFont(gothic(9.75));
    place(cmdClear, 8865, 210, 630, 375);
    cmdPrint = new QPushButton("印刷", this);
    cmdPrint->setFont(gothic(11.25));
    place(cmdPrint, 9570, 210, 675, 375);
    cmdEnd = new QPushButton("閉じる", this);
    cmdEnd->setFont(gothic(9.75));
    place(cmdEnd, 10320, 210, 675, 375);

    tabOdds = new QTabWidget(this);
    tabOdds->setFont(gothic(9));
    place(tabOdds, 225, 675, 10800, 6000);
    const char* const captions[] = {"単複枠", "馬　連", "馬　単", "ワイド", "３連複", "３連単"};
    std::array<QWidget*, 6> pages{};
    for (int t = 0; t < 6; ++t) {
        pages[t] = new QWidget;
        tabOdds->addTab(pages[t], QString::fromUtf8(captions[t]));
    }
    // The pair tabs get their checkbox and grid pointers through references, so the members are
    // set before the connects below use them.
    buildTab0(pages[0]);
    buildPairTab(pages[1], chkURNinki, flexOddsUmaren, 10200, 4935);
    buildPairTab(pages[2], chkUTNinki, flexOddsUmatan, 10020, 5100);
    buildPairTab(pages[3], chkWDNinki, flexOddsWide, 10020, 4905);
    buildTab4(pages[4]);
    buildTab5(pages[5]);

    // The handlers run under reportingDbErrors: a database failure is shown, not fatal.
    connect(cmdClear, &QPushButton::clicked, this, guarded(this, &frmOdds3::cmdClear_Click));
    connect(cmdPrint, &QPushButton::clicked, this, guarded(this, &frmOdds3::cmdPrint_Click));
    connect(cmdEnd, &QPushButton::clicked, this, &frmOdds3::cmdEnd_Click);
    // The previous index is kept so that the trifecta tab can step back to it when the race has no
    // trifecta data.
    connect(tabOdds, &QTabWidget::currentChanged, this, [this](int tab) {
        const int previous = currentTab_;
        currentTab_ = tab;
        reportingDbErrors([&] { tabOdds_Click(previous); });
    });
    connect(flexOddsSel, &FlexGrid::MouseUp, this, guarded(this, &frmOdds3::flexOddsSel_MouseUp));
    connect(chkURNinki, &QCheckBox::toggled, this, guarded(this, &frmOdds3::chkURNinki_Click));
    connect(chkUTNinki, &QCheckBox::toggled, this, guarded(this, &frmOdds3::chkUTNinki_Click));
    connect(chkWDNinki, &QCheckBox::toggled, this, guarded(this, &frmOdds3::chkWDNinki_Click));
    connect(chkSANinki, &QCheckBox::toggled, this, guarded(this, &frmOdds3::chkSANinki_Click));
    for (int i = 1; i <= 18; ++i) {
        // Each lambda captures its own i, so one handler serves the 18 buttons of a row.
        connect(cmdUmaban[i], &QPushButton::clicked, this, [this, i] { reportingDbErrors([&] { cmdUmaban_Click(i); }); });
        connect(cmdUma1[i], &QPushButton::clicked, this, [this, i] { reportingDbErrors([&] { cmdUma1_Click(i); }); });
        connect(cmdUma2[i], &QPushButton::clicked, this, [this, i] { reportingDbErrors([&] { cmdUma2_Click(i); }); });
        connect(cmdUma3[i], &QPushButton::clicked, this, [this, i] { reportingDbErrors([&] { cmdUma3_Click(i); }); });
    }
    // toggled fires for the option turned off as well as the one turned on; reacting only to `on`
    // runs Opt_Click once per change.
    for (QRadioButton* option : {Opt1N, Opt2N, Opt3N, OptBox, OptFor})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                reportingDbErrors([&] { Opt_Click(); });
        });
    for (int k = 1; k <= 3; ++k)
        connect(allBoxes()[k], &QCheckBox::toggled, this, [this, k] { reportingDbErrors([&] { chkA_Click(k); }); });
    connect(chkMulti, &QCheckBox::toggled, this, guarded(this, &frmOdds3::chkMulti_Click));
    connect(chkSTNinki, &QCheckBox::toggled, this, guarded(this, &frmOdds3::chkSTNinki_Click));
}

frmOdds3::~frmOdds3()
{
    // After closeEvent has run, OddsOpen is already false, so this second call returns at once.
    if (openForm == this)
        Form_QueryUnload();
}

void frmOdds3::buildTab0(QWidget* page)
{
    Label1 = label(page, "馬名クリックで当該連勝オッズを表示します（１頭：ながし・複数：ボックス　　クリアで枠連表示）");
    Label1->setStyleSheet("color: blue");
    placeOnTab(Label1, 255, 435, 10000, 210);
    flexOddsSel = grid(page);
    placeOnTab(flexOddsSel, 180, 675, 3765, 4350);
    flexJiku = grid(page);
    placeOnTab(flexJiku, 4020, 675, 6510, 4350);
    flexOddsWaku = grid(page);
    // The bracket grid sits almost on the axis grid; the display methods show only one of them at
    // a time.
    placeOnTab(flexOddsWaku, 3990, 675, 6510, 4350);
    flexOddsWaku->hide();
    Label5 = label(page, "馬名末尾の＊は１０文字以上", 8.25);
    placeOnTab(Label5, 480, 5145, 3000, 180);
    lblWakuren = label(page, "枠連発売なし");
    placeOnTab(lblWakuren, 6480, 2400, 1500, 210);
    lblWakuren->hide();
    lblWakuren->lower();   // under the grids at its place
}

void frmOdds3::buildPairTab(QWidget* page, QCheckBox*& box, FlexGrid*& g, int width, int height)
{
    box = checkBox(page, "人気順");
    placeOnTab(box, 285, 390, 1155, 210);
    g = grid(page);
    placeOnTab(g, 255, 630, width, height);
}

void frmOdds3::buildTab4(QWidget* page)
{
    Label2 = label(page, "軸馬");
    placeOnTab(Label2, 315, 450, 375, 210);
    // horseButtons uses place and not placeOnTab, so the strip height is subtracted here: 390 -
    // 330 gives a top of 60.
    horseButtons(page, cmdUmaban, 735, 6375, 390 - kTabStrip);
    chkSANinki = checkBox(page, "人気順");
    placeOnTab(chkSANinki, 6900, 435, 1155, 210);
    flexOddsSanren = grid(page);
    placeOnTab(flexOddsSanren, 255, 735, 10020, 4905);
}

void frmOdds3::buildTab5(QWidget* page)
{
    Frame2 = new QGroupBox("方式", page);
    Frame2->setFont(gothic(9));
    // setStyle does not take ownership, so parenting the style to the frame deletes it together
    // with the frame.
    auto* titleOnTheLine = new TitleOnTheLine;
    titleOnTheLine->setParent(Frame2);
    Frame2->setStyle(titleOnTheLine);
    placeOnTab(Frame2, 255, 360, 1635, 1440);
    const char* const methods[] = {"１着ながし", "２着ながし", "３着ながし", "ボックス", "ﾌｫｰﾒｰｼｮﾝ"};
    std::array<QRadioButton*, 5> options{};
    for (int k = 0; k < 5; ++k) {
        options[k] = new QRadioButton(QString::fromUtf8(methods[k]), Frame2);
        // Options stack 225 twips apart from 240, so the fifth sits at 1140 inside the 1440-high
        // frame.
        place(options[k], 180, 240 + 225 * k, 1200, 195);
    }
    Opt1N = options[0];
    Opt2N = options[1];
    Opt3N = options[2];
    OptBox = options[3];
    OptFor = options[4];
    // Form_Load's panel layout assumes this first-place nagashi default.
    Opt1N->setChecked(true);

    Frame1 = new QGroupBox(page);
    placeOnTab(Frame1, 1935, 360, 7230, 1260);
    lbl3T1 = label(Frame1, "１着");
    lbl3T2 = label(Frame1, "２着");
    lbl3T3 = label(Frame1, "３着");
    chkA1 = checkBox(Frame1, "全");
    chkA2 = checkBox(Frame1, "全");
    chkA3 = checkBox(Frame1, "全");
    const int tops[] = {285, 585, 885};
    const int checkTops[] = {255, 555, 870};
    std::array<QLabel*, 3> titles = {lbl3T1, lbl3T2, lbl3T3};
    for (int k = 0; k < 3; ++k) {
        place(titles[k], 150, tops[k], 375, 210);
        place(allBoxes()[k + 1], 6645, checkTops[k], 525, 210);
    }
    horseButtons(Frame1, cmdUma1, 570, 6210, 225);
    horseButtons(Frame1, cmdUma2, 570, 6210, 525);
    horseButtons(Frame1, cmdUma3, 570, 6210, 825);

    Label3 = label(page, "組数");
    placeOnTab(Label3, 9375, 540, 375, 210);
    txtKumi = new QLineEdit(page);
    txtKumi->setReadOnly(true);
    txtKumi->setAlignment(Qt::AlignRight);
    txtKumi->setFont(gothic(9.75));
    placeOnTab(txtKumi, 9825, 480, 675, 300);
    chkMulti = checkBox(page, "マルチ");
    placeOnTab(chkMulti, 9450, 930, 1155, 210);
    chkSTNinki = checkBox(page, "人気順");
    placeOnTab(chkSTNinki, 9450, 1245, 1155, 210);
    Label4 = label(page, "馬番未クリックの場合、全人気順", 8.25);
    Label4->setWordWrap(true);
    placeOnTab(Label4, 9405, 1500, 1230, 315);
    flexOddsSanrenTan = grid(page);
    placeOnTab(flexOddsSanrenTan, 255, 1140, 10020, 4815);
    frmNoData = new QGroupBox(page);
    placeOnTab(frmNoData, 3855, 3165, 3075, 600);
    lblNoData = label(frmNoData, "３連単オッズデータはありません");
    place(lblNoData, 300, 200, 2600, 210);
    frmNoData->hide();
}

// ---- loading, tabs, clear, print, size, close ----

void frmOdds3::Form_Load()
{
    // Set first, so that a failure later in loading still leaves Form_QueryUnload something to
    // undo.
    OddsOpen = true;
    move(twipsToPixels(Val(GetSetting("SubForm", "OzzLeft", "0"))),
         twipsToPixels(Val(GetSetting("SubForm", "OzzTop", "2280"))));
    Sleep(1000);
    // The trifecta tab needs both the table and its odds. The quinella and wide tabs each need
    // their own odds.
    tabOdds->setTabEnabled(1, UmarenOdds_Check());
    tabOdds->setTabEnabled(3, WideOdds_Check());
    tabOdds->setTabEnabled(5, SanTanTbl_Check() && SanTanOdds_Check());

    lblTime->setText(OddsHappyoTime);
    lblDatakubun->setText(OddsKubunNm);
    lblYMD->setText(header_.ymd + " " + header_.kaisai);
    lblRnm->setText(header_.rno + " " + header_.rnm);

    // The runner selected on the card is the axis when its table can be built.
    OddsSelUma.fill(0);
    WakuGridFilled = false;
    const RaceKey key = nowRaceKey();
    // Short-circuiting calls OddJiku_Make only for an in-field, unscratched runner. Its false
    // return leaves the bracket view. ODD_JIKU may still have been rewritten by that call.
    const bool axis = SelUmaban >= 1 && SelUmaban <= runnerCount() && !isScratchedRunner(SelUmaban)
                      && OddJiku_Make(key.Year, key.MonthDay, key.JyoCD, key.RaceNum, twoDigits(SelUmaban),
                                      UmaWaku[SelUmaban]);
    if (axis)
        OddsSelUma[SelUmaban] = 1;
    // The list is drawn after OddsSelUma is set, so the axis runner shows highlighted.
    showOddsSel();
    if (axis) {
        Jiku_Disp();
        flexOddsWaku->hide();
    } else {
        Waku_Disp();
    }

    // Resets the trifecta panel to the first-place nagashi layout: row 1 is the fixed horse, row 2
    // the partners with their "all" box, and row 3 is hidden.
    emptySanTan();
    txtKumi->clear();
    lbl3T1->setText("１着");
    lbl3T2->setText("相手");
    lbl3T2->show();
    lbl3T3->hide();
    chkA1->hide();
    chkA2->show();
    chkA3->hide();
    OddsWindow.NagasiUma = 0;
    const int n = runnerCount();
    for (int i = 1; i <= 18; ++i) {
        OddsWindow.SelUma1[i] = OddsWindow.SelUma2[i] = OddsWindow.SelUma3[i] = 0;
        // Buttons past the field are hidden. `continue` skips both the layout and the scratch
        // check for them.
        if (i > n) {
            for (QPushButton* b : {cmdUmaban[i], cmdUma1[i], cmdUma2[i], cmdUma3[i]})
                b->hide();
            continue;
        }
        cmdUma2[i]->show();
        cmdUma3[i]->hide();
        if (isScratchedRunner(i))
            for (QPushButton* b : {cmdUmaban[i], cmdUma1[i], cmdUma2[i], cmdUma3[i]})
                b->setEnabled(false);
    }
    // Clearing the flags makes the first visit to tabs 1 to 3 draw their grids.
    UmarenShown = {false, false};
    UmatanShown = {false, false};
    WideShown = false;
    WideNinkiShown = false;
    cmdPrint->setEnabled(true);
}

void frmOdds3::showOddsSel()
{
    showGrid(*flexOddsSel, oddsSelGrid(OddsSelUma));
}

void frmOdds3::setOuterHeight(int twips)
{
    // A maximized window keeps its size.
    if (isMaximized())
        return;
    // The requested outer height loses the frame height: 8500 gives an inside of 7990 twips and a
    // 7000-twip tab control; 7380 gives a 6000-twip tab control.
    resize(width(), twipsToPixels(twips - kFrameHeight));
    tabOdds->resize(tabOdds->width(), twipsToPixels(twips == 8500 ? 7000 : 6000));
}

void frmOdds3::tabOdds_Click(int PreviousTab)
{
    const int tab = tabOdds->currentIndex();
    setOuterHeight(tab == 5 ? 8500 : 7380);
    // Clear works on the list tab and the trifecta tab. Print starts off on the trifecta tab until
    // updatePrint finds a list.
    cmdClear->setEnabled(tab == 0 || tab == 5);
    cmdPrint->setEnabled(tab != 5);
    switch (tab) {
    case 1:
        if (chkURNinki->isChecked()) {
            if (!UmarenShown[1])
                Umaren_Ninki_Disp();
        } else if (!UmarenShown[0]) {
            Umaren_Disp();
        }
        break;
    case 2:
        if (chkUTNinki->isChecked()) {
            if (!UmatanShown[1])
                Umatan_Ninki_Disp();
        } else if (!UmatanShown[0]) {
            Umatan_Disp();
        }
        break;
    case 3:
        if (chkWDNinki->isChecked()) {
            if (!WideNinkiShown)
                Wide_Ninki_Disp();
        } else if (!WideShown) {
            Wide_Disp();
        }
        break;
    case 4:
        // On the first visit, the axis is the runner chosen in the list when exactly one is
        // chosen, and horse 1 otherwise. For example, with 4 and 9 chosen, the axis is 1.
        if (OddsWindow.SanrenJiku == 0) {
            int chosen = 0;
            int last = 0;
            for (int i = 1; i <= runnerCount(); ++i)
                if (OddsSelUma[i] == 1) {
                    ++chosen;
                    last = i;
                }
            OddsWindow.SanrenJiku = chosen == 1 ? last : 1;
            markButton(cmdUmaban[OddsWindow.SanrenJiku], true);
        }
        if (chkSANinki->isChecked())
            Sanren_Ninki_Disp(OddsWindow.SanrenJiku);
        else
            Sanren_Disp(OddsWindow.SanrenJiku);
        break;
    case 5: {
        flexOddsSanrenTan->move(flexOddsSanrenTan->x(), twipsToPixels(1900 - kTabStrip));
        if (!SanTanTbl_Check()) {
            MsgBox("３連単データはありません");
            // Changing the index fires currentChanged again, so tabOdds_Click runs for the earlier
            // tab with 5 as its previous tab.
            tabOdds->setCurrentIndex(PreviousTab);
            return;
        }
        const bool nagasi = isNagasi();
        const char* const firsts[] = {"１着", "２着", "３着", "馬番", "１着"};
        // The label table follows the SanTanMethod order, so Box labels row 1 with horse numbers
        // and the other methods with a placing.
        lbl3T1->setText(QString::fromUtf8(firsts[static_cast<int>(method())]));
        lbl3T2->setText(nagasi ? "相手" : "２着");
        lbl3T2->setVisible(method() != SanTanMethod::Box);
        lbl3T3->setVisible(method() == SanTanMethod::Formation);
        for (int i = 1; i <= runnerCount(); ++i) {
            cmdUma2[i]->setVisible(method() != SanTanMethod::Box);
            cmdUma3[i]->setVisible(method() == SanTanMethod::Formation);
        }
        frmNoData->setVisible(!SanTanOdds_Check());
        updatePrint();
        break;
    }
    default:
        break;
    }
}

void frmOdds3::cmdClear_Click()
{
    if (tabOdds->currentIndex() == 5) {
        emptySanTan();
        txtKumi->clear();
        for (QCheckBox* box : {chkA1, chkA2, chkA3, chkMulti, chkSTNinki})
            setSilently(box, false);
        // Nagashi re-enables only row 2's "all"; formation re-enables all three; box changes none.
        if (isNagasi()) {
            chkA2->setEnabled(true);
        } else if (method() != SanTanMethod::Box) {
            for (QCheckBox* box : {chkA1, chkA2, chkA3})
                box->setEnabled(true);
        }
        for (int i = 1; i <= runnerCount(); ++i) {
            for (int row = 1; row <= 3; ++row) {
                markButton(rowButtons(row)[i], false);
                rowSel(row)[i] = 0;
            }
        }
        OddsWindow.NagasiUma = 0;
        cmdPrint->setEnabled(false);
        return;
    }
    // SelUmaban, which Form_Load reads for the axis, is cleared together with the chosen runners.
    OddsSelUma.fill(0);
    SelUmaban = 0;
    showOddsSel();
    Waku_Disp();
    // Removes the highlight from every third column, starting at 2 (2, 5, 8…), in the first 20
    // rows of the trio popularity list.
    if (chkSANinki->isChecked()) {
        for (int col = 2; col < flexOddsSanren->Cols(); col += 3)
            for (int row = 0; row < std::min(20, flexOddsSanren->Rows()); ++row)
                flexOddsSanren->setCellBackColor(row, col, kWhite);
    }
}

void frmOdds3::cmdPrint_Click()
{
    if (tabOdds->currentIndex() != 5) {
        showOddsPrint(sheetWindow(), parentWidget());
        return;
    }
    // An empty list grid holds column 0 alone, so only a filled list passes this test.
    if (flexOddsSanrenTan->Cols() > 2) {
        if (MsgBox("画面に表示されているオッズを印刷します", vbYesNo + vbQuestion) == vbYes)
            SanTan_Print();
    } else {
        MsgBox("馬番または人気順を選択して下さい");
    }
}

void frmOdds3::cmdEnd_Click()
{
    close();
}

void frmOdds3::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isMinimized())
        return;
    // Turns the inside size back into the outer size in twips, the inverse of setOuterHeight. For
    // example, an inside height of 7990 twips gives 8500, and the tab control gets 7000.
    const int w = width() * kTwipsPerPixel + kFrameWidth;
    const int h = height() * kTwipsPerPixel + kFrameHeight;
    tabOdds->resize(twipsToPixels(w - 675), twipsToPixels(h - 1500));
    flexOddsWide->resize(twipsToPixels(w - 1170), twipsToPixels(h - 2430));
    flexOddsUmatan->resize(twipsToPixels(w - 1290), twipsToPixels(h - 2430));
    flexOddsSanrenTan->resize(twipsToPixels(w - 1290), twipsToPixels(h - 3700));
}

void frmOdds3::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload();
    if (openForm == this)
        openForm = nullptr;   // the next opening makes a new window
    event->accept();
}

void frmOdds3::reject()
{
    close();
}

void frmOdds3::Form_QueryUnload()
{
    // Returns at once when already run, so the destructor's call after close does nothing.
    if (!OddsOpen)
        return;
    OddsOpen = false;
    // The position is saved only when not minimized; Form_Load reads it back when the window next
    // opens.
    if (!isMinimized()) {
        SaveSetting("SubForm", "OzzLeft", QString::number(x() * kTwipsPerPixel));
        SaveSetting("SubForm", "OzzTop", QString::number(y() * kTwipsPerPixel));
    }
    SelUmaban = 0;
    OddsWindow.SanrenJiku = 0;
    // Only the slots past the field are cleared here; Form_Load clears all of them on the next
    // opening.
    for (int i = runnerCount() + 1; i <= 18; ++i)
        OddsWindow.SelUma1[i] = OddsWindow.SelUma2[i] = OddsWindow.SelUma3[i] = 0;
}

// ---- tab 0 ----

void frmOdds3::Waku_Disp()
{
    // The grid is shown before the lookup and hidden again when the race has no bracket rows.
    flexOddsWaku->show();
    const auto g = wakuGrid();
    if (!g) {
        WakuShown = false;
        flexOddsWaku->hide();
        // Without bracket odds, the axis grid is hidden as well, so only the "no bracket sale"
        // label remains.
        flexJiku->hide();
        lblWakuren->show();
        return;
    }
    WakuShown = true;
    showGrid(*flexOddsWaku, *g);
    flexOddsWaku->show();
    WakuGridFilled = true;
}

void frmOdds3::Jiku_Disp()
{
    lblWakuren->hide();
    flexJiku->show();
    showGrid(*flexJiku, jikuGrid());
}

void frmOdds3::flexOddsSel_MouseUp(int Button, int /*Shift*/)
{
    // The right button never changes the selection.
    if (Button == 2)
        return;
    // The row under the pointer: a click on a frame cell shared by a frame's runners
    // makes the frame's first row current.
    const int r = flexOddsSel->MouseRow();
    if (r < 1 || r >= flexOddsSel->Rows())
        return;
    // Column 1 holds the horse number. A row with no number, or whose column 3 reads as a
    // cancellation, is not selectable.
    const int h = static_cast<int>(Val(flexOddsSel->TextMatrix(r, 1)));
    if (h < 1 || h > 18 || isTorikesiText(flexOddsSel->TextMatrix(r, 3)))
        return;
    // n counts the other chosen runners. With five chosen, clicking a sixth finds n = 5 and is
    // refused; clicking one of the five finds n = 4 and unchooses it.
    int n = 0;
    for (int i = 1; i <= runnerCount(); ++i)
        n += OddsSelUma[i];
    if (OddsSelUma[h] == 1)
        --n;
    if (n == 5) {
        MsgBox("軸馬は５頭までです", vbExclamation);
        return;
    }
    OddsSelUma[h] = OddsSelUma[h] == 1 ? 0 : 1;
    n += OddsSelUma[h];
    // Only the number and name columns take the highlight.
    for (int c : {1, 2})
        flexOddsSel->setCellBackColor(r, c, OddsSelUma[h] == 1 ? kHighlight : kWhite);
    if (n == 0) {
        Waku_Disp();
        return;
    }
    const RaceKey key = nowRaceKey();
    QStringList axes;
    for (int i = 1; i <= runnerCount(); ++i)
        if (OddsSelUma[i] == 1)
            axes << twoDigits(i);
    bool built = false;
    // One runner builds the single-axis table. Two to five runners are padded with "00" to the
    // five ascending slots OddJiku2_Make expects.
    if (n == 1) {
        const int axis = axes[0].toInt();
        built = OddJiku_Make(key.Year, key.MonthDay, key.JyoCD, key.RaceNum, axes[0], UmaWaku[axis]);
    } else {
        while (axes.size() < 5)
            axes << "00";
        built = OddJiku2_Make(key.Year, key.MonthDay, key.JyoCD, key.RaceNum, axes[0], axes[1], axes[2], axes[3],
                              axes[4]);
    }
    // When nothing was built, both grids are left as they were.
    if (built) {
        Jiku_Disp();
        flexOddsWaku->hide();
    }
}

// ---- tabs 1 to 4 ----

void frmOdds3::Umaren_Disp()
{
    if (const auto g = umarenGrid(false)) {
        showGrid(*flexOddsUmaren, *g);
        UmarenShown[0] = true;
    }
}

void frmOdds3::Wide_Disp()
{
    if (const auto g = umarenGrid(true)) {
        showGrid(*flexOddsWide, *g);
        WideShown = true;
    }
}

void frmOdds3::Umatan_Disp()
{
    if (const auto g = umatanGrid()) {
        showGrid(*flexOddsUmatan, *g);
        UmatanShown[0] = true;
    }
}

void frmOdds3::Sanren_Disp(int Umaban)
{
    if (const auto g = sanrenGrid(Umaban))
        showGrid(*flexOddsSanren, *g);
}

void frmOdds3::Umaren_Ninki_Disp()
{
    if (const auto list = ninkiList(NinkiKind::Umaren)) {
        showGrid(*flexOddsUmaren, list->grid);
        // The number view's flag is cleared as well, so unticking the box redraws the by-number
        // grid.
        UmarenShown = {false, true};
    }
}

void frmOdds3::Umatan_Ninki_Disp()
{
    if (const auto list = ninkiList(NinkiKind::Umatan)) {
        showGrid(*flexOddsUmatan, list->grid);
        UmatanShown = {false, true};
    }
}

void frmOdds3::Wide_Ninki_Disp()
{
    if (const auto list = ninkiList(NinkiKind::Wide)) {
        showGrid(*flexOddsWide, list->grid);
        WideNinkiShown = true;
        // Clearing WideShown makes the next by-number request redraw the grid.
        WideShown = false;
    }
}

void frmOdds3::Sanren_Ninki_Disp(int Umaban)
{
    if (const auto list = ninkiList(NinkiKind::Sanren, Umaban))
        showGrid(*flexOddsSanren, list->grid);
}

void frmOdds3::chkURNinki_Click()
{
    chkURNinki->isChecked() ? Umaren_Ninki_Disp() : Umaren_Disp();
}

void frmOdds3::chkUTNinki_Click()
{
    chkUTNinki->isChecked() ? Umatan_Ninki_Disp() : Umatan_Disp();
}

void frmOdds3::chkWDNinki_Click()
{
    chkWDNinki->isChecked() ? Wide_Ninki_Disp() : Wide_Disp();
}

void frmOdds3::cmdUmaban_Click(int Index)
{
    // Clicking the current axis again does nothing.
    if (Index == OddsWindow.SanrenJiku)
        return;
    // The new button is marked before the old one is unmarked. At the first click the old axis is
    // 0, and there is no button to unmark.
    markButton(cmdUmaban[Index], true);
    if (OddsWindow.SanrenJiku != 0)
        markButton(cmdUmaban[OddsWindow.SanrenJiku], false);
    OddsWindow.SanrenJiku = Index;
    chkSANinki->isChecked() ? Sanren_Ninki_Disp(Index) : Sanren_Disp(Index);
}

void frmOdds3::chkSANinki_Click()
{
    if (OddsWindow.SanrenJiku == 0) {
        markButton(cmdUmaban[1], true);
        OddsWindow.SanrenJiku = 1;
    }
    chkSANinki->isChecked() ? Sanren_Ninki_Disp(OddsWindow.SanrenJiku) : Sanren_Disp(OddsWindow.SanrenJiku);
}

// ---- the trifecta panel ----

SanTanMethod frmOdds3::method() const
{
    if (Opt1N->isChecked())
        return SanTanMethod::Nagasi1;
    if (Opt2N->isChecked())
        return SanTanMethod::Nagasi2;
    if (Opt3N->isChecked())
        return SanTanMethod::Nagasi3;
    if (OptBox->isChecked())
        return SanTanMethod::Box;
    // Formation is also what an all-unchecked group reports.
    return SanTanMethod::Formation;
}

bool frmOdds3::isNagasi() const
{
    const SanTanMethod m = method();
    return m == SanTanMethod::Nagasi1 || m == SanTanMethod::Nagasi2 || m == SanTanMethod::Nagasi3;
}

SanTanSelection frmOdds3::selection() const
{
    SanTanSelection sel;
    sel.method = method();
    sel.multi = chkMulti->isChecked();
    sel.ninki = chkSTNinki->isChecked();
    sel.nagasiUma = OddsWindow.NagasiUma;
    sel.selUma1 = OddsWindow.SelUma1;
    sel.selUma2 = OddsWindow.SelUma2;
    sel.selUma3 = OddsWindow.SelUma3;
    return sel;
}

std::array<int, 19>& frmOdds3::rowSel(int row)
{
    // Any row other than 1 or 2 maps to the third placing.
    return row == 1 ? OddsWindow.SelUma1 : row == 2 ? OddsWindow.SelUma2 : OddsWindow.SelUma3;
}

std::array<QPushButton*, 19>& frmOdds3::rowButtons(int row)
{
    return row == 1 ? cmdUma1 : row == 2 ? cmdUma2 : cmdUma3;
}

long frmOdds3::ButtonColor(const QPushButton* button)
{
    const QVariant color = button->property("BackColor");
    // The color markButton stored; a button never marked reads as the default color.
    return color.isValid() ? color.toLongLong() : kDefaultColor;
}

void frmOdds3::markButton(QPushButton* button, bool on)
{
    const long color = on ? FKColor[3] : kDefaultColor;
    button->setProperty("BackColor", static_cast<qlonglong>(color));
    QPalette palette = QApplication::palette(button);
    // The stored long keeps red in the low byte and blue in the high byte: 0x0000FF decodes to
    // pure red. Unmarking takes back the application's palette.
    if (on)
        palette.setColor(QPalette::Button, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    button->setPalette(palette);
}

void frmOdds3::setSilently(QCheckBox* box, bool checked)
{
    // toggled is delivered while setChecked runs, so the handlers see the flag and return early.
    OddsWindow.ChkInCode = true;
    box->setChecked(checked);
    OddsWindow.ChkInCode = false;
}

void frmOdds3::emptySanTan()
{
    showGrid(*flexOddsSanrenTan, emptyBlockGrid());
}

void frmOdds3::updatePrint()
{
    cmdPrint->setEnabled(flexOddsSanrenTan->Cols() > 2);
}

void frmOdds3::showSanTan(const std::optional<BlockList>& list)
{
    if (!list)
        return;   // the race has no trifecta rows: the grid stays as it is
    // The overflow notice comes first, and the cut list is still shown.
    if (list->overflow)
        MsgBox("これ以上表示出来ません！", vbCritical);
    showGrid(*flexOddsSanrenTan, list->grid);
    txtKumi->setText(QString::number(list->count));
}

void frmOdds3::SanTan_Nagasi_Disp()
{
    // The three list methods share one call; the method inside selection() decides which list
    // sanTanList builds.
    showSanTan(sanTanList(selection()));
}

void frmOdds3::SanTan_Formation_Disp()
{
    showSanTan(sanTanList(selection()));
}

void frmOdds3::SanTan_Box_Disp()
{
    showSanTan(sanTanList(selection()));
}

void frmOdds3::SanTan_Ninki_Disp()
{
    // Shows every trifecta combination by popularity, without any selection.
    showSanTan(ninkiList(NinkiKind::SanTan));
}

void frmOdds3::redrawByMethod()
{
    switch (method()) {
    case SanTanMethod::Box:
        SanTan_Box_Disp();
        break;
    case SanTanMethod::Formation:
        SanTan_Formation_Disp();
        break;
    default:
        SanTan_Nagasi_Disp();
        break;
    }
}

void frmOdds3::Opt_Click()
{
    const SanTanMethod m = method();
    const bool nagasi = isNagasi();
    emptySanTan();
    txtKumi->clear();
    for (QCheckBox* box : {chkA1, chkA2, chkA3}) {
        setSilently(box, false);
        box->setEnabled(true);
        // Formation shows all three "all" boxes, nagashi only row 2's, and box none.
        box->setVisible(m == SanTanMethod::Formation || (nagasi && box == chkA2));
    }
    setSilently(chkMulti, false);
    chkMulti->setEnabled(nagasi);
    setSilently(chkSTNinki, false);
    // A method change drops the popularity display along with every chosen horse.
    OddsWindow.SanTanNinkiShown = false;
    const char* const firsts[] = {"１着", "２着", "３着", "馬番", "１着"};
    lbl3T1->setText(QString::fromUtf8(firsts[static_cast<int>(m)]));
    lbl3T2->setText(nagasi ? "相手" : "２着");
    lbl3T2->setVisible(m != SanTanMethod::Box);
    lbl3T3->setText("３着");
    lbl3T3->setVisible(m == SanTanMethod::Formation);
    for (int i = 1; i <= runnerCount(); ++i) {
        cmdUma2[i]->setVisible(m != SanTanMethod::Box);
        cmdUma3[i]->setVisible(m == SanTanMethod::Formation);
        for (int row = 1; row <= 3; ++row) {
            markButton(rowButtons(row)[i], false);
            rowSel(row)[i] = 0;
        }
    }
    OddsWindow.NagasiUma = 0;
    cmdPrint->setEnabled(false);
}

void frmOdds3::cmdUma1_Click(int Index)
{
    OddsWindow.SanTanNinkiShown = false;
    if (isNagasi()) {
        // Row 1 holds a single fixed horse. Clicking horse 4 twice first marks it, then marks and
        // at once unmarks it, leaving NagasiUma at 0.
        int& fixed = OddsWindow.NagasiUma;
        markButton(cmdUma1[Index], true);
        if (fixed != 0)
            markButton(cmdUma1[fixed], false);
        fixed = fixed == Index ? 0 : Index;
        // The fixed horse cannot also be a partner, so it is dropped from row 2 and row 2's "all"
        // box is unticked.
        if (OddsWindow.SelUma2[Index] == 1) {
            markButton(cmdUma2[Index], false);
            OddsWindow.SelUma2[Index] = 0;
            if (chkA2->isChecked())
                setSilently(chkA2, false);
        }
    } else {
        markButton(cmdUma1[Index], true);
        if (OddsWindow.SelUma1[Index] == 1) {
            markButton(cmdUma1[Index], false);
            OddsWindow.SelUma1[Index] = 0;
            if (chkA1->isChecked()) {
                setSilently(chkA1, false);
                chkA2->setEnabled(true);
                chkA3->setEnabled(true);
            }
        } else {
            OddsWindow.SelUma1[Index] = 1;
        }
        if (method() == SanTanMethod::Box) {
            int chosen = 0;
            for (int i = 1; i <= runnerCount(); ++i)
                chosen += OddsWindow.SelUma1[i];
            // At most ten horses in a box: an eleventh click is undone right after the message.
            if (chosen > 10) {
                MsgBox("ＢＯＸは１０頭まで選択可能です", vbExclamation);
                markButton(cmdUma1[Index], false);
                OddsWindow.SelUma1[Index] = 0;
            }
        }
    }
    redrawByMethod();
    updatePrint();
}

void frmOdds3::cmdUma2_Click(int Index)
{
    OddsWindow.SanTanNinkiShown = false;
    // The fixed horse cannot be chosen as its own partner.
    if (Index == OddsWindow.NagasiUma)
        return;
    markButton(cmdUma2[Index], true);
    if (OddsWindow.SelUma2[Index] == 1) {
        markButton(cmdUma2[Index], false);
        OddsWindow.SelUma2[Index] = 0;
        if (chkA2->isChecked()) {
            setSilently(chkA2, false);
            chkA1->setEnabled(true);
            chkA3->setEnabled(true);
        }
    } else {
        OddsWindow.SelUma2[Index] = 1;
    }
    // Row 2 is hidden in box mode, so no redraw is needed there.
    if (isNagasi())
        SanTan_Nagasi_Disp();
    else if (method() == SanTanMethod::Formation)
        SanTan_Formation_Disp();
    updatePrint();
}

void frmOdds3::cmdUma3_Click(int Index)
{
    OddsWindow.SanTanNinkiShown = false;
    markButton(cmdUma3[Index], true);
    if (OddsWindow.SelUma3[Index] == 1) {
        markButton(cmdUma3[Index], false);
        OddsWindow.SelUma3[Index] = 0;
        if (chkA3->isChecked()) {
            setSilently(chkA3, false);
            chkA1->setEnabled(true);
            chkA2->setEnabled(true);
        }
    } else {
        OddsWindow.SelUma3[Index] = 1;
    }
    if (method() == SanTanMethod::Formation)
        SanTan_Formation_Disp();
    updatePrint();
}

void frmOdds3::chkA_Click(int Row)
{
    if (OddsWindow.ChkInCode)
        return;
    QCheckBox* box = allBoxes()[Row];
    const bool ticked = box->isChecked();
    // Ticking one row's "all" box unticks and disables the others; unticking enables them again.
    for (int k = 1; k <= 3; ++k) {
        if (k == Row)
            continue;
        setSilently(allBoxes()[k], false);
        allBoxes()[k]->setEnabled(!ticked);
    }
    // Not silent: when the box was ticked, this also runs chkSTNinki_Click before the redraw
    // below.
    chkSTNinki->setChecked(false);
    std::array<int, 19>& sel = rowSel(Row);
    for (int i = 1; i <= runnerCount(); ++i) {
        // Fills the row with every runner, except scratched runners and, in row 2 of a nagashi,
        // the fixed horse.
        const bool on = ticked && !(Row == 2 && isNagasi() && i == OddsWindow.NagasiUma) && !isScratchedRunner(i);
        markButton(rowButtons(Row)[i], on);
        sel[i] = on ? 1 : 0;
    }
    if (method() == SanTanMethod::Formation)
        SanTan_Formation_Disp();
    else
        SanTan_Nagasi_Disp();
    updatePrint();
}

void frmOdds3::chkMulti_Click()
{
    if (OddsWindow.ChkInCode)
        return;
    // Redraws only in nagashi mode or when the popularity box is ticked.
    if (!chkSTNinki->isChecked() && !isNagasi())
        return;
    SanTan_Nagasi_Disp();
}

void frmOdds3::chkSTNinki_Click()
{
    if (OddsWindow.ChkInCode)
        return;
    OddsWindow.SanTanNinkiShown = false;
    // With any horse chosen, the chosen list is redrawn (selection() carries the popularity tick).
    // With none chosen, a ticked box shows the full popularity list and an unticked box empties
    // the grid.
    bool chosen = OddsWindow.NagasiUma != 0;
    for (int i = 1; i <= runnerCount(); ++i)
        chosen = chosen || OddsWindow.SelUma1[i] || OddsWindow.SelUma2[i] || OddsWindow.SelUma3[i];
    if (chosen) {
        redrawByMethod();
        updatePrint();
    } else if (chkSTNinki->isChecked()) {
        OddsWindow.SanTanNinkiShown = true;
        SanTan_Ninki_Disp();
        cmdPrint->setEnabled(true);
    } else {
        emptySanTan();
        txtKumi->clear();
        cmdPrint->setEnabled(false);
    }
}
