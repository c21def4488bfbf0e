#include "mainwin/FirstStart.h"

#include "access/SharedState.h"
#include "access/Connections.h"
#include "download/basDudirIZ.h"
#include "download/frmDataImport.h"
#include "mainwin/WorkingDatabases.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ProgramFolder.h"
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
    // The newest day read is the day to reopen as soon as the week stands: a start that ends
    // later in the update (in the origins' read) reopens it all the same.
    bool reopened = false;
    const auto reopenNewestDay = [&reopened] {
        reopened = true;
        reportingDbErrors([] {   // an index that cannot be read opens no day, and says why
            Connection link;
            link.Open(dataPath("Link.mdb"));
            Recordset rs(link, "SELECT Year, MonthDay FROM KAISAI ORDER BY Year DESC, MonthDay DESC");
            if (rs.RecordCount() > 0)
                SaveSetting("File", "LastYMD", rs.Text("Year") + rs.Text("MonthDay"));
        });
    };
    {
        frmDataImport update(nullptr, parent);
        // The first update reads the whole folder: a first start on a Wednesday must not
        // begin the data at that day, after the bundled week.
        update.today = [] { return QDate(); };
        update.weekStored = reopenNewestDay;
        update.Form_Load();
        update.show();
        update.cmdRead_Click();
    }
    if (!reopened)   // an update that stopped: the index may hold days read before
        reopenNewestDay();
}
