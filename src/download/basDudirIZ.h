#pragma once
#include <QString>

#include <functional>

class JVLink;

// The fetches of the data service's real-time data into the open meeting day's database
// (DataCn), run inline in the caller's handler. Each makes its control with newJVLink()
// (tests put a scripted service in place) and returns true when it read at least one record.

// The odds of one race: the key is Year & MonthDay & JyoCD & RaceNum. Sets OddsGot.
bool JVOdds_Get(const QString& Year, const QString& MonthDay, const QString& JyoCD, const QString& RaceNum);
// The body weights of one day.
bool JVTaiju_Get(const QString& Year, const QString& MonthDay);
// The day-of changes of one day; HenkoGot tells whether a new change row came.
bool JVHenko_Get(const QString& Year, const QString& MonthDay);
// The payouts and results of one day. Race and runner records go on only for races whose
// payout marker in HaraiDataKubun differs from the record's DataKubun (SeisekiUpdated);
// after a fetch that read something the day's payout marker row is in HARAI.
// `beforeMessage` runs before each message of the fetch (the caller's wait box goes first).
// Records it could not store are not reported by it but left in LastFetchFault().
bool JVHarai_Get(const QString& Year, const QString& MonthDay, const std::function<void()>& beforeMessage = {});

// Empty when the last fetch stored every record it read; else what went wrong: the
// engine's text of a database failure, or the count of records the dispatcher refused.
// The other fetches have told the user.
QString LastFetchFault();

// The meaning and origin of horse names into data/origin: Mode "4" is the one-time setup
// of every text under the wait box, any other mode the update from HYFromTime. Sets
// OriginReady when the download got past its open.
void JVHoyu_Get(const QString& Mode);

// Closes the data service's open data; "JVCloseエラー" when it refuses, after
// `beforeMessage` has run.
void closeReporting(JVLink& link, const std::function<void()>& beforeMessage = {});
