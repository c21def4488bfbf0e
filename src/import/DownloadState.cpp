#include "import/DownloadState.h"

Connection CnImport;

QString DownKind;
QString DownSpec;
bool TokuMode = false;
bool DataUpdated = false;
bool HaraiUpdated = false;
bool HenkoGot = false;
QString OddsFileName;
