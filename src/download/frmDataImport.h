#pragma once
#include "download/ProgressSink.h"
#include "platform/jvlink/JVLink.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class clsDBConnect;

// The data-update window: the race-week download from the data service into
// data/Data.mdb, and the host of the data-service control JVLink1. exec() answers
// Accepted when an update ended or stopped (the meeting selection comes back) and
// Rejected when the user closed the window.
class frmDataImport : public QDialog, public ProgressSink {
    Q_OBJECT
public:
    explicit frmDataImport(std::unique_ptr<JVLink> link = {}, QWidget* parent = nullptr);
    ~frmDataImport() override;

    void Form_Load();
    void cmdRead_Click();
    void cmdEnd_Click();

    void ShowProgress(ProgressLabel label, const QString& text) override;
    void DoEvents() override;

    QPushButton* cmdRead;
    QPushButton* cmdEnd;
    QPushButton* cmdCancel;
    QLabel* Label2;
    QLabel* lblReadCount;
    QLabel* lblSyori;
    QLabel* Label3;
    QLineEdit* txtFromTime;
    std::unique_ptr<JVLink> JVLink1;

    // Today's date for the weekday rule; tests set their own.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

private:
    enum class ReadEnd { Normal, Error };
    struct Opened {
        int result = 0;
        int readCount = 0;
        int downloadCount = 0;
        QString lastFileTimestamp;
    };

    bool probe(const QString& fromTime, bool firstProbe, bool& found, int& result, QString& stamp);
    Opened openSpec(const QString& spec, const QString& fromTime, int option);
    ReadEnd readAll(int readCount, bool thisWeek, bool umOnly);
    void showReadCount(int files, int readCount);
    bool storageStopped() const;
    void reportStorageStop();
    void stopPath();
    void endButtons();
    void storeFromTime(const QString& stamp);
    void JV_Close();

    std::unique_ptr<clsDBConnect> DownloadDB;
    QString NewYMD;
    bool sanrenCleared_ = false;
    bool sanrentanCleared_ = false;
};

// Hangs up the dial-up connection after a wait for a download when that option is on.
// This system has no dial-up connections, so there is never one to hang up.
void Dialup_Cut();

// The notice of both download windows: how to answer the service's offer of a new version.
QString versionNotice();

// The software identifier given to the data service (JVData/Sid).
QString SoftwareId();
// The data service's message for an open error other than -1; `noBlank`: the variant of
// the connection error without a blank before the bracket; `raceWeekPage`: the expiry
// message's last line naming the service's page as the second probe does.
QString openErrorText(int code, bool noBlank, bool raceWeekPage = false);

// What a read result means to a read loop: a record, the end of the data, the end of a
// file, the service still downloading, an error that ends the read (-201 and -203 show
// their message first, -503 none), or another code to read again after.
enum class ReadOutcome { Record, End, FileEnd, Downloading, Stop, Other };
ReadOutcome readOutcome(int result);
// Polls the service's status once a second, letting window messages through, until it
// has fetched `downloadCount` files or answers an error; gives up after ten minutes.
void statusWait(JVLink& link, int downloadCount);
// The longest wait, in one-second steps, for a service that is still downloading.
constexpr int kMaxWaits = 600;

// Reads the open data to its end, a record at a time with the race-week buffer size:
// onFileEnd after each finished file, onRecord for each record (false ends the read).
// Waits a second while the service is still downloading. False when the read ended on an
// error, a bound or onRecord.
bool readToEnd(JVLink& link, const std::function<void()>& onFileEnd,
               const std::function<bool(const QByteArray&)>& onRecord);

// A read loop ends, as on an error, after this many other codes in a row: the service
// no longer delivers.
constexpr int kMaxIdleReads = 1000;

// Tells the user that a download stopped because its dispatcher could not open the database.
void showConnectError(const clsDBConnect& dispatcher);
