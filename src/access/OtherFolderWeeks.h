#pragma once
#include <QString>
#include <QStringList>

#include <utility>

// The saved weeks read from another record folder than the one the from-times count in
// (JVData/OtherFolderWeeks), by their names in the meeting index ("Data20261220.mdb"); and
// the saved weeks of the index, every one of which becomes such a week when a record folder
// is begun. Each failure to read or write either names its file.

// The saved weeks of the meeting index, each once; none before there is an index. Throws
// DbError when the index cannot be read (what the user is told: savedWeeksUnreadText()).
QStringList savedWeekNames();
QString savedWeeksUnreadText();

// The list as it is stored.
QStringList storedOtherFolderWeeks();
// The key and value that store `weeks` as the list, for one write with other keys of JVData.
std::pair<QString, QString> otherFolderWeeksSetting(const QStringList& weeks);
// The stored list less `week`. False when the settings file did not take it (the list stays
// as it was; what the user is told: otherFolderWeeksUnsavedText()).
bool dropOtherFolderWeek(const QString& week);
QString otherFolderWeeksUnsavedText();
