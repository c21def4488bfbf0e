#pragma once
#include <QString>

// The working databases of the data folder and the meeting index.

// Makes the data folder and copies a template into place where Data.mdb or Link.mdb is
// missing; existing files stay. False, after a message naming the file, when the program
// cannot work.
bool makeWorkingDatabases();
// Copies the template data/<templateName> to the new file `path`, writable; false when it
// cannot be copied.
bool copyTemplate(const QString& templateName, const QString& path);

// Opens LinkCn on data/Link.mdb; false after a message naming the file.
bool openMeetingIndex();
// The message for a chosen day whose database does not open.
QString dayDatabaseFailure();
