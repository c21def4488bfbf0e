#pragma once
#include <QString>

// Saved weeks as LHA archives in SaveDir.

// Whether `name` is the file name of a saved week: "Data", eight digits and `extension`
// (".mdb" or ".lzh").
bool isSavedWeekName(const QString& name, const QString& extension);

// Makes the saved week DBFileName available in SaveDir: true when it is there already,
// or when the archive ArchiveName (a file of SaveDir) holds it and it was extracted.
// Only that member is written, and only into SaveDir.
bool Lzh_Kaito(const QString& ArchiveName);

// Adds the file FilePath to the archive ArchiveName in SaveDir; true once the archive
// holds it, false when archiving failed (the file is then still needed).
bool Lzh_Assyuku(const QString& ArchiveName, const QString& FilePath);
