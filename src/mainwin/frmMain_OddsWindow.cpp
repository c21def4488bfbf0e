// The main window's roads to the odds window: the Option command "オッズの表示" and a
// shift-click on a runner of the card.
#include "mainwin/frmMain.h"

#include "access/SharedState.h"
#include "import/DownloadState.h"
#include "odds/OddsWork.h"
#include "oddstext/OddsText.h"
#include "odds/frmOdds3.h"
#include "platform/ui/DbErrorReport.h"
#include "platform/ui/MsgBox.h"

#include <QAction>
#include <QLineEdit>

void frmMain::buildOdds()
{
    // Option 35 is routed through mnuOptItem_Click(35) rather than straight to showOdds. Its
    // enabled state starts from CommandEnabled.
    builtCommands_.insert(mnuOptItem[35]);
    setCommandEnabled(mnuOptItem[35], CommandEnabled(mnuOptItem[35]));
    connect(mnuOptItem[35], &QAction::triggered, this, [this] { mnuOptItem_Click(35); });
}

void frmMain::showOdds()
{
    // The odds window gets the date, meeting, race number and race name boxes as they read at this
    // moment. reportingDbErrors catches a database failure here instead of letting it escape.
    reportingDbErrors([this] { showOddsForm({txtYMD->text(), txtKaisai->text(), txtRno->text(), txtRnm->text()}, this); });
}

void frmMain::OddsMenu_Click()
{
    // Nothing happens without a shown race number or when the card kind is "1".
    if (txtRno->text().isEmpty() || CardKubun == "1")
        return;
    if (OddsSel_Make(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum))
        showOdds();
}

void frmMain::OddsShift_Click()
{
    if (TokuMode)
        return;
    // The clicked runner is kept in a local variable because SelUmaban is reset on each early exit
    // and cleared again by unloadOddsForm below.
    const int clicked = SelUmaban;
    if (CardKubun == "1") {
        MsgBox("オッズデータはありません");
        SelUmaban = 0;
        return;
    }
    if (!OddsSel_Make(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum))
        return;
    if (isScratchedRunner(clicked)) {
        MsgBox("該当馬は取消です！");
        SelUmaban = 0;
        return;
    }
    // The axis is the runner's number in two digits (7 gives "07") with its frame from UmaWaku. A
    // false result returns early and leaves any open odds window as it is.
    if (!OddJiku_Make(NowRace.Year, NowRace.MonthDay, NowRace.JyoCD, NowRace.RaceNum, twoDigits(clicked),
                      UmaWaku[clicked]))
        return;
    unloadOddsForm();
    SelUmaban = clicked;   // the unload forgets it
    showOdds();
}
