/*
 * Runs the single detail window, a non-modal dialog held in theForm. loadMeisai creates the window
 * once and calls Form_Load. Form_Load restores the saved position, size and tab, prepares the
 * condition and graded-race pages, and fills the opening tab. The runner buttons and the next and
 * previous buttons change SelUmaban (and TokuUmaNum on a registrant list), highlight the chosen
 * runner and refill the window through Meisai_Disp. The head-to-head box switches the
 * past-performance grid to Taisen_Disp, and a click on a grid row prepares ViewKey for the
 * race-video button. Closing the window saves its geometry and tab, clears the shared flags and
 * deletes the window.
 */
#include "detail/frmMeisai.h"

#include "access/MainState.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "card/MainView.h"
#include "detail/basMeisai.h"
#include "platform/text/Text.h"
#include "platform/ui/DbErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/PointerWhile.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Twips.h"
#include "platform/ui/frmSplash.h"
#include "print/detail/frmMeisaiPrint.h"
#include "silks/SilksPalette.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace {

// QPointer becomes null when the window is deleted, and closeEvent also clears it. loadMeisai
// therefore builds a new window after each close.
QPointer<frmMeisai> theForm;

// Marks a runner button that uses the application's default palette and no colour of its own.
constexpr long kButtonFace = -1;
const char* const kPGothic = "ＭＳ Ｐゴシック";
const char* const kGothic = "ＭＳ ゴシック";

// Places inside the tab control count from its top-left; its pages begin below the tabs.
constexpr int kTabLeft = 30;
constexpr int kTabTop = 375;

// Places a widget on a tab page from coordinates measured on the tab control. For example,
// inTab(105, 780, …) lands at (75, 405) twips on the page.
QRect inTab(int left, int top, int width, int height)
{
    return twipsRect(left - kTabLeft, top - kTabTop, width, height);
}

// Turns a colour with red in the low byte into a "#rrggbb" style-sheet name.
QString css(long color)
{
    return QColor(toQRgb(color)).name();
}

QLabel* label(QWidget* parent, const QString& text, const QRect& place, const char* font, double size,
              bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setFont(programFont(QString::fromUtf8(font), size, bold));
    return l;
}

// A bordered label; a heading has its tint.
QLabel* boxLabel(QWidget* parent, const QString& text, const QRect& place, long background = -1,
                 const char* font = kPGothic)
{
    QLabel* l = label(parent, text, place, font, 9.75);
    // A background of -1 (the default) adds no background rule, so the label keeps the page
    // colour.
    l->setStyleSheet(QString("border: 1px solid black;%1")
                         .arg(background >= 0 ? " background: " + css(background) + ";" : QString()));
    return l;
}

FlexGrid* grid(QWidget* parent, const QRect& place, int rows, int cols, int fixedRows, int fixedCols)
{
    auto* g = new FlexGrid(parent);
    g->setGeometry(place);
    g->setFont(programFont(QString::fromUtf8(kPGothic), 9));
    g->setRows(rows);
    g->setCols(cols);
    g->setFixedRows(fixedRows);
    g->setFixedCols(fixedCols);
    return g;
}

QPushButton* button(QWidget* parent, const QString& text, const QRect& place, double size)
{
    auto* b = new QPushButton(text, parent);
    b->setGeometry(place);
    b->setFont(programFont(QString::fromUtf8(kPGothic), size));
    return b;
}

// The column widths of the past-performance list, in the order of its columns.
constexpr int kKakoWidths[] = {320, 1000, 800, 750, 0,   2050, 630, 450, 0,   450, 450, 450, 850,
                               420, 620,  500, 1150, 630, 450, 210, 1240, 420, 0,  0,   0};

} // namespace

// Returns null while no detail window is open.
frmMeisai* meisaiForm()
{
    return theForm;
}

// Builds and loads the window only on the first call. Later calls return the open window without
// running Form_Load again.
frmMeisai& loadMeisai(QWidget* parent)
{
    if (!theForm) {
        theForm = new frmMeisai(parent);
        theForm->Form_Load();
    }
    return *theForm;
}

void unloadMeisai()
{
    if (theForm)
        theForm->close();
}

// picDtlBox is sized in twips converted to pixels. The tab pages must be added in this order,
// because index 3 is the all-runner comparison and index 4 the graded-race page in tabMeisai_Click
// and Form_Load.
frmMeisai::frmMeisai(QWidget* parent)
    : QDialog(parent), picDtlBox(twipsToPixels(10200), twipsToPixels(765), 0xFFFFFF), picFukuBox(55, 51, 0xFFFFFF)
{
    setWindowTitle("詳細表示");
    // Closing deletes the dialog, which is what resets theForm for the next loadMeisai.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    picDtlBox.setFontName(QString::fromUtf8(kGothic));
    buildHeader();
    QWidget* tab0 = page("基本情報");
    QWidget* tab1 = page("過去成績");
    QWidget* tab2 = page("条件別成績");
    QWidget* tab3 = page("全馬比較");
    QWidget* tab4 = page("重賞勝利");
    buildKihon(tab0);
    buildKako(tab1);
    buildJoken(tab2);
    buildZenba(tab3);
    buildJyusyo(tab4);

    // The handlers run under reportingDbErrors: a database failure is shown, not fatal.
    for (int i = 1; i <= 18; ++i)
        connect(cmdUno[i], &QPushButton::clicked, this, [this, i] { reportingDbErrors([&] { cmdUno_Click(i); }); });
    // guarded wraps these handlers the same way as the runner buttons. cmdOk, cmdView and the grid
    // click are connected without it.
    connect(cmdNext, &QPushButton::clicked, this, guarded(this, &frmMeisai::cmdNext_Click));
    connect(cmdPrev, &QPushButton::clicked, this, guarded(this, &frmMeisai::cmdPrev_Click));
    connect(cmdOk, &QPushButton::clicked, this, &frmMeisai::cmdOk_Click);
    // A right-button release on the header picture closes the window, like the right-button
    // release on the dialog itself.
    connect(picDtl, &PictureView::MouseUp, this, [this](int button, int, double, double) {
        if (button == 2)
            cmdOk_Click();
    });
    connect(flexKako, &FlexGrid::MouseUp, this, &frmMeisai::flexKako_MouseUp);
    connect(chkTaisen, &QCheckBox::clicked, this, guarded(this, &frmMeisai::chkTaisen_Click));
    connect(cmdView, &QPushButton::clicked, this, &frmMeisai::cmdView_Click);
    connect(cmdKensaku, &QPushButton::clicked, this, guarded(this, &frmMeisai::cmdKensaku_Click));
    connect(cmdPrintJyu, &QPushButton::clicked, this, guarded(this, &frmMeisai::cmdPrintJyu_Click));
    connect(cmdPrint, &QPushButton::clicked, this, guarded(this, &frmMeisai::cmdPrint_Click));
    resize(twipsToPixels(12750), twipsToPixels(9090));
}

frmMeisai::~frmMeisai() = default;

// The print dialog is modal and lives only for this call. Form_Load must run before exec.
void frmMeisai::cmdPrint_Click()
{
    frmMeisaiPrint dialog(this);
    dialog.Form_Load();
    dialog.exec();
}

void frmMeisai::buildHeader()
{
    lblYMD = label(this, {}, twipsRect(195, 60, 3345, 240), kPGothic, 9.75);
    lblRnm = label(this, {}, twipsRect(3720, 60, 8490, 225), kPGothic, 11.25, true);
    lblRnm2 = label(this, {}, twipsRect(4365, 315, 6795, 180), kPGothic, 8.25);
    for (int i = 1; i <= 18; ++i) {
        // Lays the buttons out right to left: runner slot 18 sits at 180 twips and slot 1 at 180 +
        // 480 × 17 = 8340. Index 0 of cmdUno is never created.
        cmdUno[i] = button(this, QString::number(i), twipsRect(180 + 480 * (18 - i), 510, 435, 375), 12);
        cmdUno[i]->setFont(programFont(QString::fromUtf8(kPGothic), 12, true));
    }
    cmdNext = button(this, "次", twipsRect(9030, 480, 450, 450), 12);
    cmdPrev = button(this, "前", twipsRect(9480, 480, 450, 450), 12);
    cmdPrint = button(this, "印　刷", twipsRect(10545, 480, 765, 405), 11.25);
    cmdOk = button(this, "閉じる", twipsRect(11475, 480, 765, 405), 11.25);
    picDtl = new PictureView(picDtlBox, this);
    picDtl->setGeometry(twipsRect(180, 1050, 10200, 765));
    // Created after picDtl over the same origin, so the silks picture stacks above the left 825
    // twips of the header picture.
    picFuku = new PictureView(picFukuBox, this);
    picFuku->setGeometry(twipsRect(180, 1050, 825, 765));
    Label2 = label(this, "単勝オッズ", twipsRect(10560, 1155, 1000, 240), kPGothic, 9);
    lblTansyo = label(this, {}, twipsRect(10560, 1440, 1000, 300), kPGothic, 11.25);
    Label3 = label(this, "馬体重", twipsRect(11610, 1155, 800, 240), kPGothic, 9);
    lblBataijyu = label(this, {}, twipsRect(11550, 1440, 900, 300), kPGothic, 11.25);
    for (QLabel* l : {Label2, lblTansyo, Label3, lblBataijyu})
        l->setAlignment(Qt::AlignCenter);
    tabMeisai = new QTabWidget(this);
    tabMeisai->setGeometry(twipsRect(165, 1980, 12270, 6405));
    tabMeisai->setFont(programFont(QString::fromUtf8(kPGothic), 9.75));
}

QWidget* frmMeisai::page(const char* caption)
{
    auto* p = new QWidget;
    p->setFont(programFont(QString::fromUtf8(kPGothic), 9));
    tabMeisai->addTab(p, QString::fromUtf8(caption));
    return p;
}

void frmMeisai::buildKihon(QWidget* tab)
{
    frameKihon = new QGroupBox(tab);
    frameKihon->setGeometry(inTab(75, 480, 11985, 5595));
    frameKihon->setFlat(true);
    frameKihon->setStyleSheet("QGroupBox { border: none; }");
    auto* frame2 = new QWidget(frameKihon);
    frame2->setGeometry(twipsRect(135, 360, 3405, 2490));
    auto* frame4 = new QWidget(frameKihon);
    frame4->setGeometry(twipsRect(135, 3105, 6570, 2250));
    // Each entry names the member that receives the value label. A heading label is created beside
    // it and is not kept.
    struct Row {
        QLabel* frmMeisai::*value;
        const char* heading;
        bool inFrame4;
        int top;
        int height;
        const char* font;
    };
    const Row rows[] = {
        {&frmMeisai::lblSexCD, " 性別", false, 285, 255, kPGothic},
        {&frmMeisai::lblBarei, " 馬齢・クラス", false, 525, 255, kPGothic},
        {&frmMeisai::lblKeiroCD, " 毛色", false, 765, 255, kPGothic},
        {&frmMeisai::lblBirthDate, " 生年月日", false, 1005, 255, kPGothic},
        {&frmMeisai::lblSanchiName, " 産地", false, 1245, 255, kPGothic},
        {&frmMeisai::lblSyutoku, " 収得賞金", false, 1485, 255, kGothic},
        {&frmMeisai::lblHonsyo, " 本賞金", false, 1725, 255, kGothic},
        {&frmMeisai::lblFuka, " 付加賞金", false, 1965, 255, kGothic},
        {&frmMeisai::lblChokyosiName, " 調教師", true, 285, 255, kPGothic},
        {&frmMeisai::lblBanusiName, " 馬主", true, 525, 255, kPGothic},
        {&frmMeisai::lblFukusyoku, " 服色", true, 765, 255, kPGothic},
        {&frmMeisai::lblBreederName, " 生産者", true, 1005, 255, kPGothic},
        {&frmMeisai::lblOrigin, " 馬名の意味", true, 1245, 495, kPGothic},
        {&frmMeisai::lblBr, "", true, 1725, 255, kPGothic},
    };
    for (const Row& r : rows) {
        QWidget* frame = r.inFrame4 ? frame4 : frame2;
        boxLabel(frame, QString::fromUtf8(r.heading), twipsRect(300, r.top, 1185, r.height), 0xC0FFFF);
        // Value labels in the lower frame are 5000 twips wide, and the others are 1800. The prize
        // money labels use the fixed-pitch font.
        this->*r.value = boxLabel(frame, {}, twipsRect(1470, r.top, r.inFrame4 ? 5000 : 1800, r.height), -1, r.font);
    }
    auto* frame3 = new QGroupBox("３代血統", frameKihon);
    frame3->setGeometry(twipsRect(3990, 390, 6285, 2550));
    // Lays out the pedigree as 2, 4 and 8 cells in three columns, each column half the height of
    // the one before. Tints alternate by even and odd index.
    for (int i = 0; i < 14; ++i) {
        QRect place;
        if (i <= 1)
            place = twipsRect(150, 255 + 1050 * i, 1995, 1065);
        else if (i <= 5)
            place = twipsRect(2130, 255 + 525 * (i - 2), 1995, 540);
        else
            place = twipsRect(4110, 255 + 262 * (i - 6), 1995, 285);
        lblBamei[i] = boxLabel(frame3, {}, place, i % 2 == 0 ? 0xFFFFE0 : 0xF0F0FF);
        lblBamei[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    lblOrigin->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* l : {lblSyutoku, lblHonsyo, lblFuka})
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void frmMeisai::buildKako(QWidget* tab)
{
    Label5 = label(tab, "馬名末尾の＊は１０文字以上", inTab(180, 480, 2415, 195), kPGothic, 8.25);
    chkTaisen = new QCheckBox("他馬との対戦成績", tab);
    chkTaisen->setGeometry(inTab(3600, 420, 2200, 300));
    cmdView = button(tab, "レース映像", inTab(6300, 400, 1400, 330), 9.75);
    cmdView->setEnabled(false);
    // The grid has 25 columns matching KakoCol and one fixed header row. Form_Load sets the
    // widths.
    flexKako = grid(tab, inTab(105, 780, 12085, 5390), 2, 25, 1, 0);
    flexKako->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The course cell keeps its full text, including the venue code after the last blank, and only
    // its display drops that code. flexKako_MouseUp reads the code from the text.
    flexKako->setColShownText(cCourse, shownCourse);
    lblKakoMsg = label(tab, "データはありません！", inTab(3500, 2000, 4000, 400), kPGothic, 14.25, true);
    lblKakoMsg->hide();
}

void frmMeisai::buildJoken(QWidget* tab)
{
    flexBaba = grid(tab, inTab(105, 645, 3855, 1905), 8, 7, 1, 1);
    flexKyori = grid(tab, inTab(4005, 645, 3855, 1905), 8, 7, 1, 1);
    flexJyotai = grid(tab, inTab(7920, 645, 3855, 3060), 13, 7, 1, 1);
    flexSogo = grid(tab, inTab(105, 2730, 3855, 1110), 4, 7, 1, 1);
    for (FlexGrid* g : {flexBaba, flexKyori, flexJyotai, flexSogo})
        g->setSelectionMode(QAbstractItemView::NoSelection);
    Frame5 = new QFrame(tab);
    Frame5->setGeometry(inTab(4365, 2655, 3165, 1020));
    boxLabel(Frame5, "脚質傾向", twipsRect(150, 180, 2835, 255), 0xC0FFFF)->setAlignment(Qt::AlignCenter);
    const char* const styles[] = {"逃げ", "先行", "差し", "追込"};
    for (int i = 0; i < 4; ++i) {
        const int left = 150 + 705 * i;
        boxLabel(Frame5, QString::fromUtf8(styles[i]), twipsRect(left, 420, 720, 255), 0xC0FFFF)
            ->setAlignment(Qt::AlignCenter);
        lblKyakusitu[i] = boxLabel(Frame5, {}, twipsRect(left, 660, 720, 255), 0xFFFFFF);
        lblKyakusitu[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Covers the same area as frameKihon and starts hidden.
    frameJoken = new QFrame(tab);
    frameJoken->setGeometry(inTab(75, 480, 11985, 5595));
    frameJoken->setAutoFillBackground(true);
    frameJoken->hide();
}

void frmMeisai::buildZenba(QWidget* tab)
{
    Label7 = label(tab, "馬名末尾の＊は１０文字以上", inTab(180, 450, 2415, 195), kPGothic, 8.25);
    Frame7 = new QGroupBox("持ちタイム順", tab);
    Frame7->setGeometry(inTab(105, 660, 7500, 5700));
    cmbTrack = new QComboBox(Frame7);
    cmbTrack->setGeometry(twipsRect(150, 300, 1000, 330));
    cmbTrack->addItems({"芝", "ダート", "障害"});
    cmbKyori = new QComboBox(Frame7);
    cmbKyori->setGeometry(twipsRect(1250, 300, 1000, 330));
    // Editable, so Form_Load can show a distance that is not in the list.
    cmbKyori->setEditable(true);
    cmbKyori->addItems({"1000", "1150", "1200", "1300", "1400", "1500", "1600", "1700", "1800", "2000", "2100",
                        "2200", "2300", "2400", "2500", "2600", "3000", "3200", "3600"});
    cmdKensaku = button(Frame7, "検索", twipsRect(2400, 270, 900, 390), 9.75);
    flexTime = grid(Frame7, twipsRect(120, 780, 7260, 4800), 19, 14, 1, 0);
    flexTime->hide();
    lblTimeMsg = label(Frame7, "データはありません！", twipsRect(1500, 2400, 4000, 400), kPGothic, 14.25, true);
    lblTimeMsg->hide();
    Frame6 = new QGroupBox("脚質傾向", tab);
    Frame6->setGeometry(inTab(7700, 660, 4250, 5700));
    flexALLKyaku = grid(Frame6, twipsRect(120, 300, 4010, 5100), 19, 6, 1, 2);
    flexALLKyaku->setSelectionMode(QAbstractItemView::NoSelection);
}

void frmMeisai::buildJyusyo(QWidget* tab)
{
    flexJyusyo = grid(tab, inTab(690, 855, 7380, 4785), 21, 6, 1, 0);
    Label6 = label(tab, "馬名末尾の＊は１０文字以上", inTab(720, 525, 2415, 195), kPGothic, 8.25);
    lblJyusyoMsg = label(tab, "該当データはありません！", inTab(1485, 1770, 3360, 300), kPGothic, 14.25, true);
    lblJyusyoMsg->hide();
    cmdPrintJyu = button(tab, "印　刷", inTab(8775, 900, 1200, 420), 9.75);
}

// Reads the colour stored by paintButton. A button never painted reports kButtonFace.
long frmMeisai::ButtonColor(const QPushButton* button)
{
    const QVariant color = button->property("BackColor");
    return color.isValid() ? color.toLongLong() : kButtonFace;
}

void frmMeisai::paintButton(int Index, long color)
{
    QPushButton* b = cmdUno[Index];
    b->setProperty("BackColor", static_cast<qlonglong>(color));
    // Starts from the application palette, so painting kButtonFace restores the default look
    // instead of keeping the last colour.
    QPalette palette = QApplication::palette(b);
    if (color != kButtonFace)
        palette.setColor(QPalette::Button, QColor(toQRgb(color)));
    b->setPalette(palette);
}

void frmMeisai::highlight(int n)
{
    // Maps a runner number to a button slot. When CardDirection is not 1, runner 3 lights button
    // 16. The previous runner's button is reset unless it is the same runner.
    auto index = [](int runner) { return CardDirection == 1 ? runner : 19 - runner; };
    paintButton(index(n), FKColor[3]);
    if (MeisaiUmaban != 0 && MeisaiUmaban != n)
        paintButton(index(MeisaiUmaban), kButtonFace);
    MeisaiUmaban = n;
}

QPushButton* frmMeisai::runnerButton(int n) const
{
    return cmdUno[CardDirection == 1 ? n : 19 - n];
}

void frmMeisai::Form_Load()
{
    // MeisaiOpen stays true until Form_QueryUnload clears it.
    MeisaiOpen = true;
    if (RaceViewOpt != 1)
        cmdView->hide();
    // Without a main view, the heading labels show only the separators.
    const ShownRace shown = mainView() ? mainView()->shownRace() : ShownRace{};
    lblYMD->setText(shown.txtYMD + " " + shown.txtKaisai);
    lblRnm->setText(shown.txtRno + " " + shown.txtRnm);
    lblRnm2->setText(shown.txtRnm3 + "  ");

    const int jyo = static_cast<int>(Val(NowRace.JyoCD));
    const int race = static_cast<int>(Val(CurRaceNum));
    // For a card race with DataKubun "1" or "2", venue 1–10 and race 1–12, a course change entry
    // overrides NowRace itself. Its first two characters are the track code and its last four the
    // distance.
    if (CardKubun != "T" && (NowRace.DataKubun == "1" || NowRace.DataKubun == "2") && jyo >= 1 && jyo <= 10
        && race >= 1 && race <= 12 && !CourseChange[jyo][race].isEmpty()) {
        NowRace.TrackCD = CourseChange[jyo][race].left(2);
        NowRace.Kyori = CourseChange[jyo][race].right(4);
    }
    lblRnm2->setText(lblRnm2->text() + CodeConv.GetCodeName("2009", NowRace.TrackCD, 2) + NowRace.Kyori + "ｍ");

    // Settings hold twips; the defaults match the constructor's size.
    move(twipsToPixels(Val(GetSetting("SubForm", "MeisaiLeft", "500"))),
         twipsToPixels(Val(GetSetting("SubForm", "MeisaiTop", "500"))));
    resize(twipsToPixels(Val(GetSetting("SubForm", "MeisaiWidth", "12750"))),
           twipsToPixels(Val(GetSetting("SubForm", "MeisaiHeight", "9090"))));

    // A saved tab of 9 means the tab the window closed on (MeisaiTabZen). Values outside 0–4 fall
    // back to 0.
    int t = static_cast<int>(Val(GetSetting("SubForm", "MeisaiTab", "0")));
    if (t == 9)
        t = static_cast<int>(Val(GetSetting("SubForm", "MeisaiTabZen", "0")));
    if (t < 0 || t > 4)
        t = 0;
    // On a registrant list, the comparison page is disabled and never opened first.
    tabMeisai->setTabEnabled(3, CardKubun != "T");
    if (CardKubun == "T" && t == 3)
        t = 0;
    tabMeisai->setCurrentIndex(t);

    // Widths of 0 hide R, 枠, the condition, YMD and DataKubun. Their cells still hold text, and
    // flexKako_MouseUp reads R.
    for (int c = 0; c < 25; ++c)
        flexKako->setColWidth(c, kKakoWidths[c]);
    Joken_Init(*this);

    // The combo index comes from column 5 of the track code's name, so the combo order must match
    // that column.
    cmbTrack->setCurrentIndex(static_cast<int>(Val(CodeConv.GetCodeName("2009", NowRace.TrackCD, 5))));
    const int kyori = cmbKyori->findText(NowRace.Kyori);
    if (kyori >= 0)
        cmbKyori->setCurrentIndex(kyori);
    else
        cmbKyori->setEditText(NowRace.Kyori);

    Jyusyo_Init();
    // The opening tab is filled as a change of tab fills it; later changes come from the user.
    tabMeisai_Click();
    // Connecting only after setCurrentIndex keeps that call from running the handler a second
    // time.
    connect(tabMeisai, &QTabWidget::currentChanged, this, guarded(this, &frmMeisai::tabMeisai_Click));
}

void frmMeisai::refill()
{
    picDtlBox.Cls();
    // The wait cursor and the wait box last until Meisai_Disp returns.
    PointerWhile pointer(this, Qt::WaitCursor);
    WaitBoxWhile waitBox;
    Meisai_Disp(*this);
}

void frmMeisai::cmdUno_Click(int Index)
{
    // Turns the button slot back into a runner number. SelUmaban is set even when the number
    // exceeds the runner count, but then nothing is repainted or refilled.
    const int n = CardDirection == 1 ? Index : 19 - Index;
    SelUmaban = n;
    if (n > Val(NowRace.TorokuTosu))
        return;
    highlight(n);
    refill();
}

void frmMeisai::chkTaisen_Click()
{
    // With no runner picked yet, the highlighted runner is used. Unchecking the box returns the
    // grid to the normal detail.
    if (SelUmaban == 0)
        SelUmaban = MeisaiUmaban;
    if (!chkTaisen->isChecked()) {
        refill();
        return;
    }
    PointerWhile pointer(this, Qt::WaitCursor);
    WaitBoxWhile waitBox;
    Taisen_Disp(*this);
}

void frmMeisai::cmdNext_Click()
{
    step(1);
}

void frmMeisai::cmdPrev_Click()
{
    step(-1);
}

void frmMeisai::step(int delta)
{
    if (SelUmaban == 0)
        SelUmaban = MeisaiUmaban;
    // Keeps the slot and the registrant number so that a refused step leaves both unchanged.
    const int keptSlot = SelUmaban;
    const QString keptNum = TokuUmaNum;
    SelUmaban += delta;
    QString refusal;
    if (CardKubun != "T") {
        if (delta > 0 && SelUmaban > Val(NowRace.TorokuTosu))
            refusal = "次のデータはありません。";
        else if (delta < 0 && SelUmaban <= 0)
            refusal = "前のデータはありません。";
    } else {
        // On a registrant list, the three-digit number moves with the slot: "017" plus 1 gives
        // "018". A number past TokuTorokuTosu is refused. A slot leaving 1–18 asks the user to
        // close and open the next or previous card, while the number stays within range.
        const int num = static_cast<int>(Val(TokuUmaNum)) + delta;
        TokuUmaNum = QString::number(num).rightJustified(3, QLatin1Char('0'));
        if (delta > 0 && num > Val(TokuTorokuTosu))
            refusal = "次のデータはありません。";
        else if (delta > 0 && SelUmaban > 18)
            refusal = "一旦閉じて、次の出馬表を表示して下さい。";
        else if (delta < 0 && num < 1)
            refusal = "前のデータはありません。";
        else if (delta < 0 && SelUmaban <= 0)
            refusal = "一旦閉じて、前の出馬表を表示して下さい。";
    }
    if (!refusal.isEmpty()) {
        MsgBox(refusal);
        SelUmaban = keptSlot;
        TokuUmaNum = keptNum;
        return;
    }
    highlight(SelUmaban);
    refill();
}

void frmMeisai::tabMeisai_Click()
{
    const int t = tabMeisai->currentIndex();
    // Fills the graded-race and comparison pages only the first time they are opened, as their
    // flags record.
    if (t == 4 && !JyusyoEdited)
        Jyusyo_Edit();
    if (t == 3 && !KyakuEdited)
        Kyakusitu_Edit();
}

void frmMeisai::cmdOk_Click()
{
    // Goes through close so that closeEvent saves the settings and deletes the window.
    hide();
    close();
}

void frmMeisai::closeEvent(QCloseEvent* event)
{
    // The event is accepted, so WA_DeleteOnClose deletes the window after the settings are saved.
    Form_QueryUnload();
    if (theForm == this)
        theForm = nullptr;
    event->accept();
}

// Escape reaches reject. Routing it through close makes it save and delete the window like the
// close button.
void frmMeisai::reject()
{
    close();
}

void frmMeisai::Form_QueryUnload()
{
    // These flags are cleared even when minimized. Only the geometry and tab are skipped then.
    MeisaiOpen = false;
    SelUmaban = 0;
    if (isMinimized())
        return;
    // Pixels are saved as twips, the unit Form_Load reads back.
    SaveSetting("SubForm", "MeisaiLeft", QString::number(x() * kTwipsPerPixel));
    SaveSetting("SubForm", "MeisaiTop", QString::number(y() * kTwipsPerPixel));
    SaveSetting("SubForm", "MeisaiHeight", QString::number(height() * kTwipsPerPixel));
    SaveSetting("SubForm", "MeisaiWidth", QString::number(width() * kTwipsPerPixel));
    SaveSetting("SubForm", "MeisaiTabZen", QString::number(tabMeisai->currentIndex()));
}

void frmMeisai::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmMeisai::Form_Resize()
{
    if (isMinimized())
        return;
    const int w = width() * kTwipsPerPixel;
    const int h = height() * kTwipsPerPixel;
    // Keeps fixed twip margins around the tab and the grid, clamped at 0. A 12750 × 9090 window
    // gives a 12375 × 6390 tab.
    tabMeisai->resize(twipsToPixels(std::max(w - 375, 0)), twipsToPixels(std::max(h - 2700, 0)));
    flexKako->resize(twipsToPixels(std::max(w - 665, 0)), twipsToPixels(std::max(h - 3700, 0)));
}

void frmMeisai::mouseReleaseEvent(QMouseEvent* event)
{
    QDialog::mouseReleaseEvent(event);
    // A right-button release anywhere on the dialog closes it.
    if (event->button() == Qt::RightButton)
        cmdOk_Click();
}

void frmMeisai::flexKako_MouseUp()
{
    // Hiding the grid around the selection change avoids repaints while the whole row is selected.
    flexKako->hide();
    flexKako->setCol(0);
    flexKako->setColSel(flexKako->Cols() - 1);
    flexKako->show();
    cmdView->setEnabled(false);
    const int row = flexKako->Row();
    // Leaves the video button off for the header row, a row with an empty first cell, or a date
    // that does not split into three parts.
    if (row == 0 || flexKako->TextMatrix(row, 0).isEmpty())
        return;
    const QStringList date = flexKako->TextMatrix(row, 1).split('/');
    if (date.size() != 3)
        return;
    auto two = [](const QString& s) { return QString::number(static_cast<int>(Val(s))).rightJustified(2, '0'); };
    // "2023/ 5/ 3" gives "2023", "05" and "03". The venue is the last two characters of the course
    // text, and the race number comes from the hidden R column, padded to two digits.
    ViewKey = {date[0].trimmed(), two(date[1]), two(date[2]), flexKako->TextMatrix(row, 6).right(2),
               two(flexKako->TextMatrix(row, 4))};
    cmdView->setEnabled(true);
}

void frmMeisai::cmdView_Click()
{
    MainView* main = mainView();
    // Plays video only while the main view shows a race. The five ViewKey parts are joined into
    // one key, and a returned message is shown with its own buttons.
    if (!main || main->shownRace().txtRnm.isEmpty()) {
        MsgBox("レースを表示して下さい");
        return;
    }
    if (const std::optional<VideoMessage> message = main->playRaceVideo(ViewKey[0] + ViewKey[1] + ViewKey[2] + ViewKey[3] + ViewKey[4]))
        MsgBox(message->prompt, message->buttons);
}
