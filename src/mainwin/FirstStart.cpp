#include "mainwin/FirstStart.h"

#include "access/SharedState.h"
#include "access/Connections.h"
#include "download/basDudirIZ.h"
#include "download/frmDataImport.h"
#include "mainwin/WorkingDatabases.h"
#include "platform/db/Recordset.h"
#include "recordfolder/RecordFolderLink.h"
#include "access/MainState.h"
#include "platform/ui/DbErrorReport.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"

#include <QDir>
#include <QFileInfo>

void offerOriginSetup()
{
    if (HoyuUpdate != "1" || QFileInfo(OriginDir).isDir() || !recordFolderHolds("HOYU"))
        return;
    if (MsgBox("「馬名の意味由来」がセットアップされていません。セットアップしますか？", vbYesNo) != vbYes) {
        SaveSetting("File", "Origin", "0");
        HoyuUpdate = "0";
        return;
    }
    MsgBox(originSourceNotice() + "\r\r" + "セットアップは、後で「ｵﾌﾟｼｮﾝ」→「設定」の" + "\r"
           + "「セットアップ開始」からも実行できます。");
    QDir().mkpath(OriginDir);
    SaveSetting("File", "Origin", "1");
    JVHoyu_Get("4");
}

void firstStartUpdate(QWidget* parent, bool newWeek)
{
    // Old from-times that stay leave the new week unread: said, with the file that keeps them.
    if (newWeek && !forgetFolderWeek())
        MsgBox(folderWeekKeptText(), vbExclamation);
    if (fromTime("JVFromTime") != kNoFromTime)
        return;
    if (const int problem = recordFolderProblem(); problem != JVOk) {
        MsgBox(recordFolderText(problem), vbExclamation);
        return;
    }
    {
        frmDataImport update(nullptr, parent);
        // The first update reads the whole folder: a first start on a Wednesday must not
        // begin the data at that day, after the bundled week.
        update.today = [] { return QDate(); };
        update.Form_Load();
        update.show();
        update.cmdRead_Click();
    }
    if (!openMeetingIndex())
        return;
    reportingDbErrors([] {   // an index that cannot be read opens no day, and says why
        Recordset rs(LinkCn, "SELECT Year, MonthDay FROM KAISAI ORDER BY Year DESC, MonthDay DESC");
        if (rs.RecordCount() > 0)
            SaveSetting("File", "LastYMD", rs.Text("Year") + rs.Text("MonthDay"));
    });
    LinkDB_Close();
}
