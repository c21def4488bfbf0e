#pragma once
#include <QString>

// Why a file could not be made, read or written, from the system's error number, in the
// user's words: a full disk, a disk or folder that may not be written, a file that another
// program uses, ... (the system's own text would be in the locale's language).
QString fileFaultText(int errorNumber);
