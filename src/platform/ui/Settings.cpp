#include "platform/ui/Settings.h"

#include "platform/ui/ProgramFolder.h"

#include <QFileInfo>
#include <QSettings>

#include <memory>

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

} // namespace

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    return store(section, key)->value(path(section, key), defaultValue).toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value)
{
    // A value the store holds already is not written again: each write rewrites the file.
    const auto settings = store(section, key);
    const QString name = path(section, key);
    if (settings->contains(name) && settings->value(name).toString() == value)
        return;
    settings->setValue(name, value);
}

void SaveSettings(const QString& section, const QList<std::pair<QString, QString>>& values)
{
    // Each store writes its file once, at sync, through a new file renamed over the old one;
    // every key goes to its own store.
    std::unique_ptr<QSettings> folder, user;
    for (const auto& [key, value] : values) {
        std::unique_ptr<QSettings>& settings = isFolderKey(section, key) ? folder : user;
        if (!settings)
            settings = store(section, key);
        settings->setValue(path(section, key), value);
    }
    for (const auto& settings : {folder.get(), user.get()})
        if (settings)
            settings->sync();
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

void forgetFolderWeek()
{
    QList<std::pair<QString, QString>> fromTimes;
    for (const char* key : {"JVFromTime", "TKFromTime"})
        if (GetSetting("JVData", key, kNoFromTime) != kNoFromTime)
            fromTimes.append({key, kNoFromTime});
    SaveSettings("JVData", fromTimes);
    if (!GetSetting("File", "LastYMD").isEmpty())
        SaveSetting("File", "LastYMD", "");
}

void adoptEarlierFolderKeys(bool holdsWeek)
{
    if (!holdsWeek || QFileInfo::exists(folderFile()))
        return;
    // Copied, not moved: a second folder of that build holding a week takes them as well.
    const auto user = userStore();
    QSettings own(folderFile(), QSettings::IniFormat);
    for (const FolderKey& k : kFolderKeys)
        if (const QString name = path(k.section, k.key); user->contains(name))
            own.setValue(name, user->value(name));
    own.sync();
}
