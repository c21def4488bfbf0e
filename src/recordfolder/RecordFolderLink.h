#pragma once
#include "platform/jvlink/JVLink.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFile;

// The record folder, a key of the program folder's own (JVData/RecordFolder); by default
// the sample week beside the executable. One inside the program folder is stored relative
// to it, so that it moves with the program folder; one outside as chosen. False when the
// settings file did not take it.
QString RecordFolder();
bool setRecordFolder(const QString& folder);

// A from-time (JVData/JVFromTime, TKFromTime, HYFromTime) is a time in one record folder,
// noted beside it (JVData/FromTimeFolder; none noted: the record folder in force). Read for
// another record folder it is the beginning of the data: that folder is read from its
// beginning, as a new program folder reads its own.
QString fromTime(const QString& key);
// Stores a from-time with the record folder in force as the one it counts in; the other
// from-times, when they counted in another one, go back to the beginning in the same write.
// False when the settings file did not take it, or (for such a beginning) the meeting index
// cannot be read.
bool saveFromTime(const QString& key, const QString& stamp);
// The record folder the from-times count in: the one the week and the origins were read from.
QString fromTimeFolder();
// Whether two names of folders name one folder, whatever their spelling (a symbolic link to
// it, a trailing slash, "." parts).
bool sameRecordFolder(const QString& a, const QString& b);
// Whether a from-time (the race week's, the special registrations' or the origins') counts
// in another record folder than `folder`: the current week or the origins hold data read
// from there.
bool readElsewhere(const QString& folder);
// Notes `folder` as the record folder in force, read from its beginning: every from-time back
// at the beginning, counting in it, and every week saved so far a week of another record
// folder (otherFolderWeeks). False when the meeting index cannot be read or the settings
// file did not take it: told with the file named, nothing changed.
bool beginRecordFolder(const QString& folder);
// The saved weeks (their names in the meeting index, "Data20261220.mdb") read from another
// record folder than the one in force: the days they hold are read again from the record
// folder in force like any other, and the day list then opens them from its week. While the
// from-times count in another folder than the one in force, that is every saved week (throws
// DbError when the meeting index cannot be read).
QStringList otherFolderWeeks();

// While it lives, a change of the record folder chosen in the data service's settings
// dialog goes through `step` (given the folder chosen) before it is stored; false keeps
// the folder as it was.
class RecordFolderChange {
public:
    using Step = std::function<bool(const QString& chosen)>;
    explicit RecordFolderChange(Step step);
    ~RecordFolderChange();
    RecordFolderChange(const RecordFolderChange&) = delete;
    RecordFolderChange& operator=(const RecordFolderChange&) = delete;

private:
    Step replaced_;
};

// What stands where the record folder is named: nothing (JVSourceMissing), something that
// cannot be read as a folder (JVSourceUnreadable: a file, a folder not to be read), or a
// folder to read (JVOk).
int recordFolderProblem();
// Whether the record folder holds record files of a data spec ("HOYU"), of any time.
bool recordFolderHolds(const QString& spec);
// The first folder of the record folder that holds data of a data spec (for "RACERCOV":
// RACE, RCOV) or of a real-time kind (for "0B30": rt, rt/0B30), is there and cannot be
// read (no folder, or one not to be read); relative to the record folder, empty when none.
QString unreadableKindFolder(const QString& dataspec);

// The data service over a local record folder:
//   FOLDER/SPEC/STAMP[-name].txt   stored data of a four-character data spec, STAMP the
//                                  file's fourteen-digit time stamp
//   FOLDER/rt/KIND/KEY.txt         real-time data of a kind for a race (0B30) or a day
// Each file holds CP932 records, each ending in CR LF; a file whose lines end in LF alone
// (as some tools write them) is read as well, each record handed on with CR LF. An open serves the files of every
// spec it names that are newer than the from-time, in time-stamp order; everything is
// fetched at once, and the same open serves the same data again. An open tells apart a
// folder that is missing (JVSourceMissing), one that cannot be read (JVSourceUnreadable),
// one whose folder of a kind asked cannot be read (JVKindUnreadable), one that holds nothing
// of the kind asked (JVSourceEmpty) and one with nothing new (JVNoData).
class RecordFolderLink : public JVLink {
public:
    // Asks the user for the record folder, starting from the current one; nothing when the
    // user cancels.
    using FolderPrompt = std::function<std::optional<QString>(const QString& current)>;

    explicit RecordFolderLink(FolderPrompt prompt = {});
    ~RecordFolderLink() override;

    int JVInit(const QString& sid) override;
    int JVOpen(const QString& dataspec, const QString& fromtime, int option, int& readcount, int& downloadcount,
               QString& lastfiletimestamp) override;
    int JVRealTimeOpen(const QString& dataspec, const QString& key) override;
    int JVStatus() override;
    int JVRead(QByteArray& buff, int size, QString& fileName) override;
    int JVSkip() override;
    int JVClose() override;
    // Asks for the record folder and keeps it; JVSettingsFailed for a folder that does not
    // exist (the old one stays) or when there is nobody to ask. Another folder than the one
    // in force is stored once the change step in place (RecordFolderChange) agreed, with
    // every from-time back at the beginning unless they count in the folder chosen; a
    // settings file that cannot take it is named in a message and nothing changes.
    int JVSettingsDialog() override;
    // Race videos are never published here.
    int JVVideoCheck(const QString& key) override;
    int JVVideoPlay(const QString& key) override;
    // Paints the picture with the program's silks renderer and saves it as a bitmap;
    // JVNoData for a text the renderer cannot paint in full.
    int JVSilksPicture(const QString& pattern, const QString& filepath) override;

    QStringList faults() const override { return faults_; }

private:
    struct File {
        QString path;
        QString name;
    };

    int serve(std::vector<File> files);
    void fault(const File& file, const QString& what);
    void nextFile();
    qsizetype nextRecordEnd();

    FolderPrompt prompt_;
    bool initialised_ = false;
    bool open_ = false;
    std::vector<File> files_;
    std::size_t current_ = 0;
    bool loaded_ = false;   // the current file is open in file_, read up to the end of data_
    std::optional<bool> lfLines_;   // the current file's lines end in LF alone; unknown yet
    bool broken_ = false;   // a file could not be served; every further read says so
    std::unique_ptr<QFile> file_;
    QByteArray data_;       // of the current file, from the first byte not yet served on
    qsizetype offset_ = 0;  // in data_, of the next record
    QStringList faults_;
};
