/*
 * Builds and runs the main window. The constructor lays out the toolbar, header boxes, race-card
 * canvas and menus from tables. Form_Load restores the placement, settles the data folders and
 * working databases, and reopens the last meeting day; closeEvent and Form_QueryUnload store the
 * day and placement and release the databases. Commands go through setCommandEnabled, which keeps
 * the wished state as a property but enables only objects in builtCommands_. The file menu runs
 * the day picker and data update in a loop, and the KaisaiHost callbacks reach showMeetingDay and
 * clearDay, which fill or empty the header and close dependent windows.
 */
#include "mainwin/frmMain.h"
#include "odds/frmOdds3.h"

#include "access/ChangeReader.h"
#include "access/Connections.h"
#include "access/SavedWeeks.h"
#include "access/SharedState.h"
#include "detail/frmMeisai.h"
#include "download/MeetingIndex.h"
#include "download/basDudirIZ.h"
#include "download/frmDataImport.h"
#include "mainwin/MainSettings.h"
#include "mainwin/FirstStart.h"
#include "settings/RecordFolderQuestion.h"
#include "access/MainState.h"
#include "mainwin/PdfNotice.h"
#include "mainwin/WorkingDatabases.h"
#include "mainwin/frmKaisai.h"
#include "platform/db/Recordset.h"
#include "platform/printer/Printers.h"
#include "platform/text/Text.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/PointerWhile.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbScrollBar.h"
#include "settings/SavedData.h"
#include "silks/SilksArtwork.h"
#include "silks/SilksPalette.h"
#include "silks/SilksRenderer.h"
#include "silks/basSyobu1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace {

// Set by the constructor and cleared by the destructor only if it still points at that window.
frmMain* theMainForm = nullptr;

// A palette colour in the long colour form that the card drawing code uses.
long systemColor(QPalette::ColorRole role)
{
    return fromQRgb(QApplication::palette().color(role).rgb());
}

// Toolbar buttons: control, its name, left (twips), glyph, tool tip, enabled at design.
struct ToolbarButton {
    // A member pointer, so the loop in buildToolbar can store each button in its named field.
    QToolButton* frmMain::*button;
    const char* name;
    int left;
    const char* glyph;
    const char* tip;
    bool enabled;
};

// The enabled flags are applied through setCommandEnabled. At this point only cmdTbKaito is in
// builtCommands_, so the others keep their wished state but are shown disabled.
constexpr ToolbarButton kToolbar[] = {
    {&frmMain::cmdTbKaito, "cmdTbKaito", 75, "選", "出馬表の選択・更新", true},
    {&frmMain::cmdTbHenko, "cmdTbHenko", 465, "変", "変更情報", true},
    {&frmMain::cmdTbPrint1, "cmdTbPrint1", 870, "印", "出馬表（勝負服）の印刷", true},
    {&frmMain::cmdTbSho, "cmdTbSho", 1260, "詳", "詳細表示", false},
    {&frmMain::cmdTbToku, "cmdTbToku", 1680, "特", "特別登録走馬", true},
    {&frmMain::cmdTbOddsGet, "cmdTbOddsGet", 2190, "オ", "オッズ取得", false},
    {&frmMain::cmdTbHarai, "cmdTbHarai", 2565, "払", "払戻金情報", true},
    {&frmMain::cmdTbQuiz, "cmdTbQuiz", 2970, "ク", "三択クイズ", true},
    {&frmMain::cmdTbUnm, "cmdTbUnm", 3345, "馬", "馬名確認", false},
};

// Menu entries: index, caption ("-" a separator), enabled at design.
struct MenuEntry {
    int index;
    const char* caption;
    bool enabled;
};

// index is the key in mnuFileItem; separators with an index of 0 or more are stored too.
constexpr MenuEntry kFileMenu[] = {
    {0, "出馬表の選択・更新(&M)...", true},
    {10, "-", true},
    {11, "データ復旧(&C)", true},
    {30, "-", true},
    {31, "出馬表(勝負服)・新聞の印刷(&S)...", true},
    {32, "全出走馬・服色データの参照用印刷(&P)...", true},
    {35, "出馬表(枠)の印刷", true},
    {36, "貸服の印刷", true},
    {40, "-", true},
    {41, "開催変更情報(&I)", true},
    {43, "特別登録馬のダウンロードと詳細表示", true},
    {45, "オッズ取得(&O)", false},
    {50, "-", true},
    {51, "Velkaの終了(&X)", true},
};

constexpr MenuEntry kOptMenu[] = {
    {11, "設定(&O)...", true},
    {15, "-", true},
    {19, "出馬表の表示方向", true},
    {20, "-", true},
    {21, "三択クイズ", true},
    {23, "馬名確認", false},
    {30, "-", true},
    {31, "詳細表示", false},
    {33, "払戻金・成績情報", true},
    {35, "オッズの表示", false},
    {40, "-", true},
    {41, "データの最適化", true},
};

// Separators between the groups: the help file, the program's own pages, the racing
// pages, the data service's software. Those without an index of their own get -1.
constexpr MenuEntry kHelpMenu[] = {
    {0, "目次(&C)", true},
    {10, "-", true},
    {11, "「Morlin」  Web ページ", true},
    {12, "「Velka」  Web ページ", true},
    {-1, "-", true},
    {13, "JRA-VAN  Web ページ", true},
    {14, "JRA  Web ページ", true},
    {-1, "-", true},
    {15, "最新版JV-Linkのインストール", true},
    {16, "JRAレーシングビュアー", true},
};

} // namespace

frmMain* mainForm()
{
    return theMainForm;
}

QString meetingDateText(const QString& year, const QString& monthDay, const QString& kaisaiBi)
{
    // Month and day are padded to width 2 with spaces, not zeros: "1107" gives "11月 7日". The last
    // three characters of kaisaiBi follow.
    const int month = monthDay.left(2).toInt();
    const int day = monthDay.right(2).toInt();
    return year + "年" + QString("%1").arg(month, 2) + "月" + QString("%1").arg(day, 2) + "日"
           + kaisaiBi.right(3);
}

frmMain::frmMain()
    : Picture4Box(twipsToPixels(15100), twipsToPixels(8400), systemColor(QPalette::Base)),
      picTitleBox(twipsToPixels(2550), twipsToPixels(1020)),
      picTitle1(twipsToPixels(2550), twipsToPixels(1020)),
      picTitle2(twipsToPixels(2550), twipsToPixels(1020)),
      Picture5(kFukuWidth, kFukuHeight),
      Picture6(65, 560),
      picBosi(75, 15),
      picBosi1(25, 15),
      picUKigo(90, 60),
      picFkBosi(53, 69)
{
    // Set first, so that code reached while the widgets are built can find the window through
    // mainForm().
    theMainForm = this;
    setWindowTitle("MorlinPRO３");
    setFont(programFont("ＭＳ Ｐゴシック", 9));
    auto* form = new QWidget(this);
    setCentralWidget(form);
    buildToolbar(form);
    buildHeader(form);
    buildCard(form);
    buildMenus();
    buildGames();
    buildHenko();
    buildPayouts();
    buildOdds();
    buildCommands();
    setupCard();
    buildDetail();
    buildSettings();
    buildPrint();
    buildWakPrint();
    // Polls every 50 ms for a close that was put off while printing.
    closeAfterPrint_ = new QTimer(this);
    closeAfterPrint_->setInterval(50);
    connect(closeAfterPrint_, &QTimer::timeout, this, &frmMain::closeOncePrinted);
    pdfNotice = new PdfNotice(this);
    resize(twipsToPixels(15240), twipsToPixels(7935));
}

frmMain::~frmMain()
{
    if (theMainForm == this)
        theMainForm = nullptr;
}

void frmMain::buildToolbar(QWidget* form)
{
    Frame1 = new QGroupBox(form);
    Frame1->setGeometry(twipsRect(45, 60, 3780, 600));
    for (const auto& b : kToolbar) {
        auto* button = new QToolButton(Frame1);
        button->setObjectName(b.name);
        button->setGeometry(twipsRect(b.left, 165, 375, 375));
        button->setText(QString::fromUtf8(b.glyph));
        button->setToolTip(QString::fromUtf8(b.tip));
        // Stores the new button in the member named by the table row.
        this->*b.button = button;
        setCommandEnabled(button, b.enabled);
    }
    // cmdTbKaito is made usable regardless of its table flag, and it opens the day picker.
    builtCommands_.insert(cmdTbKaito);
    setCommandEnabled(cmdTbKaito, true);
    connect(cmdTbKaito, &QToolButton::clicked, this, [this] { mnuFileItem_Click(0); });

    Frame2 = new QGroupBox("開催場", form);
    Frame2->setGeometry(twipsRect(3855, 75, 2280, 600));
    const int kaiLeft[] = {0, 3915, 4650, 5370};
    for (int i = 1; i <= 3; ++i) {
        cmdKai[i] = new QPushButton(Frame2);
        // kaiLeft holds window coordinates; subtracting Frame2's left edge, 3855, places each
        // button inside the frame. Index 0 is unused.
        cmdKai[i]->setGeometry(twipsRect(kaiLeft[i] - 3855, 240, 675, 375));
        cmdKai[i]->hide();
    }

    Frame4 = new QGroupBox("レース№", form);
    Frame4->setGeometry(twipsRect(6240, 75, 5535, 600));
    for (int n = 1; n <= 12; ++n) {
        cmdRaceNum[n] = new QPushButton(toFullWidth(QString::number(n)), Frame4);
        // Button n sits at 60+450(n−1) twips, so the 12th is at 5010.
        cmdRaceNum[n]->setGeometry(twipsRect(60 + 450 * (n - 1), 165, 450, 375));
        cmdRaceNum[n]->setEnabled(false);
        cmdRaceNum[n]->hide();
    }
}

void frmMain::buildHeader(QWidget* form)
{
    auto lockedBox = [form](const QRect& place, bool border) {
        auto* box = new QLineEdit(form);
        box->setGeometry(place);
        box->setReadOnly(true);
        box->setFrame(border);
        return box;
    };
    txtYMD = lockedBox(twipsRect(45, 735, 2400, 360), true);
    txtKaisai = lockedBox(twipsRect(2445, 735, 1515, 360), true);
    txtTenko = lockedBox(twipsRect(4020, 705, 1020, 195), false);
    txtBaba = lockedBox(twipsRect(4020, 930, 1905, 195), false);
    txtTokubetu = lockedBox(twipsRect(6210, 795, 4380, 300), false);
    txtTokubetu->setText("登録馬");
    txtTokubetu->hide();
    txtRno = lockedBox(twipsRect(45, 1170, 765, 435), true);
    txtRnm = lockedBox(twipsRect(795, 1170, 6390, 435), true);
    txtRnm2 = lockedBox(twipsRect(7260, 1365, 4500, 255), true);
    txtRnm3 = lockedBox(twipsRect(7260, 1125, 4500, 255), true);

    cmdView = new QPushButton("レース映像", form);
    cmdView->setGeometry(twipsRect(10635, 750, 1125, 330));
    cmdView->setEnabled(false);
    cmdTKNext = new QPushButton("次", form);
    cmdTKNext->setGeometry(twipsRect(4170, 735, 495, 330));
    cmdTKPrev = new QPushButton("前", form);
    cmdTKPrev->setGeometry(twipsRect(4695, 735, 615, 330));
    cmdTKPrint = new QPushButton("印刷", form);
    cmdTKPrint->setGeometry(twipsRect(5340, 735, 615, 330));
    for (auto* b : {cmdTKNext, cmdTKPrev, cmdTKPrint})
        b->hide();

    const struct {
        int left;
        int top;
        const char* text;
    } hints[] = {
        {12420, 1110, "馬柱で左クリック：詳細表示"},
        {12900, 1275, "右クリック：服色等一時変更"},
        {12240, 1440, "ＳＨＩＦＴ＋左クリック：オッズ表示"},
    };
    for (int i = 0; i < 3; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(hints[i].text), form);
        Label1[i]->move(twipsToPixels(hints[i].left), twipsToPixels(hints[i].top));
        Label1[i]->adjustSize();
    }

    picTitle = new PictureView(picTitleBox, form);
    picTitle->setGeometry(twipsRect(12165, 75, 2550, 1020));
    picTitle->hide();

    chkNew = new QCheckBox("新", form);
    chkNew->setChecked(true);
    chkNew->hide();
    connect(chkNew, &QCheckBox::clicked, this, &frmMain::chkNew_Click);
    cmdFuku = new QPushButton("服", form);
    cmdFuku->hide();
    lstUOzz = new QListWidget(form);
    lstUOzz->setSortingEnabled(true);
    lstUOzz->hide();
}

// The title picture in its two states: the program's name on a white panel whose grey
// border (FKColor(11)) bounds the background fill of the layout.
void frmMain::drawTitleImages()
{
    const QString title = "MorlinPRO３";
    // Two images with the same layout, differing only in ink colour.
    for (auto [box, ink] : {std::pair{&picTitle1, QColor(0, 0, 128)}, std::pair{&picTitle2, QColor(192, 0, 0)}}) {
        QImage art(box->ScaleWidth(), box->ScaleHeight(), QImage::Format_RGB32);
        art.fill(Qt::white);
        QPainter p(&art);
        p.setPen(QPen(QColor(toQRgb(FKColor[11])), 2));
        // The 2-pixel border is inset 3 pixels, and width−7 keeps its right and bottom edges
        // inside the image.
        p.drawRect(QRectF(3, 3, art.width() - 7, art.height() - 7));
        p.setPen(ink);
        p.setFont(programFont("ＭＳ Ｐゴシック", 16, true));
        p.drawText(art.rect(), Qt::AlignCenter, title);
        p.end();
        box->PaintPicture(art, 0, 0, art.width(), art.height());
    }
}

void frmMain::buildCard(QWidget* form)
{
    Picture3 = new QWidget(form);
    Picture3->setGeometry(twipsRect(0, 1680, 11655, 6750));
    Picture4 = new PictureView(Picture4Box, Picture3);
    // The canvas starts 3480 twips left of its holder; Form_Resize later places it at
    // Width()−15360.
    Picture4->move(twipsToPixels(-3480), 0);

    scrVPic4 = new VbScrollBar(Qt::Vertical, form);
    scrVPic4->setGeometry(twipsRect(11640, 1680, 255, 6015));
    // Negative maxima; Form_Resize recomputes them from the window's size.
    scrVPic4->setMax(-8625);
    scrVPic4->setSmallChange(400);
    scrVPic4->setLargeChange(15000);
    scrHPic4 = new VbScrollBar(Qt::Horizontal, form);
    scrHPic4->setGeometry(twipsRect(0, 7680, 11655, 255));
    scrHPic4->setMax(-3360);
    scrHPic4->setValue(-3360);
    scrHPic4->setSmallChange(825);
    scrHPic4->setLargeChange(10000);
}

void frmMain::buildMenus()
{
    auto fill = [this](QMenu* menu, const auto& entries, std::map<int, QAction*>& items) {
        for (const MenuEntry& e : entries) {
            QAction* action = QString::fromUtf8(e.caption) == "-" ? menu->addSeparator()
                                                                 : menu->addAction(QString::fromUtf8(e.caption));
            // Separators marked −1 are added to the menu but not stored.
            if (e.index >= 0)
                items[e.index] = action;
            // Separators stay outside the command-enabling system.
            if (!action->isSeparator())
                setCommandEnabled(action, e.enabled);
        }
    };
    mnuFile = menuBar()->addMenu("ファイル(&F)");
    fill(mnuFile, kFileMenu, mnuFileItem);
    mnuOption = menuBar()->addMenu("ｵﾌﾟｼｮﾝ(&O)");
    fill(mnuOption, kOptMenu, mnuOptItem);
    mnuHelp = menuBar()->addMenu("ヘルプ(&H)");
    fill(mnuHelp, kHelpMenu, mnuHelpItem);
    mnuHelpItem[0]->setShortcut(Qt::Key_F1);

    // Entry 19 only opens the card-direction submenu.
    mnuOptDirection = new QMenu(mnuOptItem[19]->text(), this);
    // Entry 19 is marked built and enabled here so that its submenu can open.
    mnuOptItem[19]->setMenu(mnuOptDirection);
    builtCommands_.insert(mnuOptItem[19]);
    setCommandEnabled(mnuOptItem[19], true);
    mnuOptItemHo1 = mnuOptDirection->addAction("右から左へ");
    mnuOptItemHo2 = mnuOptDirection->addAction("左から右へ");
    for (QAction* a : {mnuOptItemHo1, mnuOptItemHo2}) {
        a->setCheckable(true);
        setCommandEnabled(a, true);
    }
    mnuOptItemHo1->setChecked(true);

    // Only file entries 0 and 51 are connected and made usable here.
    for (int index : {0, 51}) {
        builtCommands_.insert(mnuFileItem[index]);
        setCommandEnabled(mnuFileItem[index], true);
        connect(mnuFileItem[index], &QAction::triggered, this, [this, index] { mnuFileItem_Click(index); });
    }
}

void frmMain::setCommandEnabled(QObject* command, bool enabled)
{
    // The property keeps the wished state, so CommandEnabled reports it even while the object is
    // shown disabled because it is not yet in builtCommands_.
    command->setProperty("CommandEnabled", enabled);
    const bool usable = enabled && builtCommands_.contains(command);
    if (auto* action = qobject_cast<QAction*>(command))
        action->setEnabled(usable);
    else if (auto* widget = qobject_cast<QWidget*>(command))
        widget->setEnabled(usable);
}

bool frmMain::CommandEnabled(const QObject* command)
{
    // An object never passed to setCommandEnabled reads as false.
    return command->property("CommandEnabled").toBool();
}

ShownRace frmMain::shownRace() const
{
    return {txtYMD->text(), txtKaisai->text(), txtRno->text(), txtRnm->text(), txtRnm2->text(), txtRnm3->text()};
}

QString frmMain::venueCaption(int index) const
{
    // Indexes outside 1–3 give an empty caption.
    return index >= 1 && index <= 3 ? cmdKai[index]->text() : QString();
}

const PictureBox& frmMain::cardCanvas() const
{
    return Picture4Box;
}

const PictureBox& frmMain::markPicture() const
{
    return picUKigo;
}

double frmMain::Left() const
{
    return frameGeometry().x() * kTwipsPerPixel;
}

double frmMain::Top() const
{
    return frameGeometry().y() * kTwipsPerPixel;
}

// A size given in twips reads back as given while the window keeps the pixels it made.
double frmMain::Width() const
{
    const int pixels = frameGeometry().width();
    // A window still at the pixel count of the stored twips reports those twips exactly, so a
    // stored width does not drift by rounding on each start.
    return pixels == twipsToPixels(placedWidth_) ? placedWidth_ : pixels * kTwipsPerPixel;
}

double frmMain::Height() const
{
    const int pixels = frameGeometry().height();
    return pixels == twipsToPixels(placedHeight_) ? placedHeight_ : pixels * kTwipsPerPixel;
}

int frmMain::ScaleWidth() const
{
    return centralWidget()->width();
}

int frmMain::ScaleHeight() const
{
    return centralWidget()->height();
}

void frmMain::setPlacement(double left, double top, double width, double height)
{
    // Outer frame minus client area; this is zero before the window manager has framed the window.
    const QSize frame = frameGeometry().size() - geometry().size();
    placedWidth_ = width;
    placedHeight_ = height;
    placedFrame_ = frame;
    move(twipsToPixels(left), twipsToPixels(top));
    // The client is sized so that client plus frame equals the twip size, with at least 1 pixel.
    resize(std::max(1, twipsToPixels(width) - frame.width()), std::max(1, twipsToPixels(height) - frame.height()));
}

// A window manager frames the window some time after it is shown: once the frame is
// there, the start-up placement is given again, so that the outer frame has the stored
// size as it had when it was stored.
void frmMain::settleStartPlacement()
{
    if (!startPlacement_)
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isNull())
        return;   // not framed yet
    const Placement place = *startPlacement_;
    // Reset before setPlacement, whose move and resize events call back here; this keeps the
    // placement from being applied again.
    startPlacement_.reset();
    // Applied again only when the frame differs from the one the last placement assumed.
    if (frame != placedFrame_)
        setPlacement(place.Left, place.Top, place.Width, place.Height);
}

void frmMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    settleStartPlacement();
}

bool frmMain::Form_Load()
{
    NewSpec = true;
    // A second running copy stops before touching any file.
    if (App_PrevInstance()) {
        MsgBox("このプログラムは、既に起動されています！", vbCritical);
        return false;
    }
    removeLeftoverDocuments();
    CardBackColor = systemColor(QPalette::Base);

    readColorSettings();
    drawTitleImages();
    // The title starts with its first image.
    picTitleBox.PaintPicture(picTitle1.image(), 0, 0, picTitle1.ScaleWidth(), picTitle1.ScaleHeight());
    const Placement place = startPlacement(readPlacement());
    setPlacement(place.Left, place.Top, place.Width, place.Height);
    // Each scrollbar is shown only when the window is small enough to need it.
    scrVPic4->setVisible(place.Height <= kNoVScrollHeight);
    scrHPic4->setVisible(place.Width <= kNoHScrollWidth);

    show();
    // Placed again after show, when the frame size may be known.
    setPlacement(place.Left, place.Top, place.Width, place.Height);   // with its frame, where it has one yet
    startPlacement_ = place;
    settleStartPlacement();
    repaint();
    PointerWhile pointer(this, Qt::BusyCursor);

    // Whether Data.mdb exists is passed before makeWorkingDatabases can create it.
    adoptEarlierFolderKeys(QFileInfo::exists(dataPath("Data.mdb")));
    readSaveSettings();
    finishSavedDataChange();
    readSaveSettings();   // as the finish stored them: an empty folder is the data folder again
    finishWeekChange();
    if (!QFileInfo(SaveDir).isDir())
        MsgBox("保存先フォルダ " + SaveDir + " は存在しません！", vbExclamation);

    readDisplaySettings();
    mnuOptItemHo1->setChecked(CardDirection == 1);
    mnuOptItemHo2->setChecked(CardDirection != 1);

    // Measured before makeWorkingDatabases, after which Data.mdb always exists.
    const bool newWeek = !QFileInfo::exists(dataPath("Data.mdb"));
    if (!makeWorkingDatabases())
        return false;
    QDir::setCurrent(ProgramFolder());

    CodeConv.FileName(ProgramFolder() + "/CodeTable.csv");

    readDataServiceSettings();
    if (RaceViewOpt == 0)
        cmdView->hide();

    // The start's own read of the record folder (the first, or of a folder just begun) reads
    // its horse-name origins too where they are set up, as every data update does.
    tidyOriginFolders();
    HoyuUpdate = GetSetting("File", "Origin", "1");
    // The first-start update runs only when settleRecordFolder returns true.
    if (settleRecordFolder([this](bool weekReset) { resetRecoveredWeek(weekReset); }))
        firstStartUpdate(this, newWeek);
    // Form_QueryUnload stores year and month-day as one string, which Kaisai_Check splits into its
    // first and last four characters.
    LastYMD = GetSetting("File", "LastYMD", "");
    if (!LastYMD.isEmpty())
        Kaisai_Check();
    else
        KaisaiFound = false;
    // Change information is read only when a day database was opened.
    if (KaisaiFound)
        readDayChanges();

    // HoyuUpdate defaults to "1" when no setting is stored.
    if (HoyuUpdate == "1") {
        OriginDir = ProgramFolder() + "/data/origin";
        offerOriginSetup();
    }
    return true;
}

void frmMain::Kaisai_Check()
{
    KaisaiFound = false;
    if (!openMeetingIndex())
        return;
    try {
        // Only the first matching index row is used.
        Recordset rs(LinkCn, "SELECT * From KAISAI Where (Year = ?) And (MonthDay = ?)",
                     {LastYMD.left(4), LastYMD.right(4)});
        if (rs.RecordCount() > 0) {
            KaisaiYear = rs.Text("Year");
            KaisaiMonthDay = rs.Text("MonthDay");
            DBFileName = rs.Text("LinkDB");
            KaisaiDataKubun = rs.Text("DataKubun");
            try {
                openDayDatabase();
            } catch (const DbError&) {
                const QString message = dayDatabaseFailure();
                // The keys are emptied, so no half-set day remains; this path closes the index
                // itself before returning.
                KaisaiYear.clear();
                KaisaiMonthDay.clear();
                DBFileName.clear();
                KaisaiDataKubun.clear();
                LinkDB_Close();
                MsgBox(message, vbExclamation);
                return;
            }
            KaisaiFound = true;
            showMeetingDay(rs.Text("開催日"), VenueTexts{QString(), rs.Text("場1"), rs.Text("場2"), rs.Text("場3")},
                           VenueTexts{QString(), rs.Text("JyoCD1"), rs.Text("JyoCD2"), rs.Text("JyoCD3")});
            // A reopened day makes the change-information commands usable.
            setCommandEnabled(cmdTbHenko, true);
            setCommandEnabled(mnuFileItem[41], true);
        }
    } catch (const DbError&) {
        // Kaisai_Check ends quietly at its first failure: an index without the expected
        // columns shows no day
    }
    LinkDB_Close();
}

void frmMain::readDayChanges()
{
    try {
        // A failure is reported, but the card still shows without that day's changes.
        Change_Read();
    } catch (const DbError& e) {
        MsgBox("この開催日の変更情報（発走時刻・コース）を読み込めませんでした。\n"
               "出馬表には当日の変更が反映されていません。\n"
                   + e.message(),
               vbExclamation);
    }
}

void frmMain::showMeetingDay(const QString& kaisaiBi, const VenueTexts& venues, const VenueTexts& venueCodes)
{
    // clearDay first hides the previous venue buttons and closes the dependent windows.
    // dayToReopen_ makes Form_QueryUnload store this day.
    clearDay();
    dayToReopen_ = true;
    txtYMD->setText(meetingDateText(KaisaiYear, KaisaiMonthDay, kaisaiBi));
    for (int i = 1; i <= 3; ++i) {
        // An empty venue leaves its button hidden and its KaisaiJyoCD entry unchanged.
        if (venues[i].isEmpty())
            continue;
        cmdKai[i]->setText(venues[i]);
        cmdKai[i]->show();
        KaisaiJyoCD[i] = venueCodes[i];
    }
}

// The windows that belong to what the main window shows, and the changes that close them:
// the race's windows go with any change, the payout window with the day and the mode.
void frmMain::closeFollowers(int change)
{
    // A DayChange closes all four followers, while a RaceChange or VenueChange leaves the payout
    // window open.
    constexpr int kAnyChange = DayChange | VenueChange | RaceChange | ModeChange;
    const struct {
        void (*unload)(frmMain&);
        int closesOn;
    } followers[] = {
        {[](frmMain& m) { m.unloadHenko(); }, kAnyChange},
        {[](frmMain&) { unloadMeisai(); }, kAnyChange},
        {[](frmMain&) { unloadOddsForm(); }, kAnyChange},
        {[](frmMain& m) { m.unloadHarai(); }, DayChange | ModeChange},
    };
    for (const auto& f : followers) {
        if (f.closesOn & change)
            f.unload(*this);
    }
}

void frmMain::clearDay()
{
    // Followers are closed before the boxes and canvas are emptied.
    closeFollowers(DayChange);
    for (QLineEdit* box : {txtYMD, txtKaisai, txtTenko, txtBaba, txtRno, txtRnm, txtRnm2, txtRnm3})
        box->clear();
    Picture4Box.Cls();
    for (int i = 1; i <= 3; ++i) {
        cmdKai[i]->setText({});
        cmdKai[i]->hide();
    }
    for (int n = 1; n <= 12; ++n)
        cmdRaceNum[n]->hide();
}

void frmMain::disableDayCommands()
{
    for (QObject* c : std::initializer_list<QObject*>{
             cmdTbHenko, mnuFileItem[41], cmdTbOddsGet, mnuFileItem[45], cmdTbPrint1, mnuFileItem[31],
             mnuFileItem[32], mnuOptItem[35], cmdTbSho, mnuOptItem[31], cmdTbHarai, mnuOptItem[33], cmdTbQuiz,
             mnuOptItem[21], cmdTbUnm, mnuOptItem[23]})
        setCommandEnabled(c, false);
}

void frmMain::setMeetingDayCommands(bool chosen)
{
    // Everything is disabled first, then the day's set is enabled. The odds, detail and name-check
    // commands stay off until a race enables them; cmdTbToku and file entry 43 are only ever
    // enabled here.
    disableDayCommands();
    if (!chosen)
        return;
    for (QObject* c : std::initializer_list<QObject*>{cmdTbHenko, mnuFileItem[41], cmdTbPrint1, mnuFileItem[31],
                                                      mnuFileItem[32], cmdTbHarai, mnuOptItem[33], cmdTbQuiz,
                                                      mnuOptItem[21], cmdTbToku, mnuFileItem[43]})
        setCommandEnabled(c, true);
}

KaisaiHost frmMain::kaisaiHost()
{
    // The lambdas capture this, so the host is usable only while this window exists.
    return KaisaiHost{*this,
                      [this] { return !txtYMD->text().isEmpty(); },
                      [this] { clearDay(); },
                      [this](const QString& kaisaiBi, const VenueTexts& venues, const VenueTexts& codes) {
                          showMeetingDay(kaisaiBi, venues, codes);
                      },
                      [this](bool enabled) { setCommandEnabled(mnuFileItem[11], enabled); },
                      [this](bool chosen) { setMeetingDayCommands(chosen); },
                      [this] {
                          for (QWidget* w : std::initializer_list<QWidget*>{txtTenko, txtBaba, txtTokubetu, cmdTKNext,
                                                                            cmdTKPrev, cmdTKPrint})
                              w->hide();
                      }};
}

void frmMain::FukuDisp()
{
    ::FukuDisp(Picture4Box);
}

void frmMain::FukuDisp2()
{
    ::FukuDisp2(Picture5);
}

void frmMain::FukuDisp3()
{
    ::FukuDisp3(Picture5);
}

void frmMain::mnuFileItem_Click(int Index)
{
    // While BusyFlag is set, every file-menu entry is ignored.
    if (BusyFlag)
        return;
    switch (Index) {
    case 0: {
        cardReset(0);
        KaisaiSelJyo = 0;
        KaisaiSelRace = 0;
        // The meeting selection and the data update hand over to each other until one
        // of them is closed.
        for (;;) {
            int asked;
            {
                // The picker lives in its own block, so it is destroyed before the update dialog
                // opens.
                frmKaisai window(kaisaiHost());
                asked = window.exec();
            }
            // The loop ends unless an update was asked for and the record folder settles; an
            // accepted update shows the picker again.
            if (asked != frmKaisai::UpdateRequested
                || !settleRecordFolder([this](bool weekReset) { resetRecoveredWeek(weekReset); }))
                break;
            frmDataImport update(nullptr, this);
            update.Form_Load();
            if (update.exec() != QDialog::Accepted)
                break;
        }
        // A venue and race picked in chooseDay are clicked here as if by the user.
        if (KaisaiSelJyo >= 1 && KaisaiSelJyo <= 3)
            cmdKai_Click(KaisaiSelJyo);
        for (int w = 1; w <= 12 && KaisaiSelRace > 0; ++w) {
            // Race buttons hold full-width digits, which are converted to half-width before Val.
            if (Val(toHalfWidth(cmdRaceNum[w]->text())) == KaisaiSelRace) {
                cmdRaceNum_Click(w);
                break;
            }
        }
        if (!txtYMD->text().isEmpty())
            readDayChanges();
        break;
    }
    case 31:
        cardPrint();
        break;
    case 32:
        referencePrint();
        break;
    case 35:
        wakPrint();
        break;
    case 36:
        kasifk();
        break;
    case 41:
        Henkojoho_Show();
        break;
    case 43:
        specialRaces();
        break;
    case 45:
        oddsFetch();
        break;
    case 51:
        QCoreApplication::exit(0);   // at once, without the closing steps
        break;
    default:
        unsetCursor();
        break;
    }
}

void frmMain::chkNew_Click()
{
    NewSpec = chkNew->isChecked();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // A close during printing is put off, and the timer retries it every 50 ms.
    if (printRuns()) {
        event->ignore();
        closeAfterPrint_->start();
        return;
    }
    Form_QueryUnload();
    event->accept();
}

bool frmMain::printRuns()
{
    return PrintNow || printUnderway();
}

void frmMain::closeOncePrinted()
{
    // The close also waits until no modal dialog is open.
    if (printRuns() || QApplication::activeModalWidget())
        return;
    closeAfterPrint_->stop();
    close();
}

void frmMain::Form_QueryUnload()
{
    // With no day to reopen an empty value is stored, so the next start shows no day.
    SaveSetting("File", "LastYMD", dayToReopen_ ? KaisaiYear + KaisaiMonthDay : QString());
    // The placement is not stored while the window is minimized.
    if (!MainMinimized)
        writePlacement(storedPlacement({Left(), Top(), Width(), Height()}));
    DB_Close();
    removeExtractedWeeks();
    removeCopyModeMarks();
    CodeConv = clsCodeConv();
    // Every other visible top-level window is closed with the main one.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
}

void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        Form_Resize();
        Meisai_FollowMain();
    }
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    settleStartPlacement();
    Form_Resize();
}

void frmMain::Form_Resize()
{
    // MainMinimized is set on minimizing and cleared only in the normal state, since a
    // minimized-then-maximized window keeps it.
    if (isMinimized())
        MainMinimized = true;
    if (MainMinimized && !isMinimized() && !isMaximized())
        MainMinimized = false;
    // Nothing is laid out while the client area is empty or the window is under 4000 twips tall.
    if (ScaleWidth() == 0 || ScaleHeight() == 0 || Height() < 4000)
        return;

    // 17 pixels are left for the scrollbars.
    Picture3->resize(ScaleWidth() - 17, ScaleHeight() - 17);
    // The canvas left edge is Width()−15360 twips; a width of 15240 puts it at −120.
    Picture4->move(twipsToPixels(Width() - 15360), 0);

    // Above 10900 twips the card fits vertically and needs no scrollbar.
    if (Height() > 10900) {
        scrVPic4->hide();
    } else {
        scrVPic4->show();
        scrVPic4->setGeometry(ScaleWidth() - 16, 112, scrVPic4->width(), ScaleHeight() - 17 - 112);
        // Max is Height()−11220, so a height of 7935 gives −3285. Large change then spans Min() −
        // Max() when that is positive.
        scrVPic4->setMax(static_cast<int>(std::lround(Height() - 11220)));
        if (scrVPic4->Min() - scrVPic4->Max() > 0)
            scrVPic4->setLargeChange(scrVPic4->Min() - scrVPic4->Max());
        scrVPic4->setValue(0);
    }
    if (Width() > 15000) {
        scrHPic4->hide();
    } else {
        scrHPic4->show();
        scrHPic4->setGeometry(0, ScaleHeight() - 16, ScaleWidth() - 17, scrHPic4->height());
        scrHPic4->setMax(static_cast<int>(std::lround(Width() - 15400)));
        if (scrHPic4->Min() - scrHPic4->Max() > 0)
            scrHPic4->setLargeChange(scrHPic4->Min() - scrHPic4->Max());
        // The horizontal bar starts at its Max.
        scrHPic4->setValue(scrHPic4->Max());
    }
    // The title picture is shown only when the window is at least 13000 twips wide.
    if (Width() >= 13000) {
        Pic_Fill(picTitleBox, 1, 1, systemColor(QPalette::Button), FKColor[11]);
        picTitle->show();
    }
}
