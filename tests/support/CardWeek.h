#pragma once
#include "platform/db/Connection.h"
#include "support/TableRows.h"

#include <QMap>
#include <QString>

#include <vector>

// A race of the week's database as the race card reads it, written straight into the
// tables: RACE, UMA_RACE, UMA, KISYU, CHOKYO and ODDS_TANPUKU. The race is race 11 of
// Nakayama (06) on 2027-01-05 at the card stage ("2"); every runner has a horse, a jockey,
// a trainer, silks and win odds, and the usual frames of its field size.
namespace cardweek {

inline const QString kYear = "2027";
inline const QString kMonthDay = "0105";
inline const QString kJyoCD = "06";

// The usual frame of every slot 1 to n (index 0 unused): one runner a frame up to 8,
// the last frames in pairs up to 16, frame 8 with three at 17, frames 7 and 8 with three
// at 18.
std::vector<QString> usualFrames(int n);

// The race and its n runners (n at most 18), race number `raceNum`.
void writeRace(Connection& cn, int n, const QString& raceNum = "11");

// The head of the race's win, place and bracket odds, as announced the evening before
// (stage "3", 01051530): the odds of the race were fetched.
void writeOddsHead(Connection& cn, const QString& raceNum = "11");

// The meeting keys of the race (KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum).
void chooseRace(const QString& raceNum = "11");

// Two digits of a number: 5 -> "05".
QString twoDigits(int n);

} // namespace cardweek
