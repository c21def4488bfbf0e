// The race video of the shown race, played by the data service's viewer.
#include "access/MainState.h"
#include "access/SharedState.h"
#include "download/basDudirIZ.h"
#include "import/DownloadState.h"
#include "mainwin/frmMain.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/frmSplash.h"
#include "recordfolder/RecordFolderDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace {

QString raceVideoKey()
{
    return KaisaiYear + KaisaiMonthDay + CurJyoCD + CurRaceNum;
}

// The message of a video call's result; 0 only answers the availability call.
VideoMessage videoMessage(int result)
{
    if (result == JVVideoNotPublic)
        return {"このレースは公開されていません"};
    if (result == JVNoData)
        return {"該当レースはサーバーに存在しません"};
    return {openErrorText(result, true), vbCritical};
}

JVLink& serviceLink(std::unique_ptr<JVLink>& JVLink1)
{
    if (!JVLink1)
        JVLink1 = newJVLink();
    return *JVLink1;
}

} // namespace

std::optional<VideoMessage> frmMain::playRaceVideo(const QString& key)
{
    frmSplash::Instance().lblMsg->setText("検索中！");
    WaitBoxWhile waitBox;
    if (serviceLink(JVLink1).JVInit(SoftwareId()) != 0)
        return VideoMessage{"JVLink - JVInitエラー"};
    if (const int available = JVLink1->JVVideoCheck(key); available != JVVideoPublic)
        return videoMessage(available);
    if (const int played = JVLink1->JVVideoPlay(key); played != 0)
        return videoMessage(played);
    return std::nullopt;
}

// After a race is drawn: the button is enabled when the service says its video can be
// played, or without asking when the user does not want it checked.
void frmMain::RaceView_Check()
{
    if (RaceViewOpt != 1 || ViewCheckOpt != 1) {
        cmdView->setEnabled(true);
        return;
    }
    if (serviceLink(JVLink1).JVInit(SoftwareId()) != 0) {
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
    // The message comes once the wait box is closed.
    if (const std::optional<VideoMessage> message = playRaceVideo(raceVideoKey()))
        MsgBox(message->prompt, message->buttons);
}
