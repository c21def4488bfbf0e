#include "download/basDudirIZ.h"

#include "access/NameLookups.h"
#include "access/SharedState.h"
#include "download/clsDBConnect.h"
#include "import/DownloadState.h"
#include "recordfolder/RecordFolderDialog.h"
#include "recordfolder/RecordFolderLink.h"
#include "platform/ui/frmSplash.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QSet>
#include <QStringList>

#include <filesystem>
#include <memory>

// ---- what every download shares -------------------------------------------------------

QString recordFolderNotice(const QFontMetrics& metrics, int width)
{
    return QString("「更新開始」で、次のレコードフォルダの新しいデータを読み込みます。"
                   "フォルダは「設定」の「JVLink設定」で選べます。\n")
         + metrics.elidedText(QDir::toNativeSeparators(RecordFolder()), Qt::ElideMiddle, width);
}

namespace {

const char* const kOriginsUnchanged = "「馬名の意味由来」データは変わっていません。";

// The message of a record folder that an origin setup cannot read from (`code` as an open
// of HOYU tells it), with the origins staying as they were.
QString originFolderText(int code)
{
    return recordFolderText(code, code == JVSourceEmpty ? "馬名の意味由来のデータ（HOYU）" : "HOYU",
                            QString::fromUtf8(kOriginsUnchanged));
}

} // namespace

bool originSourceReady()
{
    int problem = recordFolderProblem();
    if (problem == JVOk && !unreadableKindFolder("HOYU").isEmpty())
        problem = JVKindUnreadable;
    else if (problem == JVOk && !recordFolderHolds("HOYU"))
        problem = JVSourceEmpty;
    if (problem == JVOk)
        return true;
    MsgBox(originFolderText(problem), problem == JVSourceEmpty ? vbExclamation : vbCritical);
    return false;
}

QString originSourceNotice()
{
    return QString("馬名の意味由来を、次のレコードフォルダの HOYU から読み込みます。") + "\r"
         + QDir::toNativeSeparators(RecordFolder());
}

QString recordFolderText(int code, const QString& kind, const QString& consequence)
{
    // The reason goes on a line of its own: a box that wraps the condition breaks it there.
    const QString notToBeRead = "を読み込めません\r（フォルダでないか、読み込みが許されていません）。";
    QString condition;
    QString folder = RecordFolder();
    switch (code) {
    case JVSourceMissing:
        condition = "レコードフォルダがありません。";
        break;
    case JVSourceUnreadable:
        condition = "レコードフォルダ" + notToBeRead;
        break;
    case JVKindUnreadable: {
        const QString unreadable = unreadableKindFolder(kind);
        const QString name = unreadable.isEmpty() ? kind : unreadable;
        condition = "レコードフォルダの " + QDir::toNativeSeparators(name) + " " + notToBeRead;
        folder += "/" + name;
        break;
    }
    default:
        condition = "レコードフォルダに" + kind + "がありません。";
        break;
    }
    return condition + "\r" + QDir::toNativeSeparators(folder) + "\r\r"
         + (consequence.isEmpty() ? QString() : consequence + "\r")
         + "レコードフォルダは「ｵﾌﾟｼｮﾝ」→「設定」→「JVLink設定」で選べます。";
}

bool refusedElsewhere(const std::function<void()>& beforeMessage)
{
    if (!readElsewhere(RecordFolder()))
        return false;
    if (beforeMessage)
        beforeMessage();
    MsgBox("レコードフォルダが、今週のデータを読み込んだフォルダと違います。\r" + QDir::toNativeSeparators(RecordFolder())
               + "\r\r「データ更新」で、どちらのフォルダを使うかを選んで下さい。",
           vbExclamation);
    return true;
}

QString SoftwareId()
{
    return GetSetting("JVData", "Sid", "UNKNOWN/0000/Tarvik3/1.0");
}

QString openErrorText(int code, bool noBlank, bool raceWeekPage, const QString& dataspec)
{
    switch (code) {
    case JVMaintenance:
        return "JVLink - サーバーメンテナンス中です。ホームページで確認して下さい";
    case JVNoServiceKey:
        return "JVLink - サービスキーが設定されていません。JVLink設定でサービスキーを設定して下さい";
    case JVExpired:
        return QString("JVLink - Data Lab.利用権の有効期限が切れています。") + "\r" + "利用権の再購入が必要です。" + "\r"
             + (raceWeekPage ? "JRA-VANのホームページで確認して下さい。" : "https://jra-van.jp/dlb/で確認して下さい。");
    case JVAuthError:
        return "JVLink - サービスキーの認証エラーです。サービスキーを確認して下さい";
    case JVSourceMissing:
    case JVSourceUnreadable:
    case JVSourceEmpty:
        return recordFolderText(code, "読み込むデータ");
    case JVKindUnreadable:
        return recordFolderText(code, dataspec);
    default:
        return QString(noBlank ? "JVLink - サーバーに接続できません（エラー" : "JVLink - サーバーに接続できません （エラー")
             + QString::number(code) + "）";
    }
}

ReadOutcome readOutcome(int result)
{
    if (result > 0)
        return ReadOutcome::Record;
    switch (result) {
    case JVEnd:
        return ReadOutcome::End;
    case JVEndOfFile:
        return ReadOutcome::FileEnd;
    case JVDownloading:
        return ReadOutcome::Downloading;
    case JVNotOpened:
        MsgBox("JVOpenが行われていません。");
        return ReadOutcome::Stop;
    case JVNotInitialised:
        MsgBox("JVInitが行われていません。");
        return ReadOutcome::Stop;
    case JVFileBroken:
        return ReadOutcome::Stop;
    default:
        return ReadOutcome::Other;
    }
}

void showConnectError(const clsDBConnect& dispatcher)
{
    MsgBox("データベースを開けないため、データ更新を中止しました。\r" + dispatcher.ConnectError(), vbCritical);
}

void Dialup_Cut()
{
    // No dial-up connection exists on this system: nothing to hang up, nothing to report.
}

void statusWait(JVLink& link, int downloadCount)
{
    for (int waits = 0; waits < kMaxWaits; ++waits) {
        const int status = link.JVStatus();
        if (status < 0 || status == downloadCount)
            return;
        Sleep(1000);
        QApplication::processEvents();
    }
}

ReadEnd readToEnd(JVLink& link, const std::function<void()>& onFileEnd,
                  const std::function<bool(const QByteArray&)>& onRecord)
{
    for (int waits = 0, idle = 0;;) {
        QByteArray buff;
        QString fileName;
        switch (readOutcome(link.JVRead(buff, 110000, fileName))) {
        case ReadOutcome::End:
            return ReadEnd::Normal;
        case ReadOutcome::Stop:
            return ReadEnd::Error;
        case ReadOutcome::FileEnd:
            idle = 0;
            onFileEnd();
            continue;
        case ReadOutcome::Downloading:
            if (++waits > kMaxWaits)
                return ReadEnd::Error;
            Sleep(1000);
            continue;
        case ReadOutcome::Other:
            if (++idle >= kMaxIdleReads)
                return ReadEnd::Error;
            continue;
        case ReadOutcome::Record:
            idle = 0;
            break;
        }
        if (!onRecord(buff))
            return ReadEnd::Stopped;
    }
}

QString withFaults(const QString& text, const QStringList& faults)
{
    if (faults.isEmpty())
        return text;
    return text + "\r\r" + "読み込まなかったデータがあります：" + "\r" + faults.join("\r");
}

QString storeFromTime(const QString& key, const QString& stamp)
{
    if (saveFromTime(key, stamp))
        return {};
    return "\rデータの取得時刻を保存できません。次回のデータ更新は同じデータから取り込み直します。\r"
         + QDir::toNativeSeparators(settingsFile("JVData", key));
}

// ---- the real-time fetches -----------------------------------------------------------

namespace {

enum class Member { Odds, Taiju, Henko, Harai };

struct Fetch {
    Member member;
    const char* downKind;
    const char* dataKind;
    const char* noDataText;  // nullptr: no data is not reported
    const char* kindText;    // the data of the kind in the record folder; nullptr: none is not reported
    int bufferSize;
};

constexpr Fetch kOdds{Member::Odds, "ODDS", "0B30", "オッズデータはありません", "オッズのデータ（rt/0B30）", 110000};
constexpr Fetch kTaiju{Member::Taiju, "TAIJU", "0B11", nullptr, nullptr, 30000};
constexpr Fetch kHenko{Member::Henko, "HENKO", "0B14", "変更情報はありません", "変更情報のデータ（rt/0B14）", 30000};
constexpr Fetch kHarai{Member::Harai, "HARAI", "0B12", "払戻情報はありません", "払戻金のデータ（rt/0B12）", 30000};

QString field(const QByteArray& record, int from, int length)
{
    return QString::fromLatin1(record.mid(from - 1, length));
}

// Empties a race's trio or trifecta odds when the first record of that kind for the race
// arrives, so that a fetch that brings none leaves them as they were.
class SanrenClearing {
public:
    void before(const QByteArray& record)
    {
        const QByteArray type = record.left(2);
        if (type != "O5" && type != "O6")
            return;
        const QString race = field(record, 12, 16);
        QSet<QString>& cleared = type == "O5" ? sanren_ : sanrentan_;
        if (cleared.contains(race))
            return;
        cleared.insert(race);
        const QVariantList key{field(record, 12, 4), field(record, 16, 4), field(record, 20, 2), field(record, 26, 2)};
        const char* const tables[2][2] = {{"ODDS_SANREN_HEAD", "ODDS_SANREN"},
                                          {"ODDS_SANRENTAN_HEAD", "ODDS_SANRENTAN"}};
        for (const char* table : tables[type == "O5" ? 0 : 1])
            CnImport.Execute(QString("DELETE FROM ") + table
                                 + " WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?",
                             key);
    }

private:
    QSet<QString> sanren_;
    QSet<QString> sanrentan_;
};

// Whether a race or runner record of the payout data goes on: when its DataKubun differs
// from the payout marker of its race. A race outside the table has no marker.
bool haraiPasses(const QByteArray& record)
{
    const int jyo = field(record, 20, 2).toInt();
    const int race = field(record, 26, 2).toInt();
    if (jyo < 1 || jyo > 10 || race < 1 || race > 12)
        return true;
    return HaraiDataKubun[jyo][race].compare(field(record, 3, 1), Qt::CaseInsensitive) != 0;
}

void addPayoutMarker()
{
    DataCn.Execute("INSERT INTO HARAI (RecordSpec, DataKubun, MakeDate, Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum)"
                   " VALUES ('HR', '8', '0', '0', '0', '0', '0', '0', '0')");
}

// Reads every record into the dispatcher; false when the read ended on an error.
bool readAll(JVLink& link, const Fetch& f, clsDBConnect& ImportDB, bool& got)
{
    SanrenClearing clearing;
    for (int idle = 0; idle < kMaxIdleReads;) {
        QByteArray buff;
        QString fileName;
        const int r = link.JVRead(buff, f.bufferSize, fileName);
        switch (readOutcome(r)) {
        case ReadOutcome::End:
            return true;
        case ReadOutcome::Stop:
            return false;
        case ReadOutcome::FileEnd:
            idle = 0;
            continue;
        case ReadOutcome::Downloading:
        case ReadOutcome::Other:
            ++idle;
            continue;
        case ReadOutcome::Record:
            break;
        }
        idle = 0;
        got = true;
        const QByteArray type = buff.left(2).toUpper();
        if (f.member == Member::Harai && (type == "RA" || type == "SE")) {
            if (!haraiPasses(buff))
                continue;
            SeisekiUpdated = true;
        }
        if (f.member == Member::Odds)
            clearing.before(buff);
        ImportDB.SetData(buff, f.bufferSize);
        if (ImportDB.StorageFailed())
            return false;
    }
    return false;
}

// Everything after a successful open: the fetch's own steps, the dispatcher and its read.
// Database errors pass to the caller; `got` tells whether a record was read.
void readOpened(JVLink& link, const Fetch& f, bool& got, QString& notStored)
{
    if (f.member != Member::Odds)
        Dialup_Cut();
    if (f.member == Member::Harai)
        DataCn.Execute("DELETE FROM HARAI WHERE RecordSpec = 'HR' AND DataKubun = '8'");
    if (f.member != Member::Odds)
        DataUpdated = false;
    auto ImportDB = std::make_unique<clsDBConnect>();
    if (!ImportDB->IsConnected()) {
        showConnectError(*ImportDB);
        return;
    }
    if (f.member == Member::Odds)
        OddsGot = true;
    const bool read = readAll(link, f, *ImportDB, got);
    const bool normal = ImportDB->CommitData() && read;
    if (f.member == Member::Odds && !normal)
        OddsGot = false;
    notStored = ImportDB->NotStoredText();
    ImportDB.reset();
    if (f.member == Member::Harai && got)
        addPayoutMarker();
}

QString fetchFault;

// `beforeMessage` runs before each message the fetch shows. The payout fetch leaves the
// report of records it could not store to its caller (LastFetchFault).
bool fetch(const Fetch& f, const QString& key, const std::function<void()>& beforeMessage = {})
{
    auto say = [&](const QString& text, int buttons = vbOKOnly) {
        if (beforeMessage)
            beforeMessage();
        MsgBox(text, buttons);
    };
    fetchFault.clear();
    // The week was read from another record folder (the folder set in the settings file while
    // the program was closed, or one missing then): its races take nothing of this one.
    if (refusedElsewhere(beforeMessage))
        return false;
    DownKind = f.downKind;
    const std::unique_ptr<JVLink> JVLink1 = newJVLink();
    if (JVLink1->JVInit(SoftwareId()) != 0) {
        say("JVLink - JVInitエラー");
        return false;
    }
    const int opened = JVLink1->JVRealTimeOpen(f.dataKind, key);
    if (opened < 0) {
        if (opened == JVSourceEmpty) {
            if (f.kindText)
                say(recordFolderText(opened, QString::fromUtf8(f.kindText)), vbExclamation);
        } else if (opened != JVNoData) {
            say(openErrorText(opened, true, false, f.dataKind), vbCritical);
        } else if (f.noDataText) {
            say(QString::fromUtf8(f.noDataText));
        }
        closeReporting(*JVLink1, beforeMessage);
        return false;
    }
    bool got = false;
    QString notStored;
    QString failure;
    try {
        readOpened(*JVLink1, f, got, notStored);
    } catch (const DbError& e) {
        failure = e.message();
        if (f.member == Member::Odds)
            OddsGot = false;
    }
    const QStringList faults = JVLink1->faults();
    closeReporting(*JVLink1, beforeMessage);
    if (!faults.isEmpty())
        say(withFaults("取得できなかったデータがあります。", faults), vbExclamation);
    fetchFault = failure.isEmpty() ? notStored : failure;
    if (f.member != Member::Harai) {
        if (!failure.isEmpty())
            say(failure);
        if (!notStored.isEmpty())
            say(notStored, vbExclamation);
    }
    return got;
}

// ---- horse-name origins ---------------------------------------------------------------

// The hourglass over the program's windows for the length of a download.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// The setup's wait box: on top of every window, without taking the focus, closed on
// every way out.
class SetupBox {
public:
    explicit SetupBox(bool shown) : shown_(shown)
    {
        if (!shown_)
            return;
        frmSplash& box = frmSplash::Instance();
        box.lblMsg->setText("セットアップ");
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.setAttribute(Qt::WA_ShowWithoutActivating);
        box.setCursor(Qt::WaitCursor);
        box.lblReadCount->show();
        box.show();
        box.lblSyori->setText("ダウンロード中");
    }
    ~SetupBox()
    {
        if (shown_) {
            frmSplash::Instance().lblReadCount->hide();
            frmSplash::Unload();
        }
    }
    SetupBox(const SetupBox&) = delete;
    SetupBox& operator=(const SetupBox&) = delete;
    void syori(const QString& text)
    {
        if (shown_)
            frmSplash::Instance().lblSyori->setText(text);
    }
    void readCount(const QString& text)
    {
        if (shown_)
            frmSplash::Instance().lblReadCount->setText(text);
    }

private:
    bool shown_;
};

QByteArray trimmedBlanks(QByteArray bytes)
{
    while (bytes.startsWith(' '))
        bytes.remove(0, 1);
    while (bytes.endsWith(' '))
        bytes.chop(1);
    return bytes;
}

// A download writes its texts aside, into data/origin.new (an update on copies of the files
// it adds to, the files it does not touch going with them as they are), and puts them in place
// of data/origin only when its read has ended whole; while they change places the texts they
// replace lie in data/origin.old.
QString newOriginDir()
{
    return dataPath("origin.new");
}

QString oldOriginDir()
{
    return dataPath("origin.old");
}

// The from-time of a setup's texts, written among them before they take their place and
// removed once it is stored: the texts and their from-time change in one step.
const char* const kOriginStampFile = ".HYFromTime";

QString originStampPath(const QString& folder)
{
    return folder + "/" + kOriginStampFile;
}

// A folder set aside removed with what it holds; a link is removed as a link, never
// followed.
void removeAside(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        QFile::remove(path);
    else
        QDir(path).removeRecursively();
}

// The setup's texts in place of the ones there were: the year folders give way, files
// lying in data/origin itself go on with the new ones. False when the texts there were
// stay (a file could not be copied or a folder renamed).
bool putOriginsInPlace()
{
    const QString origin = dataPath("origin");
    for (const QFileInfo& loose : QDir(origin).entryInfoList(QDir::Files | QDir::Hidden))
        if (loose.fileName() != kOriginStampFile
            && !QFile::copy(loose.filePath(), newOriginDir() + "/" + loose.fileName()))
            return false;
    removeAside(oldOriginDir());
    const bool hadOrigins = QFileInfo(origin).exists() || QFileInfo(origin).isSymLink();
    if (hadOrigins && !QDir().rename(origin, oldOriginDir()))
        return false;
    if (!QDir().rename(newOriginDir(), origin)) {
        if (hadOrigins)
            QDir().rename(oldOriginDir(), origin);
        return false;
    }
    removeAside(oldOriginDir());
    return true;
}

// The setup's from-time among its texts written aside; true as well when there is none.
bool writeOriginStamp(const QString& stamp)
{
    if (stamp.isEmpty())
        return true;
    QFile file(originStampPath(newOriginDir()));
    return file.open(QIODevice::WriteOnly) && file.write(stamp.toLatin1()) == stamp.size();
}

// A file of the texts in another place as well: linked where the disk allows it (the texts
// there are only ever replaced, never written into), else copied.
bool linkOrCopy(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::create_hard_link(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    return !error || QFile::copy(from, to);
}

// The texts of data/origin that an update did not add to, beside the ones it wrote aside.
bool carryUntouchedOrigins()
{
    for (const QFileInfo& year : QDir(dataPath("origin")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString to = newOriginDir() + "/" + year.fileName();
        if (!QFileInfo(to).isDir() && !QDir().mkdir(to))
            return false;
        for (const QFileInfo& file : QDir(year.filePath()).entryInfoList(QDir::Files | QDir::Hidden))
            if (!QFileInfo::exists(to + "/" + file.fileName()) && !linkOrCopy(file.filePath(), to + "/" + file.fileName()))
                return false;
    }
    return true;
}

// Writes the origin records as their horses' lines aside (newOriginDir): the setup into new
// files, the update onto a copy of each file it adds to.
class OriginWriter {
public:
    OriginWriter(bool setup, SetupBox& box) : setup_(setup), box_(box) {}

    // False when the file cannot be written (failed() names it). A record without a
    // ten-digit KettoNum names no file and is passed over.
    bool append(const QByteArray& record)
    {
        const QString KettoNum = QString::fromLatin1(record.mid(11, 10));
        const QString inPlace = originPath(KettoNum);
        if (inPlace.isEmpty())
            return true;
        const QString path = newOriginDir() + inPlace.mid(dataPath("origin").size());
        box_.readCount(KettoNum.left(4) + "-" + KettoNum.mid(5, 2));
        if (written_ == 0 && !QDir().mkdir(newOriginDir())) {
            failed_ = newOriginDir();
            return false;
        }
        const QString year = QFileInfo(path).absolutePath();
        if (!QFileInfo(year).isDir() && !QDir().mkdir(year)) {
            failed_ = path;
            return false;
        }
        if (!setup_ && !begun_.contains(path)) {
            if (QFileInfo(inPlace).isFile() && !QFile::copy(inPlace, path)) {
                failed_ = path;
                return false;
            }
            begun_.insert(path);
        }
        QFile file(path);
        if (!file.open(QIODevice::Append)
            || file.write(record.mid(11, 10) + record.mid(21, 36) + trimmedBlanks(record.mid(57, 64)) + "\r\n") < 0) {
            failed_ = path;
            return false;
        }
        ++written_;
        return true;
    }
    int written() const { return written_; }
    const QString& failed() const { return failed_; }

private:
    bool setup_;
    SetupBox& box_;
    int written_ = 0;
    QString failed_;
    QSet<QString> begun_;   // the update's files aside that hold their texts in place
};

// Reads every origin record into its file; false when the read ended on an error or a
// file could not be written.
bool readOrigins(JVLink& link, OriginWriter& writer)
{
    return readToEnd(link, [] { QApplication::processEvents(); }, [&](const QByteArray& record) {
        if (!writer.append(record))
            return false;
        QApplication::processEvents();
        return true;
    }) == ReadEnd::Normal;
}

} // namespace

QString LastFetchFault()
{
    return fetchFault;
}

void tidyOriginFolders()
{
    const QString origin = dataPath("origin");
    const QFileInfo old(oldOriginDir());
    if (old.exists() || old.isSymLink()) {
        if (!QFileInfo(origin).exists() && !QFileInfo(origin).isSymLink())
            QDir().rename(oldOriginDir(), origin);   // cut short between its two renames
        else
            removeAside(oldOriginDir());
    }
    removeAside(newOriginDir());
    QFile stamp(originStampPath(origin));
    if (stamp.open(QIODevice::ReadOnly)) {
        const QString fromTime = QString::fromLatin1(stamp.readAll()).trimmed();
        stamp.close();
        if (fromTime.size() == 14 && saveFromTime("HYFromTime", fromTime))
            stamp.remove();
    }
}

bool dropOrigins()
{
    // The texts go with their from-time in one step, as a setup's come: an empty set of texts
    // read from the beginning takes their place.
    const QString origin = dataPath("origin");
    if (!QFileInfo(origin).isDir())
        return true;
    removeAside(newOriginDir());
    if (!QDir().mkdir(newOriginDir()) || !writeOriginStamp(kNoFromTime) || !putOriginsInPlace()) {
        removeAside(newOriginDir());
        MsgBox("馬名の意味由来を削除できません。\r" + QDir::toNativeSeparators(origin), vbCritical);
        return false;
    }
    if (saveFromTime("HYFromTime", kNoFromTime))
        QFile::remove(originStampPath(origin));   // else stored from it at the next start or update
    return true;
}

void JVHoyu_Get(const QString& Mode)
{
    const bool setup = Mode == "4";
    tidyOriginFolders();
    // The update adds to the texts of a setup; before there was one (the start-up asks for
    // it once the record folder holds texts) it has nowhere to add them.
    if (!setup && !QFileInfo(dataPath("origin")).isDir())
        return;
    // The origins follow the week: none are read from another record folder than the one the
    // week was read from before the data update has asked which of the two to use.
    if (refusedElsewhere())
        return;
    BusyPointer pointer;
    const std::unique_ptr<JVLink> JVLink1 = newJVLink();
    if (JVLink1->JVInit(SoftwareId()) != 0) {
        MsgBox("JVLink - JVInitエラー");
        return;
    }
    const QString unchanged = QString::fromUtf8(kOriginsUnchanged);
    const QString fromTime = setup ? kNoFromTime : ::fromTime("HYFromTime");
    int readCount = 0;
    int downloadCount = 0;
    QString stamp;
    const int opened = JVLink1->JVOpen("HOYU", fromTime, setup ? 4 : 1, readCount, downloadCount, stamp);
    // A record folder without origins has nothing new for the update, as no data.
    if (opened < 0 && opened != JVNoData && opened != JVSourceEmpty) {
        if (opened == JVSourceMissing || opened == JVSourceUnreadable || opened == JVKindUnreadable) {
            MsgBox(originFolderText(opened), vbCritical);
        } else {
            MsgBox(opened == JVSetupCancelled ? QString("セットアップをキャンセルします。") : openErrorText(opened, false),
                   opened == JVSetupCancelled ? vbOKOnly : vbCritical);
            MsgBox(unchanged);
        }
        JVLink1->JVClose();
        return;
    }
    if (opened < 0)
        readCount = 0;

    bool complete = true;
    QStringList faults;
    QString failed;
    int written = 0;
    QString fromTimeNote;   // a from-time that the settings file did not take
    bool notPlaced = false;  // the setup's texts, read whole, could not replace the old ones
    {
        SetupBox box(setup);
        OriginWriter writer(setup, box);
        QApplication::processEvents();
        statusWait(*JVLink1, downloadCount);
        Dialup_Cut();
        box.syori("更新中");
        QApplication::processEvents();
        if (readCount > 0)
            complete = readOrigins(*JVLink1, writer);
        failed = writer.failed();
        written = writer.written();
        // The texts read take their place with their from-time in one step; a read that did
        // not end whole, or read nothing, leaves the texts and the from-time as they were.
        if (complete && written > 0
            && !((setup || carryUntouchedOrigins()) && writeOriginStamp(stamp) && putOriginsInPlace()))
            notPlaced = true;
        removeAside(newOriginDir());
        if (complete && !notPlaced && !stamp.isEmpty() && (!setup || written > 0)) {
            fromTimeNote = storeFromTime("HYFromTime", stamp);
            if (fromTimeNote.isEmpty())
                QFile::remove(originStampPath(dataPath("origin")));
            else if (written > 0)   // the texts keep their from-time, stored once the file takes it
                fromTimeNote = "\rデータの取得時刻を保存できません。書き込めるようになれば、次の起動か更新のときに保存します。\r"
                             + QDir::toNativeSeparators(settingsFile("JVData", "HYFromTime"));
        }
        faults = JVLink1->faults();
        JVLink1->JVClose();
    }
    if (!failed.isEmpty())
        MsgBox(withFaults(QString("馬名の意味由来のファイルに書き込めないため、") + (setup ? "セットアップ" : "更新")
                              + "を中止しました。\r" + QDir::toNativeSeparators(failed)
                              + (setup ? "\r" + unchanged : QString()),
                          faults),
               vbExclamation);
    else if (notPlaced)
        MsgBox(withFaults(QString("読み込んだ馬名の意味由来を入れ替えられないため、") + (setup ? "セットアップ" : "更新")
                              + "を中止しました。\r"
                              + QDir::toNativeSeparators(dataPath("origin")) + "\r" + unchanged,
                          faults),
               vbExclamation);
    else if (!complete && setup)
        MsgBox(withFaults("馬名の意味由来のセットアップは途中で終わりました。\r" + unchanged, faults), vbExclamation);
    else if (!complete)
        MsgBox(withFaults("馬名の意味由来の更新は途中で終わりました。次の更新で同じデータから取り込み直します。", faults),
               vbExclamation);
    else if (setup && written > 0)
        MsgBox(withFaults("セットアップを終了しました\r馬名の意味由来を " + QString::number(written) + " 件読み込みました。"
                              + fromTimeNote,
                          faults),
               faults.isEmpty() && fromTimeNote.isEmpty() ? vbOKOnly : vbExclamation);
    else if (setup && opened == JVSourceEmpty)
        MsgBox(withFaults(originFolderText(opened), faults), vbExclamation);
    else if (setup)
        MsgBox(withFaults("セットアップする馬名の意味由来のデータはありませんでした。\r" + unchanged, faults), vbExclamation);
    else if (!faults.isEmpty())
        MsgBox(withFaults("馬名の意味由来を更新しました。", faults), vbExclamation);
    OriginReady = readCount > 0;
}

void closeReporting(JVLink& link, const std::function<void()>& beforeMessage)
{
    if (link.JVClose() != 0) {
        if (beforeMessage)
            beforeMessage();
        MsgBox("JVCloseエラー");
    }
}

bool JVOdds_Get(const QString& Year, const QString& MonthDay, const QString& JyoCD, const QString& RaceNum)
{
    return fetch(kOdds, Year + MonthDay + JyoCD + RaceNum);
}

bool JVTaiju_Get(const QString& Year, const QString& MonthDay)
{
    return fetch(kTaiju, Year + MonthDay);
}

bool JVHenko_Get(const QString& Year, const QString& MonthDay)
{
    HenkoGot = false;
    return fetch(kHenko, Year + MonthDay);
}

bool JVHarai_Get(const QString& Year, const QString& MonthDay, const std::function<void()>& beforeMessage)
{
    HaraiUpdated = false;
    SeisekiUpdated = false;
    DownSpec = "HARAI";
    return fetch(kHarai, Year + MonthDay, beforeMessage);
}
