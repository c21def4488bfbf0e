#pragma once
#include "platform/db/Connection.h"
#include "support/TestProgramFolder.h"

#include <QMap>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

// Texts in failure messages as they read.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A meeting day of payouts and results, written straight into the tables: venue 06 on
// 2027-01-05, the 3rd meeting's 5th day, races of 14 runners.
namespace payoutday {

inline const QString kYear = "2027";
inline const QString kMonthDay = "0105";
inline const QString kJyoCD = "06";

using Row = QMap<QString, QString>;

// A HARAI row of the race without any entry: zero codes, zero amounts, no refunds.
Row emptyPayout(int race);
// One winner in every bet type: win 5 (230), place 5, 7, 3, bracket 3-6, quinella 3-12,
// wide 3-5, 3-7, 5-7, exacta 12→3, trio 3-7-12, trifecta 12→3→7.
Row singlePayout(int race);
void writePayout(Connection& cn, const Row& row);

// The RACE row of the race at stage "7"; `values` replace the defaults.
void writeRace(Connection& cn, int race, const Row& values = {});
// The race's 14 runners at the race's stage, placed in horse-number order;
// `changes` replace fields by horse number.
void writeRunners(Connection& cn, int race, const QMap<int, Row>& changes = {}, const QString& dataKubun = "7");

// Two digits of a number.
QString two(int n);

} // namespace payoutday

// A program folder, the day's database open as DataCn and the meeting keys set.
class PayoutDayTest : public ::testing::Test {
protected:
    PayoutDayTest();
    ~PayoutDayTest() override;

    TestProgramFolder folder;
};
