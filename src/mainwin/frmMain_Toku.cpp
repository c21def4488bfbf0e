// Next week's special races on the main window: the header of a picked race, the
// registrant-list mode and the registrant pages with their paging buttons.
#include "mainwin/frmMain.h"

#include "access/GradeEdit.h"
#include "access/MainState.h"
#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "card/CardLayout.h"
#include "card/CardState.h"
#include "card/TokuCard.h"
#include "mainwin/BusyWhile.h"
#include "mainwin/TokuRaceTexts.h"
#include "mainwin/frmTokubetu.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/PointerWhile.h"
#include "platform/ui/frmSplash.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace tokurace;

namespace {

// Zero-pads to three digits: 7 gives "007", and 120 stays "120".
QString threeDigits(int n)
{
    return QString::number(n).rightJustified(3, QLatin1Char('0'));
}

// The leading number of a text as an int; "018" gives 18.
int number(const QString& text)
{
    return static_cast<int>(Val(text));
}

} // namespace

// The month and day are each right-justified to width two with a space. Weather and going are
// emptied, and txtTokubetu shows the registrant count.
void frmMain::showTokuHeader(const Recordset& race)
{
    const QString monthDay = race.Text("MonthDay");
    txtYMD->setText(race.Text("Year") + "年" + plain(monthDay.left(2)).rightJustified(2, QLatin1Char(' ')) + "月"
                    + plain(monthDay.right(2)).rightJustified(2, QLatin1Char(' ')) + "日("
                    + CodeConv.GetCodeName("2002", race.Text("YoubiCD"), 2) + ")");
    KaisaiJyoName = CodeConv.GetCodeName("2001", race.Text("JyoCD"), 3);
    QPalette black = txtKaisai->palette();
    black.setColor(QPalette::Text, Qt::black);
    txtKaisai->setPalette(black);
    txtKaisai->setText(" " + plain(race.Text("Kaiji")) + "回" + KaisaiJyoName + plain(race.Text("Nichiji")) + "日  ");
    txtTenko->clear();
    txtBaba->clear();
    txtRno->setText(plain(race.Text("RaceNum")).rightJustified(2, QLatin1Char(' ')) + "R");
    txtRnm->setText(editionText(race.Text("Nkai")) + trimBlanks(race.Text("Hondai"))
                    + Grade_Edit("2", race.Text("DataKubun"), race.Text("Year"), race.Text("KigoCD"),
                                 race.Text("GradeCD"), race.Text("Ryakusyo6")));
    txtRnm3->setText(headerConditionText(race));
    const QString kakko = trimBlanks(race.Text("Kakko"));
    txtRnm2->setText(CodeConv.GetCodeName("2009", race.Text("TrackCD"), 2) + race.Text("Kyori") + "ｍ  "
                     + trimBlanks(race.Text("Fukudai")) + (kakko.isEmpty() ? QString() : " (" + kakko + ")"));
    txtTokubetu->setText("登録馬  " + plain(race.Text("TorokuTosu")) + "頭");
    txtTokubetu->show();
}

void frmMain::enterTokuMode()
{
    // Clears the day view for the registrant list: followers closed for ModeChange, meeting
    // buttons hidden and emptied, the card blanked with cardColumns at 0, race buttons hidden and
    // repainted with -1, and the day commands disabled.
    closeFollowers(ModeChange);
    for (int i = 1; i <= 3; ++i) {
        cmdKai[i]->hide();
        cmdKai[i]->setText({});
    }
    txtTenko->hide();
    txtBaba->hide();
    Picture4Box.Cls();
    Picture4->Refresh();
    cardColumns = 0;
    for (int n = 1; n <= 12; ++n) {
        cmdRaceNum[n]->hide();
        paintButton(cmdRaceNum[n], -1);
    }
    disableDayCommands();
}

TokubetuHost frmMain::tokubetuHost()
{
    // The three steps frmTokubetu calls on a picked race, in this order of use: header, mode
    // entry, then first page.
    return TokubetuHost{*this, [this](const Recordset& race) { showTokuHeader(race); },
                        [this] { enterTokuMode(); }, [this] { showTokuFirstPage(); }};
}

// The first page of the special race TokuYear.. with TokuTorokuTosu registrants.
void frmMain::showTokuFirstPage()
{
    const int count = number(TokuTorokuTosu);
    TokuFrom = "001";
    // With C = kCardMaxColumns and N registrants, the first page runs from 001 to the three-digit
    // C when N is at least C. Otherwise it ends at TokuTorokuTosu unchanged. Next is enabled only
    // when N exceeds C, so N equal to C gives one page.
    TokuTo = count >= kCardMaxColumns ? threeDigits(kCardMaxColumns) : TokuTorokuTosu;
    TokuLastNum = std::min(count, kCardMaxColumns);
    cmdTKNext->setEnabled(count > kCardMaxColumns);
    cmdTKPrev->setEnabled(false);

    // Cleared so that no numbers, silks or labels of a previous race remain.
    TokuKettoNum.fill({});
    TokuFuku.fill({});
    TokuLabel.fill({});
    const bool read = drawingCard([] {
        for (Recordset rows(DataCn,
                            "SELECT Num, KettoNum FROM TOKU WHERE Year = ? AND MonthDay = ? AND JyoCD = ?"
                            " AND RaceNum = ? ORDER BY Num",
                            {TokuYear, TokuMonthDay, TokuJyoCD, TokuRaceNum});
             !rows.Eof(); rows.MoveNext()) {
            const int num = number(rows.Text("Num"));
            // Numbers outside 1..kTokuMaxNum are skipped, so the arrays are never written out of
            // range.
            if (num >= 1 && num <= kTokuMaxNum)
                TokuKettoNum[num] = rows.Text("KettoNum");
        }
        TokuRace_Read(TokuYear, TokuMonthDay, TokuJyoCD, TokuRaceNum);
    });
    // When the read fails, no page is drawn, and the paging buttons keep the state set above.
    if (!read)
        return;
    drawTokuPage(true);
    cmdView->setEnabled(false);
}

// A registrant page by its calling protocol: the page buttons hidden and the wait box up
// while it is drawn.
void frmMain::drawTokuPage(bool firstPage)
{
    for (QPushButton* b : {cmdTKNext, cmdTKPrev, cmdTKPrint})
        b->hide();
    // TokuKubun is false only while the first page's DispToku runs. It is set true before
    // DispToku2 and again after the draw, so it ends true even when the draw fails partway.
    TokuKubun = !firstPage;
    const bool drawn = drawingCard([&] {
        BusyWhile busy;
        WaitBoxWhile waitBox;
        DispToku(TokuYear, TokuMonthDay, TokuJyoCD, TokuRaceNum, TokuFrom, TokuTo);
        TokuKubun = true;
        Picture4->Refresh();
        DispToku2(TokuFrom, TokuTo);
    });
    TokuKubun = true;
    Picture4->Refresh();
    // The paging and print buttons come back only after a full draw. A failed draw leaves them
    // hidden.
    if (drawn) {
        for (QPushButton* b : {cmdTKNext, cmdTKPrev, cmdTKPrint})
            b->show();
    }
    applyKeptDirection();
}

void frmMain::DispToku(const QString& lnkYear, const QString& lnkMonthDay, const QString& lnkJyoCD,
                       const QString& lnkRaceNum, const QString& lnkSNum, const QString& lnkENum)
{
    CardPictures pictures{Picture4Box, picUKigo, picBosi, picBosi1};
    // A non-empty count line returned by the drawing is appended to the registrant header.
    const QString countLine = ::DispToku(pictures, lnkYear, lnkMonthDay, lnkJyoCD, lnkRaceNum, lnkSNum, lnkENum);
    if (!countLine.isEmpty())
        txtTokubetu->setText(txtTokubetu->text() + countLine);
}

// The end number is ignored; the second pass draws from the start number alone, under a busy
// cursor.
void frmMain::DispToku2(const QString& lnkSNum, const QString& /*lnkENum*/)
{
    PointerWhile pointer(this, Qt::BusyCursor);
    CardPictures pictures{Picture4Box, picUKigo, picBosi, picBosi1};
    ::DispToku2(pictures, lnkSNum);
}

void frmMain::cmdTKNext_Click()
{
    // With C columns and n registrants, the next page runs from t+1 to t+C, or to n when fewer
    // remain. For example, with n = 2C+3, the page after 001..C is C+1..2C with Next still on, and
    // the page after that is 2C+1..n with Next off.
    const int t = number(TokuTo);
    const int n = number(TokuTorokuTosu);
    TokuFrom = threeDigits(t + 1);
    TokuTo = t + kCardMaxColumns <= n ? threeDigits(t + kCardMaxColumns) : TokuTorokuTosu;
    cmdTKNext->setEnabled(t + kCardMaxColumns < n);
    cmdTKPrev->setEnabled(true);
    // TokuLastNum only grows, to the highest number any page has shown, capped at kTokuMaxNum. The
    // registrant print gathers silks only for numbers above it.
    TokuLastNum = std::max(TokuLastNum, std::min(number(TokuTo), kTokuMaxNum));
    closeFollowers(RaceChange);
    drawTokuPage(false);
}

void frmMain::cmdTKPrev_Click()
{
    // Steps back C from the current start but not below 1. The end is always start+C-1, so leaving
    // a short last page 2C+1..n returns to the full page C+1..2C.
    TokuFrom = threeDigits(std::max(number(TokuFrom) - kCardMaxColumns, 1));
    TokuTo = threeDigits(number(TokuFrom) + kCardMaxColumns - 1);
    // Prev is disabled once the first page is reached, and Next is always re-enabled because a
    // later page exists.
    cmdTKPrev->setEnabled(number(TokuFrom) != 1);
    cmdTKNext->setEnabled(true);
    closeFollowers(RaceChange);
    drawTokuPage(false);
}
