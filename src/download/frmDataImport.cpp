#include "download/frmDataImport.h"

#include "access/Connections.h"
#include "access/OtherFolderWeeks.h"
#include "access/SharedState.h"
#include "download/MeetingIndex.h"
#include "download/basDudirIZ.h"
#include "download/clsDBConnect.h"
#include "import/DownloadState.h"
#include "platform/db/DbError.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"
#include "platform/ui/Twips.h"
#include "recordfolder/RecordFolderDialog.h"
#include "recordfolder/RecordFolderLink.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kBufferSize = 110000;
// How long a read goes on storing records before it processes pending window events again.
constexpr qint64 kRecordEventsMs = 10;

// What the update reads, for the message of a record folder that holds none.
const char* const kRaceData = "レースのデータ（RACE）";

const char* const kIncomplete = "データの更新は途中で終わりました。次のデータ更新で同じデータから取り込み直します。";

bool isEntryRecord(const QByteArray& r)
{
    return (r.startsWith("RA") || r.startsWith("SE")) && r.size() >= 3 && (r[2] == '1' || r[2] == '2');
}

} // namespace



frmDataImport::frmDataImport(std::unique_ptr<JVLink> link, QWidget* parent)
    : QDialog(parent), JVLink1(link ? std::move(link) : newJVLink())
{
    setWindowTitle("データ更新");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(6585), twipsToPixels(1965));

    cmdRead = new QPushButton("更新開始", this);
    cmdRead->setGeometry(twipsRect(3840, 120, 1215, 375));
    cmdEnd = new QPushButton("閉じる", this);
    cmdEnd->setGeometry(twipsRect(5160, 120, 1215, 375));
    cmdEnd->setDefault(true);
    cmdCancel = new QPushButton("キャンセル", this);
    cmdCancel->hide();
    Label2 = new QLabel("更新データ", this);
    Label2->setGeometry(twipsRect(180, 180, 900, 255));
    lblReadCount = new QLabel(this);
    lblReadCount->setGeometry(twipsRect(1140, 180, 1500, 255));
    lblSyori = new QLabel(this);
    lblSyori->setGeometry(twipsRect(180, 600, 6195, 300));
    lblSyori->setFrameShape(QFrame::Box);
    lblSyori->setAutoFillBackground(true);
    lblSyori->setBackgroundRole(QPalette::Base);
    Label3 = new QLabel(this);
    Label3->setGeometry(twipsRect(180, 990, 6195, 840));
    Label3->setWordWrap(true);
    Label3->setText(recordFolderNotice(Label3->fontMetrics(), Label3->width()));

    // Below the visible area, as the window was designed.
    auto* Frame2 = new QGroupBox("デバッグ用", this);
    Frame2->setGeometry(twipsRect(120, 2200, 6300, 600));
    txtFromTime = new QLineEdit(Frame2);
    txtFromTime->setGeometry(twipsRect(1200, 240, 2000, 300));

    connect(cmdRead, &QPushButton::clicked, this, &frmDataImport::cmdRead_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &frmDataImport::cmdEnd_Click);
}

frmDataImport::~frmDataImport()
{
    DownloadDB.reset();
    if (JVLink1)
        JVLink1->JVClose();
}

void frmDataImport::Form_Load()
{
    txtFromTime->setText(fromTime("JVFromTime"));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmDataImport::ShowProgress(ProgressLabel label, const QString& text)
{
    if (label == ProgressLabel::DataImport)
        lblSyori->setText(text);
}

// After a record (stored, or one whose type changed the progress label), pending window
// events are processed once some milliseconds have passed since they last were: as often as
// the window can show anything or the user do anything, without asking the window system
// after each of thousands of records.
void frmDataImport::DoEvents()
{
    if (!sinceEvents_.isValid() || sinceEvents_.hasExpired(kRecordEventsMs))
        processEvents();
}

void frmDataImport::processEvents()
{
    QApplication::processEvents();
    sinceEvents_.start();
}

void frmDataImport::cmdEnd_Click()
{
    reject();
}

void frmDataImport::JV_Close()
{
    unsetCursor();
    collectFaults();
    closeReporting(*JVLink1);
}

// The service forgets its faults at the next open: keep them for the closing message.
void frmDataImport::collectFaults()
{
    for (const QString& fault : JVLink1->faults())
        if (!faults_.contains(fault))
            faults_ << fault;
}

void frmDataImport::tell(const QString& text, int icon)
{
    collectFaults();
    const bool warned = !faults_.isEmpty() || !fromTimeNote_.isEmpty();
    MsgBox(withFaults(text + fromTimeNote_, faults_), icon == vbOKOnly && warned ? vbExclamation : icon);
}

void frmDataImport::storeFromTime(const QString& stamp)
{
    if (stamp.isEmpty())
        return;
    fromTimeNote_ = ::storeFromTime("JVFromTime", stamp);
    if (fromTimeNote_.isEmpty())
        txtFromTime->setText(stamp);
}

void frmDataImport::showReadCount(int files, int readCount)
{
    lblReadCount->setText("(" + QString::number(files) + "/" + QString::number(readCount) + ")");
}

void frmDataImport::endButtons()
{
    unsetCursor();
    cmdRead->setEnabled(true);
    cmdEnd->setEnabled(true);
    lblSyori->clear();
}

bool frmDataImport::readOtherWeeks()
{
    try {
        otherWeeks_ = otherFolderWeeks();
        return true;
    } catch (const DbError&) {
        tell(savedWeeksUnreadText() + "\r" + "データ更新を中止しました。", vbCritical);
        return false;
    }
}

void frmDataImport::stopPath()
{
    DownloadDB.reset();
    JV_Close();
    endButtons();
    accept();
}

frmDataImport::Opened frmDataImport::openSpec(const QString& spec, const QString& fromTime, int option)
{
    Opened o;
    o.result = JVLink1->JVOpen(spec, fromTime, option, o.readCount, o.downloadCount, o.lastFileTimestamp);
    return o;
}

// Opens the race data and reads until a race or runner record of the entries or card
// stage (its race day in NewYMD). An open error is reported here.
frmDataImport::Probe frmDataImport::probe(const QString& fromTime, bool firstProbe, QString& stamp)
{
    const Opened o = openSpec("RACE", fromTime, 2);
    stamp = o.lastFileTimestamp;
    if (o.result == JVNoData)
        return Probe::NoData;
    if (o.result == JVSourceEmpty)
        return Probe::Empty;
    if (o.result < 0) {
        if (firstProbe)
            storeFromTime(stamp);
        MsgBox(openErrorText(o.result, firstProbe, !firstProbe, "RACE") + fromTimeNote_, vbCritical);
        return Probe::OpenFailed;
    }
    const ReadEnd end = readToEnd(*JVLink1, [] {}, [&](const QByteArray& buff) {
        if (!isEntryRecord(buff))
            return true;
        NewYMD = QString::fromLatin1(buff.mid(11, 8));
        return false;
    });
    switch (end) {
    case ReadEnd::Stopped:
        return Probe::Found;
    case ReadEnd::Error:
        return Probe::ReadError;
    case ReadEnd::Normal:
        break;
    }
    return Probe::NotFound;
}


bool frmDataImport::storageStopped() const
{
    return DownloadDB && DownloadDB->StorageFailed();
}


// An entry record of a day more than three days after the newest day of the week being read
// is one of the next race week: a second update would have found the week complete.
bool frmDataImport::opensNextWeek(const QString& day) const
{
    const QDate newest = QDate::fromString(weekNewest_, "yyyyMMdd");
    const QDate next = QDate::fromString(day, "yyyyMMdd");
    return newest.isValid() && next.isValid() && newest.daysTo(next) > 3;
}

// An entry record of a day up to the end of the weeks before the current one belongs to a
// week already saved or dropped: data read again from before a week change that a run cut
// short stored without its from-time.
bool frmDataImport::ofEarlierWeek(const QString& day) const
{
    return !earlierWeeksEnd_.isEmpty() && day <= earlierWeeksEnd_;
}

// The week read so far is committed and indexed, and goes through the week change as the
// next update would take it; the read goes on into the fresh week. False when a step
// failed (told; a storage failure is left to the caller).
bool frmDataImport::changeWeek(const QString& day)
{
    if (!DownloadDB->CommitData())
        return false;
    DataCn.Take(CnImport);
    DownloadDB.reset();
    if (!Link_Edit(otherWeeks_) || !Link_Check(day, otherWeeks_))
        return false;
    if (!readOtherWeeks())   // less a week of that name, saved now from this folder
        return false;
    DownloadDB = std::make_unique<clsDBConnect>(this);
    if (!DownloadDB->IsConnected()) {
        showConnectError(*DownloadDB);
        DownloadDB.reset();
        return false;
    }
    thisWeek_ = true;
    weekNewest_.clear();
    return true;
}

ReadEnd frmDataImport::readAll(int readCount, bool umOnly)
{
    int files = 0;
    const auto fileDone = [&] {
        showReadCount(++files, readCount);
        processEvents();
    };
    const ReadEnd end = readToEnd(*JVLink1, fileDone, [&](const QByteArray& buff) {
        anyRecord_ = true;
        if (!umOnly && isEntryRecord(buff)) {
            const QString day = QString::fromLatin1(buff.mid(11, 8));
            earlierWeek_ = ofEarlierWeek(day);
            if (!earlierWeek_) {
                if (opensNextWeek(day) && !changeWeek(day)) {
                    weekChangeFailed_ = true;
                    return false;
                }
                weekNewest_ = std::max(weekNewest_, day);
            }
        }
        if (earlierWeek_ && !umOnly) {
            DoEvents();
            return true;   // none of a saved or dropped week's records go into this week
        }
        const QByteArray type = buff.left(2);
        const bool skipped = umOnly ? type != "UM"
                           : thisWeek_ ? (type == "HR" || type == "H1" || (type.startsWith('O') && type[1] >= '1' && type[1] <= '6'))
                                       : (type == "H1" || type == "H6");
        if (skipped) {
            JVLink1->JVSkip();
            fileDone();
            return true;
        }
        if (!thisWeek_ && !umOnly && !emptyOldOdds(type))
            return false;
        const clsDBConnect::Outcome outcome = DownloadDB->SetData(buff, kBufferSize);
        if (outcome == clsDBConnect::Outcome::StorageFailed)
            return false;
        anyStored_ = anyStored_ || outcome == clsDBConnect::Outcome::Stored;
        DoEvents();
        return true;
    });
    if (weekChangeFailed_)
        return ReadEnd::Stopped;
    // The read's records are committed at its end; a commit that fails stops it as a storage
    // failure during the read would.
    if (!DownloadDB->CommitData() && end == ReadEnd::Normal)
        return ReadEnd::Stopped;
    return end;
}

// The trio and trifecta odds of a finished week come whole: their tables are emptied before
// the first record of each. Tables that cannot be emptied stop the update as a storage
// failure does, so that no old odds stand beside the new ones.
bool frmDataImport::emptyOldOdds(const QByteArray& type)
{
    if (type == "O5" && !sanrenCleared_) {
        sanrenCleared_ = true;
        return DownloadDB->EmptyBeforeRecords({"ODDS_SANREN_HEAD", "ODDS_SANREN"});
    }
    if (type == "O6" && !sanrentanCleared_) {
        sanrentanCleared_ = true;
        return DownloadDB->EmptyBeforeRecords({"ODDS_SANRENTAN_HEAD", "ODDS_SANRENTAN"});
    }
    return true;
}

void frmDataImport::reportStorageStop()
{
    tell(DownloadDB->NotStoredText() + "\r" + "データ更新を中止しました。取り込み済みのデータは失われていません。"
             + (DownloadDB->StorageBusy() ? "そのプログラムを終了してから" : "空きを作ってから")
             + "、もう一度データ更新をすると同じデータから取り込み直します。",
         vbCritical);
}

void frmDataImport::noRaceDataStop()
{
    tell(recordFolderText(JVSourceEmpty, kRaceData), vbExclamation);
    stopPath();
}

// A read that ended on an error before anything was stored: nothing changes.
void frmDataImport::incompleteStop()
{
    tell(QString::fromUtf8(kIncomplete), vbExclamation);
    stopPath();
}

void frmDataImport::cmdRead_Click()
{
    if (txtFromTime->text() == kNoFromTime && today().dayOfWeek() == 3) {
        txtFromTime->setText(today().toString("yyyyMMdd") + "000000");
        saveFromTime("JVFromTime", txtFromTime->text());
    }
    DB_Close();
    setCursor(Qt::WaitCursor);
    cmdRead->setEnabled(false);
    cmdEnd->setEnabled(false);
    sanrenCleared_ = sanrentanCleared_ = false;

    if (JVLink1->JVInit(SoftwareId()) != 0) {
        MsgBox("JVLink - JVInitエラー");
        unsetCursor();
        cmdRead->setEnabled(true);
        return;
    }

    faults_.clear();
    fromTimeNote_.clear();
    if (!readOtherWeeks())
        return stopPath();
    anyRecord_ = false;
    anyStored_ = false;
    weekChangeFailed_ = false;
    const QString fromTime = txtFromTime->text();
    QString stamp;
    if (fromTime == kNoFromTime) {
        switch (probe(fromTime, true, stamp)) {
        case Probe::OpenFailed:
            return stopPath();
        case Probe::ReadError:
            return incompleteStop();
        case Probe::Empty:
            return noRaceDataStop();
        case Probe::NoData:
        case Probe::NotFound:
            storeFromTime(stamp);
            tell("更新対象データはありません");
            return stopPath();
        case Probe::Found:
            JV_Close();
            break;
        }
    }

    DownKind = "RACE";
    thisWeek_ = false;
    switch (probe(fromTime, false, stamp)) {
    case Probe::OpenFailed:
        return stopPath();
    case Probe::ReadError:
        return incompleteStop();
    case Probe::Found:
        thisWeek_ = true;
        if (!Link_Check(NewYMD, otherWeeks_) || !readOtherWeeks())
            return stopPath();
        break;
    case Probe::Empty:
        // A folder without race data holds no race week, whatever else it holds: told as
        // at the first probe.
        return noRaceDataStop();
    case Probe::NoData:
    case Probe::NotFound:
        break;
    }

    JV_Close();
    const QString mainSpec = NewSpec ? "RACERCVN" : "RACERCOV";
    const Opened main = openSpec(mainSpec, fromTime, 2);
    if (main.result < 0 && main.result != JVNoData && main.result != JVSourceEmpty) {
        MsgBox(openErrorText(main.result, false, false, mainSpec), vbCritical);
        return stopPath();
    }
    lblSyori->setText("ダウンロード中");
    showReadCount(0, main.readCount);
    processEvents();
    statusWait(*JVLink1, main.downloadCount);
    Dialup_Cut();
    processEvents();

    DownSpec = NewSpec ? "RCVN" : "RCOV";
    DataUpdated = false;
    DownloadDB = std::make_unique<clsDBConnect>(this);
    if (!DownloadDB->IsConnected()) {
        showConnectError(*DownloadDB);
        return stopPath();
    }
    ReadEnd end = ReadEnd::Normal;
    weekNewest_ = weekNewestDay();
    earlierWeeksEnd_ = earlierWeeksEnd(otherWeeks_);
    earlierWeek_ = thisWeek_ && ofEarlierWeek(NewYMD);   // the records before the first entry go with it
    if (main.readCount < 1)
        lblSyori->clear();
    else
        end = readAll(main.readCount, false);
    if (storageStopped()) {
        reportStorageStop();
        return stopPath();
    }
    if (weekChangeFailed_)
        return stopPath();
    bool complete = end == ReadEnd::Normal;

    Opened last = main;
    if (complete && main.readCount > 0 && !thisWeek_) {
        JV_Close();
        const QString diffFrom = fromTime == kNoFromTime ? main.lastFileTimestamp.left(8) + "000000" : fromTime;
        const QString diffSpec = NewSpec ? "DIFN" : "DIFF";
        last = openSpec(diffSpec, diffFrom, 1);
        if (last.result < 0 && last.result != JVNoData && last.result != JVSourceEmpty) {
            MsgBox(openErrorText(last.result, false, false, diffSpec), vbCritical);
            return stopPath();
        }
        lblSyori->setText("成績情報ダウンロード中");
        showReadCount(0, last.readCount);
        processEvents();
        statusWait(*JVLink1, last.downloadCount);
        Dialup_Cut();
        processEvents();
        DownSpec = NewSpec ? "RCVN" : "RCOV";
        if (last.readCount > 0)
            complete = readAll(last.readCount, true) == ReadEnd::Normal;
        if (storageStopped()) {
            reportStorageStop();
            return stopPath();
        }
    }
    const QString refused = DownloadDB->NotStoredText();
    // The rebuild of the index reads the week through the download's own connection: the
    // same file, committed, its pages still in the connection's cache.
    if (anyRecord_)
        DataCn.Take(CnImport);
    DownloadDB.reset();
    JV_Close();
    endButtons();
    // The index is part of what the update stores: a week that holds days the index lacks
    // is indexed even when nothing new came, and the next update starts after what this
    // one read only once the index is committed.
    const bool indexed = anyRecord_ || indexLacksWeekDays() ? Link_Edit(otherWeeks_) : true;
    if (complete && indexed)
        storeFromTime(last.lastFileTimestamp.isEmpty() ? main.lastFileTimestamp : last.lastFileTimestamp);
    if (weekStored && indexed)
        weekStored();
    OriginReady = false;  // only this update's origin download may claim new texts
    if (HoyuUpdate == "1") {
        lblSyori->setText("馬名の意味由来");
        JVHoyu_Get("1");
    }
    QString text;
    if (!complete) {
        text = QString::fromUtf8(kIncomplete);
    } else if (DataUpdated || anyStored_) {
        text = "データの更新を終了しました";
    } else if (OriginReady) {
        lblReadCount->setText("(1/1)");
        text = "馬名の意味由来を更新しました";
    } else {
        text = "対象データはありませんでした";
    }
    if (!refused.isEmpty())
        text += "\r" + refused;
    tell(text, complete && refused.isEmpty() ? vbOKOnly : vbExclamation);
    accept();
}
