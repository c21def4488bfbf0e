#pragma once
#include <QString>

// The folder of the program's executable, where CodeTable.csv, the sounds and data/ live.
// Tests set their own.
QString ProgramFolder();
void setProgramFolder(const QString& folder);

// ProgramFolder() + "/data/" + name
QString dataPath(const QString& name);

// A folder the user gives: one relative to the program folder made absolute, so that it
// never depends on the folder a start was made from; an absolute or empty one as it is.
QString programRelative(const QString& folder);
