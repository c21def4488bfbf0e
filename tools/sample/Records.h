#pragma once
// The records of the races: the cards and results (RA, SE), the payouts (HR) and the odds
// (O1 to O6).
#include "sample/Odds.h"
#include "sample/Race.h"
#include "support/RecordBuilder.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace sample {

RecordBuilder record(int length, const char* type, const QString& dataKubun, const QString& makeDate);
QString makeDateOf(const char* stamp);
QString raceSymbol(const QString& grade, const QString& klass, bool fillies, bool twoYearOld, std::uint64_t seed);
QString weightChangeSign(int change);
QString raceTime(int tenths);

QByteArray raRecord(const Race& race, const QString& dataKubun, const char* stamp);
QByteArray seRecord(const Race& race, int umaban, const QString& dataKubun, const char* stamp,
                    const OddsTable& odds);
QByteArray hrRecord(const Race& race, const char* stamp, const OddsTable& odds);

// The stages of a race's odds: while it is sold, at its post time, after its result.
constexpr const char* kOddsOnSale = "1";
constexpr const char* kOddsAtPost = "3";
constexpr const char* kOddsFinal = "4";

std::vector<QByteArray> oddsRecords(const Race& race, const OddsTable& odds, const char* stage,
                                    const QString& makeDate, const QString& happyo, int starters);

} // namespace sample
