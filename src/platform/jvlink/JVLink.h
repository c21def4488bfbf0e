#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The data-service control as the program calls it: the operations by their dispatch ids,
// their arguments in order and the results the callers test. The windows that host the
// control (JVLink1) hold one of these.

enum JVDispatchId : int {
    JVInitId = 4,
    JVCloseId = 5,
    JVSettingsDialogId = 6,
    JVOpenId = 7,
    JVStatusId = 8,
    JVReadId = 9,
    JVRealTimeOpenId = 10,
    JVSkipId = 19,
    JVVideoPlayId = 23,
    JVVideoCheckId = 24,
    JVSilksPictureId = 25,
};

// Results the callers test.
enum JVResult : int {
    JVOk = 0,
    JVEnd = 0,              // read: no more records
    JVNoData = -1,          // open: nothing to read; silks picture: no such picture
    JVEndOfFile = -1,       // read: a file ended, the next read starts the next one
    JVSettingsFailed = -1,  // settings dialog
    JVSetupCancelled = -2,  // open with the setup option
    JVDownloading = -3,     // read: wait a second and read again
    JVBadParameter = -100,  // a data spec, from-time, option, key or file name the service refuses
    JVNotOpened = -201,
    JVNotInitialised = -203,
    JVAuthError = -301,
    JVExpired = -302,
    JVNoServiceKey = -303,
    JVSourceMissing = -401,     // open: the data source is not there (the record folder is missing)
    JVSourceUnreadable = -402,  // open: the data source cannot be read (no folder, or one not to be read)
    JVSourceEmpty = -403,       // open: the data source holds no data of the kind asked, of any time
    JVKindUnreadable = -404,    // open: the data source's folder of a kind asked cannot be read
    JVFileBroken = -503,     // read: a file cannot be read; the read ends
    JVMaintenance = -504,
};

// Video availability: 1 public, 0 not public.
constexpr int JVVideoPublic = 1;
constexpr int JVVideoNotPublic = 0;

class JVLink {
public:
    virtual ~JVLink() = default;

    // 4: with the software identifier; 0 when ready.
    virtual int JVInit(const QString& sid) = 0;
    // 7: opens stored data of a data spec (one or more four-character specs joined) newer
    // than the fourteen-digit from-time; option 1 normal, 2 this week, 4 setup. Returns 0
    // or a negative code; on 0 the counts and the last file's time stamp are set.
    virtual int JVOpen(const QString& dataspec, const QString& fromtime, int option, int& readcount,
                       int& downloadcount, QString& lastfiletimestamp) = 0;
    // 10: opens a real-time data kind ("0B30", "0B11", "0B14", "0B12") for a key.
    virtual int JVRealTimeOpen(const QString& dataspec, const QString& key) = 0;
    // 8: files fetched so far, or a negative code.
    virtual int JVStatus() = 0;
    // 9: the next record's bytes as the service holds them (CP932, ending in CR LF), cut to
    // `size`; returns their length, or JVEnd, JVEndOfFile, JVDownloading or an error code.
    // fileName is the file the record came from.
    virtual int JVRead(QByteArray& buff, int size, QString& fileName) = 0;
    // 19: skips the rest of the file being read.
    virtual int JVSkip() = 0;
    // 5: ends the open data; harmless when nothing is open.
    virtual int JVClose() = 0;
    // 6: the service's settings dialog; JVSettingsFailed when the settings could not be made.
    virtual int JVSettingsDialog() = 0;
    // 24: whether the video of a race (twelve-character key) can be played.
    virtual int JVVideoCheck(const QString& key) = 0;
    // 23: plays the video of a race; 0 when the player started.
    virtual int JVVideoPlay(const QString& key) = 0;
    // 25: paints the silks of a description text into a bitmap file; 0 when painted.
    virtual int JVSilksPicture(const QString& pattern, const QString& filepath) = 0;

    // What of the open data could not be served (a file that cannot be read, a last record
    // cut short), one line each, since the last open (a close keeps them for the download's closing report).
    virtual QStringList faults() const { return {}; }
};
