#include "platform/ui/Settings.h"

#include "platform/ui/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace {

constexpr auto kApplication = "Tarvik3";

std::unique_ptr<QSettings> userStore()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, kApplication, kApplication);
}

QString folderFile()
{
    return dataPath("Settings.ini");
}

bool isFolderKey(const QString& section, const QString& key)
{
    for (const FolderKey& k : kFolderKeys)
        if (section == QLatin1String(k.section) && key == QLatin1String(k.key))
            return true;
    return false;
}

std::unique_ptr<QSettings> store(const QString& section, const QString& key)
{
    if (isFolderKey(section, key))
        return std::make_unique<QSettings>(folderFile(), QSettings::IniFormat);
    return userStore();
}

QString path(const QString& section, const QString& key)
{
    return section + '/' + key;
}

// A key's value before a write, so that a write that fails can be taken back.
struct Before {
    QString name;
    std::optional<QVariant> value;   // none: the key was not there
};

// The identity of the file at `path` as it stands (none when there is none): a write of the
// store puts a new file in the old one's place.
std::optional<std::array<qint64, 4>> fileState(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return std::array<qint64, 4>{static_cast<qint64>(st.st_ino), static_cast<qint64>(st.st_size),
                                 static_cast<qint64>(st.st_mtim.tv_sec), static_cast<qint64>(st.st_mtim.tv_nsec)};
}

// Writes the store's file and tells whether it took the values. The store keeps the values
// of a write that failed in memory for every later reader in this process, as if written:
// they are taken back, so that what is read is what the file holds. A file that did not
// read (damaged) was read as empty and is written whole; its format error stays the store's
// status after the write, and an access error would not replace it, so the file itself
// tells whether the write reached it.
bool commit(QSettings& settings, const QList<Before>& before)
{
    const auto was = fileState(settings.fileName());
    settings.sync();
    const QSettings::Status status = settings.status();
    if (status == QSettings::NoError
        || (status == QSettings::FormatError && fileState(settings.fileName()) != was))
        return true;
    for (const Before& b : before) {
        if (b.value)
            settings.setValue(b.name, *b.value);
        else
            settings.remove(b.name);
    }
    return false;
}

Before before(const QSettings& settings, const QString& name)
{
    return {name, settings.contains(name) ? std::optional(settings.value(name)) : std::nullopt};
}

} // namespace

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    return store(section, key)->value(path(section, key), defaultValue).toString();
}

bool SaveSetting(const QString& section, const QString& key, const QString& value)
{
    // A value the store holds already is not written again: each write rewrites the file.
    const auto settings = store(section, key);
    const QString name = path(section, key);
    if (settings->contains(name) && settings->value(name).toString() == value)
        return true;
    const Before old = before(*settings, name);
    settings->setValue(name, value);
    return commit(*settings, {old});
}

bool SaveSettings(const QString& section, const QList<std::pair<QString, QString>>& values)
{
    // Each store writes its file once, at sync, through a new file renamed over the old one;
    // every key goes to its own store.
    std::unique_ptr<QSettings> folder, user;
    QList<Before> folderBefore, userBefore;
    for (const auto& [key, value] : values) {
        const bool own = isFolderKey(section, key);
        std::unique_ptr<QSettings>& settings = own ? folder : user;
        if (!settings)
            settings = store(section, key);
        (own ? folderBefore : userBefore) << before(*settings, path(section, key));
        settings->setValue(path(section, key), value);
    }
    bool written = true;
    if (folder)
        written = commit(*folder, folderBefore);
    if (user)
        written = commit(*user, userBefore) && written;
    return written;
}

QString settingsFile(const QString& section, const QString& key)
{
    return isFolderKey(section, key) ? folderFile() : userStore()->fileName();
}

QString unwritableSettingsFile(const QStringList& files)
{
    for (const QString& file : files) {
        // Whether the file opens for writing (or can be made); a folder in its place does not
        // read either.
        const QSettings settings(file, QSettings::IniFormat);
        if (settings.status() != QSettings::NoError || !settings.isWritable())
            return file;
    }
    return {};
}

QString settingsNotChangedText(const QString& file)
{
    return "設定を保存できません。設定は変更しません。\r" + QDir::toNativeSeparators(file);
}

void DeleteSetting(const QString& section, const QString& key)
{
    if (!key.isEmpty()) {
        store(section, key)->remove(path(section, key));
        return;
    }
    userStore()->remove(section);
    for (const FolderKey& k : kFolderKeys)
        if (section == QLatin1String(k.section))
            store(k.section, k.key)->remove(path(k.section, k.key));
}

int intSetting(const QString& section, const QString& key, int defaultValue, int low, int high)
{
    bool ok = false;
    const int value = GetSetting(section, key, QString::number(defaultValue)).trimmed().toInt(&ok);
    return ok && value >= low && value <= high ? value : defaultValue;
}

void setSettingsFolder(const QString& folder)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

bool forgetFolderWeek()
{
    QList<std::pair<QString, QString>> fromTimes;
    for (const char* key : {"JVFromTime", "TKFromTime"})
        if (GetSetting("JVData", key, kNoFromTime) != kNoFromTime)
            fromTimes.append({key, kNoFromTime});
    if (!SaveSettings("JVData", fromTimes))
        return false;
    return GetSetting("File", "LastYMD").isEmpty() || SaveSetting("File", "LastYMD", "");
}

QString folderWeekKeptText()
{
    return "設定を保存できません。データ更新の前に、このファイルに書き込めるようにして下さい。\r"
         + QDir::toNativeSeparators(settingsFile("JVData", "JVFromTime"));
}

void adoptEarlierFolderKeys(bool holdsWeek)
{
    const auto user = userStore();
    QSettings own(folderFile(), QSettings::IniFormat);
    if (holdsWeek && !QFileInfo::exists(folderFile())) {
        // Copied, not moved: a second folder of that build holding a week takes them as well.
        for (const FolderKey& k : kFolderKeys)
            if (const QString name = path(k.section, k.key); user->contains(name))
                own.setValue(name, user->value(name));
    }
    const QString recordFolder = path("JVData", "RecordFolder");
    const bool readWeeks = std::any_of(std::begin(kFromTimeKeys), std::end(kFromTimeKeys), [&](const char* key) {
        return own.value(path("JVData", key), kNoFromTime).toString() != kNoFromTime;
    });
    if (readWeeks && !own.contains(recordFolder) && !own.contains(path("JVData", "FromTimeFolder"))
        && user->contains(recordFolder))
        own.setValue(recordFolder, user->value(recordFolder));
    own.sync();
}
