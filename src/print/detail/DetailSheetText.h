#pragma once
#include "access/RaceRec.h"
#include "access/RaceUmaRec.h"
#include "access/UmaRec.h"

#include <QString>

// The texts of the runner detail sheet that follow from the records alone.

// A whole number right-aligned in `width` characters ("#0" then "@@"); with `blankZero`
// a zero writes nothing ("##").
QString alignedNumber(const QString& text, int width, bool blankZero = false);
// An amount stored in units of 100 yen as yen, thousands separated, right-aligned in 14
// characters, then "円".
QString yenText(double hundreds);
// The class of the runner by its earned money and the kind of today's race.
QString classLabel(const QString& umaKigoCD, const QString& syubetuCD, const UmaRec& uma);

// The runner's mark by its horse-mark code: up to three characters, each framed by a
// circle (1) or a box (2).
struct RunnerMark {
    QString text;
    QString frames;   // one digit a character
};
RunnerMark runnerMark(const QString& umaKigoCD);

// The race name of a past race in KakoRace's form: short name, grade or condition, and
// the marks of the race's symbol and weight rule in parentheses.
QString pastRaceName(const RaceRec& race);
// The meeting of a past run: round, venue and day, or the venue of a race abroad.
QString pastMeetingText(const QString& jyoCD, const QString& kaiji, const QString& nichiji);
// A margin (sign and three digits): "+003" gives " 0.3", "-012" gives "-1.2".
QString signedMargin(const QString& timeDiff);
