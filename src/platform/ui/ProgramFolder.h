#pragma once
#include <QString>

// The folder of the program's executable, where CodeTable.csv, the sounds and data/ live.
// Tests set their own.
QString ProgramFolder();
void setProgramFolder(const QString& folder);

// ProgramFolder() + "/data/" + name
QString dataPath(const QString& name);
