/*
 * Runs the download of special registrations. The constructor lays out fixed controls sized in
 * twips and wires the two buttons, Form_Load settles the from-time, and cmdRead_Click drives the
 * whole update. The update initialises and opens the data service, waits for the download, reads
 * every file through readAll into a clsDBConnect store, then stores the new from-time only after a
 * normal end and tells how it ended. It sets DownKind, DownSpec and TokuMode, which the importers
 * read, and clears TokuMode before each accept.
 */
#include "download/frmTokuDown.h"

#include "access/SharedState.h"
#include "download/basDudirIZ.h"
#include "download/clsDBConnect.h"
#include "import/DownloadState.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"
#include "platform/ui/Twips.h"
#include "recordfolder/RecordFolderDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// The buffer size passed to SetData with every record.
constexpr int kBufferSize = 110000;

} // namespace

frmTokuDown::frmTokuDown(std::unique_ptr<JVLink> link, QWidget* parent)
    : QDialog(parent), JVLink1(link ? std::move(link) : newJVLink())
{
    setWindowTitle("特別登録馬のダウンロード");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(6585), twipsToPixels(1965));

    cmdRead = new QPushButton("更新開始", this);
    cmdRead->setGeometry(twipsRect(3840, 120, 1215, 375));
    cmdEnd = new QPushButton("閉じる", this);
    cmdEnd->setGeometry(twipsRect(5160, 120, 1215, 375));
    cmdEnd->setDefault(true);
    Label2 = new QLabel("更新データ", this);
    Label2->setGeometry(twipsRect(180, 180, 900, 255));
    lblReadCount = new QLabel(this);
    lblReadCount->setGeometry(twipsRect(1140, 180, 1500, 255));
    lblSyori = new QLabel(this);
    lblSyori->setGeometry(twipsRect(180, 600, 6195, 300));
    lblSyori->setFrameShape(QFrame::Box);
    lblSyori->setAutoFillBackground(true);
    QPalette white = lblSyori->palette();
    white.setColor(QPalette::Window, Qt::white);
    lblSyori->setPalette(white);
    Label3 = new QLabel(this);
    Label3->setGeometry(twipsRect(180, 990, 6195, 840));
    Label3->setWordWrap(true);
    // The notice is fitted to the label's font and width, so its geometry must be set first.
    Label3->setText(recordFolderNotice(Label3->fontMetrics(), Label3->width()));
    txtFromTime = new QLineEdit(this);
    // Never shown; it holds the from-time that the open uses and the update advances.
    txtFromTime->hide();

    connect(cmdRead, &QPushButton::clicked, this, &frmTokuDown::cmdRead_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &frmTokuDown::cmdEnd_Click);
}

frmTokuDown::~frmTokuDown()
{
    DownloadDB.reset();
    if (JVLink1)
        JVLink1->JVClose();
}

void frmTokuDown::Form_Load()
{
    // fromTime gives kNoFromTime when no from-time is stored under TKFromTime.
    txtFromTime->setText(fromTime("TKFromTime"));
    // A record folder other than the one the week was read from is not begun here: the data
    // update asks first which of the two to use.
    if (txtFromTime->text() == kNoFromTime && !readElsewhere(RecordFolder())) {
        const QDate day = today();
        const int weekday = day.dayOfWeek();  // Monday 1 … Sunday 7
        if (weekday == 7 || weekday == 1) {
            // The text is yyyyMMdd followed by 000000, the weekend's Sunday at midnight. On other
            // weekdays kNoFromTime stays in place.
            txtFromTime->setText((weekday == 7 ? day : day.addDays(-1)).toString("yyyyMMdd") + "000000");
            saveFromTime("TKFromTime", txtFromTime->text());
        }
    }
    // Centred on the primary screen's free area. Without a screen, the window stays where it was
    // placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmTokuDown::ShowProgress(ProgressLabel label, const QString& text)
{
    // Progress for other labels is ignored.
    if (label == ProgressLabel::TokuDown)
        lblSyori->setText(text);
}

void frmTokuDown::DoEvents()
{
    QApplication::processEvents();
}

void frmTokuDown::cmdEnd_Click()
{
    reject();
}

void frmTokuDown::JV_Close()
{
    unsetCursor();
    closeReporting(*JVLink1);
}

void frmTokuDown::showReadCount(int files, int readCount)
{
    // Shows files read so far over files to read, as "(3/10)".
    lblReadCount->setText("(" + QString::number(files) + "/" + QString::number(readCount) + ")");
}

void frmTokuDown::endButtons()
{
    unsetCursor();
    cmdRead->setEnabled(true);
    cmdEnd->setEnabled(true);
    lblSyori->clear();
}

ReadEnd frmTokuDown::readAll(int readCount)
{
    int files = 0;
    const ReadEnd end = readToEnd(
        *JVLink1,
        [&] {
            // Called once per file. It counts the file first, so the first file shows as 1.
            showReadCount(++files, readCount);
            DoEvents();
        },
        [&](const QByteArray& buff) {
            // Only a StorageFailed outcome makes the record callback answer false. Stored and
            // refused records both let the read go on.
            return DownloadDB->SetData(buff, kBufferSize) != clsDBConnect::Outcome::StorageFailed;
        });
    // The read's records are committed at its end; a commit that fails stops it as a storage
    // failure during the read would.
    if (!DownloadDB->CommitData() && end == ReadEnd::Normal)
        return ReadEnd::Stopped;
    return end;
}

void frmTokuDown::cmdRead_Click()
{
    // The week was read from another record folder (the folder set in the settings file while
    // the program was closed, or one missing then): its days take no registrations of this one.
    if (refusedElsewhere())
        return;
    const int weekday = today().dayOfWeek();
    // Thursday (4) to Saturday (6) with no from-time may mean this week's data. No, the default
    // button, closes the window with Rejected.
    if (txtFromTime->text() == kNoFromTime && weekday >= 4 && weekday <= 6
        && MsgBox(QString("今週の特別登録データの可能性があります。") + "\r" + "データ更新を行いますか？",
                  vbYesNo | vbQuestion | vbDefaultButton2)
               == vbNo) {
        reject();
        return;
    }
    setCursor(Qt::WaitCursor);
    cmdRead->setEnabled(false);
    cmdEnd->setEnabled(false);

    // A failed init is told and leaves the window open for another try, with no update state
    // changed.
    if (JVLink1->JVInit(SoftwareId()) != 0) {
        MsgBox("JVLink - JVInitエラー");
        unsetCursor();
        cmdRead->setEnabled(true);
        return;
    }
    // Set before the open, so the importers see a TOKU download.
    DownKind = "TOKU";
    int readCount = 0;
    int downloadCount = 0;
    QString stamp;
    const QString spec = NewSpec ? "TOKUTCVN" : "TOKUTCOV";
    // readCount, downloadCount and stamp are filled by the open.
    const int opened = JVLink1->JVOpen(spec, txtFromTime->text(), 2, readCount, downloadCount, stamp);
    // Only JVNoData and JVSourceEmpty count as nothing to read. Any other negative answer is told,
    // the link is closed and the window accepts.
    if (opened < 0 && opened != JVNoData && opened != JVSourceEmpty) {
        MsgBox(openErrorText(opened, false, false, spec), vbCritical);
        JV_Close();
        endButtons();
        TokuMode = false;
        accept();
        return;
    }
    // A negative answer that got this far forces the no-data path below.
    if (opened < 0)
        readCount = 0;
    lblSyori->setText("ダウンロード中");
    showReadCount(0, readCount);
    DoEvents();
    statusWait(*JVLink1, downloadCount);
    Dialup_Cut();
    DoEvents();
    // The data set and TokuMode must be in place before readAll hands records to the store.
    DownSpec = NewSpec ? "RCVN" : "RCOV";
    TokuMode = true;

    ReadEnd end = ReadEnd::Normal;
    QString notStored;
    bool storageFailed = false;
    if (readCount < 1) {
        lblSyori->clear();
        // An empty record folder is named as such, with the TOKU data it lacks.
        if (opened == JVSourceEmpty)
            MsgBox(withFaults(recordFolderText(opened, "特別登録のデータ（TOKU）"), JVLink1->faults()), vbExclamation);
        else
            MsgBox(withFaults("新しいデータはありません", JVLink1->faults()));
    } else {
        DownloadDB = std::make_unique<clsDBConnect>(this);
        if (!DownloadDB->IsConnected()) {
            showConnectError(*DownloadDB);  // told; nothing read, the from-time stays
            end = ReadEnd::Error;
            // Zeroing readCount suppresses the end messages below, since the connection error was
            // already told.
            readCount = 0;
        } else {
            end = readAll(readCount);
            notStored = DownloadDB->NotStoredText();
            storageFailed = DownloadDB->StorageFailed();
        }
    }

    // Refused records are told and not read again; after a storage failure or a read
    // error the next download starts from the same data.
    QString fromTimeNote;   // a from-time that the settings file did not take
    // The from-time advances only after a normal end with a stamp. An empty note means the
    // settings file took it, so the hidden field follows.
    if (end == ReadEnd::Normal && !stamp.isEmpty()) {
        fromTimeNote = storeFromTime("TKFromTime", stamp);
        if (fromTimeNote.isEmpty())
            txtFromTime->setText(stamp);
    }
    DownloadDB.reset();
    // The fault list is taken before the link is closed.
    const QStringList faults = JVLink1->faults();
    JV_Close();
    // A storage failure outranks an early stop, which outranks a normal end. With nothing read, no
    // end message is shown.
    if (storageFailed) {
        MsgBox(withFaults(notStored + "\r" + "次のデータ更新で同じデータから取り込み直します。", faults), vbCritical);
    } else if (end != ReadEnd::Normal && readCount > 0) {
        QString text = "データの更新は途中で終わりました。次のデータ更新で同じデータから取り込み直します。";
        if (!notStored.isEmpty())
            text += "\r" + notStored;
        MsgBox(withFaults(text, faults), vbExclamation);
    } else if (readCount > 0) {
        Sleep(3000);
        QString text = "データの更新を終了しました。";
        if (!notStored.isEmpty())
            text += "\r" + notStored;
        text += fromTimeNote;
        MsgBox(withFaults(text, faults),
               notStored.isEmpty() && faults.isEmpty() && fromTimeNote.isEmpty() ? vbOKOnly : vbExclamation);
        Sleep(1000);
    }
    endButtons();
    // More than two files read brings a reminder to update the Monday results from the race-card
    // window.
    if (readCount > 2)
        MsgBox(QString("月曜日提供の成績データの更新をされていない場合は、") + "\r\r"
               + "「出馬表の選択・更新」画面から、データ更新をして下さい。");
    TokuMode = false;
    accept();
}
