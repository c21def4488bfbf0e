/*
 * Builds and runs the options dialog: five tabs for the saved-data mode and folder, shown items
 * and name forms, silks colours, silks print counts and viewer options, all laid out in twips. The
 * constructor only builds the widgets; Form_Load then fills them from the stored globals and
 * settings. The control handlers change working state only (SaveChoice, deleteAnswered_,
 * SyosaiTab, ColorSet, FKColor1, FKColor2) and store nothing. cmdOK_Click stores in a fixed order:
 * it checks the settings files, runs the saved-data change through applySavedDataChange, then
 * stores the connection options, display items, colours, print counts and origin flag, and it
 * returns with the dialog still open at the first check that fails. OptTab, DspChanged and
 * ColorChanged live outside the dialog, and cmdOrSetUP_Click reuses the whole apply before the
 * origin download.
 */
#include "settings/frmOption.h"

#include "access/SaveDirOwner.h"
#include "access/SharedState.h"
#include "download/basDudirIZ.h"
#include "platform/text/Text.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/PointerWhile.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbScrollBar.h"
#include "recordfolder/RecordFolderDialog.h"
#include "settings/DisplayItems.h"
#include "settings/RecordFolderQuestion.h"
#include "settings/SavedData.h"
#include "settings/frmRecov.h"
#include "silks/basSyobu1.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>

// Which tab Form_Load opens: a value from 0 to 2 opens that tab, and every other value opens tab
// 4, the connection tab.
int OptTab = 0;
// Set by DspItem_Step when a race is shown and a display item from 1 to 11 or a name form differs
// from what was stored; nothing in this file clears it.
bool DspChanged = false;
// Becomes true once a picked colour differs from the box's colour; an apply clears it, and so does
// leaving individual colours.
bool frmOption::ColorChanged = false;

namespace {

constexpr long kWhite = 0xFFFFFF;
constexpr long kBlack = 0;
// A colour box: 495 twips outside with a sunken border, 435 inside.
constexpr int kBoxOutside = 495;
constexpr int kBoxInside = 435;
// 30 twips on each side: (495 - 435) / 2.
constexpr int kBoxBorder = (kBoxOutside - kBoxInside) / 2;
// The chart picture: 8550 x 4425 twips outside with the same border.
constexpr int kChartInsideWidth = 8550 - 2 * kBoxBorder;
constexpr int kChartInsideHeight = 4425 - 2 * kBoxBorder;

// The replaceable colour chooser is held in a function-local static so that it exists at first
// use; while it is empty, the Qt dialog is used.
frmOption::ColorPicker& colorPicker()
{
    static frmOption::ColorPicker picker;
    return picker;
}

// Uses the installed picker if there is one; otherwise it opens the Qt colour dialog over the
// active window, where a cancel gives an invalid colour, so nullopt, and the box keeps its colour.
std::optional<long> askColor(long initial)
{
    if (colorPicker())
        return colorPicker()(initial);
    const QColor chosen = QColorDialog::getColor(QColor(toQRgb(initial)), QApplication::activeWindow());
    if (!chosen.isValid())
        return std::nullopt;
    return fromQRgb(chosen.rgb());
}

int pixels(double twips)
{
    return twipsToPixels(twips);
}

// Sets the widget's geometry from twips and returns it, so a widget is created and placed in one
// expression.
template <class W>
W* placed(W* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height));
    return widget;
}

QLabel* label(const QString& text, QWidget* parent, int left, int top, int width, int height = 255)
{
    return placed(new QLabel(text, parent), left, top, width, height);
}

// A count of the silks print lies strictly between "0" and "9" in code-unit order: one
// half-width digit 1 to 8 in a one-character box.
bool countText(const QString& text)
{
    // Examples: "5" passes; "0", "9" and an empty text fail, the empty one because it sorts before
    // "0"; a full-width digit sorts after "9" and fails too.
    return text > QLatin1String("0") && text < QLatin1String("9");
}

} // namespace

// Captions over colour boxes 1 to 14, with the same index as picCol1; entry 0 has no box.
const char* const kBoxNames[15] = {"",   "白", "黒", "赤", "青", "黄", "緑", "橙",
                                   "桃", "水色", "海老", "紫", "茶", "鼠", "薄紫"};

// Installs the new picker and returns the one it replaces, so a caller can put the old one back.
frmOption::ColorPicker frmOption::setColorPicker(ColorPicker picker)
{
    return std::exchange(colorPicker(), std::move(picker));
}

// picPrint and each colour box get their inside sizes in pixels before any widget exists.
frmOption::frmOption(OptionHost host, QWidget* parent)
    : QDialog(parent),
      picPrint(pixels(kChartInsideWidth), pixels(kChartInsideHeight)),
      host_(std::move(host))
{
    for (auto& box : picCol1)
        box = PictureBox(pixels(kBoxInside), pixels(kBoxInside));
    setWindowTitle("設定");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(programFont("ＭＳ Ｐゴシック", 9));
    setFixedSize(pixels(7320), pixels(6240));

    tabOption = placed(new QTabWidget(this), 120, 120, 7080, 5460);
    const char* const captions[] = {"データの保存", "表示項目", "色の設定", "服色変更印刷", "接続設定"};
    std::array<QWidget*, 5> tabs{};
    // The tab indices follow this order, which Form_Load's choice from OptTab relies on: 0 saving,
    // 1 display, 2 colours, 3 print, 4 connection.
    for (int i = 0; i < 5; ++i) {
        tabs[i] = new QWidget;
        tabOption->addTab(tabs[i], QString::fromUtf8(captions[i]));
    }
    buildSaveTab(tabs[0]);
    buildDisplayTab(tabs[1]);
    buildColorTab(tabs[2]);
    buildPrintTab(tabs[3]);
    buildViewerTab(tabs[4]);

    cmdOK = placed(new QPushButton("設定", this), 4440, 5700, 1215, 375);
    cmdCancel = placed(new QPushButton("ｷｬﾝｾﾙ", this), 5880, 5700, 1215, 375);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmOption::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOption::cmdCancel_Click);
}

frmOption::~frmOption() = default;

void frmOption::buildSaveTab(QWidget* tab)
{
    framSave = placed(new QGroupBox("データの保存方法", tab), 120, 120, 4320, 2700);
    const char* const modes[] = {"保存しない", "保存する", "保存する（圧縮）"};
    for (int i = 0; i < 3; ++i)
        optSave[i] = placed(new QRadioButton(QString::fromUtf8(modes[i]), framSave), 240, 300 + 330 * i, 1800, 270);
    // This box is checked before the toggled signals are connected, so the default choice runs no
    // optSave_Click.
    optSave[1]->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        connect(optSave[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optSave_Click(i);
        });
    }
    lblSave1 = label(QString::fromUtf8("保存するを選択した場合、土日３場で４０ＭＢ程度の容量が必要です。"
                                       "\u3000圧縮すると、７ＭＢ前後になりますが、読み込み時間が少しかかります。"),
                     framSave, 2100, 270, 2100, 1200);
    lblSave1->setWordWrap(true);
    lblSave1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelSave1 = label("保存先のフォルダ", framSave, 240, 1620, 2000);
    txtSaveInDir = placed(new QLineEdit(framSave), 240, 1920, 3180, 315);
    cmdSaveRef = placed(new QPushButton("参照", framSave), 3480, 1905, 720, 345);
    connect(cmdSaveRef, &QPushButton::clicked, this, &frmOption::cmdSaveRef_Click);

    drvList = placed(new QComboBox(tab), 4560, 180, 2400, 315);
    for (const QFileInfo& drive : QDir::drives())
        drvList->addItem(drive.absoluteFilePath());
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_->setRootPath(QString());
    dirList = placed(new QTreeView(tab), 4560, 540, 2400, 2280);
    dirList->setModel(folders_);
    for (int column = 1; column < folders_->columnCount(); ++column)
        dirList->hideColumn(column);
    dirList->header()->hide();
    connect(dirList, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { dirList_Changed(folders_->filePath(index)); });
    // A single click copies the folder into the box; a double click does the same and also hides
    // the browser when the folder has no subfolders, which ends the search.
    connect(dirList, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        const QString folder = folders_->filePath(index);
        dirList_Changed(folder);
        if (QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty()) {
            drvList->hide();
            dirList->hide();
        }
    });
    // Connected after the drives are added, so filling the list does not reset the tree's root.
    connect(drvList, &QComboBox::currentIndexChanged, this, &frmOption::drvList_Change);
    // The drive list and the folder tree stay hidden until the 参照 button shows them.
    drvList->hide();
    dirList->hide();

    auto* framJV = placed(new QGroupBox("ＪＶーＬｉｎｋの設定", tab), 120, 2940, 6840, 960);
    cmdJVSetting = placed(new QPushButton("JVLink設定", framJV), 240, 330, 1440, 420);
    connect(cmdJVSetting, &QPushButton::clicked, this, &frmOption::cmdJVSetting_Click);
    label("レコードフォルダの設定", framJV, 1860, 300, 3000);
    label("（データの読み込み元）", framJV, 1860, 570, 3000);

    auto* framOrigin = placed(new QGroupBox("馬名の意味由来の設定", tab), 120, 4020, 6840, 960);
    chkOrigin = placed(new QCheckBox("データ更新する", framOrigin), 240, 420, 2160, 270);
    cmdOrSetUP = placed(new QPushButton("セットアップ開始", framOrigin), 2640, 330, 1800, 420);
    connect(cmdOrSetUP, &QPushButton::clicked, this, &frmOption::cmdOrSetUP_Click);
}

void frmOption::buildDisplayTab(QWidget* tab)
{
    label("３項目まで選択可能(新聞には反映されません)", tab, 240, 150, 6600);
    auto* framItems = placed(new QGroupBox(tab), 120, 480, 2040, 2760);
    auto* framNeed = placed(new QGroupBox("必要に応じて選択して下さい", tab), 2280, 480, 2640, 1260);
    for (const DisplayItem& d : kDisplayItems) {
        const int i = d.item;
        // Items up to kCountedItems go in the unnamed group and later ones in the optional group;
        // item 3, for example, sits at 270 + 300 * 2 = 870 twips.
        QWidget* frame = i <= 8 || i > kCountedItems ? (i <= kCountedItems ? framItems : framNeed) : framItems;
        const int top = i <= kCountedItems ? 270 + 300 * (i - 1) : 300 + 300 * (i - 11);
        chkDsp[i] = placed(new QCheckBox(QString::fromUtf8(d.caption), frame), 240, top, 2280, 270);
        // Items 9 and 10 are built but hidden; they still load from DspItem and are stored like
        // the others.
        if (i == 9 || i == 10)
            chkDsp[i]->hide();
        connect(chkDsp[i], &QCheckBox::toggled, this, [this, i] { chkDsp_Click(i); });
    }

    const struct {
        const char* caption;
        int top;
        std::array<QRadioButton*, 2> frmOption::*buttons;
    } forms[] = {{"騎手名の表示方法", 1860, &frmOption::optKisiNm}, {"調教師名の表示方法", 2580, &frmOption::optChokNm}};
    for (const auto& f : forms) {
        auto* frame = placed(new QGroupBox(QString::fromUtf8(f.caption), tab), 2280, f.top, 2640, 660);
        (this->*f.buttons)[0] = placed(new QRadioButton("正式名", frame), 240, 300, 1080, 270);
        (this->*f.buttons)[1] = placed(new QRadioButton("略　称", frame), 1440, 300, 1080, 270);
        (this->*f.buttons)[0]->setChecked(true);
    }

    auto* framSyosai = placed(new QGroupBox("詳細表示の初期表示", tab), 5040, 480, 1920, 2760);
    const struct {
        int index;
        const char* caption;
    } tabsShown[] = {{9, "前回表示内容"}, {0, "基本情報"}, {1, "過去成績"}, {2, "条件別成績"}, {3, "全馬比較"}, {4, "重賞勝利"}};
    // optSyosai is indexed by tab number, so "previous" (9) sits on the top row and 0 to 4 follow,
    // each row 390 twips lower.
    int row = 0;
    for (const auto& t : tabsShown) {
        const int index = t.index;
        optSyosai[index] = placed(new QRadioButton(QString::fromUtf8(t.caption), framSyosai), 180, 330 + 390 * row++,
                                  1680, 270);
        connect(optSyosai[index], &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                optSyosai_Click(index);
        });
    }
}

void frmOption::buildColorTab(QWidget* tab)
{
    framFKCol = placed(new QGroupBox("使用する色", tab), 465, 585, 1545, 1305);
    optSetColor[0] = placed(new QRadioButton("標準色", framFKCol), 240, 360, 1185, 255);
    optSetColor[1] = placed(new QRadioButton("個別色", framFKCol), 240, 810, 1185, 255);
    optSetColor[0]->setChecked(true);
    framFKHenko = placed(new QGroupBox("個別色の変更", tab), 2385, 585, 1455, 1335);
    optHenColor[0] = placed(new QRadioButton("表示色", framFKHenko), 210, 360, 1170, 255);
    optHenColor[1] = placed(new QRadioButton("印刷色", framFKHenko), 210, 840, 1140, 255);
    optHenColor[0]->setChecked(true);
    framFKHenko->hide();
    for (int i = 0; i < 2; ++i) {
        connect(optSetColor[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optSetColor_Click(i);
        });
        connect(optHenColor[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optHenColor_Click(i);
        });
    }
    cmdFKPrint = placed(new QPushButton("印　刷", tab), 4905, 1065, 1035, 420);
    connect(cmdFKPrint, &QPushButton::clicked, this, &frmOption::cmdFKPrint_Click);

    framFKChg = placed(new QGroupBox("変更したい色をクリック", tab), 465, 2220, 6015, 2535);
    for (int n = 1; n <= 14; ++n) {
        // Boxes 1 to 8 form the top row and 9 to 14 the second, 720 twips apart: box 9 starts
        // again at 705 twips, on the row at 4080.
        const int left = n <= 8 ? 705 + 720 * (n - 1) : 705 + 720 * (n - 9);
        const int top = n <= 8 ? 3030 : 4080;
        auto* frame = new QFrame(framFKChg);
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(pixels(kBoxBorder));
        // The positions are worked out in tab coordinates and turned into the group's own by
        // subtracting its origin (465, 2220).
        frame->setGeometry(twipsRect(left - 465, top - 2220, kBoxOutside, kBoxOutside));
        picCol1View[n] = new PictureView(picCol1[n], frame);
        // The picture sits inside the sunken border, so the palette paints its 435-twip face.
        picCol1View[n]->move(pixels(kBoxBorder), pixels(kBoxBorder));
        connect(picCol1View[n], &PictureView::Click, this, [this, n] { picCol1_Click(n); });
        // Each name stands centred over its box, whatever the widths of the face.
        lblFK[n] = label(QString::fromUtf8(kBoxNames[n]), framFKChg, left - 465 - 120, top - 2220 - 330,
                         kBoxOutside + 240, 270);
        lblFK[n]->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    }
}

void frmOption::buildPrintTab(QWidget* tab)
{
    label("服色の一時変更で、勝負服を印刷する時の設定をします", tab, 360, 300, 6400);
    auto* frame = placed(new QGroupBox("１勝負服の印刷数", tab), 360, 840, 3360, 1560);
    const struct {
        const char* caption;
        const char* unit;
        int top;
        QLineEdit* frmOption::*box;
        VbScrollBar* frmOption::*bar;
    } counts[] = {{"１列の枚数", "枚", 420, &frmOption::txtMai, &frmOption::vsbMai},
                  {"列の数", "列", 960, &frmOption::txtRetu, &frmOption::vsbRetu}};
    for (const auto& c : counts) {
        label(QString::fromUtf8(c.caption), frame, 240, c.top + 30, 1260);
        auto* box = placed(new QLineEdit(frame), 1560, c.top, 450, 330);
        box->setMaxLength(1);
        box->setAlignment(Qt::AlignCenter);
        auto* bar = placed(new VbScrollBar(Qt::Vertical, frame), 2010, c.top - 15, 255, 360);
        // The bounds 8 and 1 match the 1 to 8 that countText accepts.
        bar->setMin(8);
        bar->setMax(1);
        label(QString::fromUtf8(c.unit), frame, 2400, c.top + 30, 360);
        // Stores the new widgets through the pointers to members, which fills txtMai/vsbMai and
        // txtRetu/vsbRetu.
        this->*c.box = box;
        this->*c.bar = bar;
    }
    connect(txtMai, &QLineEdit::textChanged, this, &frmOption::txtMai_Change);
    connect(txtRetu, &QLineEdit::textChanged, this, &frmOption::txtRetu_Change);
    connect(vsbMai, &VbScrollBar::Change, this, &frmOption::vsbMai_Change);
    connect(vsbRetu, &VbScrollBar::Change, this, &frmOption::vsbRetu_Change);
}

void frmOption::buildViewerTab(QWidget* tab)
{
    auto* framView = placed(new QGroupBox("ＪＲＡレーシングビュアー", tab), 360, 300, 6360, 1260);
    chkRaceView = placed(new QCheckBox("レーシングビュアーを使用する", framView), 240, 360, 4200, 270);
    chkView = placed(new QCheckBox("出馬表表示後、レース映像の有無をチェックする", framView), 600, 780, 5520, 270);
    // Ticking the viewer enables its check-after-display option; Save_load sets the same link from
    // the stored option.
    connect(chkRaceView, &QCheckBox::toggled, this, &frmOption::chkRaceView_Click);
    framDial = placed(new QGroupBox("ダイヤルアップの設定", tab), 360, 1800, 6360, 900);
    chkDial = placed(new QCheckBox("データ取得後、自動的に切断する", framDial), 240, 390, 4200, 270);
    // The dial-up group stays hidden, but its check box is still loaded and stored by the apply.
    framDial->hide();
}

// ---- opening ------------------------------------------------------------------------------

void frmOption::Form_Load()
{
    // The constructor only builds the controls; these loads put the stored values into them.
    Save_load();
    DspItem_load();
    FKColor_load();
    // OptTab 0 to 2 opens that tab; every other value, 3 included, opens tab 4.
    if (OptTab >= 0 && OptTab <= 2)
        tabOption->setCurrentIndex(OptTab);
    else
        tabOption->setCurrentIndex(4);
    // Reset so that a deletion answer or setup request from an earlier opening does not carry into
    // this one.
    deleteAnswered_ = false;
    OriginSetup = "0";
    host_.PrnMaisu = intSetting("Print", "MAISU", 5, 1, 8);
    host_.PrnRetu = intSetting("Print", "RETU", 1, 1, 8);
    // The text box and the scroll bar start from the same stored counts, so the two agree.
    txtMai->setText(QString::number(host_.PrnMaisu));
    txtRetu->setText(QString::number(host_.PrnRetu));
    vsbMai->setValue(host_.PrnMaisu);
    vsbRetu->setValue(host_.PrnRetu);
}

void frmOption::Save_load()
{
    drvList->hide();
    dirList->hide();
    // From here on SaveChoice follows the radio buttons; starting it at SaveMode means an
    // untouched choice is no change.
    SaveChoice = SaveMode;
    // The box keeps the stored folder as stored, so that an unchanged folder never reads
    // as a change.
    txtSaveInDir->setText(SaveDir);
    // Checking the stored mode's button runs optSave_Click(SaveMode) if that button was not
    // already checked; with Index equal to SaveMode none of its questions apply, so it only
    // enables or disables the folder controls.
    if (SaveMode >= 0 && SaveMode <= 2)
        optSave[SaveMode]->setChecked(true);
    chkDial->setChecked(host_.DialupCutOpt == 1);
    chkRaceView->setChecked(host_.RaceViewOpt == 1);
    chkView->setEnabled(host_.RaceViewOpt == 1);
    chkView->setChecked(host_.ViewCheckOpt == 1);
    // Cleared again, after the button above may have run optSave_Click.
    deleteAnswered_ = false;
    chkOrigin->setChecked(Val(HoyuUpdate) == 1);
}

void frmOption::DspItem_load()
{
    for (int i = 1; i <= 13; ++i)
        chkDsp[i]->setChecked(DspItem[i] == 1);
    // A stored 0 selects the full name; any other value selects the short one.
    optKisiNm[KisyuNmKubun == 0 ? 0 : 1]->setChecked(true);
    optChokNm[ChokyoNmKubun == 0 ? 0 : 1]->setChecked(true);
    const int stored = intSetting("SubForm", "MeisaiTab", 0, 0, 9);
    // A stored tab that has no button falls back to tab 0.
    SyosaiTab = optSyosai[stored] ? stored : 0;
    optSyosai[SyosaiTab]->setChecked(true);
}

void frmOption::FKColor_load()
{
    // Colour set 0 is the standard palette; set 1 reads both individual palettes, the display one
    // (Color1) and the print one (Color2).
    const int choice = intSetting("Color", "Set", 0, 0, 1);
    ColorSet = QString::number(choice);
    if (choice == 0) {
        setBoxColors(standardPalette());
    } else {
        FKColor1 = readPalette("Color1");
        FKColor2 = readPalette("Color2");
        // The palettes are read before this check because it runs optSetColor_Click(1), which
        // paints from FKColor1 while 表示色 is checked.
        optSetColor[1]->setChecked(true);
        setBoxColors(FKColor1);
        framFKHenko->show();
        optHenColor[0]->setChecked(true);
    }
    paintBoxes();
}

// ---- apply ----------------------------------------------------------------------------

void frmOption::cmdOK_Click()
{
    // The apply stores into both settings files: one that cannot be written stops it first.
    if (const QString file = unwritableSettingsFile({settingsFile("File", "SaveDir"), settingsFile("Disp", "馬主")});
        !file.isEmpty()) {
        MsgBox(settingsNotChangedText(file), vbExclamation);
        return;
    }
    // The saved-data change runs before anything else is stored: a folder that fails the checks,
    // or a change that stops, keeps the dialog open with nothing below stored.
    if (!Save_Check() || !Save_Step())
        return;

    host_.DialupCutOpt = chkDial->isChecked() ? 1 : 0;
    SaveSetting("JVData", "DialKill", QString::number(host_.DialupCutOpt));
    host_.RaceViewOpt = chkRaceView->isChecked() ? 1 : 0;
    host_.showRaceVideo(host_.RaceViewOpt == 1);
    SaveSetting("JVData", "Viewer", QString::number(host_.RaceViewOpt));
    host_.ViewCheckOpt = chkView->isChecked() ? 1 : 0;
    SaveSetting("JVData", "ViewCheck", QString::number(host_.ViewCheckOpt));

    // A display choice over the limit returns here with the dialog open, while the saved-data
    // change and the connection options above stay stored.
    if (!DspItem_Step())
        return;
    SaveSetting("SubForm", "MeisaiTab", QString::number(SyosaiTab));
    FKColor_Step();

    // The colours are already stored when a bad count returns here.
    if (!countText(txtMai->text())) {
        MsgBox("１列の枚数は１～８枚です");
        return;
    }
    if (!countText(txtRetu->text())) {
        MsgBox("列は１～８列です");
        return;
    }
    host_.PrnMaisu = txtMai->text().toInt();
    host_.PrnRetu = txtRetu->text().toInt();
    SaveSetting("Print", "MAISU", QString::number(host_.PrnMaisu));
    SaveSetting("Print", "RETU", QString::number(host_.PrnRetu));

    // Pending colour edits count as applied once FKColor_Step has run.
    ColorChanged = false;
    framFKHenko->hide();
    HoyuUpdate = chkOrigin->isChecked() ? "1" : "0";
    SaveSetting("File", "Origin", HoyuUpdate);

    // The dialog closes before the origin download starts, and the download runs only when
    // cmdOrSetUP_Click asked for it.
    accept();
    if (OriginSetup == "1")
        JVHoyu_Get("4");
}

void frmOption::cmdCancel_Click()
{
    reject();
}

bool frmOption::Save_Check()
{
    // Mode 0 keeps no folder, so it needs no folder checks.
    if (SaveChoice != 1 && SaveChoice != 2)
        return true;
    // The box is rewritten in its program-relative form, which Save_Step then passes on as the new
    // folder.
    const QString folder = programRelative(txtSaveInDir->text());
    txtSaveInDir->setText(folder);
    if (folder.isEmpty()) {
        MsgBox("保存先のフォルダを指定して下さい", vbExclamation);
        return false;
    }
    const QFileInfo info(folder);
    if (!info.exists()) {
        MsgBox("該当フォルダは存在しません！", vbExclamation);
        return false;
    }
    if (!info.isDir() || !info.isWritable()) {
        MsgBox("該当フォルダには保存できません！", vbExclamation);
        return false;
    }
    if (servesOtherProgram(folder)) {
        MsgBox(otherProgramText(folder), vbExclamation);
        return false;
    }
    return true;
}

bool frmOption::Save_Step()
{
    // Mode 0 passes an empty new folder to the change.
    if (SaveChoice == 0)
        txtSaveInDir->clear();
    const SavedDataChange change{SaveMode, SaveDir, SaveChoice, txtSaveInDir->text(),
                                 savedDataStep(SaveMode, SaveChoice, deleteAnswered_)};
    // The move notice appears only when the folder alone changes while saving stays on.
    if (change.step == SaveNothing && SaveChoice != 0 && !sameFolder(change.newDir, SaveDir))
        MsgBox("保存データを変更後のフォルダに移動します");
    SavedDataResult result;
    {
        // The busy pointer lasts only while the files are converted; it ends with this scope,
        // before any message below.
        PointerWhile pointer(this, Qt::BusyCursor);
        result = applySavedDataChange(change);
    }
    if (change.step == SaveKill && !result.stopped)
        host_.emptyDay();   // a deletion that stopped deleted nothing: the day shown stays
    if (result.stopped) {
        // What the folder holds now opens with the mode and folder stored.
        txtSaveInDir->setText(SaveDir);
        SaveChoice = SaveMode;
        // Checking SaveMode's button runs optSave_Click with Index equal to SaveMode, which asks
        // nothing.
        optSave[SaveMode]->setChecked(true);
        return false;
    }
    return true;
}

bool frmOption::DspItem_Step()
{
    // Only items 1 to kCountedItems count against kMaxCountedShown; later items have no limit.
    int ticked = 0;
    for (int i = 1; i <= kCountedItems; ++i)
        ticked += chkDsp[i]->isChecked() ? 1 : 0;
    if (ticked > kMaxCountedShown) {
        MsgBox("項目は３つ迄です！", vbExclamation);
        return false;
    }
    const int kisyu = optKisiNm[0]->isChecked() ? 0 : 1;
    const int chokyo = optChokNm[0]->isChecked() ? 0 : 1;
    // DspChanged is worked out only while a race is shown; the loop stops at the first difference,
    // and once true the flag stays true.
    if (host_.raceShown()) {
        for (int i = 1; i <= 11 && !DspChanged; ++i)
            DspChanged = (chkDsp[i]->isChecked() ? 1 : 0) != DspItem[i];
        if (kisyu != KisyuNmKubun || chokyo != ChokyoNmKubun)
            DspChanged = true;
    }
    // The checks become the globals and are stored for every item of kDisplayItems, changed or
    // not.
    for (int i = 1; i <= 13; ++i)
        DspItem[i] = chkDsp[i]->isChecked() ? 1 : 0;
    KisyuNmKubun = kisyu;
    ChokyoNmKubun = chokyo;
    for (const DisplayItem& d : kDisplayItems)
        SaveSetting("Disp", d.key, QString::number(DspItem[d.item]));
    SaveSetting("Disp", kJockeyNameKey, QString::number(KisyuNmKubun));
    SaveSetting("Disp", kTrainerNameKey, QString::number(ChokyoNmKubun));
    return true;
}

void frmOption::FKColor_Step()
{
    // ColorSet "0" needs only the choice stored; "1" writes both palettes and makes the display
    // palette the one in use; any other value stores nothing.
    if (ColorSet == "0") {
        SaveSetting("Color", "Set", "0");
        FKColor = standardPalette();
    } else if (ColorSet == "1") {
        SaveSetting("Color", "Set", "1");
        writePalette("Color2", FKColor2);
        writePalette("Color1", FKColor1);
        FKColor = FKColor1;
    }
}

// ---- controls -----------------------------------------------------------------------------

void frmOption::chkRaceView_Click()
{
    chkView->setEnabled(chkRaceView->isChecked());
}

void frmOption::chkDsp_Click(int Index)
{
    // Runs after the box has changed; over the limit the new tick is taken back, which toggles the
    // box again, but that second run counts within the limit and stays silent.
    int ticked = 0;
    for (int i = 1; i <= kCountedItems; ++i)
        ticked += chkDsp[i]->isChecked() ? 1 : 0;
    if (ticked > kMaxCountedShown) {
        MsgBox("項目は３つ迄です！", vbExclamation);
        chkDsp[Index]->setChecked(false);
    }
}

void frmOption::optSyosai_Click(int Index)
{
    SyosaiTab = Index;
}

void frmOption::optSave_Click(int Index)
{
    // Every mode except 0 enables the folder box, its label and the browse button.
    SaveChoice = Index;
    for (QWidget* w : {static_cast<QWidget*>(LabelSave1), static_cast<QWidget*>(txtSaveInDir),
                       static_cast<QWidget*>(cmdSaveRef)})
        w->setEnabled(Index != 0);
    // Leaving a saving mode for 0 asks about deletion each time, with No as the default; only the
    // latest answer reaches Save_Step through deleteAnswered_. The other two messages say which
    // conversion the apply will run.
    if ((SaveMode == 1 || SaveMode == 2) && Index == 0) {
        deleteAnswered_ = MsgBox("過去の保存データをすべて削除しますか？", vbYesNo | vbExclamation | vbDefaultButton2) == vbYes;
        MsgBox(deleteAnswered_ ? "「設定」クリックで、過去の保存データをすべて削除します"
                               : "過去の保存データは残します。今後は保存しません",
               vbExclamation);
    } else if (SaveMode == 1 && Index == 2) {
        MsgBox("「設定」クリックで、過去の保存データを圧縮します", vbExclamation);
    } else if (SaveMode == 2 && Index == 1) {
        MsgBox("「設定」クリックで、過去の保存データを解凍します。データ容量にご注意下さい！", vbExclamation);
    }
}

void frmOption::cmdSaveRef_Click()
{
    drvList->hide();
    dirList->hide();
    // The browser opens at the folder in the box; a folder that does not exist is reported, and
    // the browser still opens where it was.
    const QString folder = txtSaveInDir->text();
    if (!folder.isEmpty() && QFileInfo::exists(folder)) {
        const QString absolute = QFileInfo(folder).absoluteFilePath();
        // Each drive that prefixes the folder's absolute path is selected in turn, so the last
        // match wins.
        for (int i = 0; i < drvList->count(); ++i)
            if (absolute.startsWith(drvList->itemText(i)))
                drvList->setCurrentIndex(i);
        const QModelIndex index = folders_->index(absolute);
        dirList->setCurrentIndex(index);
        dirList->expand(index);
        dirList->scrollTo(index);
    } else {
        MsgBox("フォルダは存在しません！", vbExclamation);
    }
    drvList->show();
    dirList->show();
}

void frmOption::dirList_Changed(const QString& folder)
{
    // cleanPath drops a final separator and "." parts, so the box always holds the same form of a
    // given folder.
    txtSaveInDir->setText(QDir::cleanPath(folder));
}

void frmOption::drvList_Change()
{
    const QString drive = drvList->currentText();
    if (!QFileInfo(drive).isReadable())
        return;   // the list keeps its folder
    dirList->setRootIndex(folders_->index(drive));
}

void frmOption::cmdJVSetting_Click()
{
    // The link and `step` live until the settings dialog returns; `step` holds recordFolderChange
    // as its callback for that time.
    const std::unique_ptr<JVLink> link = newJVLink();
    const RecordFolderChange step([this](const QString& chosen) { return recordFolderChange(chosen); });
    // A result of -1 from the dialog is reported as a failure; any other result passes silently.
    if (link->JVSettingsDialog() == -1)
        MsgBox("エラーのためJV-Linkの設定に失敗しました");
}

// A new record folder is read from its beginning by the next update; what was read from the
// old one goes first, or the folder stays as it was.
bool frmOption::recordFolderChange(const QString& to)
{
    // True only when takeRecordFolder reports the folder taken; every other outcome gives false.
    return takeRecordFolder(to, FolderCame::Chosen, host_.resetWeek) == FolderTaken::Taken;
}

void frmOption::cmdOrSetUP_Click()
{
    if (!originSourceReady())
        return;   // nothing to set up from: nothing asked, nothing changed
    host_.OriginDir = ProgramFolder() + "/data/origin";
    const QFileInfo origin(host_.OriginDir);
    // An existing real folder means a re-setup; a missing one, or a symbolic link in its place,
    // means a first setup, where the link is removed first so that mkpath makes a real folder.
    if (origin.isDir() && !origin.isSymLink()) {
        if (MsgBox("「馬名の意味由来」データを削除し、再セットアップします。\r再セットアップしますか？", vbYesNo) == vbNo)
            return;
        MsgBox(originSourceNotice());
    } else {
        if (MsgBox("「馬名の意味由来」をセットアップします。\rセットアップしますか？", vbYesNo) == vbNo)
            return;
        MsgBox(originSourceNotice());
        if (origin.isSymLink())
            QFile::remove(host_.OriginDir);
        QDir().mkpath(host_.OriginDir);
    }
    // The setup runs as an apply of the whole dialog; JVHoyu_Get follows only if cmdOK_Click
    // reaches accept, and Form_Load resets the flag at the next opening.
    OriginSetup = "1";
    cmdOK_Click();
}

void frmOption::txtMai_Change()
{
    const QString text = txtMai->text();
    // An empty box is let through while typing; countText still refuses it at apply.
    if (!text.isEmpty() && !countText(text))
        MsgBox("１列の枚数は１～８枚です");
}

void frmOption::txtRetu_Change()
{
    const QString text = txtRetu->text();
    if (!text.isEmpty() && !countText(text))
        MsgBox("列は１～８列です");
}

void frmOption::vsbMai_Change()
{
    // The scroll bar writes its value into the box, which runs txtMai_Change and so checks the
    // value.
    txtMai->setText(QString::number(vsbMai->Value()));
}

void frmOption::vsbRetu_Change()
{
    txtRetu->setText(QString::number(vsbRetu->Value()));
}

// ---- colour sets --------------------------------------------------------------------------

void frmOption::setBoxColors(const SilksPalette& palette)
{
    // Boxes 1 and 2 are always white and black; boxes 3 to 14 take palette entries 1 to 12, box 3
    // from palette[1] and box 14 from palette[12].
    picCol1[1].setBackColor(kWhite);
    picCol1[2].setBackColor(kBlack);
    for (int n = 3; n <= 14; ++n)
        picCol1[n].setBackColor(palette[n - 2]);
}

void frmOption::paintBox(int n)
{
    // Fills the box with its back colour and redraws its view; setBoxColors alone changes nothing
    // on screen.
    Pic_Fill(picCol1[n], 1, 1, picCol1[n].BackColor(), kBlack);
    picCol1View[n]->Refresh();
}

void frmOption::paintBoxes()
{
    for (int n = 1; n <= 14; ++n)
        paintBox(n);
}

void frmOption::optSetColor_Click(int Index)
{
    picCol1[1].setBackColor(kWhite);
    picCol1[2].setBackColor(kBlack);
    if (Index == 0) {
        // Leaving edited individual colours asks first; No re-checks 個別色, which runs
        // optSetColor_Click(1) again and repaints the individual palette.
        if (ColorChanged) {
            if (MsgBox("色の変更を中止しますか？", vbYesNo | vbQuestion) == vbNo) {
                optSetColor[1]->setChecked(true);
                return;
            }
            ColorChanged = false;
        }
        framFKHenko->hide();
        ColorSet = "0";
        setBoxColors(standardPalette());
    } else {
        ColorSet = "1";
        framFKHenko->show();
        // Shows whichever palette matches the checked button, 表示色 or 印刷色.
        setBoxColors(optHenColor[0]->isChecked() ? FKColor1 : FKColor2);
    }
    paintBoxes();
}

void frmOption::optHenColor_Click(int Index)
{
    setBoxColors(Index == 0 ? FKColor1 : FKColor2);
    paintBoxes();
}

void frmOption::picCol1_Click(int Index)
{
    // Only individual colours in boxes 3 to 14 can be edited.
    if (optSetColor[0]->isChecked()) {
        MsgBox("標準色は変更できません！", vbExclamation);
        return;
    }
    if (Index <= 2) {
        MsgBox("この色は変更できません！", vbExclamation);
        return;
    }
    const long current = picCol1[Index].BackColor();
    const std::optional<long> chosen = askColor(current);
    // A cancelled choice leaves everything as it was.
    if (!chosen)
        return;
    if (*chosen != current)
        ColorChanged = true;
    picCol1[Index].setBackColor(*chosen);
    paintBox(Index);
    // After each pick the whole edited palette is read back from boxes 3 to 14, so box n goes into
    // entry n - 2.
    SilksPalette& edited = optHenColor[0]->isChecked() ? FKColor1 : FKColor2;
    for (int n = 3; n <= 14; ++n)
        edited[n - 2] = picCol1[n].BackColor();
}

void frmOption::restoreBoxes()
{
    // Redraws the boxes from the colour set in effect; with any other ColorSet the boxes keep
    // their colours and are only repainted.
    if (ColorSet == "0")
        setBoxColors(standardPalette());
    else if (ColorSet == "1")
        setBoxColors(optHenColor[0]->isChecked() ? FKColor1 : FKColor2);
    paintBoxes();
}
