#pragma once
#include "platform/jvlink/JVLink.h"
#include "recordfolder/RecordFolderDialog.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

// A data service for tests: every call is recorded with its arguments and answered from
// the script of its operation, in order. A call whose script is used up answers as a
// quiet service would: 0, an open of no data (-1), the status of the last open's download
// count, the end of the records (0).
class ScriptedJVLink : public JVLink {
public:
    struct Call {
        int id;             // JVDispatchId
        QStringList args;   // the arguments as text, in order
    };
    struct OpenAnswer {
        int result;
        int readCount;
        int downloadCount;
        QString lastFileTimestamp;
    };
    struct ReadAnswer {
        int result;           // the record's length for a record
        QByteArray record;
        QString fileName;
        std::function<void()> action;  // set: no answer, run before the next one
    };

    ScriptedJVLink& init(int result);
    ScriptedJVLink& open(int result, int readCount = 0, int downloadCount = 0, const QString& lastFileTimestamp = {});
    ScriptedJVLink& realTimeOpen(int result);
    ScriptedJVLink& status(int result);
    // A read that returns a code (JVEndOfFile, JVDownloading, an error).
    ScriptedJVLink& read(int result);
    // A read that returns a record.
    ScriptedJVLink& record(const QByteArray& bytes, const QString& fileName = {});
    // Runs `action` when the read comes to this point of the script, before the next read
    // is answered: the test acting on the download's state between two records.
    ScriptedJVLink& act(std::function<void()> action);
    ScriptedJVLink& skip(int result);
    ScriptedJVLink& close(int result);
    ScriptedJVLink& settingsDialog(int result);
    ScriptedJVLink& videoCheck(int result);
    ScriptedJVLink& videoPlay(int result);
    ScriptedJVLink& silksPicture(int result);
    ScriptedJVLink& fault(const QString& line);

    const std::vector<Call>& calls() const { return calls_; }
    // The ids of the calls made, in order.
    std::vector<int> ids() const;
    // How many calls of one operation were made.
    int count(int id) const;
    // Reads or other answers left unused.
    bool scriptUsedUp() const;

    int JVInit(const QString& sid) override;
    int JVOpen(const QString& dataspec, const QString& fromtime, int option, int& readcount, int& downloadcount,
               QString& lastfiletimestamp) override;
    int JVRealTimeOpen(const QString& dataspec, const QString& key) override;
    int JVStatus() override;
    int JVRead(QByteArray& buff, int size, QString& fileName) override;
    int JVSkip() override;
    int JVClose() override;
    int JVSettingsDialog() override;
    int JVVideoCheck(const QString& key) override;
    int JVVideoPlay(const QString& key) override;
    int JVSilksPicture(const QString& pattern, const QString& filepath) override;
    QStringList faults() const override { return faults_; }

private:
    ScriptedJVLink& push(std::deque<int>& script, int result);
    int answer(std::deque<int>& script, int quiet);

    std::vector<Call> calls_;
    std::deque<int> init_, realTimeOpen_, status_, skip_, close_, settings_, videoCheck_, videoPlay_, silks_;
    std::deque<OpenAnswer> open_;
    std::deque<ReadAnswer> read_;
    QStringList faults_;
    int lastDownloadCount_ = 0;
};

// While one of these lives, every control the program makes (newJVLink: the windows'
// JVLink1 and the real-time fetches) answers from the given script, which keeps the
// record of the calls for the test to read afterwards.
class ScriptedJVLinkInPlace {
public:
    explicit ScriptedJVLinkInPlace(ScriptedJVLink& link);
    ~ScriptedJVLinkInPlace();
    ScriptedJVLinkInPlace(const ScriptedJVLinkInPlace&) = delete;
    ScriptedJVLinkInPlace& operator=(const ScriptedJVLinkInPlace&) = delete;

private:
    JVLinkMaker replaced_;
};
