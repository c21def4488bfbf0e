#pragma once
#include "access/BataijyuRec.h"
#include "access/CodeConv.h"
#include "access/HorseMasterSet.h"
#include "access/RaceRec.h"
#include "access/RaceUmaRec.h"
#include "access/UmaRec.h"
#include "platform/db/Connection.h"

#include <QString>

#include <array>

// Module-level state shared by every window and routine. Arrays indexed 1 to N have
// N + 1 slots; slot 0 is unused.

// Connections: the chosen meeting day's database and the meeting index.
extern Connection DataCn;
extern Connection LinkCn;

// The chosen meeting day, from the meeting index.
extern QString KaisaiYear;
extern QString KaisaiMonthDay;
extern std::array<QString, 4> KaisaiJyoCD;   // venue codes of the day's venue buttons 1 to 3
extern QString KaisaiDataKubun;
extern QString DBFileName;
extern bool KaisaiFound;                     // a meeting day is open

// The race shown: venue code and race number.
extern QString CurJyoCD;
extern QString CurRaceNum;

// The special race whose registrants are shown.
extern QString TokuYear;
extern QString TokuMonthDay;
extern QString TokuJyoCD;
extern QString TokuRaceNum;

// Stage of the shown card: the race's DataKubun, or "T" for a registrant list.
extern QString CardKubun;
// Runner selected on the card (1 to 18, 0 for none) and runner of the detail window.
extern int SelUmaban;
extern int MeisaiUmaban;

// The detail window: loaded (from its load to its closing), the name of its runner.
extern bool MeisaiOpen;
extern QString MeisaiBamei;

// Shared scratch text; the profile leaves the trainer text in it.
extern QString WorkStr;

// Per-runner arrays by card slot, filled by the card display.
extern std::array<QString, 301> UmaWaku;
extern std::array<QString, 19> UmaKettoNum;
extern std::array<QString, 19> UmaBamei;
extern std::array<QString, 19> UmaBameiSel;
extern std::array<QString, 19> UmaBanusi;
extern std::array<QString, 19> UmaFutan;
extern std::array<QString, 19> UmaMinarai;
extern std::array<QString, 19> UmaKisyuCode;
extern std::array<QString, 19> UmaKisyu;
extern std::array<QString, 19> UmaChokyoCode;
extern std::array<QString, 19> UmaChokyo;
extern std::array<QString, 19> UmaOddsStr;
extern std::array<QString, 19> UmaTanOdds;
extern std::array<QString, 19> UmaFuku;
extern std::array<QString, 19> UmaFukuHenko;
extern std::array<QString, 19> UmaTaijyu;
extern std::array<QString, 19> UmaTorikesi;
extern std::array<QString, 19> UmaHenkoFlag;
extern std::array<float, 19> UmaNinki;
extern std::array<int, 19> UmaKigo;

// Display options: rows shown on the card (0 off, 1 on), full (0) or short jockey and
// trainer names, card direction (1 right to left, 2 left to right).
extern std::array<int, 14> DspItem;
extern int KisyuNmKubun;
extern int ChokyoNmKubun;
extern int CardDirection;

// Set while a card is loaded, drawn or printed; set by the print box to cancel a print.
extern bool BusyFlag;
extern bool PrnCancel;
// A print job draws on a printer's device context; false from the start of such a job's
// document to its end.
extern bool PrintNow;
extern bool PrintDone;
// The running card print: its form (1 race card, 2 newspaper sheet; 1 for a registrant
// list), the newspaper layout (1 vertical, 2 horizontal) and the kind of job (5 the
// race-card and newspaper job).
extern int PrtKeisiki;
extern int PrtLayout;
extern int PrnKind;
// Venue button (1 to 3) last chosen on the main window, or the first venue a card print
// ticked; the payout window starts on it; 0 for none.
extern int SelKaisai;

// The shared records and whether the last read found a row.
extern RaceRec NowRace;
extern RaceRec KakoRace;
extern bool KakoRaceFound;
extern bool RaceFound;
extern RaceUmaRec NowUma;
extern UmaRec UmaInfo;
extern bool UmaFound;
extern HorseMasterSet RsUma;
extern BataijyuRec TaijuInfo;
extern bool TaijuFound;

// Results of the name lookups.
extern QString KisyuFullName;
extern QString ChokyoName;
extern QString ChokyoSyotai;
extern QString BanusiNm;
extern QString BanusiFuku;
extern QString OriginText;

// Newest start-time change (hhmm) and course change (track code and distance) of the
// chosen day, by venue 1 to 10 and race 1 to 12; empty where none was announced.
using ChangeTable = std::array<std::array<QString, 13>, 11>;
extern ChangeTable HassoChange;
extern ChangeTable CourseChange;

// Saved weeks: 0 deleted, 1 copied into SaveDir, 2 archived there.
extern int SaveMode;
extern QString SaveDir;
// Output text of the last archiver call.
extern QString LzhBuffer;

// True while the newer data sets are in use.
extern bool NewSpec;
// "1" while the horse-name-origin texts are wanted (fetched after each data update).
extern QString HoyuUpdate;

// The code-table service.
extern clsCodeConv CodeConv;
// "5回中山8日" of a meeting: its count and day as whole numbers, the venue's name (code
// table 2001, name 3).
QString meetingText(const QString& kaiji, const QString& jyoCD, const QString& nichiji);
