/*
 * Defines the shared download state declared in the header, with its starting values.
 */
#include "import/DownloadState.h"

Connection CnImport;

QString DownKind;
QString DownSpec;
bool TokuMode = false;
bool DataUpdated = false;
bool HaraiUpdated = false;
bool SeisekiUpdated = false;
bool HenkoGot = false;
bool OddsGot = false;
QString OddsFileName;
bool OriginReady = false;
RaceTextTable HaraiDataKubun;
