/*
 * Defines the download's shared globals; the flags start false, the strings empty.
 */
#include "download/DownloadState.h"

Connection CnImport;

QString DownKind;
QString DownSpec;
bool TokuMode = false;
bool DataUpdated = false;
bool HaraiUpdated = false;
QString OddsFileName;
