// File 45: the real-time odds and body weights of the shown race, turned into the
// runners' odds and body-weight texts.
#include "mainwin/frmMain.h"

#include "access/NameLookups.h"
#include "access/SharedState.h"
#include "card/CardLayout.h"
#include "card/CardText.h"
#include "download/basDudirIZ.h"
#include "import/DownloadState.h"
#include "odds/OddsWork.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/DbErrorReport.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Sleep.h"
#include "platform/ui/frmSplash.h"

#include <QAction>
#include <QLabel>

namespace {

constexpr int kVisibilityMisses = 10;

QVariantList raceKey()
{
    return {NowRace.Year, NowRace.MonthDay, NowRace.JyoCD, NowRace.RaceNum};
}

Recordset oddsHead()
{
    return Recordset(DataCn,
                     "SELECT DataKubun, HappyoTime FROM ODDS_TANPUKUWAKU_HEAD WHERE Year = ? AND MonthDay = ?"
                     " AND JyoCD = ? AND RaceNum = ?",
                     raceKey());
}

// The fetched odds can be read: runner 1's row is there and the head carries the
// announcement time of the last record cut.
bool oddsVisible()
{
    try {
        const Recordset first(DataCn,
                              "SELECT Umaban FROM ODDS_TANPUKU WHERE Year = ? AND MonthDay = ? AND JyoCD = ?"
                              " AND RaceNum = ? AND Umaban = '01'",
                              raceKey());
        if (first.Eof())
            return false;
        const Recordset head = oddsHead();
        return !head.Eof() && head.Text("HappyoTime") == OddsFileName;
    } catch (const DbError&) {
        // a read that fails is a miss like a row not yet there: the wait polls again, and its
        // tenth miss tells the user that the odds cannot be shown, and none are shown
        return false;
    }
}

int cardSlots()
{
    return std::clamp(static_cast<int>(Val(NowRace.TorokuTosu)), 0, kCardMaxColumns);
}

// Each runner's odds by its number.
void readOdds()
{
    UmaOddsStr.fill({});
    UmaTanOdds.fill({});
    for (Recordset rs(DataCn,
                      "SELECT Umaban, TanOdds FROM ODDS_TANPUKU WHERE Year = ? AND MonthDay = ? AND JyoCD = ?"
                      " AND RaceNum = ? ORDER BY Umaban",
                      raceKey());
         !rs.Eof(); rs.MoveNext()) {
        const int slot = static_cast<int>(Val(rs.Text("Umaban")));
        if (slot < 1 || slot > cardSlots())
            continue;
        UmaTanOdds[slot] = rs.Text("TanOdds");
        UmaOddsStr[slot] = oddsText(UmaTanOdds[slot]);
    }
}

void readBodyWeights()
{
    Bataijyu_Read(NowRace.Year, NowRace.MonthDay, NowRace.JyoCD, NowRace.RaceNum);
    if (!TaijuFound)
        return;   // TaijuInfo still holds another race's weights
    for (int k = 1; k <= cardSlots(); ++k) {
        const BataijyuInfoRec& w = TaijuInfo.BataijyuInfo[k];
        UmaTaijyu[k] = bodyWeightText(w.Bataijyu, w.ZogenFugo, w.ZogenSa);
    }
}

} // namespace

void frmMain::oddsFetch()
{
    if (CardKubun == "1") {
        MsgBox("オッズデータはありません");
        return;
    }
    if (KaisaiDataKubun == "9") {
        MsgBox("保存データはオッズ取得出来ません");
        return;
    }
    bool final = false;
    if (!reportingDbErrors([&] {
            const Recordset head = oddsHead();
            final = !head.Eof() && (head.Text("DataKubun") == "4" || head.Text("DataKubun") == "5");
        }))
        return;
    if (final) {
        MsgBox("確定オッズ取得済みです。");
        return;
    }

    setCursor(Qt::BusyCursor);
    bool fetched;
    {
        frmSplash::Instance().lblMsg->setText("取得中！");
        WaitBoxWhile waitBox;
        fetched = JVOdds_Get(NowRace.Year, NowRace.MonthDay, NowRace.JyoCD, NowRace.RaceNum);
        if (fetched)
            JVTaiju_Get(NowRace.Year, NowRace.MonthDay);
    }
    if (!fetched) {
        unsetCursor();
        Dialup_Cut();
        return;
    }
    if (OddsGot) {
        for (int misses = 0; !oddsVisible();) {
            Sleep(1000);
            if (++misses == kVisibilityMisses) {
                unsetCursor();
                MsgBox("オッズが表示できません！　再度レースを選択して下さい。");
                return;
            }
        }
    }
    unsetCursor();
    if (!reportingDbErrors([] {
            readOdds();
            readBodyWeights();
        }))
        return;
    setCommandEnabled(mnuOptItem[35], true);
    if (OddsSel_Make(NowRace.Year, NowRace.MonthDay, NowRace.JyoCD, NowRace.RaceNum))
        showOdds();
}
