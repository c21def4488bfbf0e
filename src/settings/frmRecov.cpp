#include "settings/frmRecov.h"

#include "access/Connections.h"
#include "access/SharedState.h"
#include "platform/ui/DbErrorReport.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Twips.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>


namespace {

void failed(const QString& what, const QString& path)
{
    MsgBox(what + "\r" + QDir::toNativeSeparators(path), vbCritical);
}

// The template copied beside the week's database and renamed over it.
bool replaceWithTemplate()
{
    const QString source = dataPath("DataClr.mdb");
    const QString week = dataPath("Data.mdb");
    const QString fresh = week + ".new";
    QFile::remove(fresh);
    if (!QFile::copy(source, fresh)
        || !QFile(fresh).setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
        QFile::remove(fresh);
        failed("データベースを作成できません。", week);
        return false;
    }
    if (!replaceDatabaseFile(fresh, week)) {
        QFile::remove(fresh);
        failed("データベースを置き換えられません。", week);
        return false;
    }
    return true;
}

} // namespace

Recovery recoverCurrentWeek(const std::function<QString(const QString& held)>& heldText)
{
    if (!QFileInfo(dataPath("DataClr.mdb")).isFile()) {
        failed("空のデータベースが見つかりません。データを復旧できません。", dataPath("DataClr.mdb"));
        return Recovery::NothingChanged;
    }
    // The week emptied must be fetched again from the start: the from-times that say so must
    // be stored, so a settings file that cannot be written stops the recovery first.
    if (const QString file = unwritableSettingsFile({settingsFile("JVData", "JVFromTime")}); !file.isEmpty()) {
        failed("設定を保存できません。データを復旧できません。", file);
        return Recovery::NothingChanged;
    }
    DB_Close();
    LinkDB_Close();
    // The day shown reads on as before where nothing changed, unless it no longer opens.
    const auto unchanged = [] {
        return KaisaiFound && !reportingDbErrors(openDayDatabase) ? Recovery::DayLost : Recovery::NothingChanged;
    };
    if (const QString week = dataPath("Data.mdb"); databaseFileHeld(week)) {
        MsgBox(heldText ? heldText(week) : heldDatabaseText(week, "データ復旧"), vbExclamation);
        return unchanged();
    }
    // The from-times go back to the beginning before the week goes: stopped between the two,
    // the week is fetched again from the start, never left empty after a from-time that says
    // it was read. A week that stays (its database not replaced) gets them back.
    QList<std::pair<QString, QString>> fromTimes;
    for (const char* key : {"JVFromTime", "TKFromTime"})
        fromTimes.append({key, GetSetting("JVData", key, kNoFromTime)});
    const QString lastDay = GetSetting("File", "LastYMD");
    if (!forgetFolderWeek()) {
        failed("設定を保存できません。データを復旧できません。", settingsFile("JVData", "JVFromTime"));
        return unchanged();
    }
    if (!replaceWithTemplate()) {
        SaveSettings("JVData", fromTimes);
        SaveSetting("File", "LastYMD", lastDay);
        return unchanged();
    }
    try {
        LinkCn.Open(dataPath("Link.mdb"));
        LinkCn.Execute("DELETE FROM KAISAI WHERE LinkDB = ?", {QStringLiteral("Data.mdb")});
    } catch (const DbError&) {
        LinkDB_Close();
        failed("開催日の一覧を更新できません。", dataPath("Link.mdb"));
        return Recovery::DatabaseReplaced;
    }
    LinkDB_Close();
    return Recovery::Done;
}

frmRecov::frmRecov(std::function<void(bool weekReset)> resetMainWindow, QWidget* parent)
    : QDialog(parent), resetMainWindow_(std::move(resetMainWindow))
{
    setWindowTitle("データ復旧");
    setFont(programFont("ＭＳ Ｐゴシック", 9));
    setFixedSize(twipsToPixels(5280), twipsToPixels(2400));
    // The three sentences on lines of their own, each broken after a phrase where it is
    // longer than the label is wide.
    Label1 = new QLabel(QString::fromUtf8("何らかの原因で、データが使用できなくなった場合、\n"
                                          "データの復旧をします。\n"
                                          "今週分のデータはクリアされますので、\n"
                                          "データ更新をして再取得して下さい。\n"
                                          "（保存データの復旧は出来ません。）"),
                        this);
    Label1->setGeometry(twipsRect(240, 180, 4800, 1260));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdStart = new QPushButton("開　始", this);
    cmdStart->setGeometry(twipsRect(960, 1680, 1335, 435));
    cmdEnd = new QPushButton("閉じる", this);
    cmdEnd->setGeometry(twipsRect(2985, 1680, 1335, 435));
    connect(cmdStart, &QPushButton::clicked, this, &frmRecov::cmdStart_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &frmRecov::cmdEnd_Click);
}

void frmRecov::cmdStart_Click()
{
    if (MsgBox("データを復旧します", vbYesNo | vbExclamation | vbDefaultButton2) == vbNo)
        return;
    const Recovery done = recoverCurrentWeek();
    if (done != Recovery::NothingChanged)
        resetMainWindow_(done != Recovery::DayLost);   // the week was reset, or the day no longer opens
    if (done != Recovery::Done)
        return;
    MsgBox("データを復旧しました。開催日選択でデータ更新をして下さい。");
    accept();
}

void frmRecov::cmdEnd_Click()
{
    reject();
}
