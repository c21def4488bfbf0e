#pragma once
#include "download/ProgressSink.h"
#include "download/basDudirIZ.h"
#include "platform/jvlink/JVLink.h"

#include <QDate>
#include <QDialog>
#include <QElapsedTimer>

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
    // Run once the week read is indexed, before the horse-name origins are read.
    std::function<void()> weekStored;

private:
    struct Opened {
        int result = 0;
        int readCount = 0;
        int downloadCount = 0;
        QString lastFileTimestamp;
    };

    // How a probe of the race data ended (Empty: the record folder holds no race data).
    enum class Probe { OpenFailed, NoData, Empty, NotFound, Found, ReadError };

    Probe probe(const QString& fromTime, bool firstProbe, QString& stamp);
    Opened openSpec(const QString& spec, const QString& fromTime, int option);
    ReadEnd readAll(int readCount, bool umOnly);
    bool opensNextWeek(const QString& day) const;
    bool ofEarlierWeek(const QString& day) const;
    bool changeWeek(const QString& day);
    bool emptyOldOdds(const QByteArray& type);
    void showReadCount(int files, int readCount);
    bool storageStopped() const;
    void reportStorageStop();
    void incompleteStop();
    // A record folder without race data (RACE) of any time: told, nothing read.
    void noRaceDataStop();
    void collectFaults();
    // A message to the user with the service's fault list of this update under it, and a
    // from-time that was not stored.
    void tell(const QString& text, int icon = 0);
    // The saved weeks read from another record folder into otherWeeks_; false when the meeting
    // index cannot be read for them (told).
    bool readOtherWeeks();
    void stopPath();
    void endButtons();
    // Stores the from-time of the next update; one that the settings file did not take is
    // told with the update's message.
    void storeFromTime(const QString& stamp);
    void JV_Close();
    void processEvents();

    std::unique_ptr<clsDBConnect> DownloadDB;
    QString NewYMD;
    QStringList faults_;
    QString fromTimeNote_;  // what the messages add when the settings file did not take the from-time
    bool anyRecord_ = false;  // a pass of this update read a record
    bool anyStored_ = false;  // and stored one (runner records alone do not mark the data updated)
    bool thisWeek_ = false;   // the week being read has races still to be run
    QString weekNewest_;      // the newest day (yyyymmdd) of the week being read
    QStringList otherWeeks_;  // the saved weeks read from another record folder (otherFolderWeeks)
    QString earlierWeeksEnd_; // the last day of the weeks before the current one, as the read began
    bool earlierWeek_ = false; // the records being read are of such a week
    bool weekChangeFailed_ = false;
    bool sanrenCleared_ = false;
    bool sanrentanCleared_ = false;
    QElapsedTimer sinceEvents_;  // since pending window events were last processed
};
