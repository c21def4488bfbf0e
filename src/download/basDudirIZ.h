#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class JVLink;
class QFontMetrics;
class clsDBConnect;

// ---- what every download shares: the service's identity, its texts, the read loop ----

// Hangs up the dial-up connection after a wait for a download when that option is on.
// This system has no dial-up connections, so there is never one to hang up.
void Dialup_Cut();

// The notice of both download windows: where their records are read from (the record
// folder, named on the last line, shortened in its middle to `width` in `metrics`) and
// where that folder is chosen.
QString recordFolderNotice(const QFontMetrics& metrics, int width);
// What the horse-name-origin setup reads, for the notices before it: the HOYU files of the
// record folder, named on a line of its own.
QString originSourceNotice();
// Before an origin setup: true when the record folder holds origins to read; else tells
// its condition (missing, not to be read, its HOYU not to be read or holding none) as the
// setup's own read would, and false.
bool originSourceReady();

// The message of a condition of the record folder that an open met: the folder missing
// (JVSourceMissing), not to be read (JVSourceUnreadable), its folder of a kind not to be
// read (JVKindUnreadable, `kind` the data spec or real-time kind of the open: "RACERCOV",
// "0B30"), or holding no `kind` of data (JVSourceEmpty, e.g. "オッズのデータ（rt/0B30）");
// the folder on a line of its own, then `consequence` when given (what stays as it was),
// and where the folder is chosen.
QString recordFolderText(int code, const QString& kind = {}, const QString& consequence = {});

// A fetch into the week (or into the origins) refused while the record folder is not the one
// the week and the origins were read from: true after telling so (the folder, and that the
// data update asks which one to use), `beforeMessage` run first; false when it may read.
bool refusedElsewhere(const std::function<void()>& beforeMessage = {});

// The software identifier given to the data service (JVData/Sid).
QString SoftwareId();
// The data service's message for an open error other than -1 (the record folder's own
// codes give its message); `noBlank`: the variant of the connection error without a blank
// before the bracket; `raceWeekPage`: the expiry message's last line naming the service's
// page as the second probe does; `dataspec`: what the open asked, which names a folder of
// the record folder that cannot be read.
QString openErrorText(int code, bool noBlank, bool raceWeekPage = false, const QString& dataspec = {});

// What a read result means to a read loop: a record, the end of the data, the end of a
// file, the service still downloading, an error that ends the read (-201 and -203 show
// their message first, -503 none), or another code to read again after.
enum class ReadOutcome { Record, End, FileEnd, Downloading, Stop, Other };
ReadOutcome readOutcome(int result);
// Polls the service's status once a second, letting window messages through, until it
// has fetched `downloadCount` files or answers an error; gives up after ten minutes.
void statusWait(JVLink& link, int downloadCount);
// The longest wait, in one-second steps, for a service that is still downloading.
constexpr int kMaxWaits = 600;
// A read loop ends, as on an error, after this many other codes in a row: the service
// no longer delivers.
constexpr int kMaxIdleReads = 1000;

// How a read of the open data ended: at the end of the data, on an error (or a bound),
// or because the record handler asked for no more.
enum class ReadEnd { Normal, Error, Stopped };

// Reads the open data to its end, a record at a time with the race-week buffer size:
// onFileEnd after each finished file, onRecord for each record (false ends the read).
// Waits a second while the service is still downloading.
ReadEnd readToEnd(JVLink& link, const std::function<void()>& onFileEnd,
                  const std::function<bool(const QByteArray&)>& onRecord);

// Tells the user that a download stopped because its dispatcher could not open the database.
void showConnectError(const clsDBConnect& dispatcher);

// The lines of the data service's fault list under a text, after a heading of their own;
// the text alone when there are none.
QString withFaults(const QString& text, const QStringList& faults);
// Stores a download's from-time (`stamp`) under JVData/`key`. Empty when the settings file
// took it; else what the download adds to its closing message, on a line of its own: the
// file, and that the next update reads the same data again.
QString storeFromTime(const QString& key, const QString& stamp);

// ---- the real-time fetches ----------------------------------------------------------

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
// OriginReady when the download got past its open. Either writes its texts aside (the
// update onto copies of the files it adds to) and puts them in place of the texts there
// were (the year folders), with their from-time beside them, only when its read ended whole
// with a text; one cut short (by an error or the end of the program) or reading nothing
// keeps them, and HYFromTime, so that no text is read twice. The update reads nothing while
// data/origin is missing (no setup yet).
void JVHoyu_Get(const QString& Mode);
// Clears what a setup stopped by the end of the program left beside data/origin: its texts
// written aside go; the texts it was replacing come back where they had been moved aside.
// Texts that took their place before their from-time was stored get it now.
void tidyOriginFolders();
// The texts read so far go: the year folders of data/origin, which stays, so that the next
// update reads the record folder's texts from its beginning. They go with their from-time
// in one step (HYFromTime back at the beginning). False, told with the folder, when they
// cannot be put aside: they stay with their from-time.
bool dropOrigins();

// Closes the data service's open data; "JVCloseエラー" when it refuses, after
// `beforeMessage` has run.
void closeReporting(JVLink& link, const std::function<void()>& beforeMessage = {});
