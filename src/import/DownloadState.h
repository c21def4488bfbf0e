#pragma once
#include "platform/db/Connection.h"

#include <QString>

// Module-level state of the downloads that the importers read and set.

// The import connection: opened by the record dispatcher of a download, closed with it.
extern Connection CnImport;

// The running download: "RACE", "TOKU", "ODDS", "TAIJU", "HENKO" or "HARAI" (payout fetch).
extern QString DownKind;
// Data set of the running read: "RCOV", "RCVN" or "HARAI".
extern QString DownSpec;
// True while special registrations are downloaded or a registrant list is shown.
extern bool TokuMode;
// Race or jockey data were stored by the dispatcher.
extern bool DataUpdated;
// A payout row was inserted.
extern bool HaraiUpdated;
// A scratch, jockey-change or weather row was inserted; the change download clears it first.
extern bool HenkoGot;
// Announcement time (mmddhhmm) of the last win/place/bracket odds record cut.
extern QString OddsFileName;
