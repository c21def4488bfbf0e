#include "settings/RecordFolderQuestion.h"

#include "access/OtherFolderWeeks.h"
#include "download/basDudirIZ.h"
#include "platform/db/DbError.h"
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

// What becomes of the weeks saved from the old folder (`saved`); nothing when there are none.
QString savedWeeksText(const QStringList& saved)
{
    if (saved.isEmpty())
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

// What the user is told when another program holds the week's database, which the change
// must empty: the folder is not changed, and when it is taken.
QString heldWeekText(const QString& held, FolderCame came)
{
    return "別のプログラムが次のファイルを開いているため、\r今週のデータをクリアできません。\r"
         + QDir::toNativeSeparators(held) + "\r\r"
         + (came == FolderCame::Chosen
                ? "レコードフォルダは変わっていません。\rそのプログラムを終了してから、\rもう一度「JVLink設定」でフォルダを選んで下さい。"
                : "レコードフォルダはまだ変えていません。\rそのプログラムを終了すれば、\r次の起動か「データ更新」のときに、\rもう一度お聞きします。");
}

} // namespace

FolderTaken takeRecordFolder(const QString& to, FolderCame came, const std::function<void(bool weekReset)>& resetWeek)
{
    QStringList saved;
    try {
        saved = savedWeekNames();
    } catch (const DbError&) {
        MsgBox(savedWeeksUnreadText() + "\r" + "レコードフォルダは変わっていません。", vbExclamation);
        return FolderTaken::Failed;
    }
    if (!readElsewhere(to)) {
        MsgBox(headOf(to, came) + savedWeeksText(saved));
        return FolderTaken::Taken;
    }
    if (MsgBox(headOf(to, came) + emptiedText() + savedWeeksText(saved) + questionOf(came),
               vbYesNo | vbExclamation | vbDefaultButton2)
        == vbNo)
        return FolderTaken::Declined;
    const Recovery done = recoverCurrentWeek([came](const QString& held) { return heldWeekText(held, came); });
    if (done != Recovery::NothingChanged)
        resetWeek(done != Recovery::DayLost);
    return (done == Recovery::Done || done == Recovery::DatabaseReplaced) && dropOrigins() ? FolderTaken::Taken
                                                                                           : FolderTaken::Failed;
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
    switch (takeRecordFolder(folder, FolderCame::Found, resetWeek)) {
    case FolderTaken::Declined:
        if (!setRecordFolder(fromTimeFolder()))
            MsgBox(settingsNotChangedText(settingsFile("JVData", "RecordFolder")), vbExclamation);
        return sameRecordFolder(fromTimeFolder(), RecordFolder());
    case FolderTaken::Failed:
        return false;   // the folder set stays, asked for again at the next start or update
    case FolderTaken::Taken:
        break;
    }
    return beginRecordFolder(folder);   // told when it cannot be
}
