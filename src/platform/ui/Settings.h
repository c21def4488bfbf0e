#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The settings store of application Tarvik3: INI sections and keys, every value text.
// The user's preferences live in the user's Tarvik3/Tarvik3.ini, shared by every program
// folder of the user. The keys that describe what one program folder's files hold (the
// folder keys below) are that folder's own: they live in its data/Settings.ini, so that two
// program folders never read or move each other's. Callers name a key the same way either
// way. Tests point the user's file elsewhere with setSettingsFolder.
QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = {});
// True once the key's file holds the value. False when the file cannot be written (read-only,
// another user's, a folder where it should be): the key reads on as it stands in the file.
bool SaveSetting(const QString& section, const QString& key, const QString& value);
// Several keys of a section in one replacement of each store's file (the folder's, the user's): all
// of a file's keys or none. True when every file took its keys.
bool SaveSettings(const QString& section, const QList<std::pair<QString, QString>>& values);

// The file that holds a key: the program folder's data/Settings.ini for a folder key, the
// user's Tarvik3.ini for the others.
QString settingsFile(const QString& section, const QString& key);
// The first of these files (settingsFile) that cannot be written now; empty when all can.
QString unwritableSettingsFile(const QStringList& files);
// What the user is told of a settings file that cannot take a change: nothing changes.
QString settingsNotChangedText(const QString& file);
// An empty key deletes the whole section.
void DeleteSetting(const QString& section, const QString& key = {});

// A whole number of a key, within [low, high] (16-bit by default). A stored value that is
// no number, or lies outside the range, reads as the default.
int intSetting(const QString& section, const QString& key, int defaultValue, int low = -32768,
               int high = 32767);

// Folder that holds Tarvik3/Tarvik3.ini; the user's configuration folder unless set.
void setSettingsFolder(const QString& folder);

// ---- the keys of one program folder ----------------------------------------------------

struct FolderKey {
    const char* section;
    const char* key;
};
// The record folder the downloads read, the download from-times of the race week, the special
// registrations and the horse-name origins, the record folder those count in and the saved
// weeks read from other record folders; the day to reopen; the saved-data mode and folder;
// the horse-name-origin state.
constexpr FolderKey kFolderKeys[] = {
    {"JVData", "RecordFolder"}, {"JVData", "JVFromTime"}, {"JVData", "TKFromTime"}, {"JVData", "HYFromTime"},
    {"JVData", "FromTimeFolder"}, {"JVData", "OtherFolderWeeks"}, {"File", "LastYMD"}, {"File", "SaveKubun"},
    {"File", "SaveDir"}, {"File", "Origin"},
};

// The keys (section JVData) of the download from-times: the race week, the special
// registrations, the horse-name origins.
constexpr const char* kFromTimeKeys[] = {"JVFromTime", "TKFromTime", "HYFromTime"};

// The from-time of a download that starts from the beginning of the data.
inline const QString kNoFromTime = QStringLiteral("00000000000000");

// A program folder whose week is new or emptied: the race-week and special-registration
// downloads start from the beginning and no day is reopened. Only the keys that hold
// something else are written, so that a new folder's first start adds none. False when the
// folder's settings file did not take them.
bool forgetFolderWeek();
// What the user is told when forgetFolderWeek() failed, with the file that keeps the old
// from-times: the next update would read on from them.
QString folderWeekKeptText();

// At start-up, for a program folder that has no keys of its own yet: when it already holds
// a week database (`holdsWeek`), a settings file of an earlier build, which kept the folder
// keys among the user's, gives them to it. A new folder takes none and starts afresh.
// The record folder, which earlier builds kept among the user's keys, is taken over once by
// a folder that has read weeks of its own (a from-time) without noting where: its from-times
// count in it from then on. A folder that has read nothing keeps its own sample.
void adoptEarlierFolderKeys(bool holdsWeek);
