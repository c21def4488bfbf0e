// The temporary change window: its controls, loading and closing, and the silks entry.
#include "changes/frmHenko.h"

#include "access/SharedState.h"
#include "changes/GojuGrid.h"
#include "print/card/WakuState.h"
#include "platform/text/Text.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbScrollBar.h"
#include "silks/SilksArtwork.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "silks/SilksValidator.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <span>

// This is the window's scratch flag, "0" or "1". Form_Load resets it and sets "1" when the runner
// is scratched.
QString TorikesiKubun = QStringLiteral("0");

namespace {

constexpr long kBlack = 0x000000;
constexpr long kWhite = 0xFFFFFF;
constexpr long kYellow = 0x00FFFF;
// In tenths, 700 is 70.0 kg and 400 is 40.0 kg. build gives the bar 700 as its Min and 400 as its
// Max.
constexpr int kWeightMax = 700;   // tenths of a kilogram, at the top of the scroll bar
constexpr int kWeightMin = 400;

// The loaned silks by frame 1 to 8 and kind 1 to 4 (斜縞, 斜縞 第２色, 四ツ割, 四ツ割 第２色).
constexpr const char* kLoanedSilks[9][5] = {
    {},
    {"", "白，水色斜縞", "白，薄紫斜縞", "白，水色四ツ割，袖水色一本輪", "薄紫，白四ツ割，袖白一本輪"},
    {"", "黒，白斜縞", "黒，薄紫斜縞", "白，黒四ツ割，袖黒一本輪", "薄紫，黒四ツ割，袖黒一本輪"},
    {"", "赤，白斜縞", "赤，黒斜縞", "白，赤四ツ割，袖赤一本輪", "薄紫，赤四ツ割，袖赤一本輪"},
    {"", "青，白斜縞", "青，黒斜縞", "白，青四ツ割，袖青一本輪", "薄紫，青四ツ割，袖青一本輪"},
    {"", "黄，白斜縞", "黄，黒斜縞", "白，黄四ツ割，袖黄一本輪", "薄紫，黄四ツ割，袖黄一本輪"},
    {"", "緑，白斜縞", "緑，黒斜縞", "白，緑四ツ割，袖緑一本輪", "薄紫，緑四ツ割，袖緑一本輪"},
    {"", "橙，白斜縞", "橙，黒斜縞", "白，橙四ツ割，袖橙一本輪", "薄紫，橙四ツ割，袖橙一本輪"},
    {"", "桃，白斜縞", "桃，黒斜縞", "白，桃四ツ割，袖桃一本輪", "薄紫，桃四ツ割，袖桃一本輪"},
};

// Entries of the four pick lists. The empty strings become empty rows, and insertEntry inserts
// nothing when one is clicked.
const char* const kColors[] = {"白", "黒", "赤", "青", "黄", "緑", "橙", "桃", "水色", "海老", "紫", "茶", "鼠", "薄紫"};
const char* const kSeparators[] = {"，", "", "袖"};
const char* const kDesigns1[] = {"一本輪", "二本輪", "三本輪", "一文字", "", "山形一本輪", "山形二本輪", "山形三本輪",
                                 "山形一文字", "", "菱山形", "鋸歯形", "", "襷", "十字襷"};
const char* const kDesigns2[] = {"縦縞", "格子", "元禄", "ダイヤモンド", "", "星散", "井桁絣", "玉霰",
                                 "蛇目散", "銭形散", "うろこ", "帯", "", "斜縞", "四ツ割"};

// The apprentice index of the card's mark: "☆" 1, "△" 2, "▲" 3, anything else 0.
int apprenticeIndex(const QString& mark)
{
    const QString marks[] = {"☆", "△", "▲"};
    for (int i = 0; i < 3; ++i)
        if (mark == marks[i])
            return i + 1;
    return 0;
}

// Creates a widget with the parent as its last constructor argument and sets its geometry. The Qt
// parent owns the widget.
template <class T, class... Args>
T* place(QWidget* parent, QRect at, Args&&... args)
{
    auto* w = new T(std::forward<Args>(args)..., parent);
    w->setGeometry(at);
    return w;
}

// Each UTF-8 entry becomes one row, in array order.
QListWidget* entryList(QWidget* parent, QRect at, std::span<const char* const> entries)
{
    auto* list = place<QListWidget>(parent, at);
    for (const char* entry : entries)
        list->addItem(QString::fromUtf8(entry));
    return list;
}

} // namespace

frmHenko::frmHenko(HenkoHost host, QWidget* parent)
    : QDialog(parent), PicGojuBox(kGojuWidth, kGojuHeight), picFukuBox(kFukuWidth, kFukuHeight),
      picFukuPrn(kFukuWidth + 2, kFukuHeight + 2), picSave(kGojuFieldWidth, kGojuFieldHeight),
      picYellow(kGojuFieldWidth, kGojuFieldHeight, kYellow), host_(std::move(host))
{
    build();
    connectHandlers();
}

// Design places in twips of a window 6900 x 8565; the owner panel lies beyond that width.
void frmHenko::build()
{
    setWindowTitle("騎手・服色の一時変更");
    setFont(programFont("ＭＳ Ｐゴシック", 12));
    setFixedSize(twipsToPixels(6900), twipsToPixels(8565) - 30);
    // The dialog deletes itself once closed, so no pointer to it may be used after close.
    setAttribute(Qt::WA_DeleteOnClose);

    lblUNo = place<QLabel>(this, twipsRect(150, 150, 1200, 360), "変更馬");
    lblTaisyoba = place<QLabel>(this, twipsRect(1350, 120, 3300, 420));
    lblTaisyoba->setFont(programFont("ＭＳ Ｐゴシック", 14.25, true));
    lblTaisyoba->setStyleSheet("color: #0000ff;");
    // This box shares the place of lblTaisyoba; Form_Load's runner branch hides it.
    txtUNm = place<QLineEdit>(this, twipsRect(1350, 120, 3300, 390));
    chkKesi = place<QCheckBox>(this, twipsRect(4950, 150, 1800, 360), "出走取消");
    // This checkbox shares the place of chkKesi; the runner branch shows chkKesi and hides this
    // one.
    chkChuou = place<QCheckBox>(this, twipsRect(4950, 150, 1800, 360), "中央登録馬");

    place<QLabel>(this, twipsRect(150, 720, 1000, 360), "騎　手");
    txtKisi = place<QLineEdit>(this, twipsRect(1100, 660, 2250, 390));
    txtKisyuCode = place<QLineEdit>(this, twipsRect(1100, 660, 900, 390));
    lblMina = place<QLabel>(this, twipsRect(3500, 720, 600, 360), "見習");
    cmbMina = place<QComboBox>(this, twipsRect(4100, 660, 750, 390));
    cmbMina->addItems({"  ", "☆", "△", "▲"});
    // This label shares its place with lblMina, and txtYomi shares its place with cmbMina; the
    // runner branch shows only the 見習 pair.
    lblYomi = place<QLabel>(this, twipsRect(3500, 720, 600, 360), "読み");
    txtYomi = place<QLineEdit>(this, twipsRect(4100, 660, 600, 390));
    txtYomi->setMaxLength(1);
    txtJyu = place<QLineEdit>(this, twipsRect(5000, 660, 900, 390));
    vsbJyu = place<VbScrollBar>(this, twipsRect(5900, 600, 255, 510), Qt::Vertical);
    // Min holds the larger value. Both steps are 5 tenths, half a kilogram.
    vsbJyu->setMin(kWeightMax);
    vsbJyu->setMax(kWeightMin);
    vsbJyu->setSmallChange(5);
    vsbJyu->setLargeChange(5);
    lblKg = place<QLabel>(this, twipsRect(6200, 720, 600, 360), "ｋｇ");

    Frame1 = place<QGroupBox>(this, twipsRect(150, 1200, 6600, 2250), "騎手名選択");
    // The view is sized in twips from the grid's pixel size, so it matches PicGojuBox one to one.
    PicGoju = place<PictureView>(Frame1, twipsRect(150, 360, kGojuWidth * kTwipsPerPixel, kGojuHeight * kTwipsPerPixel),
                                 PicGojuBox);
    // Mouse tracking sends MouseMove with no button held.
    PicGoju->setMouseTracking(true);
    place<QLabel>(Frame1, twipsRect(150, 1890, 3000, 300), "右クリックでキャンセル");
    lstKisi = place<QListWidget>(Frame1, twipsRect(2850, 300, 2400, 1850));
    lstKisyuCode = place<QListWidget>(Frame1, twipsRect(5300, 300, 1100, 1850));
    lstKisyuCode->hide();
    txtKisyuCode->hide();
    cmdKisyuClr = place<QPushButton>(Frame1, twipsRect(5300, 1500, 1200, 600), "騎手変更\nクリア");

    place<QLabel>(this, twipsRect(150, 3600, 1200, 720), "服　　　色\n一時変更");
    txtFukusyk = place<QPlainTextEdit>(this, twipsRect(1350, 3550, 4100, 800));
    picFuku = place<PictureView>(this, twipsRect(5700, 3550, kFukuWidth * kTwipsPerPixel, kFukuHeight * kTwipsPerPixel),
                                 picFukuBox);
    cmdDisp = place<QPushButton>(this, twipsRect(5600, 4400, 1000, 420), "表示");
    cmdPrint = place<QPushButton>(this, twipsRect(5600, 4880, 1000, 420), "印刷");

    frameSelFuku = place<QGroupBox>(this, twipsRect(150, 4400, 5300, 700), "服色の選択方法");
    optSelFuku[1] = place<QRadioButton>(frameSelFuku, twipsRect(300, 300, 1800, 330), "貸　服");
    optSelFuku[2] = place<QRadioButton>(frameSelFuku, twipsRect(2400, 300, 1800, 330), "服色入力");
    // Loaned silks is the first way of choosing, which matches frameFuku being hidden below.
    optSelFuku[1]->setChecked(true);

    frameKasifuku = place<QGroupBox>(this, twipsRect(150, 5200, 5300, 1900), "貸服の選択");
    const char* const loanedKinds[] = {"斜縞", "斜縞 第２色", "四ツ割", "四ツ割 第２色"};
    for (int k = 1; k <= 4; ++k) {
        // Two buttons per row, indexed from 1 as the handlers pass them: k 3 gives x 300 and y
        // 850.
        optFuku[k] = place<QRadioButton>(frameKasifuku,
                                         twipsRect(300 + 2500 * ((k - 1) % 2), 350 + 500 * ((k - 1) / 2), 2300, 330),
                                         loanedKinds[k - 1]);
        // The fixed-pitch face, in which the full-width "２" keeps its width; the kanji are alike.
        optFuku[k]->setFont(programFont("ＭＳ ゴシック", 12));
    }
    cmdFukuClr = place<QPushButton>(frameKasifuku, twipsRect(2800, 1350, 2300, 420), "服色変更クリア");

    frameFuku = place<QGroupBox>(this, twipsRect(150, 5200, 6600, 2300), "服色の選択");
    lstColor = entryList(frameFuku, twipsRect(120, 300, 1050, 1900), kColors);
    lstTen = entryList(frameFuku, twipsRect(1230, 300, 600, 1000), kSeparators);
    lstDes1 = entryList(frameFuku, twipsRect(1890, 300, 1700, 1900), kDesigns1);
    lstDes2 = entryList(frameFuku, twipsRect(3650, 300, 1900, 1900), kDesigns2);
    cmdBs = place<QPushButton>(frameFuku, twipsRect(5650, 300, 850, 420), "B S");
    cmdClr = place<QPushButton>(frameFuku, twipsRect(5650, 800, 850, 420), "クリア");
    frameFuku->hide();

    lblPMsg[0] = place<QLabel>(this, twipsRect(5550, 5400, 1300, 300), "印刷完了数：");
    lblPSu = place<QLabel>(this, twipsRect(5550, 5700, 1300, 300), "0");
    lblPMsg[1] = place<QLabel>(this, twipsRect(5550, 6000, 1300, 300), "終了後印刷します");
    for (QLabel* label : {lblPMsg[0], lblPSu, lblPMsg[1]}) {
        label->setFont(programFont("ＭＳ Ｐゴシック", 9));
        label->hide();
    }
    // Draws a black frame one pixel outside the w x h picture area, which is why the print buffer
    // is 2 pixels larger.
    picFukuPrn.Line(0, 0, kFukuWidth + 1, kFukuHeight + 1, kBlack, LineKind::Box);

    cmdOK = place<QPushButton>(this, twipsRect(3300, 7600, 1500, 480), "変更");
    // This button shares the place of cmdOK; the runner branch shows only cmdOK.
    cmdWakOK = place<QPushButton>(this, twipsRect(3300, 7600, 1500, 480), "変更");
    cmdEnd = place<QPushButton>(this, twipsRect(5100, 7600, 1500, 480), "終了");

    lblNusi = place<QLabel>(this, twipsRect(7100, 150, 900, 360), "馬 主");
    txtNusi = place<QLineEdit>(this, twipsRect(7100, 600, 2700, 390));
    cmdSerch = place<QPushButton>(this, twipsRect(8700, 1100, 1100, 420), "検索");
    lstNusi = place<QListWidget>(this, twipsRect(7100, 1650, 2700, 5400));
    lstKiCh = place<QListWidget>(this, twipsRect(7100, 7100, 2700, 400));
    lstKiCh->hide();

    // The grid is drawn into its buffer once, before any load.
    drawGojuGrid(PicGojuBox);
}

void frmHenko::connectHandlers()
{
    // Each handler captures its 1-based index by value, the same index as the button arrays.
    for (int i = 1; i <= 2; ++i)
        connect(optSelFuku[i], &QRadioButton::clicked, this, [this, i] { optSelFuku_Click(i); });
    for (int i = 1; i <= 4; ++i)
        connect(optFuku[i], &QRadioButton::clicked, this, [this, i] { optFuku_Click(i); });
    // Each list's click inserts its current entry at the caret of the silks box.
    for (QListWidget* list : {lstColor, lstTen, lstDes1, lstDes2})
        connect(list, &QListWidget::itemClicked, this, [this, list] { insertEntry(list); });
    connect(cmdBs, &QPushButton::clicked, this, &frmHenko::cmdBs_Click);
    connect(cmdClr, &QPushButton::clicked, this, &frmHenko::cmdClr_Click);
    connect(cmdDisp, &QPushButton::clicked, this, &frmHenko::cmdDisp_Click);
    connect(txtFukusyk, &QPlainTextEdit::textChanged, this, &frmHenko::txtFukusyk_Change);
    connect(txtJyu, &QLineEdit::textChanged, this, &frmHenko::txtJyu_Change);
    connect(vsbJyu, &VbScrollBar::Change, this, &frmHenko::vsbJyu_Change);
    connect(cmdOK, &QPushButton::clicked, this, &frmHenko::cmdOK_Click);
    connect(cmdKisyuClr, &QPushButton::clicked, this, &frmHenko::cmdKisyuClr_Click);
    connect(cmdFukuClr, &QPushButton::clicked, this, &frmHenko::cmdFukuClr_Click);
    // Positions arrive in twips and are divided back into grid pixels before the grid handlers
    // run.
    connect(PicGoju, &PictureView::MouseMove, this, [this](int button, int shift, double x, double y) {
        PicGoju_MouseMove(button, shift, x / kTwipsPerPixel, y / kTwipsPerPixel);
    });
    connect(PicGoju, &PictureView::MouseUp, this, [this](int button, int shift, double x, double y) {
        PicGoju_MouseUp(button, shift, x / kTwipsPerPixel, y / kTwipsPerPixel);
    });
    connect(lstKisi, &QListWidget::itemClicked, this, &frmHenko::lstKisi_Click);
    connect(cmdSerch, &QPushButton::clicked, this, &frmHenko::cmdSerch_Click);
    connect(lstNusi, &QListWidget::itemClicked, this, &frmHenko::lstNusi_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmHenko::cmdPrint_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &frmHenko::cmdEnd_Click);
    connect(cmdWakOK, &QPushButton::clicked, this, &frmHenko::cmdWakOK_Click);
    connect(chkChuou, &QCheckBox::clicked, this, &frmHenko::chkChuou_Click);
}

// Returns false only when the change rows cannot be read, and then the window closes.
bool frmHenko::Form_Load()
{
    const int n = SelUmaban;
    // This sets the current folder for the whole process, so relative paths resolve from the
    // program folder from here on.
    QDir::setCurrent(ProgramFolder());
    // This must be set before any owner search, which opens this path.
    FukupPath = dataPath("fukup.dat");
    // The saved position is in twips, 180 and 360 when none is stored, and is converted to pixels.
    move(twipsToPixels(Val(GetSetting("SubForm", "HenkoLeft", "180"))),
         twipsToPixels(Val(GetSetting("SubForm", "HenkoTop", "360"))));
    // No grid cell is lit when the window opens; -1 stands for no column and no row.
    GojuLit = false;
    GojuLitCol = -1;
    GojuLitRow = -1;
    // The frame print mode with a pending job loads through loadWakuEntry and skips the runner
    // setup below.
    if (WakPrintMode && wakuJob_) {
        loadWakuEntry();
        return true;
    }

    slot_ = n;
    runner_ = {NowRace.Year,    NowRace.MonthDay, NowRace.JyoCD, NowRace.Kaiji,
               NowRace.Nichiji, NowRace.RaceNum,  QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')),
               UmaBamei[n]};
    frame_ = UmaWaku[n];
    openingFuku_ = UmaFuku[n];

    setWindowTitle("騎手・服色の一時変更");
    lblUNo->setText("変更馬");
    lblTaisyoba->setText(UmaBamei[n]);
    // These are the runner mode's controls. Their place-sharing partners are hidden next, so only
    // one of each pair shows.
    for (QWidget* w : std::initializer_list<QWidget*>{chkKesi, lblMina, cmbMina, txtJyu, vsbJyu, lblKg, cmdOK,
                                                      frameKasifuku, frameSelFuku})
        w->show();
    for (QWidget* w : std::initializer_list<QWidget*>{txtUNm, chkChuou, cmdWakOK, lblYomi, txtYomi, frameFuku})
        w->hide();

    TorikesiKubun = "0";
    // Any scratch value other than "0" checks the box and sets TorikesiKubun to "1".
    chkKesi->setChecked(UmaTorikesi[n] != "0");
    if (chkKesi->isChecked())
        TorikesiKubun = "1";

    txtKisi->setText(UmaKisyu[n]);
    HenkoMaeKisyu = UmaKisyu[n];
    HenkoMaeKisyuCode = UmaKisyuCode[n];

    // The index is also the combo row, since the combo lists blank, ☆, △ and ▲ in that order. It
    // is kept as text for the Mae values.
    const int mark = apprenticeIndex(UmaMinarai[n]);
    cmbMina->setCurrentIndex(mark);
    HenkoMaeMinarai = QString::number(mark);

    // UmaFutan is in tenths: "550" gives 550, shown as "55".
    const int tenths = static_cast<int>(Val(UmaFutan[n]));
    HenkoMaeFutan = kilogramText(tenths);
    txtJyu->setText(HenkoMaeFutan);
    if (tenths >= kWeightMin && tenths <= kWeightMax) {
        // Inside the range, the bar's change runs vsbJyu_Change, which writes the same text back
        // into the box.
        vsbJyu->setValue(tenths);
    } else {
        // Beyond the bar's range: the bar stands at its nearest end, the box keeps the weight.
        const QSignalBlocker quiet(vsbJyu);
        // Blocked so vsbJyu_Change does not overwrite the box: a weight of 720 puts the bar at
        // 700, and the box keeps "72".
        vsbJyu->setValue(tenths < kWeightMin ? kWeightMin : kWeightMax);
    }

    bool jockeyRow = false;
    std::optional<QString> change;
    // Both reads come before any control shows change state. A failure closes the window and
    // returns false with nothing half-loaded.
    try {
        jockeyRow = hasJockeyRow(DataCn, runner_);
        change = silksChange(DataCn, runner_);
    } catch (const DbError& e) {
        MsgBox("一時変更の情報を読めませんでした！\r" + e.message(), vbOKOnly | vbCritical);
        close();
        return false;
    }
    cmdKisyuClr->setVisible(jockeyRow);
    // Plain white silks shows as an empty box; silksOrWhite turns an empty box back into 白 for
    // drawing.
    txtFukusyk->setPlainText(UmaFuku[n] != "白" ? UmaFuku[n] : QString());
    cmdFukuClr->setVisible(change.has_value());
    // A stored silks change, even an empty one, replaces the runner's silks text.
    if (change)
        txtFukusyk->setPlainText(*change);

    paintSilks();
    // paintSilks drew into the host's Picture5, and this copies the preview-sized area at its
    // origin into picFukuBox.
    picFukuBox.BitBlt(0, 0, kFukuWidth, kFukuHeight, host_.Picture5, 0, 0, SRCCOPY);
    picFuku->Refresh();
    // Setting the text above marked a pending edit through txtFukusyk_Change, so loading clears
    // it.
    FukuPending = false;
    show();
    return true;
}

void frmHenko::closeEvent(QCloseEvent* event)
{
    // While the frame print mode is on, closing is refused so that the 終了 button is used instead.
    if (HenkoOpen && WakPrintMode) {
        MsgBox("「" + windowTitle() + "」画面で終了ボタンを押して下さい");   // the window shown names itself
        event->ignore();
        return;
    }
    HenkoOpen = false;
    // The position is saved in twips, the unit Form_Load reads back.
    SaveSetting("SubForm", "HenkoLeft", QString::number(x() * kTwipsPerPixel));
    SaveSetting("SubForm", "HenkoTop", QString::number(y() * kTwipsPerPixel));
    // GojuLocked is cleared so the next opening starts unlocked.
    GojuLocked = false;
    event->accept();
}

void frmHenko::reject()
{
    // Escape and other rejects go through close, so closeEvent's refusal and saving apply to them
    // too.
    close();
}

QString frmHenko::silksOrWhite() const
{
    const QString text = txtFukusyk->toPlainText();
    return text.isEmpty() ? QStringLiteral("白") : text;
}

void frmHenko::paintSilks()
{
    // The drawing starts at the host picture's origin, as in cmdDisp_Click.
    FukuX = 0;
    FukuY = 0;
    FukuStr = silksOrWhite();
    FukuDisp2(host_.Picture5);
}

void frmHenko::optSelFuku_Click(int Index)
{
    // Index 1 shows the loaned-silks choices; any other index shows the silks-entry lists.
    frameKasifuku->setVisible(Index == 1);
    frameFuku->setVisible(Index != 1);
}

void frmHenko::optFuku_Click(int Index)
{
    // frame_ must be exactly the digits of 1 to 8. "3" picks row 3, while "03" or "9" leaves the
    // text as it is; the preview is refreshed either way.
    const int frame = static_cast<int>(Val(frame_));
    if (frame >= 1 && frame <= 8 && frame_ == QString::number(frame))
        txtFukusyk->setPlainText(QString::fromUtf8(kLoanedSilks[frame][Index]));
    cmdDisp_Click();
}

void frmHenko::insertEntry(QListWidget* list)
{
    // With no current item the entry is empty: nothing is inserted, but focus and caret still
    // move.
    const QString entry = list->currentItem() ? list->currentItem()->text() : QString();
    QTextCursor caret = txtFukusyk->textCursor();
    const int p = caret.position();
    if (!entry.isEmpty()) {
        const QString text = txtFukusyk->toPlainText();
        // setPlainText resets the caret, so it is moved to the end of the whole text afterwards,
        // not just after the entry.
        txtFukusyk->setPlainText(text.left(p) + entry + text.mid(p));
    }
    txtFukusyk->setFocus();
    caret = txtFukusyk->textCursor();
    caret.movePosition(QTextCursor::End);
    txtFukusyk->setTextCursor(caret);
}

void frmHenko::cmdBs_Click()
{
    // Deletes the character before the caret: caret 3 in "白，黒" leaves "白，" with the caret at 2.
    const int p = txtFukusyk->textCursor().position();
    if (p > 0) {
        const QString text = txtFukusyk->toPlainText();
        txtFukusyk->setPlainText(text.left(p - 1) + text.mid(p));
        QTextCursor caret = txtFukusyk->textCursor();
        caret.setPosition(p - 1);
        txtFukusyk->setTextCursor(caret);
    }
    txtFukusyk->setFocus();
}

void frmHenko::cmdClr_Click()
{
    txtFukusyk->setPlainText({});
}

void frmHenko::cmdDisp_Click()
{
    FukuX = 0;
    FukuY = 0;
    FukuStr = txtFukusyk->toPlainText();
    // The flag is zeroed first so that only FukuCheck2 can allow drawing. If it stays 0, the
    // preview and FukuPending stay as they were.
    FukuCheckOK = 0;
    FukuCheck2();
    if (FukuCheckOK == 0)
        return;
    FukuDisp2(host_.Picture5);
    picFukuBox.BitBlt(0, 0, kFukuWidth, kFukuHeight, host_.Picture5, 0, 0, SRCCOPY);
    picFuku->Refresh();
    // The preview now matches the text, so no edit is pending.
    FukuPending = false;
}

void frmHenko::cmdSerch_Click()
{
    showOwnerSilks(Banusi_SerchClick(*txtNusi, *lstNusi));
}

void frmHenko::lstNusi_Click()
{
    if (const QListWidgetItem* item = lstNusi->currentItem()) {
        const QString entry = item->text();   // the search empties the list
        showOwnerSilks(Banusi_ListClick(*txtNusi, *lstNusi, entry));
    }
}

void frmHenko::showOwnerSilks(NusiResult result)
{
    switch (result) {
    case NusiResult::Hit:
        txtFukusyk->setPlainText(NusiFuku);
        cmdDisp_Click();
        break;
    case NusiResult::NoHit:
        // The text is emptied and the preview cleared without drawing, so no silks shows.
        txtFukusyk->setPlainText({});
        picFukuBox.Cls();
        picFuku->Refresh();
        break;
    case NusiResult::Refused:
        break;
    }
}

// An edit is a change of the text: emptying a box that was empty already is none.
void frmHenko::txtFukusyk_Change()
{
    const QString text = txtFukusyk->toPlainText();
    if (text == fukuText_)
        return;
    fukuText_ = text;
    FukuPending = true;
}

void frmHenko::txtJyu_Change()
{
    // An empty box is allowed. Any other text outside the range prompts on each change, so typing
    // "5" on the way to "55" already shows the message.
    if (!txtJyu->text().isEmpty() && !weightInRange(txtJyu->text()))
        MsgBox("重量を確認して下さい！");
}

void frmHenko::vsbJyu_Change()
{
    // The bar's value in tenths becomes the box text, 555 as "55.5", and that change then runs
    // txtJyu_Change.
    txtJyu->setText(kilogramText(vsbJyu->Value()));
}
