#include "settings/RecordFolderQuestion.h"

#include "download/basDudirIZ.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "recordfolder/RecordFolderLink.h"
#include "settings/frmRecov.h"

#include <QDir>

namespace {

QString headOf(const QString& to, FolderCame came)
{
    return (came == FolderCame::Chosen ? QString("レコードフォルダを次のフォルダに変更します。\r")
                                       : QString("設定ファイルのレコードフォルダが、\r次のフォルダに変わっています。\r"))
         + QDir::toNativeSeparators(to) + "\r\r次回のデータ更新では、\rこのフォルダを最初から読み込みます。";
}

// What goes with the old folder.
QString emptiedText()
{
    return "\r\r今週のデータは前のフォルダのものなので、\rデータ復旧と同じようにクリアします。"
           "\r今週入力した騎手・服色の一時変更と、\r出走取消などの変更もクリアします。"
           "\r馬名の意味由来も前のフォルダのものは削除し、\rこのフォルダから読み込み直します。";
}

// What becomes of the weeks saved from the old folder; nothing when there are none.
QString savedWeeksText()
{
    if (savedWeekNames().isEmpty())
        return {};
    return "\r\r前のフォルダから保存した週は残り、\r開催日の選択で開けます。"
           "\rこのフォルダに同じ開催日のデータがあれば、\rその日はこのフォルダのデータを開き、"
           "\rその週を保存するときは前の週と置き換えます。";
}

QString questionOf(FolderCame came)
{
    if (came == FolderCame::Chosen)
        return "\r\rクリアしてフォルダを変更しますか？";
    return "\r\rクリアしてこのフォルダを使いますか？\r「いいえ」のときは、前のフォルダを使います。\r"
         + QDir::toNativeSeparators(fromTimeFolder());
}

} // namespace

bool takeRecordFolder(const QString& to, FolderCame came, const std::function<void(bool weekReset)>& resetWeek)
{
    if (!readElsewhere(to)) {
        MsgBox(headOf(to, came) + savedWeeksText());
        return true;
    }
    if (MsgBox(headOf(to, came) + emptiedText() + savedWeeksText() + questionOf(came),
               vbYesNo | vbExclamation | vbDefaultButton2)
        == vbNo)
        return false;
    const Recovery done = recoverCurrentWeek();
    if (done != Recovery::NothingChanged)
        resetWeek(done != Recovery::DayLost);
    return (done == Recovery::Done || done == Recovery::DatabaseReplaced) && dropOrigins();
}

bool settleRecordFolder(const std::function<void(bool weekReset)>& resetWeek)
{
    const QString folder = RecordFolder();
    // A folder that is not there yet is told by the read; it is asked for once it is there.
    if (sameRecordFolder(fromTimeFolder(), folder) || recordFolderProblem() != JVOk)
        return true;
    if (!readElsewhere(folder)) {
        beginRecordFolder(folder);   // unnoted, the from-times read as the beginning all the same
        return true;
    }
    if (!takeRecordFolder(folder, FolderCame::Found, resetWeek)) {
        if (!setRecordFolder(fromTimeFolder()))
            MsgBox(settingsNotChangedText(settingsFile("JVData", "RecordFolder")), vbExclamation);
        return sameRecordFolder(fromTimeFolder(), RecordFolder());
    }
    if (!beginRecordFolder(folder)) {
        MsgBox(settingsNotChangedText(settingsFile("JVData", "RecordFolder")), vbExclamation);
        return false;
    }
    return true;
}
