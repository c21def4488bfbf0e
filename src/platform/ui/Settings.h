#pragma once
#include <QList>
#include <QString>

#include <utility>

// The per-user settings store of application Tarvik3: INI sections and keys,
// every value text. Tests point it elsewhere with setSettingsFolder.
QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = {});
void SaveSetting(const QString& section, const QString& key, const QString& value);
// Several keys of a section in one replacement of the store's file: all of them or none.
void SaveSettings(const QString& section, const QList<std::pair<QString, QString>>& values);
// An empty key deletes the whole section.
void DeleteSetting(const QString& section, const QString& key = {});

// A whole number of a key, within [low, high] (16-bit by default). A stored value that is
// no number, or lies outside the range, reads as the default.
int intSetting(const QString& section, const QString& key, int defaultValue, int low = -32768,
               int high = 32767);

// Folder that holds Tarvik3/Tarvik3.ini; the user's configuration folder unless set.
void setSettingsFolder(const QString& folder);
