// The race card on the main window: venue and race buttons, the header texts, the card
// drawing on Picture4, the card mouse and its scroll bars.
#include "mainwin/frmMain.h"

#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "card/CardLayout.h"
#include "card/CardPictures.h"
#include "card/CardState.h"
#include "card/RaceCard.h"
#include "print/card/WakuState.h"
#include "card/RaceTitle.h"
#include "import/DownloadState.h"
#include "mainwin/BusyWhile.h"
#include "access/MainState.h"
#include "platform/ui/frmSplash.h"
#include "platform/ui/PointerWhile.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbScrollBar.h"
#include "silks/SilksPalette.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

#include <cmath>

namespace {

// Stands for a button with no colour of its own: ButtonColor returns it for a button never
// painted, and paintButton given it leaves the application's button colour in place.
constexpr long kButtonFace = -1;

// Val's result is cast to a whole number before printing, and QString::number writes no fraction
// or padding, so a stored "3.0" shows as "3".
QString wholeNumberText(const QString& text)
{
    return QString::number(static_cast<long long>(Val(text)));
}

} // namespace

// The venue buttons run 1 to 3 and the race buttons 1 to 12. Each lambda captures its own index,
// so one handler serves a whole array.
void frmMain::setupCard()
{
    Picture4Box.setFontName("ＭＳ ゴシック");
    Picture4Box.setFontSize(18);
    // The mark pictures are painted once here at fixed sizes. Later drawing of the card passes
    // these boxes on through CardPictures.
    picBosi.PaintPicture(picBosiImage(), 0, 0, kBosiWidth, kBosiHeight);
    picUKigo.PaintPicture(picUKigoImage(), 0, 0, kUKigoWidth, kUKigoHeight);
    for (int i = 1; i <= 3; ++i)
        connect(cmdKai[i], &QPushButton::clicked, this, [this, i] { cmdKai_Click(i); });
    for (int i = 1; i <= 12; ++i)
        connect(cmdRaceNum[i], &QPushButton::clicked, this, [this, i] { cmdRaceNum_Click(i); });
    connect(Picture4, &PictureView::MouseUp, this, [this](int button, int shift, double x, double y) {
        // The view reports twips; the card canvas measures in pixels.
        Picture4_MouseUp(button, shift, x / kTwipsPerPixel, y / kTwipsPerPixel);
    });
    connect(cmdView, &QPushButton::clicked, this, &frmMain::cmdView_Click);
    connect(scrHPic4, &VbScrollBar::Change, this, &frmMain::scrHPic4_Change);
    connect(scrVPic4, &VbScrollBar::Change, this, &frmMain::scrVPic4_Change);
}

// Returns the colour kept in the "BackColor" property, which paintButton writes. A palette cannot
// tell a set colour from the default, so the property is read instead.
long frmMain::ButtonColor(const QPushButton* button)
{
    const QVariant color = button->property("BackColor");
    return color.isValid() ? color.toLongLong() : kButtonFace;
}

// Each call starts again from the application palette for the button, so painting with kButtonFace
// drops an earlier colour instead of keeping it.
void frmMain::paintButton(QPushButton* button, long color)
{
    button->setProperty("BackColor", static_cast<qlonglong>(color));
    QPalette palette = QApplication::palette(button);
    if (color != kButtonFace)
        palette.setColor(QPalette::Button, QColor(toQRgb(color)));
    button->setPalette(palette);
}

// Ignored while BusyFlag is set. It empties the header and card, marks the chosen venue in
// FKColor[3], then lists that venue's races for the meeting day.
void frmMain::cmdKai_Click(int Index)
{
    if (BusyFlag)
        return;
    closeFollowers(VenueChange);
    for (QLineEdit* box : {txtKaisai, txtRno, txtRnm, txtRnm2, txtRnm3})
        box->clear();
    Picture4Box.Cls();
    cardColumns = 0;
    cmdView->setEnabled(false);
    paintButton(cmdKai[Index], FKColor[3]);
    // KaiBtnIdx 0 means no venue was chosen yet. Clicking the same venue twice keeps its colour
    // because the old button is only unpainted when it differs.
    if (KaiBtnIdx != 0 && KaiBtnIdx != Index)
        paintButton(cmdKai[KaiBtnIdx], kButtonFace);
    KaiBtnIdx = Index;
    MeisaiUmaban = 0;
    SelKaisai = Index;
    CurJyoCD = KaisaiJyoCD[Index];

    // All twelve buttons are hidden and reset before the query. Otherwise a venue with fewer races
    // would keep buttons, or cancelled marks, left from the previous venue.
    for (int i = 1; i <= 12; ++i) {
        cmdRaceNum[i]->hide();
        paintButton(cmdRaceNum[i], kButtonFace);
        raceCancelled_[i] = false;
    }
    RaceBtnIdx = 0;
    try {
        Recordset races(DataCn, "SELECT * FROM RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ? ORDER BY RaceNum",
                        {KaisaiYear, KaisaiMonthDay, CurJyoCD});
        // The header comes from the first row only, since the WHERE clause gives every row the
        // same day and venue. For example, Kaiji 3 and Nichiji 5 give " 3回<venue>5日  ".
        if (!races.Eof()) {
            KaisaiJyoName = CodeConv.GetCodeName("2001", races.Text("JyoCD"), 3);
            txtKaisai->setText(" " + wholeNumberText(races.Text("Kaiji")) + "回" + KaisaiJyoName
                               + wholeNumberText(races.Text("Nichiji")) + "日  ");
            HeadKaisai = txtKaisai->text();
        }
        // Stops at twelve buttons or at the last row, so any further rows are ignored. The raw
        // RaceNum is kept in the Tag, where cmdRaceNum_Click reads it back for its queries.
        for (int i = 1; i <= 12 && !races.Eof(); ++i, races.MoveNext()) {
            const QString raceNum = races.Text("RaceNum");
            cmdRaceNum[i]->setText(toFullWidth(wholeNumberText(raceNum)));
            cmdRaceNum[i]->setProperty("Tag", raceNum);
            cmdRaceNum[i]->setEnabled(true);
            cmdRaceNum[i]->show();
            // DataKubun "9" marks a cancelled race. Its FKColor[1] colour is never overwritten by
            // selection in cmdRaceNum_Click.
            raceCancelled_[i] = races.Text("DataKubun") == "9";
            if (raceCancelled_[i])
                paintButton(cmdRaceNum[i], FKColor[1]);
        }
        showWeather();
    } catch (const DbError&) {
        // a day whose tables cannot be read lists no races
    }
    txtTenko->show();
    txtBaba->show();
    for (QLineEdit* box : {txtRno, txtRnm, txtRnm2, txtRnm3})
        box->clear();
    // These commands need a chosen race; cmdRaceNum_Click turns them back on.
    for (QObject* command : std::initializer_list<QObject*>{cmdTbOddsGet, cmdTbSho, mnuFileItem[45], mnuOptItem[35],
                                                            mnuOptItem[31], cmdTbUnm, mnuOptItem[23]})
        setCommandEnabled(command, false);
}

// The venue's weather and going: the newest first announcement, then the newest change
// of weather and of going.
void frmMain::showWeather()
{
    // Rows are sorted by HappyoTime descending, so the recordset's current row is the newest
    // announcement of that HenkoID kind.
    auto newest = [](const char* henkoID) {
        return Recordset(DataCn,
                         "SELECT * FROM TENKO_BABA WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND HenkoID = ?"
                         " ORDER BY HappyoTime DESC",
                         {KaisaiYear, KaisaiMonthDay, CurJyoCD, QString::fromLatin1(henkoID)});
    };
    auto name = [](const Recordset& rs, const char* column, const char* table) {
        return CodeConv.GetCodeName(QLatin1String(table), rs.Text(QLatin1String(column)), 1);
    };
    // The order matters: the first announcement fills both boxes, then a newer weather change (2)
    // or going change (3) overrides its own box. With no first announcement both boxes are
    // cleared, but a change can still fill one of them.
    const Recordset first = newest("1");
    if (first.Eof()) {
        txtTenko->clear();
        txtBaba->clear();
    } else {
        txtTenko->setText("天候：" + name(first, "AtoTenkoCD", "2011"));
        txtBaba->setText("芝：" + name(first, "AtoSibaBabaCD", "2010") + "  ダート：" + name(first, "AtoDirtBabaCD", "2010"));
    }
    const Recordset weather = newest("2");
    if (!weather.Eof())
        txtTenko->setText("天候：" + name(weather, "AtoTenkoCD", "2011"));
    const Recordset going = newest("3");
    if (!going.Eof())
        txtBaba->setText("芝:" + name(going, "AtoSibaBabaCD", "2010") + "  ダート:" + name(going, "AtoDirtBabaCD", "2010"));
}

void frmMain::cmdRaceNum_Click(int Index)
{
    if (BusyFlag)
        return;
    // CurJyoCD and the button Tags come from a venue click. An empty venue header means none was
    // made.
    if (txtKaisai->text().isEmpty()) {
        MsgBox("競馬場を指定して下さい", vbOKOnly | vbExclamation);
        return;
    }
    closeFollowers(RaceChange);
    cmdView->setEnabled(false);
    // A cancelled race keeps its FKColor[1] colour both when chosen and when left. The card is
    // still drawn after the message.
    if (!raceCancelled_[Index])
        paintButton(cmdRaceNum[Index], FKColor[3]);
    if (RaceBtnIdx != 0 && RaceBtnIdx != Index && !raceCancelled_[RaceBtnIdx])
        paintButton(cmdRaceNum[RaceBtnIdx], kButtonFace);
    RaceBtnIdx = Index;
    MeisaiUmaban = 0;
    if (raceCancelled_[Index])
        MsgBox("当レースは中止です！　", vbOKOnly | vbExclamation);

    CurRaceNum = cmdRaceNum[Index]->property("Tag").toString();
    // Declared before the pointer and busy markers, so it is destroyed after them.
    // applyKeptDirection does nothing while BusyFlag is set, so a direction chosen during the
    // drawing applies only once BusyWhile is gone.
    const auto afterDrawing = qScopeGuard([this] { applyKeptDirection(); });
    PointerWhile pointer(this, Qt::BusyCursor);
    BusyWhile busy;
    try {
        Race_Read(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum);
        CardKubun = NowRace.DataKubun;
        const Recordset runners(DataCn,
                                "SELECT Wakuban FROM UMA_RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ?"
                                " AND RaceNum = ? ORDER BY Umaban",
                                {KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum});
        // An entries list ("1") whose first runner in Umaban order already has a frame number
        // other than "0" is drawn as card kind "2".
        if (Val(CardKubun) == 1 && !runners.Eof() && runners.Text("Wakuban") != "0")
            CardKubun = "2";
        RaceTitle_Disp();
        // Painting the header and picture now shows them before the long DispSub1 drawing.
        for (QWidget* w : std::initializer_list<QWidget*>{Picture4, txtRno, txtRnm, txtRnm2, txtRnm3})
            w->repaint();
        DispSub1();
        Picture4->Refresh();
        DispSub2();
    } catch (const DbError&) {
        // the card stays as far as it was drawn
    }

    // Odds commands stay off for an entries list and for saved data ("9"). Option 35 is only
    // forced off for entries; otherwise it keeps the state DispSub1 gave it.
    const bool entries = CardKubun == "1";
    setCommandEnabled(cmdTbOddsGet, !entries && KaisaiDataKubun != "9");
    setCommandEnabled(mnuFileItem[45], !entries && KaisaiDataKubun != "9");
    if (entries)
        setCommandEnabled(mnuOptItem[35], false);
    // Enabled even when a DbError cut the drawing short.
    for (QObject* command : std::initializer_list<QObject*>{cmdTbSho, mnuOptItem[31], cmdTbUnm, mnuOptItem[23]})
        setCommandEnabled(command, true);
    RaceView_Check();
}

// Weather and going are only replaced when the title carries them. The count line is shown,
// hidden, or, in any other state, left as it was.
void frmMain::RaceTitle_Disp()
{
    const RaceTitleTexts t = raceTitleTexts();
    txtRno->setText(t.txtRno);
    txtRnm->setText(t.txtRnm);
    txtRnm3->setText(t.txtRnm3);
    txtRnm2->setText(t.txtRnm2);
    if (t.txtTenko)
        txtTenko->setText(*t.txtTenko);
    if (t.txtBaba)
        txtBaba->setText(*t.txtBaba);
    if (t.countLine == RaceTitleTexts::Count::Show) {
        txtTokubetu->setText(t.txtTokubetu);
        txtTokubetu->show();
    } else if (t.countLine == RaceTitleTexts::Count::Hide) {
        txtTokubetu->hide();
    }
}

void frmMain::DispSub1()
{
    WaitBoxWhile waitBox;
    CardPictures pictures{Picture4Box, picUKigo, picBosi, picBosi1};
    // The drawing's result decides whether option 35 can be chosen.
    setCommandEnabled(mnuOptItem[35], ::DispSub1(pictures));
}

void frmMain::DispSub2()
{
    PointerWhile pointer(this, Qt::BusyCursor);
    CardPictures pictures{Picture4Box, picUKigo, picBosi, picBosi1};
    ::DispSub2(pictures);
    Picture4->Refresh();
}

void frmMain::Some1_sub()
{
    ::Some1_sub(Picture4Box, picBosi1);
}

void frmMain::Some2_sub()
{
    ::Some2_sub(picBosi1);
}

void frmMain::Picture4_MouseUp(int Button, int Shift, double X, double /*Y*/)
{
    // During frame printing a click goes to wakuCardClick even though busy. Otherwise clicks are
    // ignored while busy or while no race is shown.
    if (BusyFlag && WakPrintMode) {
        wakuCardClick(X);
        return;
    }
    if (BusyFlag || txtRno->text().isEmpty())
        return;
    // hitColumn turns X into a runner number from the drawn columns and direction; 0 means the
    // click missed every column.
    SelUmaban = hitColumn(X, cardColumns, CardDirection);
    if (SelUmaban == 0)
        return;
    // A right click asks for a temporary change. The refusals are checked in order, and only the
    // first one that applies shows its message.
    if (Button == 2) {
        if (TokuMode)
            return;
        // Stages 3 to 7 mean results were fetched; 9 means the race was cancelled.
        const int stage = static_cast<int>(Val(NowRace.DataKubun));
        // A runner counts as scratched when its win odds read "****" or "----", or when its change
        // flag is "0" with a Torikesi other than "0".
        const bool othersScratch = UmaTanOdds[SelUmaban] == "****" || UmaTanOdds[SelUmaban] == "----"
                                   || (UmaHenkoFlag[SelUmaban] == "0" && UmaTorikesi[SelUmaban] != "0");
        const struct {
            bool refused;
            const char* prompt;
        } refusals[] = {
            {CardKubun == "1", "出走馬名表での一時変更は出来ません"},
            {Val(KaisaiDataKubun) == 9, "保存データでの一時変更は出来ません"},
            {stage >= 3 && stage <= 7, "成績取得後の一時変更は出来ません"},
            {stage == 9, "中止レースの一時変更は出来ません"},
            {othersScratch, "取消馬の一時変更は出来ません"},
        };
        for (const auto& r : refusals) {
            if (r.refused) {
                MsgBox(QString::fromUtf8(r.prompt));
                return;
            }
        }
        showHenko();
        return;
    }
    // Shift 1 alone opens the odds; any other left click opens the detail window.
    if (Shift == 1) {
        OddsShift_Click();
        return;
    }
    Meisai_CardClick();
}

void frmMain::scrHPic4_Change()
{
    // The value is held within [Width() - 15400, 0]. For example, a width of 12000 gives a low of
    // -3400, so -5000 is pulled up to -3400 and the card moves through the nested Change call.
    const int low = static_cast<int>(Width() - 15400);
    if (scrHPic4->Value() < low) {
        scrHPic4->setValue(low);
        return;   // the new value comes back through Change
    }
    if (scrHPic4->Value() > 0) {
        scrHPic4->setValue(0);
        return;
    }
    Picture4->move(twipsToPixels(scrHPic4->Value()), Picture4->y());
}

void frmMain::scrVPic4_Change()
{
    // Only the top is held here; the vertical bar's own range limits how far down it goes.
    if (scrVPic4->Value() > 0) {
        scrVPic4->setValue(0);
        return;
    }
    Picture4->move(Picture4->x(), twipsToPixels(scrVPic4->Value()));
}
