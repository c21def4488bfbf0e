#pragma once
#include "platform/db/Connection.h"

#include <QString>

#include <array>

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
// The payout fetch handed a race or runner record on.
extern bool SeisekiUpdated;
// A scratch, jockey-change or weather row was inserted; the change download clears it first.
extern bool HenkoGot;
// The odds fetch of a race got past its open and its read has not ended on an error.
extern bool OddsGot;
// Announcement time (mmddhhmm) of the last win/place/bracket odds record cut.
extern QString OddsFileName;
// The last horse-name-origin download that got past its open read something.
extern bool OriginReady;

// DataKubun of each race's payout marker row of the open day, by venue code 1 to 10 and
// race number 1 to 12 (slot 0 unused); empty where the race has none. The payout window
// fills it before the payout fetch.
using RaceTextTable = std::array<std::array<QString, 13>, 11>;
extern RaceTextTable HaraiDataKubun;
