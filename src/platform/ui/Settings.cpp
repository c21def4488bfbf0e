#include "platform/ui/Settings.h"

#include <QSettings>

namespace {

constexpr auto kApplication = "Tarvik3";

QSettings store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, kApplication, kApplication);
}

QString path(const QString& section, const QString& key)
{
    return section + '/' + key;
}

} // namespace

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    return store().value(path(section, key), defaultValue).toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value)
{
    // A value the store holds already is not written again: each write rewrites the file.
    QSettings settings = store();
    const QString name = path(section, key);
    if (settings.contains(name) && settings.value(name).toString() == value)
        return;
    settings.setValue(name, value);
}

void SaveSettings(const QString& section, const QList<std::pair<QString, QString>>& values)
{
    // The store writes its file once, at sync, through a new file renamed over the old one.
    QSettings settings = store();
    for (const auto& [key, value] : values)
        settings.setValue(path(section, key), value);
    settings.sync();
}

void DeleteSetting(const QString& section, const QString& key)
{
    store().remove(key.isEmpty() ? section : path(section, key));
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
