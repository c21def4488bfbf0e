// The race video of the shown race, played by the data service's viewer.
#include "access/SharedState.h"
#include "download/frmDataImport.h"
#include "import/DownloadState.h"
#include "mainwin/MainState.h"
#include "mainwin/frmMain.h"
#include "mainwin/frmSplash.h"
#include "platform/jvlink/RecordFolderDialog.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString raceVideoKey()
{
    return KaisaiYear + KaisaiMonthDay + CurJyoCD + CurRaceNum;
}

// The message of a video call's result; 0 only answers the availability call.
void showVideoError(int result)
{
    if (result == JVVideoNotPublic)
        MsgBox("このレースは公開されていません");
    else if (result == JVNoData)
        MsgBox("該当レースはサーバーに存在しません");
    else
        MsgBox(openErrorText(result, true), vbCritical);
}

JVLink& link(std::unique_ptr<JVLink>& JVLink1)
{
    if (!JVLink1)
        JVLink1 = newJVLink();
    return *JVLink1;
}

} // namespace

// After a race is drawn: the button is enabled when the service says its video can be
// played, or without asking when the user does not want it checked.
void frmMain::RaceView_Check()
{
    if (RaceViewOpt != 1 || ViewCheckOpt != 1) {
        cmdView->setEnabled(true);
        return;
    }
    if (link(JVLink1).JVInit(SoftwareId()) != 0) {
        BusyFlag = false;
        unsetCursor();
        cmdView->setEnabled(false);
        MsgBox("JVLink - JVInitエラー");
        return;
    }
    cmdView->setEnabled(JVLink1->JVVideoCheck(raceVideoKey()) == JVVideoPublic);
}

void frmMain::cmdView_Click()
{
    if (txtRnm->text().isEmpty()) {
        MsgBox("レースを表示して下さい");
        return;
    }
    if (TokuMode) {
        MsgBox("特別登録は表示できません");
        return;
    }
    frmSplash::Instance().lblMsg->setText("検索中！");
    frmSplash::ShowNow();
    const auto closeWaitBox = [] {
        frmSplash::Unload();
        QApplication::processEvents();
    };
    if (link(JVLink1).JVInit(SoftwareId()) != 0) {
        MsgBox("JVLink - JVInitエラー");
        closeWaitBox();
        return;
    }
    const int available = JVLink1->JVVideoCheck(raceVideoKey());
    if (available != JVVideoPublic) {
        closeWaitBox();
        showVideoError(available);
        return;
    }
    const int played = JVLink1->JVVideoPlay(raceVideoKey());
    closeWaitBox();
    if (played != 0)
        showVideoError(played);
}
